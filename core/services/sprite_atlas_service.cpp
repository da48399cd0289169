/*
 * Loads the sprite-set templates through a replaceable source and answers sprite and texture
 * lookups from the loaded set. Init requests each set; OnArrived places the copy, initialises its
 * SpriteResourceSet, installs the resolver for templates and counts the arrival, and the last one
 * sends LoadSpritesFinish. SpriteResourceService is a separate cache over the engine's resources
 * and shares no state with the atlas service.
 */
#include "core/services/sprite_atlas_service.h"

#include "core/assets/asset_bundle_manager.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/services/lightmap_restorer.h"
#include "core/services/sprite_frame_animator.h"
#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"

namespace game {

namespace {

// Lets templates name sprites of the loaded set ("sprite": "GunIcon_AK47").
class AtlasResolver final : public engine::UiAssetResolver {
public:
    std::shared_ptr<engine::Sprite> FindSprite(std::string_view name) override {
        // The set is asked for anew on each lookup, so the resolver never holds a pointer to a set
        // that has gone. Without a set it returns nullptr and, unlike
        // SpriteAtlasService::GetSprite, logs nothing.
        SpriteResourceSet* set = SpriteAtlasService::Instance().LoadedSet();
        return set != nullptr ? set->GetSprite(name) : nullptr;
    }
    std::shared_ptr<engine::Texture> FindTexture(std::string_view name) override {
        SpriteResourceSet* set = SpriteAtlasService::Instance().LoadedSet();
        return set != nullptr ? set->GetTexture(name) : nullptr;
    }
};

}  // namespace

std::string SpriteAtlasService::TemplatePath(std::string_view setName) {
    // "ResSpOfGameObj" gives "Assets.Pro_ca_ject.Prefabs.Sprites.ResSpOfGameObj.prefab".
    return "Assets.Pro_ca_ject.Prefabs.Sprites." + std::string(setName) + ".prefab";
}

SpriteSetSource MakeBundleSpriteSetSource() {
    return [](const std::string& assetPath, std::function<void(engine::GameObject*)> done) {
        // A failed load reaches done as nullptr instead of being swallowed; otherwise the arrival
        // count would stay short and LoadSpritesFinish would not be sent.
        AssetBundleManager::Instance().Load(assetPath, [done = std::move(done)](AssetBundleInfo* info) {
            done(info != nullptr ? info->InstantiateActive(true) : nullptr);
        });
    };
}

SpriteAtlasService::SpriteAtlasService() : source_(MakeBundleSpriteSetSource()) {}

void SpriteAtlasService::Init() {
    arrived_ = 0;
    for (const char* name : SetNames) {
        const std::string setName(name);
        // The callback captures a raw this, and a load may end after the service is gone. The
        // service holds the shared pointer, so an expired weak one tells the callback to touch
        // nothing.
        std::weak_ptr<bool> alive = alive_;
        auto done = [this, alive, setName](engine::GameObject* copy) {
            if (alive.expired()) return;
            OnArrived(setName, copy);
        };
        if (!source_) {
            // With no source the set is reported as failed at once, so the count still reaches the
            // total.
            done(nullptr);
            continue;
        }
        source_(TemplatePath(setName), std::move(done));
    }
}

void SpriteAtlasService::OnArrived(const std::string& name, engine::GameObject* copy) {
    SpriteResourceSet* set = copy != nullptr ? copy->GetComponent<SpriteResourceSet>() : nullptr;
    if (set == nullptr) {
        // Counted all the same: the menus show placeholders, the first load still finishes.
        engine::Log::Warn("sprites: sprite set \"{}\" did not load; sprites of it will be missing", name);
    } else {
        // Kept for the whole process under the panels' scene layer.
        engine::Transform* layer = layers_ ? layers_(kSetLayer) : nullptr;
        if (layer != nullptr) {
            copy->GetTransform().SetParent(layer, false);
        } else {
            engine::DontDestroyOnLoad(copy->GetTransform().Root().GetGameObject());
        }
        // Init runs before the set is stored and the resolver installed, so a lookup cannot reach
        // a set that is not yet initialised.
        set->Init();
        // One handle serves all lookups: with more names in SetNames, a later arrival would
        // replace the earlier set.
        set_ = set;
        engine::SetUiAssetResolver(std::make_shared<AtlasResolver>());
        engine::Log::Info("sprites: sprite set \"{}\" loaded with {} sprites", name, set->SpriteCount());
    }
    ++arrived_;
    // Checked after the set is in place, so whoever receives the notification can already look
    // sprites up. The equality makes it fire on the arrival that completes the count: with one
    // name, the first.
    if (arrived_ == static_cast<int>(SetNames.size())) {
        engine::Log::Info("sprites: all {} sprite sets arrived", SetNames.size());
        Facade::Instance().SendNotification(AppNotification::LoadSpritesFinish);
    }
}

std::shared_ptr<engine::Sprite> SpriteAtlasService::GetSprite(std::string_view name) const {
    if (SpriteResourceSet* set = set_.Get()) return set->GetSprite(name);
    engine::Log::Warn("sprites: no sprite set loaded; Sprite key is null:{}", name);
    return nullptr;
}

std::shared_ptr<engine::Texture> SpriteAtlasService::GetTexture(std::string_view name) const {
    if (SpriteResourceSet* set = set_.Get()) return set->GetTexture(name);
    engine::Log::Warn("sprites: no sprite set loaded; Sprite key is null:{}", name);
    return nullptr;
}

std::shared_ptr<SpriteResourceSet> SpriteResourceService::GetSet(std::string_view name) {
    if (auto it = sets_.find(name); it != sets_.end()) return it->second;
    std::shared_ptr<SpriteResourceSet> set = engine::Resources::Load<SpriteResourceSet>(name);
    // A failure is not cached, so the next call for this name tries the load again. A set that was
    // found is initialised once and then shared by its later callers.
    if (!set) return nullptr;
    set->Init();
    sets_.emplace(std::string(name), set);
    return set;
}

void RegisterServiceComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    // The first name stands for all five: once it is registered, a repeated call changes nothing.
    // Keep it among the registrations below.
    if (r.Find("SpriteResourceSet") != nullptr) return;
    r.Register<SpriteResourceSet>("SpriteResourceSet");
    r.Register<SpriteFrameAnimator>("SpriteFrameAnimator");
    r.Register<AutoSpriteFrameAnimator>("AutoSpriteFrameAnimator");
    r.Register<LightmapBakeData>("LightmapBakeData");
    r.Register<LightmapRestorer>("LightmapRestorer");
}

}  // namespace game
