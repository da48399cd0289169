// The battle HUD as a real panel, stepped at 1/60 s: the health bands, the ammunition texts and the reload
// countdown, the crosshair's shrink, the sniper cooldown, the headshot and combo banners, the cover tips, the
// boss bar's entrance, notifications before the first init, and the pause button's gate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/enemies/enemy_notifications.h"
#include "battle/enemies/service/enemy_notifications.h"
#include "battle/flow/hud/battle_hud_notifications.h"
#include "battle/flow/skills/battle_skill_notifications.h"
#include "battle/player/camera/camera_notifications.h"
#include "battle/player/data/player_notifications.h"
#include "tests/battle/flow/hud/hud_fixture.h"

namespace game::testing_ui {
namespace {

namespace H = BattleHudNotification;
namespace P = PlayerNotification;
namespace C = CameraNotification;
namespace E = EnemyNotification;

std::string LanguageText(int id) {
    return LanguageService::Instance().GetLanguage()->GetText(id);
}

TEST_F(HudTest, HealthBandsFlashAndFill) {
    struct Case {
        int current;
        int maximum;
        const char* text;
        float fill;
        bool screenFlashAtOnce;  // the single screen flash starts at alpha 1
        bool barFlash;           // the bar's flash runs
        bool screenLoop;         // the screen keeps flashing
    };
    const Case cases[] = {
        {50, 100, "50/100", 0.61f, false, false, false}, {40, 100, "40/100", 0.548f, true, false, false},
        {30, 100, "30/100", 0.486f, true, true, false},  {29, 100, "29/100", 0.4798f, false, true, true},
        {0, 100, "0/100", 0.30f, false, true, true},     {-10, 100, "0/100", 0.238f, false, true, true},
        {5, 0, "5/0", 0.30f, false, true, true},  // no maximum: an empty bar, never NaN
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Send(P::BattleHudPlayerHp, BodyArray{c.current, c.maximum, BodyValue()});
        EXPECT_EQ(TextOf(Host().hpText), c.text);
        EXPECT_NEAR(Fill(Host().hpFill), c.fill, 1e-3f);
        EXPECT_EQ(Alpha(Host().screenFlash) == 1.0f, c.screenFlashAtOnce);
        Run(0.15);
        EXPECT_EQ(Alpha(Host().hpFlash) > 0.1f, c.barFlash);
        Run(1.25);  // 1.4 s in: a single flash has faded out, the loop is half way up again
        EXPECT_EQ(Alpha(Host().screenFlash) > 0.1f, c.screenLoop);
        // Back to full health stops every flash.
        Send(P::BattleHudPlayerHp, BodyArray{100, 100, BodyValue()});
        EXPECT_EQ(Alpha(Host().hpFlash), 0.0f);
        EXPECT_EQ(Alpha(Host().screenFlash), 0.0f);
        Run(0.5);
        EXPECT_EQ(Alpha(Host().hpFlash), 0.0f);
    }
}

TEST_F(HudTest, AmmoTextsFollowTheGunInHandAndTheReloadCountsDown) {
    Open();
    WeaponLoadoutData& loadout = PlayerService::Instance().Loadout();
    const std::string mainMag = "/" + std::to_string(loadout.GetMainMagazine());
    const std::string secondMag = "/" + std::to_string(loadout.GetSecondaryMagazine());

    PlayerService::Instance().CurrentSlot = GunSlot::Main;
    Send(P::BattleHudAmmo, BodyArray{12, true, 0.0f, 3, false});
    EXPECT_EQ(TextOf(Host().mainAmmoText), "12" + mainMag);
    EXPECT_EQ(TextOf(Host().secondAmmoText), "3" + secondMag);

    PlayerService::Instance().CurrentSlot = GunSlot::Secondary;
    Send(P::BattleHudAmmo, BodyArray{2, true, 0.0f, 20, false});
    EXPECT_EQ(TextOf(Host().mainAmmoText), "20" + mainMag);
    EXPECT_EQ(TextOf(Host().secondAmmoText), "2" + secondMag);

    // A reload shows its bar and counts down; the texts change only once it ends.
    PlayerService::Instance().CurrentSlot = GunSlot::Main;
    Send(P::BattleHudAmmo, BodyArray{30, false, 1.5f, 5, true});
    EXPECT_TRUE(Shown(Host().reloadBar));
    Run(0.5);
    EXPECT_EQ(TextOf(Host().reloadText), LanguageText(5) + "1.0");
    EXPECT_NEAR(Fill(Host().reloadFill), 1.0f / 1.5f, 0.03f);
    EXPECT_EQ(TextOf(Host().mainAmmoText), "20" + mainMag);
    Run(1.1);
    EXPECT_FALSE(Shown(Host().reloadBar));
    EXPECT_EQ(TextOf(Host().mainAmmoText), "30" + mainMag);
    EXPECT_EQ(TextOf(Host().secondAmmoText), "5" + secondMag);

    // A stopped reload hides the bar and writes nothing.
    Send(P::BattleHudAmmo, BodyArray{30, false, 1.5f, 5, true});
    Run(0.2);
    Send(P::BattleHudStopReload);
    EXPECT_FALSE(Shown(Host().reloadBar));
}

TEST_F(HudTest, CrosshairShrinksFrom140To70At300PerSecond) {
    Open();
    engine::RectTransform& rect = engine::RectTransform::Require(Host().autoCrosshair.Get()->GetGameObject());
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(70.0f));
    Send(C::BattleHudShootAnim);
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(140.0f));
    Run(0.1);
    EXPECT_NEAR(rect.SizeDelta().x, 110.0f, 2.0f);
    EXPECT_EQ(rect.SizeDelta().x, rect.SizeDelta().y);
    Run(0.2);
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(70.0f));  // set to exactly the rest size, never below
    Run(1.0);
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(70.0f));
}

TEST_F(HudTest, SniperCooldownTextAndFill) {
    Open();
    Send(C::BattleHudChangeWeapon, BodyArray{true, 1.0f, 4.0f});
    EXPECT_TRUE(Shown(Host().sniperCrosshair));
    EXPECT_FALSE(Shown(Host().autoCrosshair));
    EXPECT_EQ(TextOf(Host().zoomText), "4");
    Send(C::BattleHudShootAnim);
    EXPECT_TRUE(Shown(Host().sniperCooldown));
    EXPECT_EQ(TextOf(Host().cooldownText), "1s");
    Run(0.25);
    EXPECT_NEAR(Fill(Host().cooldownFill), 0.75f, 0.02f);
    const std::string text = TextOf(Host().cooldownText);
    EXPECT_TRUE(text == "0.75s" || text == "0.76s") << text;
    Run(0.8);
    EXPECT_FALSE(Shown(Host().sniperCooldown));
    // An automatic gun again: the sniper's crosshair goes, a shot only grows the crosshair.
    Send(C::BattleHudChangeWeapon, BodyArray{false, 1.0f, 0.0f});
    Send(C::BattleHudShootAnim);
    EXPECT_FALSE(Shown(Host().sniperCooldown));
    EXPECT_TRUE(Shown(Host().autoCrosshair));
}

TEST_F(HudTest, HeadshotRestartsItsHoldAndComboReplacesARunningOne) {
    Open();
    Send(E::BattleHudHeadshot);
    EXPECT_EQ(TextOf(Host().headshotCount), "X3");
    Run(1.5);
    Send(E::BattleHudHeadshot);
    Run(1.5);  // 3 s after the first: its hold would have faded the banner by now
    EXPECT_NEAR(Alpha(Host().headshotLabel), 1.0f, 1e-4f);
    Run(1.1);  // 2.6 s after the second: its own hold and fade are over
    EXPECT_NEAR(Alpha(Host().headshotLabel), 0.0f, 1e-4f);

    Send(E::BattleHudCombo, BodyArray{3, 2.0f});
    Run(0.5);
    Send(E::BattleHudCombo, BodyArray{4, 2.0f});
    EXPECT_TRUE(Shown(Host().comboGroup));
    EXPECT_EQ(TextOf(Host().comboText), "x4");
    engine::RectTransform& bar = *Host().comboBar.Get();
    EXPECT_EQ(bar.OffsetMax().x, 0.0f);
    Run(1.0);
    EXPECT_NEAR(bar.OffsetMax().x, -113.5f, 3.0f);
    EXPECT_TRUE(Shown(Host().comboGroup));  // the first combo's end does not hide the second
    float lowest = 0.0f;
    for (int i = 0; i < 70 && Shown(Host().comboGroup); ++i) {
        lowest = std::min(lowest, bar.OffsetMax().x);
        Frame();
    }
    EXPECT_FALSE(Shown(Host().comboGroup));
    EXPECT_GE(lowest, -227.0f);  // the bar ends at its end, not past it
    EXPECT_NEAR(lowest, -227.0f, 4.0f);
}

TEST_F(HudTest, CoverTipsShowCoolDownAndIgnoreTheCooldown) {
    Open();
    Send(P::BattleHudCoverHint, BodyArray{0, false});
    EXPECT_TRUE(Shown(Host().leftCoverTip));
    EXPECT_FALSE(Shown(Host().rightCoverTip));
    Run(2.9);
    EXPECT_TRUE(Shown(Host().leftCoverTip));
    Run(0.1);
    EXPECT_FALSE(Shown(Host().leftCoverTip));
    Run(0.5);  // cooling down until 4.95 s
    Send(P::BattleHudCoverHint, BodyArray{0, false});
    EXPECT_FALSE(Shown(Host().leftCoverTip));
    Run(1.5);  // 5 s: cooled down
    Send(P::BattleHudCoverHint, BodyArray{0, false});
    EXPECT_TRUE(Shown(Host().leftCoverTip));
    // A shown side ignores a second hint, unless it ignores the cooldown.
    Run(2.95);
    Send(P::BattleHudCoverHint, BodyArray{0, false});
    EXPECT_FALSE(Shown(Host().leftCoverTip));
    Send(P::BattleHudCoverHint, BodyArray{0, true});
    EXPECT_TRUE(Shown(Host().leftCoverTip));
    // The right side is its own.
    Send(P::BattleHudCoverHint, BodyArray{1, false});
    EXPECT_TRUE(Shown(Host().rightCoverTip));
    // A cover move closes both and starts their cooldowns.
    Mediator()->CloseCoverTips();
    EXPECT_FALSE(Shown(Host().leftCoverTip));
    EXPECT_FALSE(Shown(Host().rightCoverTip));
    Send(P::BattleHudCoverHint, BodyArray{1, false});
    EXPECT_FALSE(Shown(Host().rightCoverTip));
    Run(2.05);
    Send(P::BattleHudCoverHint, BodyArray{1, false});
    EXPECT_TRUE(Shown(Host().rightCoverTip));
}

TEST_F(HudTest, BossBarCallsTheEnemyServiceOnceFull) {
    Open();
    EXPECT_FALSE(Shown(Host().bossLifeGroup));
    Send(E::BattleHudBossShowHp);
    EXPECT_TRUE(Shown(Host().bossLifeGroup));
    EXPECT_EQ(Host().bossPortrait.Get()->GetTransform().LocalScale(), glm::vec3(1.8f));
    Run(0.2);
    EXPECT_NEAR(Host().bossPortrait.Get()->GetTransform().LocalScale().x, 1.0f, 0.05f);
    EXPECT_LT(Fill(Host().bossFrameFill), 0.2f);
    Run(0.2);
    EXPECT_NEAR(Fill(Host().bossFrameFill), 1.0f, 0.1f);
    EXPECT_LT(Fill(Host().bossFill), 0.3f);
    EXPECT_EQ(bossShown, 0);
    Run(0.13);
    EXPECT_EQ(Fill(Host().bossFill), 1.0f);
    EXPECT_EQ(bossShown, 1);
    Send(H::BattleHudBossHp, 0.25f);
    Run(0.1);
    EXPECT_NEAR(Fill(Host().bossFill), 0.25f, 1e-4f);
    // The warning hides the kills counter a second later.
    Send(E::BattleHudBossWarning, true);
    EXPECT_TRUE(Shown(Host().bossWarning));
    Run(0.9);
    EXPECT_TRUE(Shown(Host().bossTopGroup));
    Run(0.2);
    EXPECT_FALSE(Shown(Host().bossTopGroup));
}

TEST_F(HudTest, NotificationsBeforeTheFirstInitAreIgnored) {
    service->ShowPanel(BattleHudView::kTypeName);  // registered, not initialised
    Run(0.1);
    ASSERT_NE(Mediator(), nullptr);
    ASSERT_FALSE(Mediator()->IsInitialised());
    Send(BattleSkillNotification::BattleHudUnlimitedAmmo, true);
    Send(BattleSkillNotification::BattleHudInvincibleSkill, true);
    Send(C::BattleHudAimColor, true);
    EXPECT_FALSE(Shown(Host().mainInfinity));
    EXPECT_FALSE(Shown(Host().skillInvincible));
    EXPECT_EQ(Host().autoCrosshair.Get()->Color(), glm::vec4(1.0f));

    Send(UiNotification::BattleHudInit);
    Send(BattleSkillNotification::BattleHudUnlimitedAmmo, true);
    Send(BattleSkillNotification::BattleHudInvincibleSkill, true);
    Send(C::BattleHudAimColor, true);
    EXPECT_TRUE(Shown(Host().mainInfinity));
    EXPECT_FALSE(Shown(Host().mainAmmoText));
    EXPECT_TRUE(Shown(Host().skillInvincible));
    EXPECT_EQ(Host().autoCrosshair.Get()->Color(), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST_F(HudTest, PauseOnlyWhileTheBattleRunsAndItsEnemiesHaveLoaded) {
    Open();
    struct Case {
        std::string_view state;
        bool enemiesLoaded;
        bool pauses;
    };
    const Case cases[] = {
        {AppNotification::GameStart, false, false},  {AppNotification::GameStart, true, true},
        {AppNotification::GameContinue, true, true}, {AppNotification::GameSuccess, true, false},
        {AppNotification::GameFail, true, false},
    };
    engine::GameObject& button = Host().pauseButton.Get()->GetGameObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.enemiesLoaded ? " loaded" : ""));
        Send(UiNotification::BattleHudInit);  // each battle waits for its enemies again
        if (c.enemiesLoaded) Send(AppNotification::LoadEnemyFinish);
        GlobalState::GameState = std::string(c.state);
        const int before = recorder->Count(AppNotification::GamePause);
        Tap(button);
        EXPECT_EQ(recorder->Count(AppNotification::GamePause) - before, c.pauses ? 1 : 0);
        Run(0.1);  // the pause panel arrives, then goes again
        service->HidePanel("PauseView");
    }
}

TEST_F(HudTest, TutorialKeepsTheBattleWidgetsAndSecondWeaponBack) {
    Open();
    EXPECT_FALSE(Shown(Host().reloadButton));
    EXPECT_FALSE(Shown(Host().mainWeaponButton));
    EXPECT_TRUE(Shown(Host().mainAmmoText));  // ammunition shows from the first battle on

    // The weapon-switch lesson: the controls are there, the second gun still locked until the lesson opens
    // it.
    TutorialService::Instance().SetStep(TutorialStep::WeaponSwitch);
    Send(UiNotification::BattleHudInit);
    EXPECT_TRUE(Shown(Host().reloadButton));
    EXPECT_TRUE(Shown(Host().lockedSecondButton));
    EXPECT_FALSE(Shown(Host().secondWeaponButton));
    EXPECT_TRUE(Shown(Host().inputMask));  // the lesson owns the screen
    Send(P::BattleHudMask);
    EXPECT_FALSE(Shown(Host().inputMask));
    Send(H::BattleHudUnlockSecondWeapon);
    EXPECT_FALSE(Shown(Host().lockedSecondButton));
    EXPECT_TRUE(Shown(Host().secondWeaponButton));

    TutorialService::Instance().SetStep(TutorialStep::Done);
    Send(UiNotification::BattleHudInit);
    EXPECT_TRUE(Shown(Host().reloadButton));
    EXPECT_FALSE(Shown(Host().lockedSecondButton));
    EXPECT_TRUE(Shown(Host().secondWeaponButton));
    EXPECT_FALSE(Shown(Host().mainWeaponButton));  // the gun in hand has no button
    auto controls = MakeBattleHudBotControls();
    EXPECT_TRUE(controls->FirePadPoint().has_value());
    EXPECT_TRUE(controls->ButtonPoint(BotButton::Reload).has_value());
    EXPECT_TRUE(controls->ButtonPoint(BotButton::Gun).has_value());
    EXPECT_FALSE(
        controls->ButtonPoint(BotButton::Cover).has_value());  // no cover pad until a cover is reached
    Send(P::BattleHudCoverButtons, true);
    EXPECT_TRUE(controls->ButtonPoint(BotButton::Cover).has_value());
}

}  // namespace
}  // namespace game::testing_ui
