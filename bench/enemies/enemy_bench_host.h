// bench/enemies/enemy_bench_host.h: the battle side the enemy benchmarks run their units against: a player
// that takes every hit, the battle's named timers on the world's timers, and a host with the one-bomb gate
// and pools of projectiles (copies of a template when one is set, else bare bullets).
//   enemy_bench::Host host;
//   host.bombs.templ = ...;  unit.AttachHost(host);  host.covers[unit.UnitId] = &cover;
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "battle/enemies/projectiles/enemy_bullet.h"
#include "battle/enemies/projectiles/thrown_bomb.h"
#include "battle/enemies/unit/enemy_unit_host.h"
#include "battle/player/player_markers.h"
#include "core/framework/fsm_manager.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/time/timer_queue.h"

namespace enemy_bench {

// Stands in for the player. Damage only raises a counter and nothing here reduces health, so
// enemies can go on attacking for as long as a benchmark runs.
class BenchPlayer final : public game::IEnemyPlayerSide {
public:
    engine::Transform* hitPoint = nullptr;
    game::PlayerCoverPoint* cover = nullptr;
    int hits = 0;
    engine::Transform* GetHitPoint() override { return hitPoint; }
    // Amount, source and flags are ignored. The pre-increment makes the count at least 1 before
    // the comparison, so each call reports a hit taken, the first one included.
    bool TakeDamage(int, std::string_view, bool, bool) override { return ++hits > 0; }
    bool IsExposed() override { return true; }
    glm::vec3 Position() override { return glm::vec3(0.0f); }
    game::PlayerCoverPoint* CurrentCoverPoint() override { return cover; }
};

// Holds the battle clock and the named timers. Nothing in this class advances `now`: the benchmark
// adds the frame length itself, so BattleSeconds stands still between frames. The named timers run
// on the engine's timer queue and do not read `now`.
class BenchServices final : public game::IEnemyBattleServices {
public:
    double now = 0.0;
    // The transparent std::less<> lets find() take a string_view directly, so a look-up builds no
    // temporary std::string.
    std::map<std::string, engine::Timer, std::less<>> timers;
    float AdjustHitRate(float) override { return 0.5f; }
    double BattleSeconds() override { return now; }
    // A name owns at most one running timer. Adding it again cancels the earlier timer before the
    // new one starts; without the Cancel, the old action could still fire after its handle is
    // overwritten. Only the first use of a name inserts a map entry.
    void AddNamedTimer(std::string_view name, float seconds, std::function<void()> action) override {
        auto it = timers.find(name);
        if (it == timers.end()) it = timers.emplace(std::string(name), engine::Timer()).first;
        it->second.Cancel();
        it->second = engine::Timers().Once(seconds, std::move(action));
    }
    void CancelNamedTimer(std::string_view name) override {
        // The entry stays in the map after the cancel, so a later AddNamedTimer with this name
        // reuses its key. An unknown name is ignored.
        if (const auto it = timers.find(name); it != timers.end()) it->second.Cancel();
    }
};

class Host final : public game::IEnemyUnitHost {
public:
    // The active flag is the whole bookkeeping: an inactive object is free, an active one is in
    // use. Objects are only ever added to the list, so it settles at the largest number needed at
    // once. An object destroyed elsewhere would leave a dangling pointer here.
    struct Pool {
        engine::GameObject* templ = nullptr;  // nullptr: bullets are bare objects, the others none
        std::vector<engine::GameObject*> objects;
    };

    BenchPlayer player;
    BenchServices services;
    game::FsmManager manager;
    std::map<std::string, game::EnemyCoverPoint*, std::less<>> covers;
    Pool bullets, bombs, missiles, rounds;
    bool canThrowBomb = true;
    // Hands a new copy the host (for projectile kinds beyond the bullets and bombs).
    std::function<void(engine::GameObject&)> attach;

    game::IEnemyPlayerSide& Player() override { return player; }
    game::IEnemyBattleServices& Services() override { return services; }
    game::FsmManager* EnemyFsmManager() override { return &manager; }
    // Every id gets the same numbers, with only EnemyId differing, so the load does not depend on
    // a config table. Fields not set here keep the defaults of EnemyConfigRow.
    game::EnemyConfigRow GetEnemyConfig(int enemyId) override {
        game::EnemyConfigRow row;
        row.EnemyId = enemyId;
        row.Attack = 6.0;
        row.HitRate = 0.35;
        row.SkillValue = 0.3;
        row.AttackToObstacle = 6.0;
        row.BossMissileDamage = 10.0;
        row.BossGunDamage = 2.0;
        return row;
    }
    game::EnemyBullet* GetBullet() override {
        engine::GameObject* go = Take(bullets);
        // With a template set, the result is also null when the copied template has no EnemyBullet
        // on its root object.
        return go != nullptr ? go->GetComponent<game::EnemyBullet>() : nullptr;
    }
    engine::GameObject* GetGrenade() override { return Take(bombs); }
    engine::GameObject* GetMissile() override { return Take(missiles); }
    engine::GameObject* GetBossBullet() override { return Take(rounds); }
    bool CanThrowBomb() override { return canThrowBomb; }
    void SetCanThrowBomb(bool can) override { canThrowBomb = can; }
    // Keys are the UnitId of each unit, which the benchmark fills in after Init. A unit that was
    // not registered gets nullptr.
    game::EnemyCoverPoint* GetCoverOfUnit(std::string_view unitId) override {
        const auto it = covers.find(unitId);
        return it != covers.end() ? it->second : nullptr;
    }

    [[nodiscard]] static int Active(const Pool& pool) {
        return static_cast<int>(std::count_if(pool.objects.begin(), pool.objects.end(),
                                              [](const engine::GameObject* go) { return go->ActiveSelf(); }));
    }

private:
    // Returns the first inactive object, switched on, or else grows the pool by one. The scan is
    // linear: with 40 bullets all in flight it checks 40 flags and then makes the 41st. A
    // projectile comes back simply by being deactivated, so there is no return call.
    engine::GameObject* Take(Pool& pool) {
        for (engine::GameObject* go : pool.objects) {
            if (!go->ActiveSelf()) {
                go->SetActive(true);
                return go;
            }
        }
        engine::GameObject* copy = nullptr;
        if (pool.templ != nullptr) {
            copy = &engine::Instantiate(*pool.templ, nullptr);
            copy->SetActive(true);
        } else if (&pool == &bullets) {
            copy = &engine::GameObject::Create("Bullet");
            copy->AddComponent<game::EnemyBullet>();
        } else {
            return nullptr;
        }
        // The host is attached once, when the copy is made, and reused objects keep it. The host
        // therefore has to outlive every pooled projectile and must not move.
        if (auto* b = copy->GetComponent<game::EnemyBullet>()) b->AttachHost(*this);
        if (auto* b = copy->GetComponent<game::ThrownBomb>()) b->AttachHost(*this);
        if (attach) attach(*copy);
        pool.objects.push_back(copy);
        return copy;
    }
};

}  // namespace enemy_bench
