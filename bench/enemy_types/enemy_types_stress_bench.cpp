// bench/enemy_types/enemy_types_stress_bench.cpp: every enemy kind at once, built from the committed
// templates: 5 riflemen, 5 shield carriers, 5 grenadiers, 5 rocket soldiers, 5 medics and 5 marksmen on
// shooting points attack the player in cycles (bursts, bombs, rockets, lasers), while the helicopter hovers
// and runs its missile and gun volleys. One iteration is one 1/60 s frame of that side of the battle: the
// 31 state machines, the units, their timers, the bullets, bombs, missiles and gun rounds with their ray
// casts and trigger contacts, and the physics of the world that holds them (nothing else). After 10 s of
// warm-up (the pools fill), it reports the mean (Google Benchmark's time), the p99 and the longest frame,
// the heap allocations a frame and how much was in flight on average.
// Goal: mean <= 0.5 ms and p99 <= 1 ms a frame, and no allocation on a steady frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/enemies/boss/boss_bullet.h"
#include "battle/enemies/boss/boss_enemy_unit.h"
#include "battle/enemies/boss/boss_missile.h"
#include "battle/enemies/projectiles/enemy_bullet.h"
#include "battle/enemies/projectiles/thrown_bomb.h"
#include "battle/enemies/types/enemy_type_install.h"
#include "battle/enemies/types/marksman_enemy_unit.h"
#include "battle/enemies/unit/enemy_unit.h"
#include "battle/enemies/unit/enemy_unit_host.h"
#include "battle/player/player_markers.h"
#include "battle/player/visuals/shot_visuals.h"
#include "battle/random/battle_random.h"
#include "battle/scene/effects/effect_service.h"
#include "battle/scene/overlays/overlays.h"
#include "battle/scene/shadows/shadows.h"
#include "bench/enemies/enemy_bench_host.h"
#include "core/framework/fsm_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/controller_library.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"
#include "engine/time/timer_queue.h"
#include "tests/support/content_templates.h"
#include "tests/support/counting_allocator.h"

namespace {

using game::testing_support::ContentTemplates;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kPerKind = 5;
// 600 frames of 1/60 s make 10 s of battle.
constexpr int kWarmUpFrames = 600;
// The order carries meaning: a soldier's index here sets its place in the line, and index + 1 is
// the first argument of its Init, from 1 for the rifle to 6 for the marksman.
constexpr std::array<const char*, 6> kSoldiers{"Evildoer_Rifle",  "Evildoer_Shield", "Evildoer_Grenade",
                                               "Evildoer_Rocket", "Evildoer_Medic",  "Evildoer_Marksman"};

// Turns a dotted relative name into a full template path: "Evildoer.Evildoer_Rifle" becomes
// "Assets.Pro_ca_ject.Prefabs.Evildoer.Evildoer_Rifle.prefab".
std::string PrefabPath(const std::string& rel) {
    return "Assets.Pro_ca_ject.Prefabs." + rel + ".prefab";
}

using enemy_bench::Host;

// With a height of 2.4 and a centre passed in at y = 1.2, a wall reaches from the ground to the
// top of the player's box.
engine::GameObject* Wall(const glm::vec3& at) {
    engine::GameObject& wall = engine::GameObject::Create("Wall");
    wall.SetLayer(*engine::LayerFromName("OBSystem"));
    wall.GetTransform().SetPosition(at);
    wall.AddComponent<engine::BoxCollider>().SetSize({3.0f, 2.4f, 0.5f});
    return &wall;
}

// Builds the complete battle in its constructor: component types and animator controllers, then
// player and walls, projectile templates, soldiers and helicopter. The projectile templates and
// the attach hook have to be in place before a unit enters an attacking state, since the pools
// make their first objects from them on demand.
struct Battle {
    Battle() : runtime(std::make_unique<engine::Runtime>(engine::RuntimeOptions{.headless = true})) {
        // Component types are registered before any template is built, because the templates are
        // made of these components.
        engine::RegisterPhysicsComponents();
        engine::RegisterAnimComponents();
        engine::RegisterNavComponents();
        engine::RegisterRenderComponents();
        game::RegisterShotVisualComponents();
        game::RegisterOverlayComponents();
        game::RegisterShadowComponents();
        game::RegisterEnemyComponents();
        game::RegisterEnemyTypeComponents();
        game::RegisterBossComponents();
        for (const char* name : {"EnemySoldier", "FloorWarnRing"}) {
            // Each controller is registered under its file name without the extension. The path
            // starts at the source directory compiled into the benchmark, not at the working
            // directory.
            engine::AnimatorControllers::Instance().Register(
                name, ReadText(std::string(BULWARK_SOURCE_DIR) + "/content/Animators/" + name + ".json"));
        }
        game::BattleRandom::Instance().Reseed(7, 10);
        // The effect service is a singleton that outlives a Battle, so it starts clean here before
        // it is given a layer from this world.
        game::EffectService::ResetForTests();
        effectLayer = &engine::GameObject::Create("SceneLayer85").GetTransform();
        // Every layer number maps to the one layer object. The lambda captures `this`, which is
        // one reason why a Battle must not be copied and why the destructor resets the service.
        game::EffectService::Instance().SetLayerSource([this](int) { return effectLayer; });

        engine::GameObject& body = engine::GameObject::Create("Player");
        body.SetLayer(*engine::LayerFromName("MainUser"));
        auto& box = body.AddComponent<engine::BoxCollider>();
        box.SetSize({1.0f, 2.4f, 1.0f});
        box.SetCenter({0.0f, 1.2f, 0.0f});
        engine::GameObject& hit = engine::GameObject::Create("HitPoint", &body.GetTransform());
        hit.GetTransform().SetLocalPosition({0.0f, 1.2f, 0.0f});
        host.player.hitPoint = &hit.GetTransform();
        host.player.cover = &body.AddComponent<game::PlayerCoverPoint>();
        Wall({-3.0f, 1.2f, 2.0f});
        Wall({3.0f, 1.2f, 2.0f});

        // A template that fails to build leaves nullptr in its pool. Bullets then fall back to
        // bare objects, while bombs, missiles and rounds are simply not handed out.
        host.bullets.templ = ContentTemplates::Build(PrefabPath("ZiDan.FoeZiDan_One"));
        host.bombs.templ = ContentTemplates::Build(PrefabPath("ZiDan.FoeShouLeiDan"));
        host.missiles.templ = ContentTemplates::Build(PrefabPath("ZiDan.FoeMissileProjectile"));
        host.rounds.templ = ContentTemplates::Build(PrefabPath("ZiDan.FoeZiDan_Boss_Two"));
        // The pool attaches the host to enemy bullets and thrown bombs by itself; the helicopter's
        // missiles and gun rounds get theirs through this hook, once for each new copy.
        host.attach = [this](engine::GameObject& copy) {
            if (auto* m = copy.GetComponent<game::BossMissile>()) m->AttachHost(host);
            if (auto* r = copy.GetComponent<game::BossBullet>()) r->AttachHost(host);
        };

        // Shared by soldiers and helicopter, so no two units get the same number. With all 30
        // soldiers built, the helicopter is number 31.
        int serial = 0;
        for (std::size_t kind = 0; kind < kSoldiers.size(); ++kind) {
            engine::GameObject* templ =
                ContentTemplates::Build(PrefabPath(std::string("Evildoer.") + kSoldiers[kind]));
            // A kind whose template is not available is left out and the benchmark goes on. The
            // "units" counter then shows fewer than 31.
            if (templ == nullptr) continue;
            for (int i = 0; i < kPerKind; ++i) {
                // A running place across all kinds. Kind 2, soldier 3 gives 13, so it stands at x
                // = -1.5 and z = 16. A skipped kind leaves its five places empty and does not
                // shift the others.
                const int index = static_cast<int>(kind) * kPerKind + i;
                const glm::vec3 at{-14.5f + static_cast<float>(index), 0.0f,
                                   15.0f + static_cast<float>(index % 3)};
                engine::GameObject& point = engine::GameObject::Create("Cover");
                point.GetTransform().SetPosition(at);
                auto& cover = point.AddComponent<game::EnemyCoverPoint>();
                cover.kind = game::CoverKind::ExposedShooting;  // they attack again and again
                engine::GameObject& copy = engine::Instantiate(*templ, nullptr);
                copy.SetActive(true);
                copy.GetTransform().SetPosition(at);
                // Half a turn about y makes the soldiers face from z = 15 and beyond back towards
                // the player at the origin.
                copy.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
                auto* unit = copy.GetComponent<game::EnemyUnit>();
                if (unit == nullptr) continue;
                // Host first, then Init, then the cover under the UnitId that is valid after Init,
                // and the state change at the end, because entering a state can already ask the
                // host for the cover.
                unit->AttachHost(host);
                unit->Init(static_cast<int>(kind) + 1, game::EnemyPositionKind::LowerLevel, ++serial, 100000);
                unit->SetDissolve(0.0f);
                host.covers[unit->UnitId] = &cover;
                unit->ChangeStateByCoverKind(cover.kind);
                units.push_back(unit);
            }
        }

        // The helicopter at its hover point, hurtable, in its attack cycle.
        engine::GameObject& hover = engine::GameObject::Create("BossCover");
        hover.GetTransform().SetPosition({0.0f, 8.0f, 30.0f});
        auto& bossCover = hover.AddComponent<game::EnemyCoverPoint>();
        bossCover.positionKind = game::EnemyPositionKind::Boss;
        // Two points make up the flight path. The last one has the same position as the hover
        // point above.
        for (const glm::vec3& p : {glm::vec3(-10.0f, 10.0f, 36.0f), glm::vec3(0.0f, 8.0f, 30.0f)}) {
            engine::GameObject& point = engine::GameObject::Create("PathPoint");
            point.GetTransform().SetPosition(p);
            bossCover.bossPath.emplace_back(&point.GetTransform());
        }
        if (engine::GameObject* heli = ContentTemplates::Build(PrefabPath("Evildoer.Evildoer_Heli"))) {
            engine::GameObject& copy = engine::Instantiate(*heli, nullptr);
            copy.SetActive(true);
            if (auto* unit = copy.GetComponent<game::BossEnemyUnit>()) {
                // The cover is handed over directly through PatrolLookPoint and is not entered in
                // host.covers. Host, Init, position and look point are all set before the change
                // to Attack, so the attack cycle starts with its data in place.
                unit->AttachHost(host);
                unit->Init(25, game::EnemyPositionKind::Boss, ++serial, 1000000);
                copy.GetTransform().SetPosition(hover.GetTransform().Position());
                unit->PatrolLookPoint = &bossCover;
                unit->MakeInjurable();
                unit->ChangeState(game::EnemyStateKind::Attack);
                // Set only when both the template and its BossEnemyUnit component exist; otherwise
                // it stays null and the battle runs with the soldiers alone.
                boss = unit;
            }
        }
    }
    // The units go before their host.
    ~Battle() {
        // Teardown goes from users to what they use: timer handles, state machines, then the
        // objects, all while host and runtime are still alive. The effect service is reset last,
        // since its layer source refers to this Battle and its layer has just been destroyed.
        host.services.timers.clear();
        host.manager.Shutdown();
        runtime->GetWorld().DestroyAllObjects();
        game::EffectService::ResetForTests();
    }
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    // Reads the whole file into a string. A file that cannot be opened gives an empty string and
    // no error at this point.
    static std::string ReadText(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Same order as the host expects: clock, then the state machines, then the world with its
    // timers, physics and units.
    void Frame() {
        host.services.now += kDt;
        host.manager.Update(kDt, kDt);
        runtime->Step();
    }

    // Counts marksmen whose laser is showing at this moment, from 0 to 5. The cast picks them out
    // of the mixed list of units.
    [[nodiscard]] int LasersOn() const {
        int n = 0;
        for (const game::EnemyUnit* unit : units) {
            if (const auto* m = dynamic_cast<const game::MarksmanEnemyUnit*>(unit);
                m != nullptr && m->IsLaserShown())
                ++n;
        }
        return n;
    }

    // Must stay ahead of the host: members are destroyed in reverse order, so the runtime outlasts
    // the host's timers and pools.
    std::unique_ptr<engine::Runtime> runtime;
    Host host;
    engine::Transform* effectLayer = nullptr;
    std::vector<game::EnemyUnit*> units;
    game::BossEnemyUnit* boss = nullptr;
};

void BM_EveryEnemyKindAttacking(benchmark::State& state) {
    // Messages below error level are silenced, as writing them would add time and allocations to
    // the measured frames. The level is global and is not put back afterwards.
    engine::Log::SetLevel(engine::LogLevel::Error);
    Battle battle;
    for (int i = 0; i < kWarmUpFrames; ++i) battle.Frame();
    std::vector<double> costs;
    // Room for 65536 samples is taken up front, so storing a result does not reallocate during the
    // run. The 3600 iterations fit easily.
    costs.reserve(1u << 16);
    std::size_t allocations = 0;
    double missiles = 0.0;
    double rounds = 0.0;
    double bombs = 0.0;
    double lasers = 0.0;
    double bullets = 0.0;
    int mostMissiles = 0;
    int mostRounds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            // Lives only in this inner block, so it counts the allocations of the frame and not
            // those of the bookkeeping around it.
            const testing_support::AllocationCounter counter;
            battle.Frame();
            allocations += counter.Count();
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Stops storing at the reserved capacity instead of growing the vector. Samples beyond it
        // would be missing from p99 and longest, but not from the averages.
        if (costs.size() < costs.capacity()) costs.push_back(ms);
        // Counting the active projectiles scans whole pools, so it is kept out of Google
        // Benchmark's time. The separate frame cost was already taken above and is not affected.
        state.PauseTiming();
        missiles += Host::Active(battle.host.missiles);
        rounds += Host::Active(battle.host.rounds);
        bombs += Host::Active(battle.host.bombs);
        lasers += battle.LasersOn();
        bullets += Host::Active(battle.host.bullets);
        // The sums above give averages over all frames; these keep the busiest single frame, which
        // an average would hide.
        mostMissiles = std::max(mostMissiles, Host::Active(battle.host.missiles));
        mostRounds = std::max(mostRounds, Host::Active(battle.host.rounds));
        state.ResumeTiming();
    }
    std::sort(costs.begin(), costs.end());
    const double frames = static_cast<double>(state.iterations());
    if (!costs.empty()) {
        // After sorting, the index picks the 99th percentile: 3600 samples give 3600 * 99 / 100 =
        // 3564, with 35 samples behind it. The counters are skipped if there are no samples.
        state.counters["p99_ms"] = costs[std::min(costs.size() - 1, costs.size() * 99 / 100)];
        state.counters["longest_ms"] = costs.back();
    }
    // The totals were summed once per frame, so dividing by the iterations gives a mean: 7200
    // active missiles summed over 3600 frames would report 2.
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // Reads 31 when everything was built: 30 soldiers and the helicopter. Check it before
    // comparing times, as a lower number means a lighter battle.
    state.counters["units"] = static_cast<double>(battle.units.size()) + (battle.boss != nullptr ? 1.0 : 0.0);
    state.counters["missiles_in_flight"] = missiles / frames;
    state.counters["gun_rounds_in_flight"] = rounds / frames;
    state.counters["bombs_in_flight"] = bombs / frames;
    state.counters["lasers_on"] = lasers / frames;
    state.counters["bullets_in_flight"] = bullets / frames;
    state.counters["most_missiles"] = mostMissiles;
    state.counters["most_gun_rounds"] = mostRounds;
}
// The fixed count makes each run simulate the same 60 s of battle (3600 / 60), whatever the speed
// of the machine.
BENCHMARK(BM_EveryEnemyKindAttacking)->Unit(benchmark::kMillisecond)->Iterations(3600);

}  // namespace
