// tests/support/content_templates.h: a template loader over the checkout's content/ folder, for tests that
// drive the real templates. Loads are held until Deliver, so a test chooses the frame a template arrives on.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/framework/template_source.h"
#include "engine/assets/asset.h"
#include "engine/assets/template_reader.h"
#include "engine/core/game_object.h"

namespace game::testing_support {

class ContentTemplates {
public:
    // Installs itself as the current world's template loader.
    ContentTemplates() {
        TemplateSource::Current().Install(
            [this](const std::string& path, engine::Handle<engine::Object>, TemplateLoaded done) {
                pending_.push_back({path, std::move(done)});
                if (immediate) Deliver();
            });
    }

    // The content file of a dotted asset path: "Assets.Pro_ca_ject.Prefabs.ZiDan.Tracer_Rifle.prefab" is
    // content/Prefabs/ZiDan/Tracer_Rifle.prefab.
    static std::string FileOf(const std::string& assetPath) {
        std::string inner = assetPath.substr(std::string("Assets.Pro_ca_ject.").size());
        inner = inner.substr(0, inner.size() - std::string(".prefab").size());
        for (char& c : inner)
            if (c == '.') c = '/';
        const char* root = std::getenv("BULWARK_SOURCE_DIR");
        return std::string(root != nullptr ? root : BULWARK_SOURCE_DIR) + "/content/" + inner + ".prefab";
    }

    // Builds every requested template (inactive, as the game keeps them) and hands it over; a missing file
    // hands over nullptr.
    void Deliver() {
        std::vector<Request> requests;
        requests.swap(pending_);
        for (Request& r : requests) {
            engine::GameObject* root = Build(r.path);
            if (root != nullptr) templates.push_back(root);
            r.done(root);
        }
    }
    [[nodiscard]] std::size_t PendingCount() const { return pending_.size(); }
    [[nodiscard]] std::vector<std::string> PendingPaths() const {
        std::vector<std::string> out;
        for (const Request& r : pending_) out.push_back(r.path);
        return out;
    }

    static engine::GameObject* Build(const std::string& assetPath) {
        std::ifstream in(FileOf(assetPath));
        if (!in) return nullptr;
        std::stringstream text;
        text << in.rdbuf();
        const std::shared_ptr<engine::TemplateAsset> asset =
            engine::TemplateAsset::Parse(assetPath, text.str());
        if (asset == nullptr) return nullptr;
        engine::InstantiateOptions options;
        options.active = false;
        return &engine::Instantiate(*asset, nullptr, options);
    }

    bool immediate = false;  // deliver each load at once
    std::vector<engine::GameObject*> templates;

private:
    struct Request {
        std::string path;
        TemplateLoaded done;
    };
    std::vector<Request> pending_;
};

}  // namespace game::testing_support
