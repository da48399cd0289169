// bench/player/player_bench.cpp: the player's costs on the range, headless on the fixed step, with the real
// bundles and tables: the harbour level, the built player and battle camera, and 30 hitbox dummies.
//   BM_PlayerFrame: one aiming frame while the pointer drags: the state machine (auto-fire at the gun's
//                   interval, every shot resolved), the rig (turn, follow, the aim probe every frame).
//   BM_PlayerShot:  one shot: the aim probe, ResolveShot, a tracer and a casing from the pools.
// Both report how many objects were made once the pools were warm (the goal is none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "battle/player/camera/battle_camera_rig.h"
#include "battle/player/camera/camera_install.h"
#include "battle/player/camera/camera_service.h"
#include "battle/player/camera/player_camera_link.h"
#include "battle/player/service/player_install.h"
#include "battle/player/service/player_service.h"
#include "battle/player/visuals/shot_visual_pools.h"
#include "battle/random/battle_random.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/save_data_store.h"
#include "core/framework/fsm_manager.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "examples/range/range_fixture.h"
#include "tests/support/level_scene_harness.h"
#include "tests/support/temp_prefs.h"
// After temp_prefs.h: content_templates.h opens game::testing_support.
#include "tests/support/content_templates.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kDummies = 30;

using Clock = std::chrono::steady_clock;

void LoadAllTables() {
    const std::filesystem::path dir = std::filesystem::path(BULWARK_SOURCE_DIR) / "content" / "GameJson";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        game::ConfigLoader::Instance().ParseTable(entry.path().stem().string(), text);
    }
}

// The range with the player crouched at his first cover, then standing and aiming at the middle dummy.
class Range {
public:
    Range() {
        engine::Log::SetLevel(engine::LogLevel::Warn);
        ok_ = harness_.OpenLevel(examples::kRangeLevel);
        LoadAllTables();
        game::BattleRandom::Instance().Reseed(7, 1);
        game::GlobalState::GameState = std::string(game::AppNotification::GameStart);
        templates_.immediate = true;
        layer_ = &engine::GameObject::Create("SceneLayer70").GetTransform();
        game::RegisterCameraComponents();
        for (std::shared_ptr<void>& token : game::InstallPlayer()) tokens_.push_back(std::move(token));
        game::PlayerService& player = Player();
        player.Hooks().fsmManager = [this] { return &manager_; };
        player.Hooks().isGameRunning = [] { return true; };
        player.Hooks().objectLayer = [] { return static_cast<engine::Transform*>(nullptr); };
        player.Hooks().playSound = [](std::string_view) {};
        game::CameraService& camera = game::CameraService::Instance();
        camera.UseSaveStore(&saveData_);
        camera.SetLayerSource([this](int) { return layer_; });
        game::ConnectPlayerToCamera();
        game::ConnectCameraToPlayer();
        camera.Init();

        auto data = std::make_unique<game::PlayerData>();
        auto loadout = std::make_unique<game::WeaponLoadoutData>();
        data->Init(game::ConfigLoader::Instance(), prefs_.Store());
        loadout->Init(game::ConfigLoader::Instance(), prefs_.Store(), saveData_);
        player.AdoptData(std::move(data), std::move(loadout));
        player.BuildPlayer();
        // The build ends once its loads are in; then the run from the spawn ends in cover.
        for (int i = 0; i < 900 && !(player.AllLoadFinishCount() == 1 && player.GetPlayerUnit() != nullptr &&
                                     player.GetPlayerUnit()->State == game::PlayerStateKind::InCover);
             ++i)
            Step();
        ok_ = ok_ && player.GetPlayerUnit() != nullptr && camera.GetRig() != nullptr;
        if (!ok_) return;

        // Stand up and aim: the pointer goes down and the first drag starts the probe every frame.
        player.OnPointerDown();
        for (int i = 0; i < 90; ++i) Frame();
        const engine::Camera* view = camera.GetMainCamera();
        const glm::vec3 eye = view->GetTransform().Position();
        const glm::vec3 ahead = view->GetTransform().Forward();
        // The dummies stand 10..40 m off, fanned across the view; the middle one right on the crosshair.
        examples::RangeOptions options;
        options.places.clear();
        for (int i = 0; i < kDummies; ++i)
            options.places.push_back(
                {10.0f + static_cast<float>(i), static_cast<float>((i % 7) - 3) * 2.5f, false});
        fixture_ = std::make_unique<examples::RangeFixture>(options, eye - glm::vec3(0.0f, eye.y, 0.0f),
                                                            ahead, 1e15);
        player.SetEnemySide(fixture_.get());
        engine::GameObject* first = fixture_->Dummies()[0]->Root();
        const glm::vec3 onRay = eye + ahead * 12.0f;
        first->GetTransform().SetPosition({onRay.x, onRay.y - 1.15f, onRay.z});  // the chest on the crosshair
        for (int i = 0; i < 10; ++i) Frame();
        // Warm: a few seconds of auto-fire fill the pools.
        for (int i = 0; i < 600; ++i) Frame();
    }
    ~Range() {
        Player().SetEnemySide(nullptr);
        fixture_.reset();
        Player().TearDown();
        manager_.Shutdown();
    }

    [[nodiscard]] bool Ok() const { return ok_; }
    static game::PlayerService& Player() { return game::PlayerService::Instance(); }
    game::BattleCameraRig& Rig() { return *game::CameraService::Instance().GetRig(); }

    // The rest of the world's frame (animators, physics, timers); the player's parts run separately.
    void Step() {
        manager_.Update(kStep, kStep);
        harness_.Step();
    }
    // The player's share of a frame: the pointer drags, the state machine, the rig.
    void PlayerFrame() {
        Player().OnDrag();
        manager_.Update(kStep, kStep);
        Rig().Update(harness_.World().Time());
    }
    // A whole aiming frame with the rig updated by hand (it is disabled for the world).
    void Frame() {
        Rig().SetEnabled(false);
        PlayerFrame();
        harness_.Step();
    }
    void WorldStep() { harness_.Step(); }

private:
    testing_support::LevelSceneHarness harness_;
    bool ok_ = false;
    game::testing_support::ContentTemplates templates_;
    game::testing::TempPrefs prefs_;
    game::SaveDataStore saveData_{prefs_.Store()};
    game::FsmManager manager_;
    engine::Transform* layer_ = nullptr;
    std::vector<std::shared_ptr<void>> tokens_;
    std::unique_ptr<examples::RangeFixture> fixture_;
};

Range& TheRange() {
    static Range range;
    return range;
}

void BM_PlayerFrame(benchmark::State& state) {
    Range& range = TheRange();
    if (!range.Ok()) {
        state.SkipWithError("the range did not build");
        return;
    }
    const std::size_t warmObjects = engine::Object::LiveCount();
    const int warmCopies = range.Player().Pools->CreatedCount();
    double worst = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        range.PlayerFrame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
        range.WorldStep();
    }
    state.counters["worst_us"] = worst * 1e6;
    state.counters["on_enemy"] = range.Player().HasEnemyInSights() ? 1 : 0;
    state.counters["objects_made_after_warm"] =
        static_cast<double>(engine::Object::LiveCount()) - static_cast<double>(warmObjects);
    state.counters["pool_copies_made_after_warm"] = range.Player().Pools->CreatedCount() - warmCopies;
}
BENCHMARK(BM_PlayerFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_PlayerShot(benchmark::State& state) {
    Range& range = TheRange();
    if (!range.Ok()) {
        state.SkipWithError("the range did not build");
        return;
    }
    game::PlayerService& player = range.Player();
    // Warm at this rate first: casings and tracers in flight at a shot every second frame.
    for (int i = 0; i < 600; ++i) {
        player.UpdateAimRay();
        player.ResolveShot();
        range.WorldStep();
        range.WorldStep();
    }
    const std::size_t warmObjects = engine::Object::LiveCount();
    const int warmCopies = player.Pools->CreatedCount();
    int shots = 0;
    int onEnemy = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        player.UpdateAimRay();
        onEnemy += player.HasEnemyInSights() ? 1 : 0;
        player.ResolveShot();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // The fastest fire there is: a shot every second frame, so tracers and casings fly and go back.
        ++shots;
        range.WorldStep();
        range.WorldStep();
    }
    state.counters["shots"] = shots;
    state.counters["on_enemy_share"] = shots > 0 ? static_cast<double>(onEnemy) / shots : 0.0;
    state.counters["objects_made_after_warm"] =
        static_cast<double>(engine::Object::LiveCount()) - static_cast<double>(warmObjects);
    state.counters["pool_copies_made_after_warm"] = player.Pools->CreatedCount() - warmCopies;
}
BENCHMARK(BM_PlayerShot)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10000);

}  // namespace
