// The player's state machine on a stepped 1/60 s clock: the trace of states with their exact times, the
// queue through AimWait, the swap with and without an animator transition, the Fire state's shot, reload
// and sniper waits, the cover blend after a swap, the shield delay and the death's result.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/player/data/player_notifications.h"
#include "battle/player/unit/player_states.h"
#include "battle/player/unit/player_unit.h"
#include "battle/scene/battle_scene_install.h"
#include "battle/scene/scene_area_data.h"
#include "core/framework/fsm_manager.h"
#include "core/notifications/app_notifications.h"
#include "engine/anim/anim.h"
#include "engine/core/game_object.h"
#include "engine/runtime/runtime.h"

namespace {

using game::PlayerStateKind;

// The states add this step up frame by frame, and TicksFor adds the same float, so both sides
// carry the same rounding and tick counts can be compared exactly.
constexpr float kDt = 1.0f / 60.0f;

// A body controller whose states follow "GameUserFsmState"; swapSeconds is the cross-fade into the swap.
std::string BodyController(float swapSeconds) {
    // Two values of the state parameter have a transition here: 3 cross-fades into Swap over
    // swapSeconds, and 1 cuts to InCover with no fade. Other values, such as 0 or -1, match no
    // condition and leave the current clip playing.
    std::string s = R"({"name": "TestBody", "parameters": [
        {"name": "GameUserFsmState", "type": "int", "default": 1}, {"name": "AdMix", "type": "float"},
        {"name": "PlayerToHideOnAdMix", "type": "float"}, {"name": "PlayerToIdleHideOnAdMix", "type": "float"},
        {"name": "AdMixToStand", "type": "float"}],
      "layers": [{"name": "Base", "defaultState": "InCover", "states": [
        {"name": "Run", "length": 0.5, "loop": true}, {"name": "InCover", "length": 1, "loop": true},
        {"name": "EnterCover", "length": 0.3}, {"name": "StandUp", "length": 0.333}, {"name": "Aim", "length": 1, "loop": true},
        {"name": "PlayEntityToOpenFire", "length": 0.1}, {"name": "Swap", "length": 1.133},
        {"name": "PlayToDoDie", "length": 1}],
       "anyState": [
        {"to": "Swap", "duration": )" +
                    std::to_string(swapSeconds) +
                    R"(, "conditions": [{"parameter": "GameUserFsmState", "mode": "equals", "value": 3}]},
        {"to": "InCover", "duration": 0, "conditions": [{"parameter": "GameUserFsmState", "mode": "equals", "value": 1}]}]}]})";
    return s;
}

// One notification as the unit sent it. The name is a string of its own because the link hands
// over a string_view, whose characters need not outlive the call.
struct Heard {
    std::string name;
    game::BodyValue body;
};

// Build makes the scene and the unit, ChangeState puts the unit in a state, and Tick then moves
// time. The link's callbacks write into the recorders below instead of reaching real services, so
// a test checks what the unit asked for and when.
class PlayerUnitTest : public ::testing::Test {
protected:
    PlayerUnitTest() : runtime_(std::make_unique<engine::Runtime>(engine::RuntimeOptions{.headless = true})) {
        game::RegisterBattleSceneComponents();
        engine::RegisterAnimComponents();
        game::RegisterPlayerUnitComponents();
    }
    // The link's callbacks capture this fixture, so the objects holding them go while the
    // recorders still exist. Left to the runtime's own destructor, which runs after the other
    // members are gone, a late callback would write into dead vectors.
    ~PlayerUnitTest() override {
        unit_ = nullptr;
        manager_.Shutdown();
        runtime_->GetWorld().DestroyAllObjects();
    }

    // Cover points of the given sides along +X, a start point at the origin, and the unit.
    void Build(const std::vector<game::PlayerCoverSide>& sides, float swapSeconds = 0.0f) {
        // The start stands at z = -3, off the line of covers, so a unit still at its start cannot
        // be mistaken for one at cover 0, which is at the origin.
        engine::GameObject& start = engine::GameObject::Create("Start");
        start.GetTransform().SetPosition({0.0f, 0.0f, -3.0f});
        area_.playerStartPoint = &start.AddComponent<game::PlayerSpawnPoint>();
        // Covers stand 4 units apart in list order, so index 2 is at x = 8, and a test's
        // CoverIndex is a position in the sides it passed.
        for (std::size_t i = 0; i < sides.size(); ++i) {
            engine::GameObject& go = engine::GameObject::Create("Cover" + std::to_string(i));
            go.GetTransform().SetPosition({4.0f * static_cast<float>(i), 0.0f, 0.0f});
            auto& point = go.AddComponent<game::PlayerCoverPoint>();
            point.side = sides[i];
            area_.playerCoverPoints.emplace_back(&point);
        }
        // The children exist before the unit's Awake and Setup. The fixture assigns neither
        // BodyAnimator nor Shield, yet the tests read both, so the unit has to pick them up from
        // this hierarchy itself.
        engine::GameObject& root = engine::GameObject::Create("Player");
        engine::GameObject& body = engine::GameObject::Create("Body", &root.GetTransform());
        auto& animator = body.AddComponent<engine::Animator>();
        animator.SetController(engine::ParseAnimatorController(BodyController(swapSeconds), "TestBody"));
        engine::GameObject& shield = engine::GameObject::Create("Shield", &root.GetTransform());
        (void)shield;
        engine::GameObject::Create("AimPivot", &root.GetTransform());
        unit_ = &root.AddComponent<game::PlayerUnit>();
        unit_->Awake();
        // The callbacks are in place before Setup, so anything Setup or the first state calls is
        // recorded too. A test that needs another answer replaces a callback after Build and
        // before the ChangeState that uses it.
        game::PlayerUnitLink& link = unit_->Link();
        link.notify = [this](std::string_view name, const game::BodyValue& body) {
            heard_.push_back({std::string(name), body});
        };
        link.playLoop = [](std::string_view) {};
        link.stopSound = [](std::string_view) {};
        link.playOnce = [this](std::string_view name) { sounds_.emplace_back(name); };
        // The callback is kept, not run, so for the unit the sound lasts until a test calls
        // soundDone_. A second sound played this way replaces the callback of the first.
        link.playThen = [this](std::string_view name, std::function<void()> done) {
            sounds_.emplace_back(name);
            soundDone_ = std::move(done);
        };
        // Recorded times come from time_, which Tick advances before the machine runs: a call made
        // in the first tick is stamped 1/60 s, not 0.
        link.swapGunModels = [this] { swapTimes_.push_back(time_); };
        link.requestReload = [this] { reloads_.push_back(time_); };
        link.returnToCover = [this] { returns_.push_back(time_); };
        // isMagazineEmpty reads the same counter, so with one cartridge left the magazine reads as
        // empty as soon as this has run.
        link.consumeAmmo = [this] { --ammo_; };
        link.resolveShot = [this] { shotTimes_.push_back(time_); };
        link.isMagazineEmpty = [this] { return ammo_ <= 0; };
        link.isAimOnEnemy = [] { return true; };
        unit_->Setup(manager_, area_);
    }

    // One frame: the machine, then the world (animators and timers), as the game's frame loop does.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            time_ += kDt;
            manager_.Update(kDt, kDt);
            runtime_->Step();
        }
    }
    // Ticks until the state leaves `state`; the ticks spent (capped).
    int TicksIn(PlayerStateKind state, int cap = 600) {
        int n = 0;
        // The tick in which the state changes is counted too, and a unit already in another state
        // gives 0. The cap of 600 ticks, 10 s, turns a state that does not end into a failed
        // expectation instead of a hang.
        while (unit_->State == state && n < cap) {
            Tick();
            ++n;
        }
        return n;
    }
    // The first tick count whose float sum of kDt reaches seconds, as the states count.
    static int TicksFor(float seconds) {
        // For 0.2747 s the quotient is 16.48, so the answer is 17 ticks. For durations close to a
        // whole number of ticks, such as 0.1 or 0.5, float rounding decides the last tick, which
        // is why the sum is repeated here and not replaced by a division. Zero gives 0.
        float sum = 0.0f;
        int n = 0;
        while (sum < seconds) {
            sum += kDt;
            ++n;
        }
        return n;
    }
    [[nodiscard]] float IdleBlend() const { return unit_->BodyAnimator->GetFloat("PlayerToIdleHideOnAdMix"); }
    [[nodiscard]] std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Heard& h : heard_) out.push_back(h.name);
        return out;
    }

    // Declared first and so destroyed last: the manager, the area and the recorders go while the
    // runtime is still there.
    std::unique_ptr<engine::Runtime> runtime_;
    game::FsmManager manager_;
    game::SceneAreaData area_;
    // Not owned: the object belongs to the runtime's world. Build points this at the new unit
    // after a test has cleared the world.
    game::PlayerUnit* unit_ = nullptr;
    std::vector<Heard> heard_;
    std::vector<std::string> sounds_;
    std::function<void()> soundDone_;
    std::vector<float> swapTimes_, reloads_, returns_, shotTimes_;
    int ammo_ = 30;
    float time_ = 0.0f;
};

TEST_F(PlayerUnitTest, CoversStartAtFirstLeftRunOnAndWrap) {
    Build({game::PlayerCoverSide::Right, game::PlayerCoverSide::Left, game::PlayerCoverSide::Right});
    // Index 1 is the first Left among Right, Left, Right. Choosing it does not move the unit,
    // which still stands at the start point.
    EXPECT_EQ(unit_->CoverIndex, 1);
    EXPECT_EQ(unit_->State, PlayerStateKind::InCover);
    EXPECT_EQ(unit_->GetTransform().Position(), glm::vec3(0.0f, 0.0f, -3.0f));
    EXPECT_EQ(unit_->GetFsmKey(), "PlayerActor_01");
    EXPECT_TRUE(manager_.Has("PlayerActor_01"));

    unit_->ChangeState(PlayerStateKind::RunToCover);
    EXPECT_EQ(unit_->CoverIndex, 2);
    EXPECT_EQ(unit_->BodyAnimator->GetInteger("GameUserFsmState"), 0);
    Tick();  // no agent: arrived at once
    ASSERT_EQ(unit_->State, PlayerStateKind::EnterCover);
    EXPECT_EQ(unit_->QueuedState, PlayerStateKind::InCover);
    // The comparison covers order as well as content, and it also shows that Setup sent no
    // notification before the run.
    const std::vector<std::string> expected{std::string(game::PlayerNotification::BattleHudMask),
                                            std::string(game::PlayerNotification::BattleHudTip),
                                            std::string(game::PlayerNotification::BattleHudCoverButtons)};
    EXPECT_EQ(Names(), expected);
    EXPECT_FALSE(heard_.back().body.AsBool());  // index 2 is a Right point
    // EnterCover lasts 17 ticks here, the first count to reach 0.2747 s, and then hands over to
    // the queued InCover.
    EXPECT_EQ(TicksIn(PlayerStateKind::EnterCover), TicksFor(0.2747f));
    EXPECT_EQ(unit_->State, PlayerStateKind::InCover);

    // From index 2, the last of three covers, the next one wraps to 0. A single tick ends in
    // InCover, whereas the run above had to pass through EnterCover.
    unit_->ChangeState(PlayerStateKind::Relocate);
    EXPECT_EQ(unit_->CoverIndex, 0);
    Tick();
    EXPECT_EQ(unit_->State, PlayerStateKind::InCover);
    EXPECT_EQ(Names().back(), std::string(game::PlayerNotification::BattleHudCoverButtons));
}

TEST_F(PlayerUnitTest, StandUpCountsTheSameTimeAtAnyAnimationSpeed) {
    for (const float factor : {1.0f, 2.0f}) {
        SCOPED_TRACE(factor);
        // Both factors share one unit, so the second pass also shows that the first left nothing
        // behind, such as a changed animator speed.
        if (unit_ == nullptr) Build({game::PlayerCoverSide::Left});
        unit_->Link().standUpTimeFactor = [factor] { return factor; };
        unit_->ChangeState(PlayerStateKind::StandUp, PlayerStateKind::AimWait);
        EXPECT_FLOAT_EQ(unit_->BodyAnimator->speed, 1.0f / factor);
        // The wait is 0.7 * 0.333 = 0.2331 s, or 14 ticks, for both factors: at factor 2 the
        // animator plays at speed 0.5, but the state's own count does not stretch with it.
        EXPECT_EQ(TicksIn(PlayerStateKind::StandUp), TicksFor(0.7f * 0.333f));
        EXPECT_EQ(unit_->State, PlayerStateKind::AimWait);
        EXPECT_FLOAT_EQ(unit_->BodyAnimator->speed, 1.0f);
        unit_->ChangeState(PlayerStateKind::InCover);
    }
}

TEST_F(PlayerUnitTest, AimWaitRunsItsQueueAfterATenthOfASecond) {
    Build({game::PlayerCoverSide::Left});
    // The second argument is the queued state, which AimWait enters once its 0.1 s is over.
    unit_->ChangeState(PlayerStateKind::AimWait, PlayerStateKind::SwapWeapon);
    EXPECT_EQ(TicksIn(PlayerStateKind::AimWait), TicksFor(0.1f));
    EXPECT_EQ(unit_->State, PlayerStateKind::SwapWeapon);
    EXPECT_EQ(unit_->PreviousState, PlayerStateKind::AimWait);
}

TEST_F(PlayerUnitTest, NoneMovesTheFieldsButNotTheMachine) {
    Build({game::PlayerCoverSide::Left});
    unit_->ChangeState(PlayerStateKind::None);
    EXPECT_EQ(unit_->State, PlayerStateKind::None);
    EXPECT_EQ(unit_->BodyAnimator->GetInteger("GameUserFsmState"), -1);
    // Checked first because the next comparison would also hold if both pointers were null.
    EXPECT_NE(unit_->Machine()->GetState<game::PlayerInCoverState>(unit_->FsmKey), nullptr);
    EXPECT_EQ(unit_->Machine()->CurrentState(),
              unit_->Machine()->GetState<game::PlayerInCoverState>(unit_->FsmKey));
}

// Time spent in the cross-fade is not counted, so a 0.5 s fade moves both marks by 0.5: the model
// swap from 0.333 to 0.833 s and the end from 1.133 to 1.633 s.
TEST_F(PlayerUnitTest, SwapTimesCountOnlyOutsideTransitions) {
    struct Case {
        float transition;
        float swapAt, endAt;
    };
    for (const Case c : {Case{0.0f, 0.333f, 1.133f}, Case{0.5f, 0.833f, 1.633f}}) {
        SCOPED_TRACE(c.transition);
        // Each case starts from an empty world, manager and area. Otherwise Build would append its
        // cover to the old list, and the recorded swap time would not count from zero.
        runtime_->GetWorld().DestroyAllObjects();
        manager_.Shutdown();
        area_ = {};
        swapTimes_.clear();
        time_ = 0.0f;
        Build({game::PlayerCoverSide::Left}, c.transition);
        unit_->ChangeState(PlayerStateKind::SwapWeapon);
        const int ticks = TicksIn(PlayerStateKind::SwapWeapon);
        ASSERT_EQ(swapTimes_.size(), 1u);
        // The margin is one and a half ticks, 0.025 s, far below the 0.5 s that separates the two
        // cases.
        EXPECT_NEAR(swapTimes_[0], c.swapAt, 1.5f * kDt);
        EXPECT_NEAR(static_cast<float>(ticks) * kDt, c.endAt, 1.5f * kDt);
        EXPECT_EQ(unit_->State, PlayerStateKind::InCover);
    }
}

TEST_F(PlayerUnitTest, CoverBlendKeepsTwiceTheSideAfterASwapUntilAnAimEasesIt) {
    Build({game::PlayerCoverSide::Left});
    unit_->ChangeState(PlayerStateKind::SwapWeapon);
    TicksIn(PlayerStateKind::SwapWeapon);
    // A Left cover counts as -1, so twice the side is -2.
    EXPECT_FLOAT_EQ(IdleBlend(), -2.0f);
    unit_->ChangeState(PlayerStateKind::InCover);  // a return to cover from a non-aiming state keeps it
    EXPECT_FLOAT_EQ(IdleBlend(), -2.0f);
    // Passing through AimWait is what lets the blend move again. One tick after it the value lies
    // strictly between -2 and -1, which shows an ease and not a jump; 240 ticks, 4 s, let it
    // settle.
    unit_->ChangeState(PlayerStateKind::AimWait, PlayerStateKind::InCover);
    TicksIn(PlayerStateKind::AimWait);
    Tick();
    EXPECT_GT(IdleBlend(), -2.0f);
    EXPECT_LT(IdleBlend(), -1.0f);
    Tick(240);
    EXPECT_NEAR(IdleBlend(), -1.0f, 1e-4f);
}

TEST_F(PlayerUnitTest, FireShootsOnItsFirstTickThenReturnsToAimWait) {
    Build({game::PlayerCoverSide::Left});
    unit_->ChangeState(PlayerStateKind::Fire);
    // One tick covers the shot, the spent cartridge and the change of state, because 29 rounds
    // remain and Build sets up no sniper gun, so there is nothing to wait for.
    Tick();
    EXPECT_EQ(shotTimes_.size(), 1u);
    EXPECT_EQ(ammo_, 29);
    EXPECT_EQ(unit_->State, PlayerStateKind::AimWait);
}

TEST_F(PlayerUnitTest, FireWithoutATargetSpendsNothing) {
    Build({game::PlayerCoverSide::Left});
    unit_->Link().isAimOnEnemy = [] { return false; };
    unit_->ChangeState(PlayerStateKind::Fire);
    Tick();
    EXPECT_TRUE(shotTimes_.empty());
    EXPECT_EQ(ammo_, 30);
}

TEST_F(PlayerUnitTest, LastCartridgeAndSniperShotWaitTheRecoilTime) {
    struct Case {
        const char* name;
        int ammo;
        bool sniper;
        bool reload;  // else a return to cover
    };
    // The magazine is judged after the shot. One cartridge leaves 0 and asks for a reload, five
    // leave 4 and send the sniper back to cover, and for a sniper's last round the reload wins
    // over the return.
    for (const Case c : {Case{"last cartridge", 1, false, true}, Case{"sniper", 5, true, false},
                         Case{"last sniper round", 1, true, true}}) {
        SCOPED_TRACE(c.name);
        runtime_->GetWorld().DestroyAllObjects();
        manager_.Shutdown();
        area_ = {};
        reloads_.clear();
        returns_.clear();
        time_ = 0.0f;
        ammo_ = c.ammo;
        Build({game::PlayerCoverSide::Left});
        unit_->Link().recoilSeconds = [] { return 0.5f; };
        unit_->Link().isSniperGun = [c] { return c.sniper; };
        unit_->ChangeState(PlayerStateKind::Fire);
        Tick();  // the shot
        const int waitTicks = TicksFor(0.5f);
        // The wait starts after the shot's tick: one tick short of 0.5 s neither request has been
        // made, and the next tick makes exactly one.
        Tick(waitTicks - 1);
        EXPECT_TRUE(reloads_.empty() && returns_.empty());
        Tick();
        EXPECT_EQ(reloads_.size(), c.reload ? 1u : 0u);
        EXPECT_EQ(returns_.size(), c.reload ? 0u : 1u);
        EXPECT_EQ(unit_->State, PlayerStateKind::Fire);  // the service's answer moves it on
    }
}

TEST_F(PlayerUnitTest, ShieldShowsFourTenthsAfterTheInvincibleEffectAndHidesWhenOff) {
    Build({game::PlayerCoverSide::Left});
    ASSERT_TRUE(unit_->Shield);
    EXPECT_FALSE(unit_->Shield->ActiveSelf());
    unit_->SetInvincibleEffect(true);
    // The check brackets the 0.4 s delay instead of pinning its tick: still hidden two ticks
    // before, shown one tick after.
    Tick(TicksFor(0.4f) - 2);
    EXPECT_FALSE(unit_->Shield->ActiveSelf());
    Tick(3);
    EXPECT_TRUE(unit_->Shield->ActiveSelf());
    unit_->ResetEffects();
    EXPECT_FALSE(unit_->Shield->ActiveSelf());
    // Switching off before the delay is over must also cancel the pending show. 60 ticks, 1 s,
    // would be long enough for it to appear.
    unit_->SetInvincibleEffect(true);
    unit_->SetInvincibleEffect(false);
    Tick(60);
    EXPECT_FALSE(unit_->Shield->ActiveSelf());
}

TEST_F(PlayerUnitTest, DeathSendsTheResultWhenTheFailSoundEnds) {
    Build({game::PlayerCoverSide::Left});
    unit_->ChangeState(PlayerStateKind::Death);
    ASSERT_EQ(sounds_.size(), 1u);
    EXPECT_EQ(sounds_[0], "battle_sound_Rp_death");
    // The death voice plays on entering the state, and the fail sound follows on the tick that
    // reaches 1 s, not one earlier.
    Tick(TicksFor(1.0f) - 1);
    EXPECT_EQ(sounds_.size(), 1u);
    Tick();
    ASSERT_EQ(sounds_.size(), 2u);
    EXPECT_EQ(sounds_[1], "battle_sound_Rp_fail");
    // Two more seconds bring no result, since it hangs on the sound's callback and not on a timer.
    // The callback is checked before the call because calling an empty std::function throws.
    Tick(120);
    EXPECT_TRUE(heard_.empty());
    ASSERT_TRUE(soundDone_);
    soundDone_();
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(heard_[0].name, std::string(game::AppNotification::GameResult));
    EXPECT_EQ(heard_[0].body.AsString(), "fail");
}

TEST_F(PlayerUnitTest, WomanVoiceFollowsTheSkin) {
    // This unit is made without Build: it has no body or shield, just the voice callback, and the
    // area is empty. It gets its own key before Setup, which must cope with the missing children
    // and covers.
    engine::GameObject& root = engine::GameObject::Create("Other");
    auto& unit = root.AddComponent<game::PlayerUnit>();
    unit.Link().voiceKind = [] { return 1; };
    unit.SetFsmKey("PlayerActor_02");
    unit.Setup(manager_, area_);
    EXPECT_EQ(unit.DeathVoice, "battle_death_sound_Rp_woman");
    EXPECT_EQ(unit.CoverIndex, -1);  // no Left point: stays unplaced
}

}  // namespace
