// core/framework/template_source.h: where pooled templates come from. The game installs a loader backed by
// the asset-bundle manager; tests install one that hands over a hand-built object. Kept per world.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// Called once with the template's root object, or nullptr when it could not be loaded.
using TemplateLoaded = std::function<void(engine::GameObject* templateRoot)>;
// Loads the template at a dotted asset path; owner keeps its bundle alive. May call done at once or later.
using TemplateLoadFn = std::function<void(const std::string& assetPath, engine::Handle<engine::Object> owner,
                                          TemplateLoaded done)>;

class TemplateSource {
public:
    // The current world's source (engine::World::Service).
    static TemplateSource& Current();

    // "Assets.Pro_ca_ject.Prefabs." + name + ".prefab".
    [[nodiscard]] static std::string PathFor(std::string_view templateName);

    void Install(TemplateLoadFn load) { load_ = std::move(load); }
    [[nodiscard]] bool IsInstalled() const { return static_cast<bool>(load_); }
    // Forwards to the installed loader; without one, logs an error and calls done(nullptr).
    void Load(const std::string& assetPath, engine::Handle<engine::Object> owner, TemplateLoaded done) const;

private:
    TemplateLoadFn load_;
};

}  // namespace game
