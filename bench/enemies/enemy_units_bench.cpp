// bench/enemies/enemy_units_bench.cpp: 30 riflemen on shooting points attack the player in cycles, with their
// bullets in flight against the player's body and two cover walls. One iteration is one 1/60 s frame of the
// enemy side: the 30 state machines, the units, the timers of their bursts, the bullets and their ray casts
// (the world holds nothing else). Goal: at most 0.15 ms a frame on average.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/enemies/projectiles/enemy_bullet.h"
#include "battle/enemies/unit/enemy_unit.h"
#include "battle/enemies/unit/enemy_unit_host.h"
#include "battle/player/player_markers.h"
#include "battle/random/battle_random.h"
#include "bench/enemies/enemy_bench_host.h"
#include "core/framework/fsm_manager.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/runtime/runtime.h"

namespace {

constexpr int kUnits = 30;
constexpr float kDt = 1.0f / 60.0f;

using enemy_bench::Host;

// The fixture for the whole fight. The constructor builds player, walls and units in the runtime's
// world, Frame advances them by one step, and the destructor takes the units down while the host
// they point to still exists.
struct Battle {
    Battle() : runtime(std::make_unique<engine::Runtime>(engine::RuntimeOptions{.headless = true})) {
        game::RegisterEnemyComponents();
        // A fixed seed makes each run start from the same random sequence, which keeps results
        // comparable.
        game::BattleRandom::Instance().Reseed(7, 1);
        engine::GameObject& player = engine::GameObject::Create("Player");
        player.SetLayer(*engine::LayerFromName("MainUser"));
        auto& body = player.AddComponent<engine::BoxCollider>();
        // The box is 2.4 high and centred at 1.2, so it stands on the ground from y = 0 to 2.4.
        // The hit point below sits at the middle of that height.
        body.SetSize({1.0f, 2.4f, 1.0f});
        body.SetCenter({0.0f, 1.2f, 0.0f});
        engine::GameObject& hit = engine::GameObject::Create("HitPoint", &player.GetTransform());
        hit.GetTransform().SetLocalPosition({0.0f, 1.2f, 0.0f});
        host.player.hitPoint = &hit.GetTransform();
        host.player.cover = &player.AddComponent<game::PlayerCoverPoint>();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& wall = engine::GameObject::Create("Wall");
            wall.SetLayer(*engine::LayerFromName("OBSystem"));
            // Gives x = -3 and x = 3. Each wall is 3 wide, so they cover -4.5 to -1.5 and 1.5 to
            // 4.5. The gap between them leaves the player, 1 wide at x = 0, open to shots from
            // straight ahead, while slanted shots can meet a wall.
            wall.GetTransform().SetPosition({-3.0f + 6.0f * static_cast<float>(i), 1.5f, 2.0f});
            wall.AddComponent<engine::BoxCollider>().SetSize({3.0f, 3.0f, 0.5f});
        }
        for (int i = 0; i < kUnits; ++i) {
            // Spreads the units one apart from x = -14.5 to 14.5, in three staggered rows at z =
            // 15, 16 and 17. Unit i = 4, for example, stands at x = -10.5, z = 16.
            const glm::vec3 at{-14.5f + static_cast<float>(i), 0.0f, 15.0f + static_cast<float>(i % 3)};
            engine::GameObject& point = engine::GameObject::Create("Cover");
            point.GetTransform().SetPosition(at);
            auto& cover = point.AddComponent<game::EnemyCoverPoint>();
            cover.kind = game::CoverKind::ExposedShooting;  // they attack again and again
            engine::GameObject& root = engine::GameObject::Create("Rifleman");
            root.GetTransform().SetPosition(at);
            engine::GameObject& muzzle = engine::GameObject::Create("Muzzle", &root.GetTransform());
            muzzle.GetTransform().SetLocalPosition({0.0f, 1.4f, -0.6f});
            engine::GameObject& anchor = engine::GameObject::Create("OverlayAnchor", &root.GetTransform());
            auto& unit = root.AddComponent<game::EnemyUnit>();
            unit.Muzzle = &muzzle.GetTransform();
            unit.OverlayAnchor = &anchor.GetTransform();
            // The order matters from here on: the host is attached before Init, the cover is
            // stored under UnitId only once Init has run with its serial, and the state change
            // comes last, so that the first state can already find its cover through the host.
            unit.AttachHost(host);
            unit.Init(1, game::EnemyPositionKind::LowerLevel, i + 1, 100);
            host.covers[unit.UnitId] = &cover;
            unit.ChangeStateByCoverKind(cover.kind);
            units.push_back(&unit);
        }
    }
    // The units go before their host.
    ~Battle() {
        // The state machines stop first, then the objects go. Both happen in the destructor body,
        // before any member is destroyed, so nothing is torn down against a dead host.
        host.manager.Shutdown();
        runtime->GetWorld().DestroyAllObjects();
    }
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;
    // The battle clock moves first, so state machines and units see the new time within the same
    // frame. The state machines are driven by hand because the manager belongs to the host; Step
    // then runs the world.
    void Frame() {
        host.services.now += kDt;
        host.manager.Update(kDt, kDt);
        runtime->Step();
    }
    // Declared before the host and so destroyed after it: the host's timer handles and pooled
    // pointers go while the runtime still exists.
    std::unique_ptr<engine::Runtime> runtime;
    Host host;
    std::vector<game::EnemyUnit*> units;
};

void BM_ThirtyRiflemenAttacking(benchmark::State& state) {
    Battle battle;
    for (int i = 0; i < 600; ++i)
        battle.Frame();  // 10 s: every unit has attacked and the bullet pool is full
    // Hits taken during the warm-up are subtracted at the end, so the counter covers the measured
    // frames only.
    const int hitsBefore = battle.host.player.hits;
    std::int64_t frames = 0;
    for (auto _ : state) {
        battle.Frame();
        ++frames;
    }
    const int flying = Host::Active(battle.host.bullets);
    // The rate divides frames by measured time and the invert flag flips it: 20000 frames in 2 s
    // are 10000 a second, reported as 0.0001 s a frame.
    state.counters["seconds_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bullets_pooled"] = static_cast<double>(battle.host.bullets.objects.size());
    state.counters["bullets_flying_at_end"] = flying;
    state.counters["player_hits"] = battle.host.player.hits - hitsBefore;
}
// Runs for at least two seconds of measured time, so the frame count, and with it player_hits,
// varies with the speed of the machine.
BENCHMARK(BM_ThirtyRiflemenAttacking)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
