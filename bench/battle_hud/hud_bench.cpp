// bench/battle_hud/hud_bench.cpp: the real battle HUD, headless, per frame: its own work (timers, tweens and
// handlers) plus the UI layout and draw-list build, on an idle frame and on a busy one (health and boss bars
// moving, the reload bar running, one ammunition text changing). Compare with engine_ui_frame_bench's
// BM_Hud300BarsMoving, the HUD-sized figure of the UI toolkit. The template is read straight from content/.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "battle/enemies/enemy_notifications.h"
#include "battle/enemies/service/enemy_notifications.h"
#include "battle/flow/hud/battle_hud_install.h"
#include "battle/flow/hud/battle_hud_notifications.h"
#include "battle/player/camera/camera_notifications.h"
#include "battle/player/data/player_notifications.h"
#include "core/framework/facade.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_components.h"
#include "engine/assets/asset.h"
#include "engine/assets/template_reader.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"

namespace {

using namespace game;

// Sets up the battle HUD in a world of its own and times whole frames of it, first undisturbed and
// then under a stream of notifications. Hud's constructor registers components, builds the Major
// scene, gives the panel service a loader that reads templates from disk, shows the panel and lets
// it run before timing. Frame then carries one step from the clock through to the draw lists. The
// panel service and facade are shared singletons, so Hud resets them when it goes.
std::string ReadText(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string text;
    if (f == nullptr) return text;
    char buf[4096];
    // Appends exactly the bytes each read returned, so a 10000-byte file arrives as 4096, 4096 and
    // 1808. A missing file gives the same empty string as an empty one.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    return text;
}

class Hud {
public:
    Hud() {
        engine::Ui().SetScreen({540.0f, 960.0f});
        engine::RegisterRenderComponents();
        token_ = InstallBattleHud();
        RegisterCoreUiComponents();
        const std::string major = ReadText(std::string(BULWARK_SOURCE_DIR) + "/content/Scenes/Major.scene");
        // A scene that does not parse is skipped and set-up goes on without its roots.
        if (auto scene = engine::SceneAsset::Parse("Major", major))
            engine::BuildSceneRoots(*scene, world_.Scenes().ActiveScene());
        PanelService& panels = PanelService::Instance();
        // Set before the panel is shown. It answers before returning, with null if the template
        // does not parse.
        panels.SetTemplateLoader([](const std::string& path, PanelTemplateDone done) {
            // "Assets.Pro_ca_ject.Prefabs.UI.BattleView.ui_window_battleview.prefab" -> its file.
            std::string relative = path.substr(std::string("Assets.Pro_ca_ject.").size());
            relative = relative.substr(0, relative.size() - std::string(".prefab").size());
            // Runs after the extension is gone, otherwise its dot would become a slash too. The
            // example ends as Prefabs/UI/BattleView/ui_window_battleview.
            for (char& c : relative)
                if (c == '.') c = '/';
            const auto asset = engine::TemplateAsset::Parse(
                "ui_window_battleview",
                ReadText(std::string(BULWARK_SOURCE_DIR) + "/content/" + relative + ".prefab"));
            done(asset ? &engine::Instantiate(*asset) : nullptr);
        });
        panels.Init();
        panels.ShowPanelWithBody("BattleHudView", UiNotification::BattleHudInit);
        // The panel gets ten frames before the boss bar is requested, then a further second of
        // game time passes before anything is measured.
        for (int i = 0; i < 10; ++i) Frame();
        Facade::Instance().SendNotification(EnemyNotification::BattleHudBossShowHp);
        for (int i = 0; i < 60; ++i) Frame();
    }
    // The body runs before the members are destroyed, so both resets happen while the world still
    // exists.
    ~Hud() {
        PanelService::ResetForTests();
        Facade::ResetForTests();
    }

    void Frame() {
        world_.BeginFrame(1.0f / 60.0f);
        world_.RunUpdate();
        // Timers and tweens tick before the UI update, so what they change is laid out and drawn
        // in the same frame.
        engine::Timers().Tick(world_.Time());
        engine::Tweens().Tick(world_.Time());
        world_.RunLateUpdate();
        engine::Ui().Update();
        lists_.clear();
        renderer_.Build(engine::Ui(), lists_);
        benchmark::DoNotOptimize(lists_.data());
        world_.EndFrame();
    }

private:
    engine::World world_;
    // Declared after world_, so it is released before the world is destroyed.
    std::shared_ptr<void> token_;
    engine::UiRenderer renderer_;
    std::vector<engine::DrawList2D> lists_;
};

void BM_HudIdleFrame(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) hud.Frame();
}
BENCHMARK(BM_HudIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_HudBarsMovingOneTextChanging(benchmark::State& state) {
    Hud hud;
    Facade& facade = Facade::Instance();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Runs from 99 down to 1, then 100, and never reaches 0. Frame 30 gives 70: a boss bar at
        // 0.7 and an enemy count of 10.
        const int hp = 100 - frame % 100;
        facade.SendNotification(PlayerNotification::BattleHudPlayerHp, BodyArray{hp, 100, BodyValue()});
        facade.SendNotification(BattleHudNotification::BattleHudBossHp, static_cast<float>(hp) / 100.0f);
        facade.SendNotification(EnemyNotification::BattleHudEnemyCount, BodyArray{hp % 30, 30});
        // Sent on frames 1, 91, 181 and so on, every 1.5 s of game time, ahead of that frame's
        // ordinary ammunition message.
        if (frame % 90 == 1)
            facade.SendNotification(PlayerNotification::BattleHudAmmo, BodyArray{30, false, 1.4f, 5, true});
        // The count cycles through 0 to 30, so it differs from the previous frame's and the text
        // has to change each time.
        facade.SendNotification(PlayerNotification::BattleHudAmmo,
                                BodyArray{frame % 31, true, 0.0f, 5, false});
        if (frame % 10 == 0) facade.SendNotification(CameraNotification::BattleHudShootAnim);
        hud.Frame();
    }
}
BENCHMARK(BM_HudBarsMovingOneTextChanging)->Unit(benchmark::kMicrosecond);

}  // namespace
