// The shops' costs over the shipped tables and the packed content (UI templates, gun and skin models, the
// roulette), headless on the null back end. Goals: a panel from cold (template load and the first frame)
// <= 50 ms and <= 5 ms warm; switching the shown gun with its model loaded <= 1 ms; a weapon shop frame with
// the showcase drawing <= 2 ms; 1,000 red-dot checks <= 1 ms; 20 trial offers and results keep one 1024^2
// texture at most.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "battle/player/data/player_data.h"
#include "engine/core/log.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "progression/skins/skin_showcase.h"
#include "progression/talents/attribute_upgrade_service.h"
#include "progression/talents/talent_roulette.h"
#include "progression/trial/weapon_trial_service.h"
#include "tests/battle/player/data/player_data_fixture.h"
#include "tests/progression/weapons/shop_panel_fixture.h"

namespace game::testing {
namespace {

// The panel fixture of the shop tests, made outside a test runner.
class Rig final : public ShopPanelTest {
public:
    Rig() {
        engine::Log::SetLevel(engine::LogLevel::Error);
        LoadTexts();
        Start(ShippedTables());
        SetWallet(5000, 50);
        player.Init(ShippedTables(), prefs.Store());
        SkinShopService::ResetForTests();
        SkinShopService::Instance().BuildSkinTable(ShippedTables(), saveData);
        SkinShopMediator::SetPlayerSource([this] { return &player; });
        AttributeUpgradeService::ResetForTests();
        AttributeUpgradeService::Instance().Init(saveData);
        AttributeUpgradePanelHooks hooks;
        hooks.player = [this] { return &player; };
        AttributeUpgradeMediator::SetHooks(hooks);
        WeaponTrialService::ResetForTests();
        WeaponTrialService::Instance().Load(ShippedTables(), saveData);
    }
    ~Rig() override {
        SkinShopMediator::SetPlayerSource({});
        AttributeUpgradeMediator::SetHooks({});
    }
    void TestBody() override {}

    // Shows a panel and steps frames until it is up; returns the frames it took.
    int Show(const char* view, std::string_view notification, BodyValue body = {}) {
        PanelService::Instance().ShowPanelWithBody(view, notification, std::move(body));
        int frames = 0;
        for (; frames < 30; ++frames) {
            Frame();
            const PanelView* v = PanelService::Instance().FindView(view);
            if (v != nullptr && v->IsShown()) break;
        }
        return frames + 1;
    }
    void Hide(const char* view) {
        PanelService::Instance().HidePanel(view);
        Frame();
    }
    void Render() {
        engine::NullRenderBackend backend;
        engine::RenderSystem::Render(world, backend);
    }
    using ShopPanelTest::Frame;
    using ShopPanelTest::Frames;

    PlayerData player;
};

struct PanelCase {
    const char* view;
    std::string_view notification;
    int body;  // gun id for the unlock and trial pop-ups
};
const PanelCase kPanels[] = {{"WeaponShopView", UiNotification::WeaponShopInit, 0},
                             {"WeaponUnlockView", UiNotification::WeaponUnlockInit, 11},
                             {"AttributeUpgradeView", UiNotification::AttributeUpgradeInit, 0},
                             {"SkinShopView", UiNotification::SkinShopInit, 0},
                             {"TryWeaponView", UiNotification::TryWeaponInit, 4}};

BodyValue BodyOf(const PanelCase& c) {
    return c.body != 0 ? BodyValue(c.body) : BodyValue();
}

// From cold: a fresh rig each time (nothing loaded), then the panel's template load and its first frames.
void BM_OpenPanelCold(benchmark::State& state) {
    const PanelCase& c = kPanels[state.range(0)];
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>();
        state.ResumeTiming();
        frames = rig->Show(c.view, c.notification, BodyOf(c));
        rig->Frame();
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
    state.SetLabel(c.view);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_OpenPanelCold)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(5);

// Warm: the template is loaded; hide, show again and draw the first frame.
void BM_OpenPanelWarm(benchmark::State& state) {
    const PanelCase& c = kPanels[state.range(0)];
    Rig rig;
    rig.Show(c.view, c.notification, BodyOf(c));
    rig.Frames(10);
    for (auto _ : state) {
        state.PauseTiming();
        rig.Hide(c.view);
        state.ResumeTiming();
        rig.Show(c.view, c.notification, BodyOf(c));
    }
    state.SetLabel(c.view);
}
BENCHMARK(BM_OpenPanelWarm)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Switching between two guns whose models are loaded: the game logic of one switch.
void BM_SwitchShownGun(benchmark::State& state) {
    Rig rig;
    rig.Show("WeaponShopView", UiNotification::WeaponShopInit);
    WeaponShowcase& showcase = WeaponShowcase::Instance();
    showcase.ShowGun(3);
    rig.Frames(5);
    showcase.ShowGun(1);
    rig.Frames(5);
    int gun = 1;
    for (auto _ : state) {
        gun = gun == 1 ? 3 : 1;
        showcase.ShowGun(gun);
    }
    state.counters["models"] = showcase.ActiveModelCount();
}
BENCHMARK(BM_SwitchShownGun)->Unit(benchmark::kMicrosecond);

// One frame of the open weapon shop: update, tweens, UI and the draw lists (the showcase camera included).
void BM_WeaponShopFrame(benchmark::State& state) {
    Rig rig;
    rig.Show("WeaponShopView", UiNotification::WeaponShopInit);
    rig.Frames(30);
    for (auto _ : state) {
        rig.Frame();
        rig.Render();
    }
}
BENCHMARK(BM_WeaponShopFrame)->Unit(benchmark::kMillisecond);

// The badges ask once a second; 1,000 answers.
void BM_HasAffordableWeapon1000(benchmark::State& state) {
    Rig rig;
    WeaponShopService& shop = WeaponShopService::Instance();
    int yes = 0;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) yes += shop.HasAffordableWeapon() ? 1 : 0;
    benchmark::DoNotOptimize(yes);
}
BENCHMARK(BM_HasAffordableWeapon1000)->Unit(benchmark::kMillisecond);

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Twenty trial offers, each followed by its result: the trial texture is one, reused and handed back.
void BM_TwentyTrialOffersAndResults(benchmark::State& state) {
    Rig rig;
    rig.Frames(3);
    const long before = ResidentKiB();
    int held = 0;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            rig.Show("TryWeaponView", UiNotification::TryWeaponInit, BodyValue(4));
            rig.Render();
            rig.Hide("TryWeaponView");
            WeaponShopService::Instance().ReleaseTrialRenderTexture();  // the result panel's release
            held += WeaponShopService::Instance().HoldsTrialTexture() ? 1 : 0;
        }
    }
    state.counters["held_after"] = held;
    state.counters["rss_growth_KiB"] = static_cast<double>(ResidentKiB() - before);
    state.counters["one_texture_KiB"] = 1024.0 * 1024.0 * 4.0 / 1024.0;
}
BENCHMARK(BM_TwentyTrialOffersAndResults)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace game::testing

BENCHMARK_MAIN();
