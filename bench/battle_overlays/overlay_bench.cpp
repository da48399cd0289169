// Battle overlays per frame, headless: the placement pass (30 enemy bars, 3 warnings, 1 player bar, 3 weak
// points, 10 numbers in flight) with the off-screen arrows' tick, and the UI layout plus draw-list build of
// 50 moving overlays. Templates are read straight from content/.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/random/battle_random.h"
#include "battle/scene/overlays/overlays.h"
#include "core/framework/facade.h"
#include "core/ui/panel_service.h"
#include "engine/assets/asset.h"
#include "engine/assets/template_reader.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"

namespace {

using namespace game;

std::string ReadText(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string text;
    if (f == nullptr) return text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    return text;
}

engine::GameObject* Template(const std::string& relative) {
    const std::string path = std::string(BULWARK_SOURCE_DIR) + "/content/Prefabs/" + relative + ".prefab";
    const std::shared_ptr<engine::TemplateAsset> asset =
        engine::TemplateAsset::Parse(relative, ReadText(path));
    if (!asset) return nullptr;
    engine::GameObject& go = engine::Instantiate(*asset);
    go.SetActive(false);
    return &go;
}

class Battle {
public:
    explicit Battle(int enemyBars) {
        engine::Ui().SetScreen({540.0f, 960.0f});
        engine::RegisterRenderComponents();
        RegisterOverlayComponents();
        const std::string major = ReadText(std::string(BULWARK_SOURCE_DIR) + "/content/Scenes/Major.scene");
        if (auto scene = engine::SceneAsset::Parse("Major", major))
            engine::BuildSceneRoots(*scene, world.Scenes().ActiveScene());
        PanelService::Instance().Init();
        engine::GameObject& cam = engine::GameObject::Create("BattleCamera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>();
        OverlayHooks::SetUnitTransformLookup([this](std::string_view id) -> engine::Transform* {
            const auto it = units.find(std::string(id));
            return it != units.end() ? it->second.Get() : nullptr;
        });

        BattleOverlayService& overlays = BattleOverlayService::Instance();
        engine::GameObject* bar = Template("ShowHp/DisPlaySlider_Hp");
        if (bar != nullptr) bar->GetComponent<HpBarWidget>()->HideDelay = 1e9f;  // shown for the whole run
        overlays.SetEnemyBarTemplate(bar);
        overlays.SetPlayerBarTemplate(Template("ShowHp/DisPlaySlider_Player"));
        overlays.SetWarningTemplate(Template("ShowHp/FoeFireWarn"));
        overlays.SetDamageNumberTemplate(Template("ShowHp/DisPlayTxt_Hp"));
        overlays.SetWeakPointTemplate(Template("FollowPoint/ScreenFollow_Point"));  // any rectangle will do
        OffscreenIndicatorService::Instance().SetArrowTemplate(Template("FollowPoint/ScreenFollow_Point"));

        for (int i = 0; i < enemyBars; ++i) {
            engine::Transform& a =
                Anchor({-3.0f + 0.2f * static_cast<float>(i % 30), 0.1f * (i / 30), 12.0f});
            overlays.ShowEnemyBar(a, 50 + i, 100);
        }
        for (int i = 0; i < 3; ++i)
            overlays.ShowAttackWarning(Anchor({i - 1.0f, 1.0f, 12.0f}), 1e6f, EnemyAttackKind::Grenade);
        overlays.ShowPlayerBar(Anchor({0.0f, -2.0f, 6.0f}), 30, 100, true);
        for (int i = 0; i < 3; ++i) overlays.ShowWeakPoint(Anchor({i - 1.0f, 2.0f, 14.0f}));
        for (int i = 0; i < 6; ++i) {
            engine::Transform& off = Anchor({(i % 2 == 0 ? 1.0f : -1.0f) * (10.0f + i), 0.0f, 5.0f});
            const std::string id = OverlayHooks::UnitIdOf(off.GetGameObject());
            units[id] = &off;
            OffscreenIndicatorService::Instance().Show(id);
        }
        KeepNumbersFlying();
        Frame();
    }
    ~Battle() {
        OverlayHooks::SetUnitTransformLookup({});
        BattleOverlayService::ResetForTests();
        OffscreenIndicatorService::ResetForTests();
        PanelService::ResetForTests();
        Facade::ResetForTests();
    }

    engine::Transform& Anchor(const glm::vec3& at) {
        engine::GameObject& go = engine::GameObject::Create("Anchor");
        go.GetTransform().SetPosition(at);
        anchors.push_back(&go.GetTransform());
        return go.GetTransform();
    }
    void KeepNumbersFlying() {
        BattleOverlayService& overlays = BattleOverlayService::Instance();
        while (overlays.DamageNumberCopies() - overlays.FreeDamageNumbers() < 10 &&
               overlays.FreeDamageNumbers() > 0)
            overlays.ShowDamageNumber(77, {0.3f, 0.2f, 10.0f}, false, (++shown % 3) == 0);
    }
    // The camera rig's part of a frame: anchors move, then the overlays follow.
    void MoveAnchors() {
        const float wobble = 0.01f * static_cast<float>((frame_++ % 20) - 10);
        for (const engine::Handle<engine::Transform>& h : anchors) {
            if (engine::Transform* t = h.Get()) t->Translate({wobble, 0.0f, 0.0f});
        }
    }
    void Frame() {
        world.BeginFrame(1.0f / 60.0f);
        engine::Timers().Tick(world.Time());
        engine::Tweens().Tick(world.Time());
        world.EndFrame();
    }

    engine::World world;
    std::vector<engine::Handle<engine::Transform>> anchors;
    std::map<std::string, engine::Handle<engine::Transform>> units;
    int shown = 0;
    int frame_ = 0;
};

// Update with 30 enemy bars, 3 warnings, 1 player bar, 3 weak points and 10 numbers in flight (their tweens
// and the countdowns tick too), plus the arrows' tick with 6 arrows.
void BM_OverlayUpdateAndArrowTick(benchmark::State& state) {
    Battle battle(30);
    const int copiesBefore = BattleOverlayService::Instance().DamageNumberCopies();
    for (auto _ : state) {
        battle.MoveAnchors();
        battle.Frame();
        battle.KeepNumbersFlying();
        BattleOverlayService::Instance().Update(battle.world.Time());
        OffscreenIndicatorService::Instance().Tick(1.0f / 60.0f);
    }
    state.counters["overlays"] = BattleOverlayService::Instance().ShownCount();
    state.counters["copiesMade"] = BattleOverlayService::Instance().DamageNumberCopies() - copiesBefore;
}
BENCHMARK(BM_OverlayUpdateAndArrowTick)->Unit(benchmark::kMicrosecond);

// The placement pass alone (no clock, no tweens).
void BM_OverlayPlacementOnly(benchmark::State& state) {
    Battle battle(30);
    for (auto _ : state) {
        battle.MoveAnchors();
        BattleOverlayService::Instance().Update(battle.world.Time());
        OffscreenIndicatorService::Instance().Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_OverlayPlacementOnly)->Unit(benchmark::kMicrosecond);

// 50 moving overlays: placement, then the UI's per-frame layout and draw-list build (the pass the frame's
// LateUpdate runs, which redoes only what moved).
void BM_FiftyMovingOverlaysLayoutAndDrawList(benchmark::State& state) {
    Battle battle(50 - 3 - 1 - 3);
    engine::Ui().Refresh();
    for (auto _ : state) {
        battle.MoveAnchors();
        BattleOverlayService::Instance().Update(battle.world.Time());
        engine::Ui().Update();
    }
    state.counters["overlays"] = BattleOverlayService::Instance().ShownCount();
}
BENCHMARK(BM_FiftyMovingOverlaysLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

// The same frame with the whole UI laid out and flattened again (what Refresh does for tests and tools):
// the ceiling a frame falls back to when its structure changes.
void BM_FiftyMovingOverlaysFullRebuild(benchmark::State& state) {
    Battle battle(50 - 3 - 1 - 3);
    engine::Ui().Refresh();
    for (auto _ : state) {
        battle.MoveAnchors();
        BattleOverlayService::Instance().Update(battle.world.Time());
        engine::Ui().Refresh();
    }
    state.counters["overlays"] = BattleOverlayService::Instance().ShownCount();
}
BENCHMARK(BM_FiftyMovingOverlaysFullRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
