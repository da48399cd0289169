// The battle-start skill pop-up over the real template: the player's notice opens it, an offer pays with its
// video, give-up and every other way out send the HUD's level tip, a video that ends after the battle failed
// applies nothing, and the bot's give-up point is where a tap closes it.
#include "battle/flow/skills/battle_skill_view.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_service.h"
#include "battle/player/bot/bot_skill_taps.h"
#include "battle/player/data/player_notifications.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/ui/ui_extensions.h"
#include "engine/input/input.h"
#include "tests/core/ui/panel_fixture.h"
#include "tests/support/recording_mediator.h"

namespace game {
namespace {

struct SkillPanelInstalled {
    SkillPanelInstalled() {
        Facade::ResetForTests();
        ConfigLoader::ResetForTests();
        GlobalState::ResetToDefaults();
        BattleSkillService::ResetForTests();
        AdService::ResetForTests();
        // Installed after the resets, so it registers with the fresh services and not with ones
        // about to be cleared.
        InstallBattleSkillPanel();
    }
};

class SkillViewTest : public SkillPanelInstalled, public testing_ui::PanelFixture {
protected:
    SkillViewTest() {
        // Lets the notices reach the pop-up, so it is made before any test sends one and kept for
        // the whole test.
        binding = BindBattleSkillPopup();
        heard = testing_support::Listen({std::string(PlayerNotification::BattleHudTip)});
        GlobalState::GameState = std::string(AppNotification::GameStart);
        // Set after the binding, so these hooks are the ones in use: a video is always ready, and
        // its completion waits in `pending`.
        Skills().SetAdHooks({
            .adMode = [] { return 1; },
            .isVideoLoaded = [](const std::string&) { return true; },
            .showVideo =
                [this](const std::string& scene, BattleSkillAdHooks::Completion done) {
                    videos.push_back(scene);
                    pending = std::move(done);
                },
            .isInterstitialLoaded = {},
            .showInterstitial = {},
            .countBattleSkillAd = [this] { ++countedAds; },
            .showNoVideoToast = {},
        });
        // Emptied so that no particle or invincibility effect is needed here; the skills must
        // start without them.
        Skills().Hooks().playRingParticles = {};
        Skills().Hooks().setInvincibleEffect = {};
    }
    ~SkillViewTest() override {
        // The binding is let go while the service it works with is still there; the reset follows.
        binding.reset();
        BattleSkillService::ResetForTests();
        GlobalState::ResetToDefaults();
    }

    static BattleSkillService& Skills() { return BattleSkillService::Instance(); }

    // The player's first arrival in cover asks for the pop-up.
    BattleSkillView* Open() {
        Facade::Instance().SendNotification(PlayerNotification::BattleSkillShow);
        // Gives the panel a few frames to open before it is looked up.
        Frames(3);
        BattleSkillView* view = service->Find<BattleSkillView>();
        EXPECT_NE(view, nullptr);
        // The checks above do not stop the test, so null is returned and the caller's ASSERT ends
        // it before anything is dereferenced.
        if (view == nullptr) return nullptr;
        EXPECT_TRUE(view->IsShown());
        EXPECT_NE(view->GetHost(), nullptr);
        // A view without its host also counts as not opened, so callers may use GetHost() without
        // checking it again.
        return view->GetHost() != nullptr ? view : nullptr;
    }

    // A missing component counts as inactive.
    static bool Active(const engine::Component* c) { return c != nullptr && c->GetGameObject().ActiveSelf(); }

    std::shared_ptr<void> binding;
    std::shared_ptr<testing_support::RecordingMediator> heard;
    std::vector<std::string> videos;
    BattleSkillAdHooks::Completion pending;
    int countedAds = 0;
};

TEST_F(SkillViewTest, TheNoticeOpensBothVideoOffersWithTheFreeOnesHiddenAndAnUnderlinedGiveUp) {
    BattleSkillView* view = Open();
    ASSERT_NE(view, nullptr);
    const BattleSkillViewHost& host = *view->GetHost();
    EXPECT_TRUE(Active(host.invincibleVideo.Get()));
    EXPECT_TRUE(Active(host.ammoVideo.Get()));
    EXPECT_FALSE(Active(host.invincibleFree.Get()));
    EXPECT_FALSE(Active(host.ammoFree.Get()));
    EXPECT_TRUE(Skills().IsPopupShown());
    EXPECT_EQ(host.invincibleName.Get()->GetText(), "15 s invincible");
    EXPECT_EQ(host.ammoName.Get()->GetText(), "Unlimited ammo");
    EXPECT_EQ(host.giveUpCaption.Get()->GetText(), "Skip");

    const engine::Text& caption = *host.giveUpCaption.Get();
    const engine::Text& line = *host.underline.Get();
    // The expected line is built from widths measured on the same two texts, so the check holds
    // for whatever font the template uses. The checks after it rule out an empty or one-character
    // line.
    const std::string expected = BattleSkillMediator::UnderlineFor(
        TransformUtil::GetTextWidth(caption, caption.GetText()), TransformUtil::GetTextWidth(line, "_"));
    EXPECT_EQ(line.GetText(), expected);
    EXPECT_GE(line.GetText().size(), 2u);  // "Skip" is wider than one "_"
    EXPECT_EQ(line.GetText().find_first_not_of('_'), std::string::npos);

    // A second notice while it is up opens nothing more.
    Facade::Instance().SendNotification(PlayerNotification::BattleSkillShow);
    Frames(1);
    EXPECT_TRUE(view->IsShown());
    // The tip belongs to closing, so neither the opening nor the repeated notice may have sent
    // one.
    EXPECT_EQ(heard->Count(PlayerNotification::BattleHudTip), 0);
}

TEST_F(SkillViewTest, AnOfferPlaysItsVideoAndItsSuccessStartsTheSkillClosesAndCountsTheAd) {
    struct Case {
        const char* name;
        bool invincibility;
        const char* scene;
    };
    const Case cases[] = {{"invincibility", true, "reward_vorn_invincible"},
                          {"unlimited ammunition", false, "reward_vorn_umlitskill"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the skill won in the case before; otherwise the check that only the tapped skill
        // runs would fail in the second round.
        Skills().ResetSkills();
        videos.clear();
        heard->heard.clear();
        countedAds = 0;
        BattleSkillView* view = Open();
        ASSERT_NE(view, nullptr);
        const BattleSkillViewHost& host = *view->GetHost();
        // The tap goes to the button's own object, so the path from button to service is tested as
        // well.
        Tap((c.invincibility ? host.invincibleVideo : host.ammoVideo).Get()->GetGameObject());
        EXPECT_EQ(videos, std::vector<std::string>{c.scene});
        EXPECT_TRUE(view->IsShown());  // until the video pays
        ASSERT_TRUE(pending);
        // Everything from here on happens inside this call: the skill starts, the pop-up closes,
        // the tip is sent and the ad is counted.
        pending(true);
        EXPECT_EQ(Skills().IsInvincible(), c.invincibility);
        EXPECT_EQ(Skills().IsUnlimitedAmmo(), !c.invincibility);
        EXPECT_FALSE(view->IsShown());
        EXPECT_FALSE(Skills().IsPopupShown());
        EXPECT_EQ(countedAds, 1);
        EXPECT_EQ(heard->Count(PlayerNotification::BattleHudTip), 1);
    }
    // Not cleared between the cases, so the total covers both rounds; opening and closing add no
    // sound of their own.
    EXPECT_EQ(sounds.size(), 2u);  // each offer tap clicks
}

TEST_F(SkillViewTest, GiveUpClosesWithTheLevelTipAndNoSkill) {
    BattleSkillView* view = Open();
    ASSERT_NE(view, nullptr);
    Tap(view->GetHost()->giveUpButton.Get()->GetGameObject());
    EXPECT_FALSE(view->IsShown());
    EXPECT_FALSE(Skills().IsPopupShown());
    EXPECT_FALSE(Skills().IsInvincible());
    EXPECT_FALSE(Skills().IsUnlimitedAmmo());
    // Giving up must not start an ad on its way out.
    EXPECT_TRUE(videos.empty());
    EXPECT_EQ(heard->Count(PlayerNotification::BattleHudTip), 1);
    // Hidden again (the battle's end hides it too): nothing more is sent.
    service->HidePanel(BattleSkillView::kTypeName);
    EXPECT_EQ(heard->Count(PlayerNotification::BattleHudTip), 1);
}

TEST_F(SkillViewTest, AVideoThatEndsAfterTheBattleFailedAppliesNothing) {
    BattleSkillView* view = Open();
    ASSERT_NE(view, nullptr);
    Tap(view->GetHost()->ammoVideo.Get()->GetGameObject());
    ASSERT_TRUE(pending);
    // The player dies while the video plays: the fail hides the pop-up.
    GlobalState::GameState = std::string(AppNotification::GameFail);
    service->HidePanel(BattleSkillView::kTypeName);
    // Refused on two grounds, the failed battle and the hidden pop-up.
    pending(true);
    EXPECT_FALSE(Skills().IsUnlimitedAmmo());
    EXPECT_EQ(countedAds, 0);
    // This one tip comes from hiding the pop-up; the refused completion adds none.
    EXPECT_EQ(heard->Count(PlayerNotification::BattleHudTip), 1);
    // A revive does not bring the old completion back to life either.
    GlobalState::GameState = std::string(AppNotification::GameContinue);
    // Running the completion leaves it callable, so it can be tried again. A continued battle
    // would accept a reward, so this time the hidden pop-up alone turns it away.
    pending(true);
    EXPECT_FALSE(Skills().IsUnlimitedAmmo());
}

TEST_F(SkillViewTest, TheBotTapsGiveUpOnlyWhileThePopupIsUp) {
    engine::Input input;
    // The bot asks for the point on each tick and gets none while the pop-up is hidden, so it has
    // nothing to tap.
    BotSkillTaps taps([] { return BattleSkillGiveUpPoint(); });
    EXPECT_FALSE(taps.Tick(input));  // nothing shown
    BattleSkillView* view = Open();
    ASSERT_NE(view, nullptr);
    const std::optional<glm::vec2> at = BattleSkillGiveUpPoint();
    ASSERT_TRUE(at.has_value());
    // Only queues the tap; the pop-up stays open until the events are processed below.
    EXPECT_TRUE(taps.Tick(input));
    // The queued tap, delivered as the frame's pointer events, lands on give-up.
    input.BeginFrame();
    // One tap is two events, and the first must lie exactly on the give-up point.
    ASSERT_EQ(input.FrameEvents().size(), 2u);
    EXPECT_EQ(input.FrameEvents()[0].position, *at);
    // The interface is refreshed before the events are processed, so the tap is matched against
    // its current layout.
    engine::Ui().Refresh();
    engine::Events().Process(input.FrameEvents());
    EXPECT_FALSE(view->IsShown());
    EXPECT_FALSE(BattleSkillGiveUpPoint().has_value());
    // Long enough for two further taps if the bot still had a target, so a count of 1 shows that
    // it stopped.
    for (int i = 0; i < 2 * BotSkillTaps::kFramesBetweenTaps; ++i) taps.Tick(input);
    EXPECT_EQ(taps.Taps(), 1);
}

TEST(SkillUnderline, RoundsTheLabelWidthInUnderscoresAndNeverLessThanOne) {
    struct Case {
        float label;
        float underscore;
        std::size_t count;
    };
    // 110 / 20 is 5.5 and rounds up to 6, while 109 / 20 is 5.45 and gives 5. 5 / 20 rounds to 0
    // and is raised to 1, as is the negative width. An underscore width of 0 cannot be divided by
    // and also gives 1.
    const Case cases[] = {{100.0f, 20.0f, 5}, {110.0f, 20.0f, 6}, {109.0f, 20.0f, 5}, {5.0f, 20.0f, 1},
                          {0.0f, 20.0f, 1},   {100.0f, 0.0f, 1},  {-40.0f, 20.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.label << " / " << c.underscore);
        EXPECT_EQ(BattleSkillMediator::UnderlineFor(c.label, c.underscore), std::string(c.count, '_'));
    }
}

}  // namespace
}  // namespace game
