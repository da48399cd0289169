// The player's damage side on a shipped level with the real bundles, stepped at 1/60 s: which hits land in
// which state, death and the delayed fail notification, the revive's invincibility, the change-cover hints
// and a tear-down while the fail notification is still on its way.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/player/data/player_notifications.h"
#include "battle/scene/cover_obstacle.h"
#include "battle/scene/scene_service.h"
#include "core/data/global_state.h"
#include "tests/battle/player/service/player_service_fixture.h"

namespace {

using game::PlayerService;
using game::PlayerStateKind;
namespace Note = game::PlayerNotification;

// These tests call the player service directly and read the outcome back from recorders: a
// mediator that logs HUD and fail notifications, and hooks that log sounds, loops, shakes and
// combo resets. Each test starts with Ready(), which adopts fresh records, builds the player into
// cover and then raises his health. Tests then write the body state by hand, clear the logs where
// earlier traffic would disturb a count, hit the player and compare health, return value and logs.
// Delays are checked by stepping frames, so time moves only when a test steps it.
class PlayerDamageTest : public player_service_testing::PlayerServiceTest {
protected:
    // The base constructor has already reset the service when this body runs, so the hooks set
    // here are on the instance the test goes on to use and are in place before the build.
    PlayerDamageTest() {
        damageLog_ = testing_support::Listen(
            {std::string(game::AppNotification::GameFail), std::string(Note::BattleHudPlayerHp),
             std::string(Note::BattleHudCrackedScreen), std::string(Note::BattleHudInvincible),
             std::string(Note::BattleHudCoverHint)},
            "PlayerDamageTestLog");
        // The mediator counts every name it listens to, and the bodies are kept beside it because
        // the tests read their fields. A cover hint carries the direction at index 0 and the
        // urgent flag at index 1.
        damageLog_->onHeard = [this](game::INotification& n) {
            if (n.Name() == Note::BattleHudPlayerHp) hpBodies_.push_back(n.Bodys());
            if (n.Name() == Note::BattleHudCoverHint) hints_.push_back(n.Bodys());
            if (n.Name() == Note::BattleHudInvincible) invincibleSeconds_.push_back(n.Body().AsFloat());
        };
        service().Hooks().playSound = [this](std::string_view name) { sounds_.emplace_back(name); };
        service().Hooks().playLoop = [this](std::string_view name) { loops_.emplace_back(name); };
        service().Camera().hurtShake = [this] { ++shakes_; };
        // Read through the fixture at call time, so a test switches the skill's invincibility on
        // and off by changing skillInvincible_.
        service().GetEnemyHooks().isSkillInvincible = [this] { return skillInvincible_; };
        service().GetEnemyHooks().resetCombo = [this] { ++comboResets_; };
    }
    // The facade and the game state string are global and outlive the fixture. A mediator left
    // registered would call into a destroyed test, and a leftover state string would decide hits
    // in the next one.
    ~PlayerDamageTest() override {
        game::Facade::Instance().RemoveMediator("PlayerDamageTestLog");
        game::GlobalState::GameState.clear();
    }

    // Built, in cover, at a health that survives any hit of the tests.
    bool Ready() {
        // opened_ was set when the base fixture opened level 1. A failed step is returned as false
        // so that the test can stop at its ASSERT_TRUE.
        if (!opened_) return false;
        UseData();
        if (!BuildIntoCover()) return false;
        // Healing has to follow UseData, which replaces the whole player record.
        Heal(100000);
        return true;
    }
    // Sets the maximum together with the current health, so he is at 100 percent afterwards, and
    // clears the death flag. A test that needs a dead or wounded player has to change the record
    // after this call.
    void Heal(int hp) {
        game::PlayerData& data = service().Data();
        data.MaxHp = hp;
        data.CurrentHp = hp;
        data.IsDead = false;
    }
    // Leaves invincibleSeconds_ and comboResets_ alone, so those two cover the whole test and not
    // just the last action.
    void ClearLogs() {
        damageLog_->heard.clear();
        hpBodies_.clear();
        hints_.clear();
        sounds_.clear();
        loops_.clear();
        shakes_ = 0;
    }
    [[nodiscard]] int Count(std::string_view name) const { return damageLog_->Count(name); }
    // Adding one half rounds to the nearest frame. Without it a product such as 7.8 * 60 that
    // lands just under 468 in float would be cut to 467.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::shared_ptr<testing_support::RecordingMediator> damageLog_;
    std::vector<game::BodyArray> hpBodies_;
    std::vector<game::BodyArray> hints_;
    std::vector<float> invincibleSeconds_;
    std::vector<std::string> sounds_;
    std::vector<std::string> loops_;
    int shakes_ = 0;
    int comboResets_ = 0;
    bool skillInvincible_ = false;
};

TEST_F(PlayerDamageTest, WhichHitsLandByStateCoverFlagsAndGameState) {
    ASSERT_TRUE(Ready());
    game::PlayerUnit* unit = service().GetPlayerUnit();
    game::CoverObstacle* cover = service().GetCoverObstacle();
    ASSERT_NE(cover, nullptr);

    // Tells the two sources of invincibility apart: Revive sets the service's own flag, Skill
    // answers through the enemy hook.
    enum Invincible { None, Revive, Skill };
    struct Row {
        PlayerStateKind state;
        bool coverDestroyed;
        bool ignoreCover;
        Invincible invincible;
        bool dead;
        const char* gameState;  // nullptr: a running game
        bool lands;
    };
    using S = PlayerStateKind;
    // Columns are state, cover destroyed, hit ignores cover, invincibility, dead, game state, and
    // whether the hit lands. Neighbouring rows mostly differ in one column, so a failing row
    // points at the rule that broke.
    const Row rows[] = {
        // A rifle bullet: intact cover protects in cover and while running, the open states are hit.
        {S::InCover, false, false, None, false, nullptr, false},
        {S::InCover, true, false, None, false, nullptr, true},
        {S::RunToCover, false, false, None, false, nullptr, false},
        {S::Relocate, false, false, None, false, nullptr, false},
        {S::Fire, false, false, None, false, nullptr, true},
        {S::StandUp, false, false, None, false, nullptr, true},
        {S::AimWait, false, false, None, false, nullptr, true},
        {S::Relocate, true, false, None, false, nullptr, true},
        // An explosive reaches him in cover, but not while he relocates unless the cover is gone.
        {S::InCover, false, true, None, false, nullptr, true},
        {S::EnterCover, false, true, None, false, nullptr, true},
        {S::Relocate, false, true, None, false, nullptr, false},
        {S::Relocate, true, true, None, false, nullptr, true},
        // Invincible, dead or outside a running game: refused, whatever else holds.
        {S::Fire, true, true, Revive, false, nullptr, false},
        {S::Fire, true, true, Skill, false, nullptr, false},
        {S::Fire, true, true, None, true, nullptr, false},
        {S::Fire, true, true, None, false, "Kestrune_SUCCESS", false},
        {S::Fire, true, true, None, false, "Kestrune_FAIL", false},
        {S::Fire, false, false, None, false, "Kestrune_START", true},
        {S::Fire, false, false, None, false, "Kestrune_CONTINUE", true},
        // Outside a running game the exposed states no longer count, only the destroyed cover.
        {S::InCover, true, false, None, false, "Kestrune_START", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << game::PlayerStateName(r.state) << " destroyed " << r.coverDestroyed << " ignores "
                     << r.ignoreCover << " invincible " << r.invincible << " dead " << r.dead << " game "
                     << (r.gameState ? r.gameState : "-"));
        // The same obstacle serves all rows, so its condition is set anew each time. The damage of
        // 1e9 is meant to exceed any cover health, and the assertion below confirms that the cover
        // really changed.
        if (r.coverDestroyed) {
            cover->TakeDamage(1e9f);
        } else {
            cover->Restore();
        }
        ASSERT_EQ(service().IsCoverDestroyed(), r.coverDestroyed);
        Heal(1000);
        // Must come after Heal, which clears the death flag.
        service().Data().IsDead = r.dead;
        service().IsInvincible = r.invincible == Revive;
        skillInvincible_ = r.invincible == Skill;
        // With a game state given, the hook is emptied so that the answer has to come from the
        // global string. Otherwise the hook simply says that the game is running.
        if (r.gameState != nullptr) {
            service().Hooks().isGameRunning = {};
            game::GlobalState::GameState = r.gameState;
        } else {
            service().Hooks().isGameRunning = [] { return true; };
        }
        // Written straight into the field, without a state change. No frame is stepped inside the
        // loop, so the state machine cannot move him on before the hit.
        unit->State = r.state;
        // Cleared last, so that nothing sent while the row was being set up is counted as an
        // effect of the hit.
        ClearLogs();

        // Only hits that respect cover ask for the cracked screen. A landing bullet thus gives
        // 1000 - 100 = 900 health, one sound, one health note, one crack and one shake, while a
        // landing explosive gives the same without the crack and the shake.
        const bool crack = !r.ignoreCover;
        EXPECT_EQ(service().TakeDamage(100, "7", crack, r.ignoreCover), r.lands);
        EXPECT_EQ(service().Data().CurrentHp, r.lands ? 900 : 1000);
        EXPECT_EQ(sounds_,
                  r.lands ? std::vector<std::string>{"battle_sound_Rp_hit"} : std::vector<std::string>{});
        EXPECT_EQ(Count(Note::BattleHudPlayerHp), r.lands ? 1 : 0);
        EXPECT_EQ(Count(Note::BattleHudCrackedScreen), r.lands && crack ? 1 : 0);
        // Explosives skip the hurt shake.
        EXPECT_EQ(shakes_, r.lands && !r.ignoreCover ? 1 : 0);
    }
    service().IsInvincible = false;
    service().Hooks().isGameRunning = [] { return true; };
    cover->Restore();
}

TEST_F(PlayerDamageTest, HitsAimAtTheOpenBodyTheCoverOrTheBodyBehindBrokenCover) {
    ASSERT_TRUE(Ready());
    game::PlayerUnit* unit = service().GetPlayerUnit();
    game::CoverObstacle* cover = service().GetCoverObstacle();
    ASSERT_NE(cover, nullptr);
    // The three cases in order: in the open the exposed point is aimed at, behind intact cover the
    // obstacle itself, and behind broken cover the body's own cover point.
    unit->State = PlayerStateKind::AimWait;
    EXPECT_EQ(service().GetHitPoint(), unit->ExposedHitPoint.Get());
    unit->State = PlayerStateKind::InCover;
    EXPECT_EQ(service().GetHitPoint(), cover->HitPoint() ? cover->HitPoint() : &cover->GetTransform());
    cover->TakeDamage(1e9f);
    EXPECT_EQ(service().GetHitPoint(), unit->CoverHitPoint.Get());
    cover->Restore();

    // The cover is the nearer of the first two obstacles.
    game::SceneAreaData& area = game::SceneService::Instance().GetCurrentArea();
    const glm::vec3 at = unit->GetTransform().Position();
    // Measures to the obstacle's hit point where it has one and to its origin otherwise. The
    // comparison below is strict, so at equal distances the second obstacle is expected.
    const auto distance = [&at](const game::CoverObstacle* o) {
        return glm::distance(o->HitPoint() ? o->HitPoint()->Position() : o->GetTransform().Position(), at);
    };
    game::CoverObstacle* first = area.obstacles.At(0);
    game::CoverObstacle* second = area.obstacles.At(1);
    EXPECT_EQ(service().GetCoverObstacle(), distance(first) < distance(second) ? first : second);
}

TEST_F(PlayerDamageTest, ALethalHitFailsOnceAfterTheDelayWithoutTheLowHealthLoop) {
    ASSERT_TRUE(Ready());
    game::PlayerUnit* unit = service().GetPlayerUnit();
    unit->State = PlayerStateKind::Fire;
    Heal(10);
    ClearLogs();
    // The damage equals the health left, so this covers the edge where health reaches exactly 0.
    EXPECT_TRUE(service().TakeDamage(10, "3", true, false));
    EXPECT_EQ(service().Data().CurrentHp, 0);
    EXPECT_TRUE(service().Data().GetIsDead());
    ASSERT_EQ(hpBodies_.size(), 1u);
    EXPECT_EQ(hpBodies_[0][0].AsInt(), 0);
    EXPECT_EQ(hpBodies_[0][1].AsInt(), 10);
    // Zero is also below the low-health limit, yet a dead player must not start the warning loop.
    // The combo is still reset, once.
    EXPECT_TRUE(loops_.empty());
    EXPECT_EQ(comboResets_, 1);

    // The frames add up to 12, then 21, then 27. The fail is still absent at 0.35 s and present at
    // 0.45 s, so the delay has to end between the two.
    StepSeconds(0.2f);
    // The refused hit must neither send another health note nor start a second delay, which the
    // last full second of stepping would reveal as a second fail.
    EXPECT_FALSE(service().TakeDamage(10, "3", true, false)) << "already dead";
    EXPECT_EQ(Count(Note::BattleHudPlayerHp), 1);
    StepSeconds(0.15f);
    EXPECT_EQ(Count(game::AppNotification::GameFail), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(Count(game::AppNotification::GameFail), 1);
    StepSeconds(1.0f);
    EXPECT_EQ(Count(game::AppNotification::GameFail), 1);
}

TEST_F(PlayerDamageTest, TheLowHealthLoopStartsAtThirtyPercent) {
    ASSERT_TRUE(Ready());
    service().GetPlayerUnit()->State = PlayerStateKind::Fire;
    struct Case {
        int before;
        bool loops;
        bool tip;
    };
    // Each hit takes 10 of 100, which puts the cases right on the limits: 40 falls to 30 and
    // loops, 41 falls to 31 and does not; 80 falls to 70 and still shows the tip, 81 falls to 71
    // and does not.
    for (const Case c :
         {Case{40, true, true}, Case{41, false, true}, Case{80, false, true}, Case{81, false, false}}) {
        SCOPED_TRACE(c.before);
        // Makes the maximum 100, so the health numbers below can be read as percentages. The
        // current health is lowered afterwards because Heal would overwrite it.
        Heal(100);
        service().Data().CurrentHp = c.before;
        ClearLogs();
        ASSERT_TRUE(service().TakeDamage(10, "1", false, false));
        EXPECT_EQ(loops_.size(), c.loops ? 1u : 0u);
        if (c.loops) {
            EXPECT_EQ(loops_[0], "battle_sound_Rp_frequentDeath");
        }
        EXPECT_EQ(service().IsHpBelowTipLevel(), c.tip);
    }
}

TEST_F(PlayerDamageTest, ThreeThreatsOnAPointSendOneHintAndABombHoldsThemBack) {
    ASSERT_TRUE(Ready());
    game::PlayerCoverPoint* point = service().GetPlayerUnit()->CoverPoint.Get();
    ASSERT_NE(point, nullptr);
    // The hint names the side to move to, which is the negated value of the side the threatened
    // point is on.
    const int away = -static_cast<int>(point->side);
    ClearLogs();

    // A threat without a point or without an enemy id must be dropped before it leaves even an
    // empty entry in the map.
    service().AddCoverThreat(nullptr, "1");
    service().AddCoverThreat(point, "");
    EXPECT_TRUE(service().CoverThreats.empty());

    // The third warning on a point sends the hint and empties the list, so counting starts again
    // from zero.
    service().AddCoverThreat(point, "1");
    service().AddCoverThreat(point, "2");
    EXPECT_TRUE(hints_.empty());
    service().AddCoverThreat(point, "1");  // one enemy may count twice
    ASSERT_EQ(hints_.size(), 1u);
    EXPECT_EQ(hints_[0][0].AsInt(), away);
    EXPECT_FALSE(hints_[0][1].AsBool());
    EXPECT_TRUE(service().CoverThreats[point].empty());
    service().AddCoverThreat(point, "4");  // a new count
    EXPECT_EQ(service().CoverThreats[point].size(), 1u);

    // An ended attack removes one occurrence of its enemy.
    service().AddCoverThreat(point, "5");
    // The list holds 4 and 5 here. Removing 4 leaves 5, and removing 9, which was never added,
    // changes nothing.
    service().RemoveCoverThreat(point, "4");
    service().RemoveCoverThreat(point, "9");
    EXPECT_EQ(service().CoverThreats[point], std::vector<std::string>{"5"});

    // A bomb aimed at the point: an urgent hint now, none from the warnings until it clears.
    hints_.clear();
    service().OnGrenadeThreat(point);
    ASSERT_EQ(hints_.size(), 1u);
    EXPECT_EQ(hints_[0][0].AsInt(), away);
    EXPECT_TRUE(hints_[0][1].AsBool());
    for (const char* id : {"6", "7", "8"}) service().AddCoverThreat(point, id);
    EXPECT_EQ(hints_.size(), 1u);
    service().ClearGrenadeThreat();
    // Enemies 5 and 9 alone would be two warnings, one short of a hint. The hint expected here
    // therefore also shows that warnings arriving during the bomb are counted, though they send
    // nothing.
    service().AddCoverThreat(point, "9");
    ASSERT_EQ(hints_.size(), 2u);
    EXPECT_FALSE(hints_[1][1].AsBool());

    // A missile volley: urgent, and the bomb target stays as it was.
    service().OnBossMissileThreat(point);
    ASSERT_EQ(hints_.size(), 3u);
    EXPECT_TRUE(hints_[2][1].AsBool());
    EXPECT_EQ(service().GrenadeTarget.Get(), nullptr);
}

TEST_F(PlayerDamageTest, AReviveRestoresEverythingAndIgnoresHitsForEightSeconds) {
    ASSERT_TRUE(Ready());
    game::PlayerUnit* unit = service().GetPlayerUnit();
    game::WeaponLoadoutData& loadout = service().Loadout();
    // Taken before any shot, to compare with the magazine after the revive.
    const int fullMagazine = loadout.GetWeaponData(loadout.GetCurrentWeaponId()).GetBattleMagazine();
    loadout.ConsumeAmmo();
    loadout.ConsumeAmmo();
    ASSERT_FALSE(loadout.IsMagazineFull());
    // The threat, the bomb target, the spent rounds and the death are set up so that the revive
    // has something to undo. Without them the checks below would pass on an untouched player.
    service().AddCoverThreat(unit->CoverPoint.Get(), "1");
    service().OnGrenadeThreat(unit->CoverPoint.Get());
    unit->State = PlayerStateKind::Fire;
    Heal(10);
    ASSERT_TRUE(service().TakeDamage(10, "1", true, false));
    // Longer than the fail delay, so the revive comes after the fail notification has gone out.
    StepSeconds(0.5f);

    service().Respawn();
    EXPECT_FALSE(service().Data().GetIsDead());
    EXPECT_EQ(service().Data().CurrentHp, service().Data().MaxHp);
    EXPECT_TRUE(loadout.IsMagazineFull());
    EXPECT_EQ(loadout.GetWeaponData(loadout.GetCurrentWeaponId()).GetBattleMagazine(), fullMagazine);
    EXPECT_TRUE(service().CoverThreats.empty());
    EXPECT_EQ(service().GrenadeTarget.Get(), nullptr);
    EXPECT_EQ(invincibleSeconds_, std::vector<float>{8.0f});
    EXPECT_TRUE(service().IsInvincible);
    EXPECT_TRUE(StepUntil(PlayerStateKind::InCover));

    unit->State = PlayerStateKind::Fire;
    // Eight seconds are 480 frames. The 468 stepped here plus the few needed to reach cover must
    // stay below that, and the 18 that follow bring the total to at least 486.
    StepSeconds(7.8f);
    // Stepping may have moved him out of Fire. The open state is set again so that the refusal can
    // only come from the invincibility and not from his cover.
    unit->State = PlayerStateKind::Fire;
    EXPECT_FALSE(service().TakeDamage(1, "1", false, false));
    StepSeconds(0.3f);
    EXPECT_FALSE(service().IsInvincible);
    unit->State = PlayerStateKind::Fire;
    EXPECT_TRUE(service().TakeDamage(1, "1", false, false));
}

TEST_F(PlayerDamageTest, ATearDownInsideTheDelaySendsNoFailAndDeathWithoutAPlayerIsSafe) {
    ASSERT_TRUE(Ready());
    service().GetPlayerUnit()->State = PlayerStateKind::Fire;
    Heal(5);
    ASSERT_TRUE(service().TakeDamage(5, "1", true, false));
    // Twelve frames in, the delay is still running when the tear-down comes. The following second
    // is far longer than what remained of it.
    StepSeconds(0.2f);
    service().TearDown();
    StepSeconds(1.0f);
    EXPECT_EQ(Count(game::AppNotification::GameFail), 0);
    // There is no player any more. Dying and reviving must get by without one, a hit is refused
    // even if it ignores cover, and the queries answer null or false.
    service().Die();
    service().Respawn();
    EXPECT_FALSE(service().TakeDamage(5, "1", true, true));
    EXPECT_EQ(service().GetHitPoint(), nullptr);
    EXPECT_FALSE(service().IsExposed());
    EXPECT_FALSE(service().IsOutOfCover());
    EXPECT_FALSE(service().CanBeHitWhileMoving());
}

TEST_F(PlayerDamageTest, DeathStopsTheBodyInItsDeathState) {
    ASSERT_TRUE(Ready());
    int deathViews = 0;
    int bombsHidden = 0;
    service().Camera().showDeathView = [&deathViews] { ++deathViews; };
    service().GetEnemyHooks().hideBombWarning = [&bombsHidden] { ++bombsHidden; };
    // No frame is stepped after this call, so the state, the death view, the bomb warning and the
    // hidden back mount all have to change within Die itself.
    service().Die();
    game::PlayerUnit* unit = service().GetPlayerUnit();
    EXPECT_EQ(unit->State, PlayerStateKind::Death);
    EXPECT_EQ(deathViews, 1);
    EXPECT_EQ(bombsHidden, 1);
    EXPECT_FALSE(unit->BackMount->GetGameObject().ActiveSelf());
}

}  // namespace
