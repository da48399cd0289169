// battle/flow/guidance/tutorial_view.h: the tutorial overlay ("GuidanceView.ui_window_guidanceview", UI layer
// 110). For each lesson it darkens the screen around one widget of another panel with a shrinking cut-out,
// puts its own button over that widget and turns a tap on it into the widget's real action and the next
// tutorial step. In the first battle it catches the pointer for the player and pulses the shoot and release
// hints. The widgets of other panels are found through a lookup the game installs; a lesson whose target is
// not there logs once and shows nothing.
#pragma once

#include <array>
#include <functional>

#include "battle/flow/guidance/tutorial_highlight.h"
#include "core/framework/mediator.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_view.h"
#include "core/ui/panel_view_host.h"
#include "core/ui/widgets/pointer_event_relay.h"
#include "engine/time/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

namespace GuidanceNotification {
inline constexpr std::string_view TutorialKillEnemy = "GUIDANCE_VIEW_Kestrune_KILLENEMY";
inline constexpr std::string_view TutorialEnemyPos = "GUIDANCE_VIEW_Kestrune_ENEMYPOS";
// No body: the HUD shows its second weapon after the switch lesson's symbol arrived.
inline constexpr std::string_view BattleHudUnlockSecondWeapon = "BATTLE_VIEW_Kestrune__GUIDANCEUNLOCK";
// No body: the talent panel runs its tutorial upgrade.
inline constexpr std::string_view AttributeUpgradeTutorialUpgrade = "ATTRIBUTE_VIEW_Kestrune_NEWGUIDEUP";
// Named timer of the switch lesson's flying symbol.
inline constexpr std::string_view GetGunTimer = "guidanceGetGun";
}  // namespace GuidanceNotification

// The widgets of other panels the lessons point at.
enum class TutorialTarget { LevelStart, TalentTab, TalentUpgrade, BattleTab, WeaponTab, SecondWeapon };

// A target's widget and what a tap on it does (the level start action, a tab turned on, the HUD's
// tutorial weapon switch). No widget: the lesson shows nothing.
struct TutorialTargetInfo {
    engine::Transform* widget = nullptr;
    std::function<void()> action{};
};
using TutorialTargetLookup = std::function<TutorialTargetInfo(TutorialTarget)>;

class TutorialViewHost final : public engine::ComponentBase<TutorialViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "TutorialViewHost"; }

    // Phase groups, hidden at each lesson.
    engine::Handle<engine::RectTransform> startPhase, shootPhase, releasePhase, upgradePhase, levelPhase,
        switchPhase, weaponTabPhase;
    // Buttons placed over the targets.
    engine::Handle<engine::Button> startButton, talentTabButton, upgradeButton, switchButton, battleTabButton,
        levelButton, weaponTabButton, weaponUpgradeButton;
    engine::Handle<engine::RectTransform> switchGroup;  // "switchGroup": the switch button and its frame
    engine::Handle<PointerEventRelay> pointerCatcher;   // "pointerCatcher": full screen, for the player
    engine::Handle<TutorialHoleGraphic> hole;           // "hole": the cut-out, with the dark image under it
    engine::Handle<TutorialHighlight> startHighlight, talentHighlight, levelHighlight, switchHighlight,
        weaponTabHighlight;
    engine::Handle<engine::RectTransform> handIcon;      // "handIcon"
    engine::Handle<engine::UiImage> shootHintBack;       // "shootHintBack"
    engine::Handle<engine::Text> shootHintText;          // "shootHintText"
    engine::Handle<engine::UiImage> releaseHintIcon;     // "releaseHintIcon"
    engine::Handle<engine::UiImage> releaseHintBack;     // "releaseHintBack"
    engine::Handle<engine::Text> releaseHintText;        // "releaseHintText"
    engine::Handle<engine::RectTransform> switchSymbol;  // "switchSymbol": flies to the HUD's second weapon

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

class TutorialMediator final : public Mediator {
public:
    static constexpr const char* kName = "TutorialMediator";
    static constexpr float kHighlightSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.7f;
    static constexpr float kHoldSeconds = 1.0f;
    static constexpr float kRoundPause = 0.5f;
    static constexpr int kHintRounds = 3;
    explicit TutorialMediator(IPanelView* view) : Mediator(kName, view) {}
    ~TutorialMediator() override;

    static void SetTargetLookup(TutorialTargetLookup lookup);

    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;

    void ShowLesson(int lesson);
    void OnStage();
    void OnEnemyDeath();

    // -1 until a talent lesson; 0 the talent tab, 1 the upgrade button.
    int Process = -1;
    // Rounds the running hint has played.
    int HintRound = 0;
    // The lesson shown last (-1 before the first).
    [[nodiscard]] int Lesson() const { return lesson_; }

private:
    enum class Hint { Shoot, Release };
    [[nodiscard]] TutorialViewHost* Host() const;
    void HideAll(TutorialViewHost& host);
    // Moves the highlight and button over the target and runs the shrinking cut-out; the button shows at the
    // end. False (and one log line) when the target is missing.
    bool RunHighlight(TutorialViewHost& host, TutorialTarget target, TutorialHighlight* highlight,
                      engine::Component* button, glm::vec2 from, glm::vec2 to);
    void KillHighlight();
    void StartHint(Hint hint);
    void PulseHint(Hint hint);
    void StopHint(Hint hint);
    void TapLesson(int lesson);
    // Hides the start lesson's phase, cut-out and hand.
    void LeaveStartLesson();
    void HidePanel();
    void RunAction(TutorialTarget target);

    int lesson_ = -1;
    std::vector<engine::Tween> highlightTweens_;
    std::array<engine::Sequence, 2> hintPulses_{};
};

class TutorialView final : public BasicPanelView<TutorialViewHost, TutorialMediator> {
public:
    static constexpr const char* kTypeName = "TutorialView";
    explicit TutorialView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

// Cuts the switch lesson's highlight as a circle of the radius (UI world units) about a widget of another
// panel; nothing before the overlay's template is loaded. The cut-out's on/off state is left as it was. The
// battle HUD does it about its second weapon.
void CutTutorialCircle(const engine::Transform& about, float radius);
// Registers the overlay's components (view host, hole graphic, inverted image, highlight).
void RegisterGuidanceComponents();
// Points the tutorial row of the panel table at these classes (before the panels register).
void InstallTutorialPanel();

}  // namespace game
