// tests/battle/enemies/boss/boss_fixture.h: a headless runtime on the stepped 1/60 s clock with the committed
// helicopter, missile and gun-round templates, a player with two cover points (one obstacle in front of
// each), the boss's cover point with a three-point flight path, and a host that records what the boss asks
// of the battle and runs its named timers on the world's timers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/enemies/boss/boss_bullet.h"
#include "battle/enemies/boss/boss_enemy_unit.h"
#include "battle/enemies/boss/boss_missile.h"
#include "battle/enemies/boss/boss_states.h"
#include "battle/enemies/unit/enemy_unit_host.h"
#include "battle/player/player_markers.h"
#include "core/framework/fsm_manager.h"
#include "engine/runtime/runtime.h"
#include "engine/time/timer_queue.h"

namespace boss_test {

// The step for the log's clock and the state machines. The runtime's Step takes no argument, so
// this must equal its own step or logged times drift away from the world's.
constexpr float kDt = 1.0f / 60.0f;

// One recorded request. What value, text and number hold depends on the tag: "bar" has the current
// hp in value and the maximum in number, while "warning" has the attack kind and the seconds.
struct Call {
    std::string what;
    double time = 0.0;
    int value = 0;
    std::string text;
    double number = 0.0;
};

// Clearing calls between the cases of a test leaves the clock running, so times stay comparable
// across cases.
struct Log {
    std::vector<Call> calls;
    double now = 0.0;
    void Add(std::string what, int value = 0, std::string text = {}, double number = 0.0) {
        // The braces fill Call by position, so reordering its fields would silently mix up value
        // and number.
        calls.push_back({std::move(what), now, value, std::move(text), number});
    }
    [[nodiscard]] int Count(const std::string& what) const;
    [[nodiscard]] const Call* First(const std::string& what) const;
    [[nodiscard]] std::vector<Call> All(const std::string& what) const;
};

// The player as the boss sees it. It has no health: damage is only recorded, and tests set the
// cover and the exposed flag directly.
class BossPlayer final : public game::IEnemyPlayerSide {
public:
    Log* log = nullptr;
    engine::Transform* hitPoint = nullptr;
    // Null stands for a player at no cover point.
    game::PlayerCoverPoint* cover = nullptr;
    bool exposed = false;
    bool TakeDamage(int attack, std::string_view, bool crack, bool ignoreCover) override {
        // The text joins the two flags: "crack", "+ignore", "crack+ignore", or empty when neither
        // is set. The hit is always reported as taken.
        log->Add("damage", attack, std::string(crack ? "crack" : "") + (ignoreCover ? "+ignore" : ""));
        return true;
    }
    void RemoveCoverThreat(game::PlayerCoverPoint&, game::EnemyUnit&) override { log->Add("threat-off"); }
    void OnBossMissileThreat(game::PlayerCoverPoint&) override { log->Add("missile-threat"); }
    bool IsExposed() override { return exposed; }
    // Without a hit point the player counts as being at the origin.
    glm::vec3 Position() override { return hitPoint != nullptr ? hitPoint->Position() : glm::vec3(0.0f); }
    game::PlayerCoverPoint* CurrentCoverPoint() override { return cover; }
};

// Records the boss's requests to the battle. Most methods only log; the timers, the obstacle
// search and the clock also have a working answer, since the boss's behaviour depends on them.
class BossServices final : public game::IEnemyBattleServices {
public:
    Log* log = nullptr;
    float hpFactor = 1.0f;
    std::vector<std::pair<std::string, glm::vec3>> obstacles;  // the area's map, in order
    // Cancelled timers keep their entry under the name. The map must be emptied before the runtime
    // goes, which the fixture's destructor does.
    std::map<std::string, engine::Timer> timers;

    void ShowDamageNumber(int value, const glm::vec3&, bool, bool) override { log->Add("number", value); }
    void ShowEnemyBar(engine::Transform&, int current, int maximum) override {
        // The maximum travels in number because value already holds the current hp.
        log->Add("bar", current, {}, maximum);
    }
    void RecycleEnemyBar(engine::Transform&) override { log->Add("bar-off"); }
    void ShowAttackWarning(engine::Transform&, float seconds, game::EnemyAttackKind kind) override {
        log->Add("warning", static_cast<int>(kind), {}, seconds);
    }
    void RecycleAttackWarning(engine::Transform&) override { log->Add("warning-off"); }
    void RecycleOffscreenIndicator(std::string_view) override { log->Add("arrow-off"); }
    float HpFactor() override { return hpFactor; }
    double GetWaveReward() override { return 10.0; }
    void AddDamage(int, int damage) override { log->Add("stat-damage", damage); }
    void PlaySound(std::string_view name) override { log->Add("sound", 0, std::string(name)); }
    void PlayNamedOneShot(std::string_view name) override { log->Add("one-shot", 0, std::string(name)); }
    void MediumImpactFor(int ms) override { log->Add("buzz", ms); }
    void AddNamedTimer(std::string_view name, float seconds, std::function<void()> action) override;
    void CancelNamedTimer(std::string_view name) override;
    void ExplosionShake() override { log->Add("shake"); }
    void Notify(std::string_view name, const game::BodyValue& body) override;
    void HitObstacle(std::string_view id, float damage) override {
        // The damage is cut to a whole number, so 39.9 would log 39. The obstacle list stays as it
        // is: a wall does not wear down and can be hit again.
        log->Add("obstacle", static_cast<int>(damage), std::string(id));
    }
    std::vector<std::string> ObstacleIdsWithin(const glm::vec3& point, float radius) override;
    void ShowWeakPoint(engine::Transform& anchor) override {
        // The anchor's object name is kept, so a test can tell which weak point was shown.
        log->Add("weak", 0, anchor.GetGameObject().Name());
    }
    void RecycleWeakPoint(engine::Transform&) override { log->Add("weak-off"); }
    void ShowBossHiddenTip(engine::Transform&) override { log->Add("tip"); }
    void RecycleBossHiddenTip(engine::Transform&) override { log->Add("tip-off"); }
    void ShowMissileTip(engine::Transform&, float seconds) override {
        log->Add("missile-tip", 0, {}, seconds);
    }
    void RecycleMissileTip(engine::Transform&) override { log->Add("missile-tip-off"); }
    // The boss reads the same clock that stamps the log, so its times and the logged ones compare
    // directly.
    double BattleSeconds() override { return log->now; }
};

// Connects the boss to the recorders and hands out projectiles. The pointers are not owned; the
// fixture fills them in before a boss or projectile exists.
class BossHost final : public game::IEnemyUnitHost {
public:
    Log* log = nullptr;
    BossPlayer player;
    BossServices services;
    game::FsmManager* manager = nullptr;
    engine::GameObject* missileTemplate = nullptr;
    engine::GameObject* roundTemplate = nullptr;
    // Every missile ever created, in flight or returned; use ActiveMissiles for those still
    // flying. The rounds below work the same way.
    std::vector<engine::GameObject*> missiles;
    std::vector<engine::GameObject*> rounds;
    std::vector<engine::GameObject*> wrecks;  // the dropped copies, in order

    game::IEnemyPlayerSide& Player() override { return player; }
    game::IEnemyBattleServices& Services() override { return services; }
    game::FsmManager* EnemyFsmManager() override { return manager; }
    game::EnemyConfigRow GetEnemyConfig(int enemyId) override;
    // Logs "take-missile", and the return logs "missile-back", so comparing the two counts shows
    // whether each one handed out came back.
    engine::GameObject* GetMissile() override { return Take(missiles, missileTemplate, "missile"); }
    engine::GameObject* GetBossBullet() override { return Take(rounds, roundTemplate, "round"); }
    void RecycleMissile(engine::GameObject& o) override {
        log->Add("missile-back");
        // Deactivating is what frees the object for the next Take; it stays in the vector.
        Deactivate(o);
    }
    void RecycleBossBullet(engine::GameObject& o) override {
        log->Add("round-back");
        Deactivate(o);
    }
    void AddBossWreckage(engine::GameObject& piece) override {
        log->Add("wreck", 0, piece.Name());
        wrecks.push_back(&piece);
    }
    void ShowBossHp() override { log->Add("show-hp"); }
    // Only recorded: the boss is not removed here, so a test can go on looking at it.
    void OnBossDeath(game::EnemyUnit&) override { log->Add("boss-death"); }
    void DetonateBossMissiles() override;
    void PlayKillCombo(bool isHead) override { log->Add("combo", isHead ? 1 : 0); }
    void AddHeadKill() override { log->Add("head-kill"); }
    void PlayBulletSoundLater() override { log->Add("bullet-sound"); }
    void SetCanThrowBomb(bool can) override { log->Add("can-throw", can ? 1 : 0); }
    void HideBombWarning() override { log->Add("hide-bomb"); }
    void ShowBombWarning(const game::PlayerCoverPoint&) override { log->Add("bomb-warning"); }

    [[nodiscard]] int ActiveMissiles() const;

private:
    engine::GameObject* Take(std::vector<engine::GameObject*>& pool, engine::GameObject* templ,
                             const char* what);
};

// GoogleTest makes a new fixture for each TEST_F, so every test starts with its own world, pools
// and log.
class BossFixture : public ::testing::Test {
protected:
    BossFixture();
    ~BossFixture() override;

    void Tick(int frames = 1);
    // Ticks until the given seconds of the stepped clock have passed since now.
    void TickFor(float seconds);
    // Returns the frames it took. The default cap of 3000 frames is 50 s of stepped time.
    int TickUntil(const std::function<bool()>& pred, int cap = 3000);
    // A boss from the committed template, set up with the planned hp at its spawn, its cover point assigned.
    game::BossEnemyUnit& MakeBoss(int hp = 1000);
    // A hit from the player's shot road (the effect, then the damage).
    void Hit(game::BossEnemyUnit& boss, game::BodyPartKind part, double attack, bool crit = false);
    [[nodiscard]] int Count(const std::string& what) const { return log_.Count(what); }
    [[nodiscard]] std::string StateName(const game::BossEnemyUnit& boss) const;

    // Members are destroyed in reverse order, so left to itself the runtime would go last, after
    // the log its objects still write to. The destructor therefore resets it by hand.
    std::unique_ptr<engine::Runtime> runtime_;
    game::FsmManager manager_;
    BossHost host_;
    Log log_;
    engine::GameObject* heliTemplate_ = nullptr;
    engine::GameObject* player_ = nullptr;
    // Plain pointers into the runtime's world, like the other object pointers here; they are dead
    // once the runtime is reset.
    std::vector<game::PlayerCoverPoint*> playerCovers_;
    game::EnemyCoverPoint* bossCover_ = nullptr;
    std::vector<engine::GameObject*> pathPoints_;
    engine::GameObject* spawn_ = nullptr;
    engine::Transform* effectLayer_ = nullptr;  // scene layer 85: wreckage copies and effects
};

}  // namespace boss_test
