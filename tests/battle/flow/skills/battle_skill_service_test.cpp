// The battle-start skills on the stepped clock: the offer rule and its one draw per battle, the 15 s
// invincibility, unlimited ammunition in a real loadout, the reset, and ad completions that come too late.
#include "battle/flow/skills/battle_skill_service.h"

#include <gtest/gtest.h>

#include "battle/flow/install/flow_install.h"
#include "battle/flow/skills/battle_skill_notifications.h"
#include "battle/flow/skills/battle_skill_view.h"
#include "battle/player/data/weapon_loadout_data.h"
#include "battle/random/battle_random.h"
#include "core/notifications/app_notifications.h"
#include "tests/battle/player/data/player_data_fixture.h"
#include "tests/battle/player/data/weapon_fixture.h"
#include "tests/support/service_fixture.h"
#include "tests/support/temp_prefs.h"

namespace game::testing {
namespace {

// Runs the battle-start skill service against recording hooks. Each hook appends a word to
// `calls`, so a test can check which effects ran and in what order. An ad does not finish by
// itself: the video hook parks its completion in `pending`, and the test runs it later with the
// reward flag it wants, after changing the game state or the pop-up in between. Time moves only
// through Step. The random player stream is reseeded by the tests that depend on a draw.
class SkillTest : public ServiceTest {
protected:
    SkillTest() {
        BattleSkillService::ResetForTests();
        BattleRandom::ResetForTests();
        SetLevels(10);
        // A paid skill is applied only while the battle runs, so the fixture starts in that state;
        // tests of late completions overwrite it.
        GlobalState::GameState = std::string(AppNotification::GameStart);
        Skills().SetHooks({
            .playRingParticles = [this] { calls.emplace_back("rings"); },
            .setInvincibleEffect = [this](bool on) { calls.emplace_back(on ? "effect on" : "effect off"); },
            .isTrialActive = [this] { return trialActive; },
            .hidePopup = [this] { calls.emplace_back("hide popup"); },
        });
        // Mode 1 sends both skills down the rewarded-video path. The interstitial is reported as
        // not loaded, and its show hook stays empty because this path does not reach it.
        Skills().SetAdHooks({
            .adMode = [] { return 1; },
            .isVideoLoaded = [this](const std::string&) { return videoLoaded; },
            .showVideo =
                [this](const std::string& scene, BattleSkillAdHooks::Completion done) {
                    calls.push_back("video " + scene);
                    // The completion is kept, not called, which leaves a gap between the request
                    // and the end of the video in which a test can change the battle.
                    pending = std::move(done);
                },
            .isInterstitialLoaded = [](const std::string&) { return false; },
            .showInterstitial = {},
            .countBattleSkillAd = [this] { calls.emplace_back("count ad"); },
            .showNoVideoToast = [this] { calls.emplace_back("no video toast"); },
        });
    }
    // The hooks capture this fixture, so the service is reset in the destructor body, while the
    // members they point to still exist.
    ~SkillTest() override {
        BattleSkillService::ResetForTests();
        BattleRandom::ResetForTests();
    }

    static BattleSkillService& Skills() { return BattleSkillService::Instance(); }
    // A reached level and a win streak on it.
    static void SetProgress(int level, int winStreak) {
        LevelProgressService& progress = LevelProgressService::Instance();
        progress.SetReachedLevel(level);
        progress.SelectLevel(progress.GetLevel());
        // The wins are recorded after the level is selected, one call for each; a streak of 0
        // records nothing.
        for (int i = 0; i < winStreak; ++i) progress.RecordResult(true);
    }

    bool trialActive = false;
    bool videoLoaded = true;
    BattleSkillAdHooks::Completion pending;
    std::vector<std::string> calls;
};

TEST_F(SkillTest, TheOfferFollowsTheStreakDrawTheFeatureLevelAndTheTrial) {
    // The draw of each seed, taken the same way from a fresh stream, decides the high-streak cases.
    const auto skipDraw = [](std::uint64_t seed) {
        // The table below reseeds with the same pair of arguments, so the service's first draw
        // there gives the number tested here. A value under 30 means the offer is skipped.
        BattleRandom::Instance().Reseed(seed, 5);
        return BattleRandom::Instance().Stream(RandomStream::Player).Range(0, 100) < 30;
    };
    // Zero stands for "not found yet", which is why the search starts at seed 1.
    std::uint64_t skipSeed = 0;
    std::uint64_t keepSeed = 0;
    // Each seed overwrites the variable of its own kind until both are set. If seeds 1 and 2 skip
    // and 3 keeps, the result is skipSeed 2 and keepSeed 3; any seed of the right kind will do.
    for (std::uint64_t seed = 1; (skipSeed == 0 || keepSeed == 0) && seed < 200; ++seed)
        (skipDraw(seed) ? skipSeed : keepSeed) = seed;
    ASSERT_NE(skipSeed, 0u);
    ASSERT_NE(keepSeed, 0u);

    struct Case {
        const char* name;
        int level;
        int streak;
        std::uint64_t seed;
        bool trial;
        bool offered;
        bool drew;  // the player stream moved
    };
    // The draw begins at a streak of 3: the row with 2 leaves the stream alone. The last row has a
    // seed that would keep the offer, so its refusal comes from the level, yet the draw is still
    // used up.
    const Case cases[] = {
        {"open, short streak", 5, 2, 1, false, true, false},
        {"streak 3, draw under 30", 5, 3, skipSeed, false, false, true},
        {"streak 3, draw of 30 or more", 5, 3, keepSeed, false, true, true},
        {"feature locked below level 5", 4, 0, 1, false, false, false},
        {"trial weapon in use", 6, 0, 1, true, false, false},
        {"locked, streak 3: drawn all the same", 4, 3, keepSeed, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelProgressService::ResetForTests();
        SetProgress(c.level, c.streak);
        trialActive = c.trial;
        // Forgets the answer remembered from the case before; without it the service would repeat
        // that answer and draw nothing.
        Skills().ResetSkills();
        BattleRandom::Instance().Reseed(c.seed, 5);
        // A copy taken before the question is asked, so it stays at the stream's start while the
        // service may move the original.
        engine::Random reference = BattleRandom::Instance().Stream(RandomStream::Player);
        EXPECT_EQ(Skills().ShouldOfferStartSkill(), c.offered);
        // If the service drew nothing, both generators give the same next number. If it drew, the
        // original is one number ahead, and the wide range makes a chance match unlikely.
        const int next = BattleRandom::Instance().Stream(RandomStream::Player).Range(0, 1000000);
        const int first = reference.Range(0, 1000000);
        EXPECT_EQ(next != first, c.drew);
    }
}

TEST_F(SkillTest, TheOfferIsDrawnOncePerBattleAndAgainAfterTheReset) {
    // Level 6 with a streak of 3 is open and subject to the draw, so the seed alone decides each
    // battle's answer.
    SetProgress(6, 3);
    int offers = 0;
    int battles = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        BattleRandom::Instance().Reseed(seed, 6);
        Skills().DrawStartSkillOffer();  // the battle's start
        const bool first = Skills().ShouldOfferStartSkill();
        // At this streak a fresh draw for each question could flip the answer, so five equal
        // replies show that the first one is remembered.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Skills().ShouldOfferStartSkill(), first);  // HUD, pop-up, ...
        offers += first ? 1 : 0;
        ++battles;
        Skills().ResetSkills();
    }
    // Some battles of the streak skip the offer and some keep it: the draw really is per battle.
    EXPECT_GT(offers, 0);
    // The seeds are fixed, so the split between skipped and kept offers is the same on every run.
    EXPECT_LT(offers, battles);
}

TEST_F(SkillTest, GameStartDrawsTheOfferOnlyWhenTheBattleHasNotYetAndTheResetForgetsIt) {
    const std::shared_ptr<void> binding = BindBattleSkillPopup();
    // Set after the binding, so the test's own flag is the one the service asks.
    Skills().Hooks().isTrialActive = [this] { return trialActive; };
    // With no streak there is no random draw, and the trial flag is the only thing that can change
    // the answer.
    SetProgress(6, 0);
    const auto gameStart = [] { Facade::Instance().SendNotification(AppNotification::GameStart); };

    gameStart();  // nobody asked yet: drawn now
    EXPECT_TRUE(Skills().ShouldOfferStartSkill());
    trialActive = true;  // a fresh draw would now refuse
    gameStart();         // a second start notice in the same battle keeps the answer
    EXPECT_TRUE(Skills().ShouldOfferStartSkill());

    Skills().ResetSkills();  // the main screen or a restart
    gameStart();
    // The trial flag is still on, so the draw made after the reset refuses. Switching it off below
    // does not reopen the question.
    EXPECT_FALSE(Skills().ShouldOfferStartSkill());
    trialActive = false;
    EXPECT_FALSE(Skills().ShouldOfferStartSkill());  // the HUD and the pop-up read the same answer
}

TEST_F(SkillTest, InvincibilityEndsAfterFifteenScaledSecondsAndARestartRunsItAgain) {
    const auto heard = Listen({std::string(BattleSkillNotification::BattleHudInvincibleSkill)});
    Skills().StartInvincibility();
    EXPECT_TRUE(Skills().IsInvincible());
    Step(0.25, 40);                 // 10 s
    Skills().StartInvincibility();  // restarts the 15 s
    // By now 24.5 s have passed since the first start, so a timer left over from it would already
    // have ended the skill. Only the restarted one counts: 15 - 58 * 0.25 = 0.5 s left.
    Step(0.25, 58);                 // 14.5 s
    EXPECT_TRUE(Skills().IsInvincible());
    EXPECT_NEAR(Skills().InvincibleSecondsLeft(), 0.5f, 1e-4f);
    Step(0.25, 2);
    EXPECT_FALSE(Skills().IsInvincible());
    EXPECT_EQ(Skills().InvincibleSecondsLeft(), 0.0f);
    // The restart switches the effect on again without an "off" between; the single "off" comes
    // from the timer running out.
    EXPECT_EQ(calls, (std::vector<std::string>{"effect on", "effect on", "effect off"}));
    EXPECT_EQ(heard->Count(BattleSkillNotification::BattleHudInvincibleSkill), 3);

    world.Clock().SetTimeScale(0.0f);  // a paused battle holds the skill
    Skills().StartInvincibility();
    // 120 steps of 0.25 s are 30 s, twice the skill's length, but at time scale 0 none of it
    // counts.
    Step(0.25, 120);
    EXPECT_TRUE(Skills().IsInvincible());
}

TEST_F(SkillTest, UnlimitedAmmunitionHoldsTheMagazineOfARealLoadout) {
    TempPrefs prefs;
    SaveDataStore saveData(prefs.Store());
    const std::unique_ptr<ConfigLoader> tables =
        FixtureTables({{"Gun_cs_Config", kFixtureGuns}, {"GunAbility_cs_Config", kFixtureAbilities}});
    WeaponLoadoutData loadout;
    // The loadout is connected before it is initialised; the callback it is given ignores its
    // text.
    ConnectBattleSkillsToLoadout(loadout, [](std::string_view) {});
    loadout.Init(*tables, prefs.Store(), saveData);
    loadout.RefillAllAmmo();
    // Read after the refill, so it is the full magazine that the count must hold at.
    const int full = loadout.GetAmmo();

    Skills().StartUnlimitedAmmo();
    for (int i = 0; i < 100; ++i) loadout.ConsumeAmmo();
    EXPECT_EQ(loadout.GetAmmo(), full);
    EXPECT_EQ(calls, std::vector<std::string>{"rings"});

    Skills().CancelUnlimitedAmmo();
    loadout.ConsumeAmmo();
    // One shot costs one round again, so the hundred shots before were not saved up and charged
    // late.
    EXPECT_EQ(loadout.GetAmmo(), full - 1);
}

TEST_F(SkillTest, ResetSkillsCancelsBothAndTheTimer) {
    const auto heard = Listen({std::string(BattleSkillNotification::BattleHudUnlimitedAmmo),
                               std::string(BattleSkillNotification::BattleHudInvincibleSkill)});
    Skills().StartUnlimitedAmmo();
    Skills().StartInvincibility();
    Step(0.25, 8);
    Skills().ResetSkills();
    EXPECT_FALSE(Skills().IsUnlimitedAmmo());
    EXPECT_FALSE(Skills().IsInvincible());
    // Drops what the start and the reset recorded, so anything found later could only come from
    // the old timer.
    calls.clear();
    Step(0.25, 80);  // the old timer never fires into the next battle
    EXPECT_TRUE(calls.empty());
    // Two starts and two cancels over both names; a timer firing late would add a fifth.
    EXPECT_EQ(heard->heard.size(), 4u);
}

TEST_F(SkillTest, AVideoPaysForTheSkillOnlyWhileTheBattleRunsAndThePopupIsUp) {
    struct Case {
        const char* name;
        std::string_view stateAtCompletion;
        bool popupShown;
        bool rewarded;
        bool applied;
    };
    const Case cases[] = {
        {"in battle", AppNotification::GameStart, true, true, true},
        {"after a revive", AppNotification::GameContinue, true, true, true},
        {"late, after GameFail", AppNotification::GameFail, true, true, false},
        {"late, on the main screen", AppNotification::GameMain, true, true, false},
        {"pop-up already gone", AppNotification::GameStart, false, true, false},
        {"skipped video", AppNotification::GameStart, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before the clear, because ending the previous case's skill may itself record
        // calls.
        Skills().ResetSkills();
        calls.clear();
        GlobalState::GameState = std::string(AppNotification::GameStart);
        Skills().SetPopupShown(true);
        Skills().RequestSkill(BattleSkill::Invincibility);
        ASSERT_TRUE(pending);
        // The state changes between the request and the completion, so the check has to happen
        // when the video ends, not when it is asked for.
        GlobalState::GameState = std::string(c.stateAtCompletion);
        Skills().SetPopupShown(c.popupShown);
        pending(c.rewarded);
        EXPECT_EQ(Skills().IsInvincible(), c.applied);
        // The order matters: the effect starts, then the pop-up is hidden, then the ad is counted.
        // A refused completion leaves only the video's own entry, so it neither hides nor counts.
        const std::vector<std::string> applied{"video reward_vorn_invincible", "effect on", "hide popup",
                                               "count ad"};
        EXPECT_EQ(calls, c.applied ? applied : std::vector<std::string>{"video reward_vorn_invincible"});
    }
}

TEST_F(SkillTest, WithoutAVideoTheOfferShowsTheToastAndAppliesNothing) {
    videoLoaded = false;
    Skills().SetPopupShown(true);
    Skills().RequestSkill(BattleSkill::UnlimitedAmmo);
    // With no video loaded the show hook is not reached, so there is no completion to wait for.
    EXPECT_FALSE(pending);
    EXPECT_FALSE(Skills().IsUnlimitedAmmo());
    EXPECT_EQ(calls, std::vector<std::string>{"no video toast"});

    videoLoaded = true;
    calls.clear();
    // The pop-up is not marked shown again here: the failed request left it open, so the player
    // can try once more.
    Skills().RequestSkill(BattleSkill::UnlimitedAmmo);
    pending(true);
    EXPECT_TRUE(Skills().IsUnlimitedAmmo());
    EXPECT_EQ(calls.front(), "video reward_vorn_umlitskill");
}

TEST_F(SkillTest, InAnotherAdModeAnInterstitialPaysOnceItCloses) {
    std::vector<std::string> scenes;
    BattleSkillAdHooks::Completion closed;
    // Replaces the whole set of hooks. The video, counting and toast hooks are empty, and the
    // skill must still be applied without them.
    Skills().SetAdHooks({
        .adMode = [] { return 2; },
        .isVideoLoaded = {},
        .showVideo = {},
        .isInterstitialLoaded = [](const std::string&) { return true; },
        .showInterstitial =
            [&](const std::string& scene, BattleSkillAdHooks::Completion done) {
                scenes.push_back(scene);
                closed = std::move(done);
            },
        .countBattleSkillAd = {},
        .showNoVideoToast = {},
    });
    Skills().SetPopupShown(true);
    Skills().RequestSkill(BattleSkill::UnlimitedAmmo);
    ASSERT_TRUE(closed);
    closed(false);  // an interstitial has no reward flag: closing it pays
    EXPECT_TRUE(Skills().IsUnlimitedAmmo());
    // The first reward asks for the pop-up to be hidden, so it is marked shown again for the
    // second offer.
    Skills().SetPopupShown(true);
    Skills().RequestSkill(BattleSkill::Invincibility);
    closed(true);
    EXPECT_TRUE(Skills().IsInvincible());
    // The two skills name their scenes differently on this path: ammunition has an interstitial
    // name, while invincibility keeps its reward name.
    EXPECT_EQ(scenes, (std::vector<std::string>{"interstitial_vorn_umlitskill", "reward_vorn_invincible"}));
}

TEST_F(SkillTest, TheFreeFlagIsLoadedAndSavedUnderItsKey) {
    TempPrefs prefs;
    EXPECT_FALSE(prefs.Raw().GetInt("IsFreeBattlSkill").has_value());
    {
        // The inner scope closes this store before the preferences are opened again, so the value
        // read back comes from what was saved.
        SaveDataStore store(prefs.Store());
        Skills().Load(store);
        EXPECT_EQ(Skills().GetFreeFlag(), 1);  // the default
        EXPECT_FALSE(Skills().IsSkillFree());
        Skills().Save(store);
    }
    SaveDataStore reopened(prefs.Reopen());
    EXPECT_EQ(reopened.GetSkillFree(), 1);
    prefs.Raw().SetInt("IsFreeBattlSkill", 0);
    Skills().StartUnlimitedAmmo();
    // Loading reads the changed value through the store already open, and it also ends the
    // unlimited ammunition just started.
    Skills().Load(reopened);
    EXPECT_EQ(Skills().GetFreeFlag(), 0);
    EXPECT_FALSE(Skills().IsUnlimitedAmmo());
}

}  // namespace
}  // namespace game::testing
