// battle/flow/hud/battle_hud_view.h: the battle HUD ("BattleView.ui_window_battleview", UI layer 60): health,
// ammunition and reload bar, kills, battle gold, the crosshairs and the sniper's scope and cooldown, the
// headshot, combo and tip banners, the boss warning and bar, the invincibility bars, the cracked screen, the
// cover tips and the controls (fire pad, cover pads, reload, weapon buttons, pause). It owns no game state:
// the battle tells it what to show through its notifications, and its controls call the player service.
//   InstallBattleHudPanel();  // before the panels register
//   PanelService::Instance().ShowPanelWithBody("BattleHudView", UiNotification::BattleHudInit);
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/framework/mediator.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_view.h"
#include "core/ui/panel_view_host.h"
#include "engine/render/texture.h"
#include "engine/time/timer_queue.h"
#include "engine/time/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_animator.h"

namespace game {

class BattleHudViewHost final : public engine::ComponentBase<BattleHudViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "BattleHudViewHost"; }

    // Groups and containers (shown and hidden as a whole).
    engine::Handle<engine::RectTransform> topGroup;          // "topGroup": hidden in review mode
    engine::Handle<engine::RectTransform> crosshairParent;   // "crosshairParent"
    engine::Handle<engine::RectTransform> reloadBar;         // "reloadBar"
    engine::Handle<engine::RectTransform> sniperCooldown;    // "sniperCooldown"
    engine::Handle<engine::RectTransform> headshotGroup;     // "headshotGroup"
    engine::Handle<engine::RectTransform> invincibleGroup;   // "invincibleGroup"
    engine::Handle<engine::RectTransform> skillInvincible;   // "skillInvincible"
    engine::Handle<engine::RectTransform> comboGroup;        // "comboGroup"
    engine::Handle<engine::RectTransform> comboBar;          // "comboBar": its right offset runs 0 -> -227
    engine::Handle<engine::RectTransform> tipGroup;          // "tipGroup"
    engine::Handle<engine::RectTransform> bossTopGroup;      // "bossTopGroup"
    engine::Handle<engine::RectTransform> bossLifeGroup;     // "bossLifeGroup"
    engine::Handle<engine::RectTransform> bossPortrait;      // "bossPortrait"
    engine::Handle<engine::RectTransform> leftCoverTip;      // "leftCoverTip"
    engine::Handle<engine::RectTransform> rightCoverTip;     // "rightCoverTip"
    engine::Handle<engine::RectTransform> inputMask;         // "inputMask"
    engine::Handle<engine::RectTransform> lifeBars;          // "lifeBars": the overlays' life bars
    engine::Handle<engine::RectTransform> enemyArrows;       // "enemyArrows": the off-screen arrows
    engine::Handle<engine::RectTransform> damageIndicators;  // "damageIndicators": hurt directions
    engine::Handle<engine::RectTransform> goldAnchor;        // "goldAnchor": where battle coins fly
    std::vector<engine::Handle<engine::RectTransform>>
        battleWidgets;  // "battleWidgets": off early in the tutorial

    // Texts.
    engine::Handle<engine::Text> levelText;             // "levelText"
    engine::Handle<engine::Text> hpText;                // "hpText"
    engine::Handle<engine::Text> mainAmmoText;          // "mainAmmoText"
    engine::Handle<engine::Text> secondAmmoText;        // "secondAmmoText"
    engine::Handle<engine::Text> mainInfinity;          // "mainInfinity"
    engine::Handle<engine::Text> secondInfinity;        // "secondInfinity"
    engine::Handle<engine::Text> reloadText;            // "reloadText": the countdown
    engine::Handle<engine::Text> killText;              // "killText"
    engine::Handle<engine::Text> goldText;              // "goldText"
    engine::Handle<engine::Text> zoomText;              // "zoomText"
    engine::Handle<engine::Text> cooldownText;          // "cooldownText"
    engine::Handle<engine::Text> headshotLabel;         // "headshotLabel"
    engine::Handle<engine::Text> headshotBonus;         // "headshotBonus"
    engine::Handle<engine::Text> headshotCount;         // "headshotCount"
    engine::Handle<engine::Text> comboText;             // "comboText"
    engine::Handle<engine::Text> tipText;               // "tipText"
    engine::Handle<engine::Text> releaseHint;           // "releaseHint"
    engine::Handle<engine::Text> weaponChangeLabel;     // "weaponChangeLabel"
    engine::Handle<engine::Text> coverChangeLabel;      // "coverChangeLabel"
    engine::Handle<engine::Text> reloadLabel;           // "reloadLabel"
    engine::Handle<engine::Text> invincibleLabel;       // "invincibleLabel"
    engine::Handle<engine::Text> skillInvincibleLabel;  // "skillInvincibleLabel"
    engine::Handle<engine::Text> lockedWeaponLabel;     // "lockedWeaponLabel"

    // Pictures and fills.
    engine::Handle<engine::UiImage> hpFill;               // "hpFill": 0.30 .. 0.92
    engine::Handle<engine::UiImage> hpFlash;              // "hpFlash"
    engine::Handle<engine::UiImage> screenFlash;          // "screenFlash"
    engine::Handle<engine::UiImage> killFill;             // "killFill"
    engine::Handle<engine::UiImage> reloadFill;           // "reloadFill"
    engine::Handle<engine::UiImage> autoCrosshair;        // "autoCrosshair": 70 at rest, 140 after a shot
    engine::Handle<engine::UiImage> sniperCrosshair;      // "sniperCrosshair": the scope-idle crosshair
    engine::Handle<engine::UiImage> scopeCrosshair;       // "scopeCrosshair"
    engine::Handle<engine::UiImage> aimMark;              // "aimMark": the sniper's aim mark
    engine::Handle<engine::UiImage> cooldownFill;         // "cooldownFill"
    engine::Handle<engine::UiImage> invincibleFill;       // "invincibleFill"
    engine::Handle<engine::UiImage> skillInvincibleFill;  // "skillInvincibleFill"
    engine::Handle<engine::UiImage> crackedScreen;        // "crackedScreen"
    engine::Handle<engine::UiImage> portrait;             // "portrait"
    engine::Handle<engine::UiImage> headshotBackground;   // "headshotBackground"
    engine::Handle<engine::UiImage> headshotIcon;         // "headshotIcon"
    engine::Handle<engine::UiImage> tipBackground;        // "tipBackground"
    engine::Handle<engine::UiImage> bossWarning;          // "bossWarning"
    engine::Handle<engine::UiImage> bossFrameFill;        // "bossFrameFill"
    engine::Handle<engine::UiImage> bossFill;             // "bossFill"
    engine::Handle<engine::UiImage> mainIcon;             // "mainIcon": the sprite-set gun icon
    engine::Handle<engine::UiImage> secondIcon;           // "secondIcon"
    engine::Handle<engine::RawImage> mainPicture;    // "mainPicture": the shop's gun picture, when it has one
    engine::Handle<engine::RawImage> secondPicture;  // "secondPicture"
    engine::Handle<engine::UiImage> mainOutline;     // "mainOutline": alpha 1 on the gun in hand
    engine::Handle<engine::UiImage> secondOutline;   // "secondOutline"

    // Controls.
    engine::Handle<engine::RectTransform> firePad;      // "firePad": catches what the buttons do not
    engine::Handle<engine::Button> leftCoverPad;        // "leftCoverPad"
    engine::Handle<engine::Button> rightCoverPad;       // "rightCoverPad"
    engine::Handle<engine::Button> reloadButton;        // "reloadButton"
    engine::Handle<engine::Button> mainWeaponButton;    // "mainWeaponButton"
    engine::Handle<engine::Button> secondWeaponButton;  // "secondWeaponButton"
    engine::Handle<engine::Button> lockedSecondButton;  // "lockedSecondButton"
    engine::Handle<engine::Button> pauseButton;         // "pauseButton"

    // Animators.
    engine::Handle<engine::UiAnimator> goldAnimator;          // "goldAnimator": "scale"
    engine::Handle<engine::UiAnimator> sniperAnimator;        // "sniperAnimator": "shoot"
    engine::Handle<engine::UiAnimator> comboAnimator;         // "comboAnimator": "scale"
    engine::Handle<engine::UiAnimator> leftCoverAnimator;     // "leftCoverAnimator": "Pressed"
    engine::Handle<engine::UiAnimator> rightCoverAnimator;    // "rightCoverAnimator"
    engine::Handle<engine::UiAnimator> reloadAnimator;        // "reloadAnimator"
    engine::Handle<engine::UiAnimator> mainWeaponAnimator;    // "mainWeaponAnimator"
    engine::Handle<engine::UiAnimator> secondWeaponAnimator;  // "secondWeaponAnimator"

    // The portrait sprites, named after the skins' head resources ("portraits": names in the sprite set).
    std::vector<std::string> portraits;

    // The tutorial switches to the second weapon through this (set by the mediator).
    std::function<void()> switchToSecondWeapon;

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

// Calls out of the HUD. InstallBattleHud points unset enemy-service ones at the enemy service; the gun
// picture comes from the composition root (battle/ cannot reach the weapon shop); unset, it falls back to the
// icon.
struct BattleHudHooks {
    std::function<void()> bossHpShown{};   // the enemy service: the boss becomes hurtable
    std::function<int()> headKillCount{};  // the enemy service's head kills of the battle
    // The weapon shop's picture of a gun by its picture name; null falls back to the sprite-set icon.
    std::function<std::shared_ptr<engine::Texture>(std::string_view pictureName)> gunTexture{};
};

class BattleHudMediator final : public Mediator {
public:
    static constexpr const char* kName = "BattleHudMediator";
    static constexpr float kSniperCooldown = 1.0f;
    static constexpr float kHeadshotHold = 2.0f;
    static constexpr float kCrosshairShot = 140.0f;
    static constexpr float kCrosshairRest = 70.0f;
    static constexpr float kCrosshairShrink = 300.0f;  // per second
    static constexpr float kComboBarEnd = 227.0f;
    static constexpr float kCoverTipShow = 2.95f;
    static constexpr float kCoverTipCooldown = 2.0f;

    explicit BattleHudMediator(IPanelView* view) : Mediator(kName, view) {}
    ~BattleHudMediator() override;

    static void SetHooks(BattleHudHooks hooks);
    [[nodiscard]] static BattleHudHooks& Hooks();

    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;

    void Init();
    void CloseCoverTips();
    void CancelTipTimers();
    void StopFlashTweens();
    void StopAll();

    // Controls, also what a tap on them runs.
    void OnCoverPad(bool right);
    void OnReload();
    void OnWeaponButton(bool second);
    void OnPause();

    // Read by tests and the bot.
    [[nodiscard]] bool IsInitialised() const { return initialised_; }
    [[nodiscard]] bool IsSniperMode() const { return sniperMode_; }
    [[nodiscard]] bool IsCoverTipShown(bool right) const { return cover_[right ? 1 : 0].shown; }
    [[nodiscard]] bool CanPause() const { return enemiesLoaded_; }
    [[nodiscard]] BattleHudViewHost* Host() const;

private:
    struct CoverTip {
        engine::Timer show;
        engine::Timer cooldown;
        bool shown = false;
    };

    void OnChangeWeapon(const INotification& n);
    void OnAimColor(bool onTarget);
    void OnShootAnim();
    void OnSniperShot(bool scopeOn);
    void OnPlayerHp(int current, int maximum);
    void OnEnemyCount(int left, int total);
    void OnAmmo(int rounds, bool weaponChange, float reloadSeconds, int otherRounds, bool reloading);
    void WriteAmmo(int rounds, int otherRounds);
    void OnHeadshot();
    void OnInvincible(float seconds);
    void OnCrackedScreen();
    void OnUnlimitedAmmo(bool on);
    void OnInvincibleSkill(bool on);
    void OnCoin();
    void ShowCoverTip(int side, bool ignoreCooldown);
    void OnCoverButtons(bool rightShown);
    void OnCombo(int combo, float window);
    void OnBossWarning(bool on);
    void OnBossShowHp();
    void OnBossHp(float fill);
    void OnUnlockSecondWeapon();
    void OnTip(const std::string& text);
    void OnStopReload();

    void ResetTip();
    void ScreenFlashOnce();
    void StartHpBarFlash();
    void StartScreenFlashLoop();
    void SetAimMark(bool on);
    void ShowWeaponButtons(bool mainInHand);
    void SetWeaponIcons();
    void ShrinkCrosshair(float frameSeconds);
    [[nodiscard]] engine::Timer Once(float seconds, std::function<void()> done,
                                     std::function<void(float)> update = {});

    bool initialised_ = false;
    bool sniperMode_ = false;
    float sniperCooldown_ = kSniperCooldown;
    float cooldownLeft_ = 0.0f;
    bool weaponChange_ = false;
    float zoom_ = 0.0f;
    bool aimMarkShown_ = false;
    bool enemiesLoaded_ = false;  // the pause button waits for the battle's enemies
    engine::Timer headshotTimer_;
    engine::Timer cooldownTimer_;
    engine::Timer tipTimer_;
    engine::Timer comboTimer_;
    engine::Timer reloadTimer_;
    engine::Timer invincibleTimer_;
    engine::Timer bossWarningTimer_;
    std::array<CoverTip, 2> cover_{};  // left, right
    engine::Tween hpFlashTween_;
    engine::Tween screenFlashTween_;
    engine::Tween screenLoopTween_;
    engine::Tween reloadTween_;
    std::vector<engine::Tween> bannerTweens_;  // headshot and tip fades
    engine::Tween tipTween_;
    engine::Tween crackTween_;
    engine::Tween bossTween_;
    engine::Tween bossHpTween_;
    engine::Tween aimTween_;
    engine::Tween skillTween_;
    engine::Tween invincibleTween_;
};

class BattleHudView final : public BasicPanelView<BattleHudViewHost, BattleHudMediator> {
public:
    static constexpr const char* kTypeName = "BattleHudView";
    explicit BattleHudView(PanelConfig config) : BasicPanelView(std::move(config)) {}

    void OnInit() override;
    // Hides, finishes the crosshair timer, then runs the stop action.
    void OnHide(PanelCallback callback) override;

    engine::Timer CrosshairTimer;
    std::function<void()> StopAction;
};

void RegisterBattleHudViewHost();
// Points the HUD's row of the panel table at these classes (before the panels register).
void InstallBattleHudPanel();

}  // namespace game
