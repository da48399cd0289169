// core/services/sprite_atlas_service.h: the UI sprites and textures picked by name at run time, from the
// sprite-set template "ResSpOfGameObj" loaded once at start-up. Templates find their sprites through it too.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/framework/singleton.h"
#include "core/services/sprite_resource_set.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// How a sprite-set template is had: the asset bundles in the game, anything in tests. `done` runs once with
// the instantiated copy, or nullptr when the template could not be loaded.
using SpriteSetSource =
    std::function<void(const std::string& assetPath, std::function<void(engine::GameObject*)> done)>;
[[nodiscard]] SpriteSetSource MakeBundleSpriteSetSource();

class SpriteAtlasService : public Singleton<SpriteAtlasService> {
public:
    static constexpr std::array<const char*, 1> SetNames{"ResSpOfGameObj"};
    [[nodiscard]] static std::string TemplatePath(std::string_view setName);

    // Loads every set; each arrival, a failed one too (logged: no sprites then), counts, and when all have
    // arrived LoadSpritesFinish is sent, so the first load always ends.
    void Init();
    // Forward to the loaded set; without one (not arrived, or failed) they log and return nullptr.
    [[nodiscard]] std::shared_ptr<engine::Sprite> GetSprite(std::string_view name) const;
    [[nodiscard]] std::shared_ptr<engine::Texture> GetTexture(std::string_view name) const;

    [[nodiscard]] SpriteResourceSet* LoadedSet() const { return set_.Get(); }
    [[nodiscard]] int ArrivedCount() const { return arrived_; }
    void SetSource(SpriteSetSource source) { source_ = std::move(source); }
    // The scene layer the loaded copy lives under (the panel service's layer of that id). Without one, or
    // when it gives none, the copy is kept across scene loads on its own.
    static constexpr int kSetLayer = 70;
    void SetLayerSource(std::function<engine::Transform*(int layer)> source) { layers_ = std::move(source); }

private:
    friend class Singleton<SpriteAtlasService>;
    SpriteAtlasService();
    void OnArrived(const std::string& name, engine::GameObject* copy);

    SpriteSetSource source_;
    std::function<engine::Transform*(int layer)> layers_;
    engine::Handle<SpriteResourceSet> set_;
    int arrived_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Sets found by name among the engine's built-in resources, initialised and cached. Nothing calls it yet.
class SpriteResourceService : public Singleton<SpriteResourceService> {
public:
    [[nodiscard]] std::shared_ptr<SpriteResourceSet> GetSet(std::string_view name);

private:
    friend class Singleton<SpriteResourceService>;
    SpriteResourceService() = default;
    std::map<std::string, std::shared_ptr<SpriteResourceSet>, std::less<>> sets_;
};

// Registers the components of this module (sprite sets, frame animators, lightmap restorers) so templates
// can carry them. Call once at start-up.
void RegisterServiceComponents();

}  // namespace game
