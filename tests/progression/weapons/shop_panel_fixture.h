// tests/progression/weapons/shop_panel_fixture.h: the weapon shop service over a gun table, with the "Major"
// scene's UI, the panel service over bundles packed from content/ (UI templates, the sprite set, the gun
// models, the showcases and the animator controllers), the real weapon, talent, skin and trial panels
// installed, the showcase rig built (its models read from the same bundles) and a stepped frame.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/asset_bundle_manager.h"
#include "core/data/language_service.h"
#include "core/framework/facade.h"
#include "core/notifications/ui_notifications.h"
#include "core/services/sprite_atlas_service.h"
#include "core/services/sprite_resource_set.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_extensions.h"
#include "engine/assets/asset.h"
#include "engine/assets/template_reader.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"
#include "progression/skins/skin_shop_views.h"
#include "progression/skins/skin_showcase.h"
#include "progression/talents/attribute_upgrade_views.h"
#include "progression/talents/talent_roulette.h"
#include "progression/trial/try_weapon_views.h"
#include "progression/weapons/weapon_shop_views.h"
#include "progression/weapons/weapon_showcase.h"
#include "tests/progression/weapons/weapon_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/bundle_builder/builder.h"

namespace game::testing {

namespace fs = std::filesystem;

// The UI templates, the sprite set with its atlas and the scenes of content/, packed once per binary.
inline const fs::path& PackedShopBundles() {
    // Function-local statics are initialised in order on the first call and live until the process
    // ends, so the directory exists before the lambda copies into it, and later calls skip
    // straight to the returned path.
    static testing_support::TempDir dir;
    static const bool built = [] {
        const fs::path src = testing_support::SourceDir() / "content";
        const fs::path content = dir.Path() / "content";
        // The error_code overloads report instead of throwing, and each call overwrites ec, so the
        // value of built rests on the builder's result alone.
        std::error_code ec;
        // fs::copy creates the target folder itself but not its missing parents, so Prefabs has to
        // exist before the copies below it.
        fs::create_directories(content / "Prefabs", ec);
        fs::copy(src / "Prefabs" / "UI", content / "Prefabs" / "UI", fs::copy_options::recursive, ec);
        fs::copy(src / "Prefabs" / "Sprites", content / "Prefabs" / "Sprites", fs::copy_options::recursive,
                 ec);
        fs::copy(src / "Prefabs" / "Gun", content / "Prefabs" / "Gun", fs::copy_options::recursive, ec);
        fs::copy(src / "Prefabs" / "Showcase", content / "Prefabs" / "Showcase", fs::copy_options::recursive,
                 ec);
        fs::copy(src / "Animators", content / "Animators", fs::copy_options::recursive, ec);
        fs::copy(src / "Sprites", content / "Sprites", fs::copy_options::recursive, ec);
        fs::copy(src / "Scenes", content / "Scenes", fs::copy_options::recursive, ec);
        return tools::BuildBundles({.contentDir = content, .outDir = dir.Path() / "out"}).ok;
    }();
    // This stands outside the lambda, so a failed build fails each test that asks for the bundles,
    // not just the first.
    EXPECT_TRUE(built);
    static const fs::path out = dir.Path() / "out";
    return out;
}

// Returns an empty string when the file cannot be opened. Binary mode keeps the bytes unchanged,
// and the loop appends only what fread returned: 10000 bytes arrive as 4096, 4096 and 1808, then a
// 0 ends it.
inline std::string ReadText(const fs::path& path) {
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    std::string text;
    if (f == nullptr) return text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    return text;
}

// The constructor wires the panels but does not start the shop: a test calls Start or StartFixture
// first, then OpenShop, and advances time and loading with Frame.
class ShopPanelTest : public ShopTest {
protected:
    explicit ShopPanelTest(glm::vec2 screen = {540.0f, 960.0f}) {
        engine::Ui().SetScreen(screen);
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        const std::string scene = ReadText(testing_support::SourceDir() / "content/Scenes/Major.scene");
        std::shared_ptr<engine::SceneAsset> major = engine::SceneAsset::Parse("Major", scene);
        // A fatal ASSERT cannot be used in a constructor, so the failure is recorded and the null
        // check below keeps the scene from being dereferenced.
        EXPECT_NE(major, nullptr);
        if (major != nullptr) engine::BuildSceneRoots(*major, world.Scenes().ActiveScene());
        const fs::path& folder = PackedShopBundles();
        // Bundle time follows the fixture's world rather than the wall clock, so it advances with
        // the seconds passed to Frame.
        bundles.SetClock([this] { return world.Time().timeSeconds; });
        bundles.SetBundleDirectory(folder);
        bundles.PathResolver().SetPersistentDataPath(folder / "data");
        bundles.Init(ReadText(folder / "dep.all"), nullptr);
        UiExtensions::SetClickSoundPlayer([this](std::string_view clip) { clicks.emplace_back(clip); });
        InstallWeaponPanels();
        InstallTalentPanels();
        InstallSkinPanels();
        InstallTrialPanels();
        PanelService::Instance().SetBundleManager(bundles);
        PanelService::Instance().Init();
        WeaponShowcase::Instance().Init(screen.x, screen.y);
        WeaponShowcase::Instance().SetTemplateLoader(
            [this](const std::string& path, std::function<void(engine::GameObject*)> done) {
                // The callback runs for a failed load too, with a null object; that is how the
                // showcase learns that a model is missing and the picture must stand in.
                bundles.Load(path, [done = std::move(done)](AssetBundleInfo* info) {
                    done(info != nullptr ? info->InstantiateActive(false) : nullptr);
                });
            });
    }
    // The services are singletons that outlive the test and hold callbacks capturing this fixture.
    // They are closed and reset here, while world and bundles still exist; members are destroyed
    // only after this body, and the base class then resets the shop service.
    ~ShopPanelTest() override {
        WeaponShowcase::Instance().Close();
        SkinShowcase::Instance().Close();
        TalentRoulette::Instance().Destroy();
        PanelService::ResetForTests();
        WeaponShowcase::ResetForTests();
        SkinShowcase::ResetForTests();
        TalentRoulette::ResetForTests();
        SpriteAtlasService::ResetForTests();
        Facade::ResetForTests();
        // An empty function replaces the lambda that appends to this fixture's clicks.
        UiExtensions::SetClickSoundPlayer({});
        bundles.RemoveAll();
        engine::RenderTexture::ClearTemporaryPool();
    }

    // The interface texts of the game's language table, in English.
    static void LoadTexts() {
        SetTable("Langu_cs_age",
                 ReadText(testing_support::SourceDir() / "content/GameJson/Langu_cs_age.json"));
        // A fixed locale keeps text checks such as "Not enough gold" independent of the machine's
        // language.
        LanguageService::Instance().SetSystemLocaleSourceForTests([] { return std::string("en_US"); });
        LanguageService::Instance().Init();
    }

    // The gun pictures of the sprite set, read from the packed bundles.
    void LoadSprites() {
        RegisterServiceComponents();
        // The PNG files come from the source tree, not the bundles: the Sprites folder is tried
        // first, and a name not found there is looked up under Chapters.
        SpriteResourceSet::SetTextureFinder([](std::string_view name) {
            const fs::path sprites = testing_support::SourceDir() / "content/Sprites";
            const std::string file = std::string(name) + ".png";
            return engine::Texture::LoadPngFile(fs::exists(sprites / file) ? sprites / file
                                                                           : sprites / "Chapters" / file);
        });
        SpriteAtlasService& atlas = SpriteAtlasService::Instance();
        atlas.SetSource([this](const std::string& path, std::function<void(engine::GameObject*)> done) {
            bundles.Load(path, [done = std::move(done)](AssetBundleInfo* info) {
                done(info != nullptr ? info->InstantiateActive(true) : nullptr);
            });
        });
        atlas.Init();
        // Bundle loads move forward in Frame, so a few frames are run for what Init requested.
        Frames(3);
    }

    // The app's unlock hook: the pop-up with the gun.
    void ShowUnlockThroughPanels() {
        // Call this after Start, which installs its own hooks and would otherwise replace these.
        // The playSound hook stays unset here, so sounds records nothing from then on.
        WeaponShopHooks hooks;
        hooks.showUnlock = [this](int gunId) {
            // The id is still recorded, so a test can check that one purchase presents the gun
            // exactly once.
            shown.push_back(gunId);
            PanelService::Instance().ShowPanelWithBody(WeaponUnlockView::kTypeName,
                                                       UiNotification::WeaponUnlockInit, BodyValue(gunId));
        };
        hooks.commitSave = [this] { return Commit(); };
        WeaponShopService::Instance().SetHooks(hooks);
    }

    void OpenShop() {
        PanelService::Instance().ShowPanelWithBody(WeaponShopView::kTypeName, UiNotification::WeaponShopInit);
        Frames(3);
    }

    // One step of the game loop: update, timers and tweens, late update, UI layout, then bundles.
    // With the default step, 40 frames last about 0.67 seconds, enough for a half-second tween to
    // finish.
    void Frame(float seconds = 1.0f / 60.0f) {
        world.BeginFrame(seconds);
        world.RunUpdate();
        engine::Timers().Tick(world.Time());
        engine::Tweens().Tick(world.Time());
        world.RunLateUpdate();
        engine::Ui().Refresh();
        bundles.Tick();
        // Blocks until outstanding reads finish, so the number of frames a load needs does not
        // depend on disk speed.
        bundles.WaitForPendingReads();
        world.EndFrame();
    }
    void Frames(int n, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
    static void Tap(engine::GameObject& go) {
        // Brings the layout up to date first, since the widget may have moved or appeared since
        // the last frame.
        engine::Ui().Refresh();
        const auto corners = engine::RectTransform::Require(go).WorldCorners();
        // Corners 0 and 2 are diagonally opposite, so their mean is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        const glm::vec2 p = engine::RectUtil::WorldToScreen(go.GetTransform(), centre);
        // Press and release share one pointer id and position within a single call, so the gesture
        // is a click with no drag.
        engine::Events().Process({{0, engine::PointerPhase::Down, p}, {0, engine::PointerPhase::Up, p}});
    }
    template <class T>
    static void Tap(const engine::Handle<T>& widget) {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(widget.Get(), nullptr);
        Tap(widget.Get()->GetGameObject());
    }
    template <class T>
    static bool Active(const engine::Handle<T>& widget) {
        // A missing widget counts as inactive, as does one under an inactive parent, so a false
        // result alone does not prove that the widget exists.
        return widget.Get() != nullptr && widget.Get()->GetGameObject().ActiveInHierarchy();
    }

    [[nodiscard]] WeaponShopView* ShopView() const { return PanelService::Instance().Find<WeaponShopView>(); }
    // This and ShopMediator dereference the found view directly, so the shop panel must have been
    // opened first.
    [[nodiscard]] WeaponShopViewHost& ShopHost() const { return *ShopView()->GetHost(); }
    [[nodiscard]] WeaponShopMediator& ShopMediator() const { return *ShopView()->GetMediator(); }
    [[nodiscard]] WeaponUnlockView* UnlockView() const {
        return PanelService::Instance().Find<WeaponUnlockView>();
    }

    // Declared before bundles and therefore destroyed after it, which keeps the world valid for
    // the clock callback that bundles holds.
    engine::World world;
    AssetBundleManager bundles;
    std::vector<std::string> clicks;
};

}  // namespace game::testing
