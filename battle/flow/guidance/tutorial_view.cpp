/*
 * Runs the tutorial overlay: a notification or a lesson number picks a phase group, a cut-out
 * closes in on a widget of another panel, and a button laid over that widget takes the tap.
 * TapLesson then stores the next step and runs the widget's real action or notifies its panel. The
 * widgets come from one lookup shared by the whole file, which is asked again at each use.
 * Animations outlive the calls that start them, so they are kept in the mediator and stopped
 * before a new lesson, a new hint or its destruction. The tutorial step held by TutorialService,
 * not the lesson number, decides which battle hint runs and whether the overlay stays over a
 * battle.
 */
#include "battle/flow/guidance/tutorial_view.h"

#include "battle/flow/guidance/inverted_mask_image.h"

#include <nlohmann/json.hpp>

#include "battle/flow/tutorial/tutorial_notifications.h"
#include "battle/flow/tutorial/tutorial_service.h"
#include "battle/player/data/player_notifications.h"
#include "battle/player/service/player_service.h"
#include "core/data/language_service.h"
#include "core/data/named_timer_service.h"
#include "core/data/remote_config_service.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_registry.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_extensions.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

// A function-local static is built on first use, so the lookup can be installed before any
// mediator exists. It stays empty until SetTargetLookup is called.
TutorialTargetLookup& Lookup() {
    static TutorialTargetLookup lookup;
    return lookup;
}

// Accepts a null component, so callers can pass an unresolved handle's pointer straight in. The
// test is on the object's own flag, not its parents', and it avoids setting a state that is
// already set.
void Show(engine::Component* c, bool on) {
    if (c != nullptr && c->GetGameObject().ActiveSelf() != on) c->GetGameObject().SetActive(on);
}

void SetAlpha(engine::Graphic* g, float a) {
    if (g != nullptr) g->SetAlpha(a);
}

const char* TargetName(TutorialTarget target) {
    switch (target) {
        case TutorialTarget::LevelStart:
            return "level start button";
        case TutorialTarget::TalentTab:
            return "talent tab";
        case TutorialTarget::TalentUpgrade:
            return "talent upgrade button";
        case TutorialTarget::BattleTab:
            return "battle tab";
        case TutorialTarget::WeaponTab:
            return "weapon tab";
        case TutorialTarget::SecondWeapon:
            return "second-weapon slot";
    }
    return "target";
}

// The middle of a target widget in world space: a widget pivoted at an edge (a button anchored to the
// bottom) still gets its cut-out and button centred on it.
glm::vec3 CentreOf(const engine::Transform& widget) {
    // For a widget pivoted at its bottom edge with a local rectangle from (-1, 0) to (1, 2), the
    // middle is (0, 1), which TransformPoint carries into world space. A widget without a
    // RectTransform falls back to its position.
    const auto* rect = widget.GetGameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) return widget.Position();
    const engine::UiRect r = rect->Rect();
    return widget.TransformPoint(glm::vec3((r.min + r.max) * 0.5f, 0.0f));
}

// Before a lookup is installed this gives an empty info, so callers need to test just the widget
// or the action and not the lookup itself.
TutorialTargetInfo Find(TutorialTarget target) {
    return Lookup() ? Lookup()(target) : TutorialTargetInfo{};
}

}  // namespace

// The strings are the keys of the overlay's template, so renaming one here without the template
// loses that reference. A new handle needs a line here and one in RemapReferences.
void TutorialViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "startPhase", startPhase, ctx);
    ReadRef(props, "shootPhase", shootPhase, ctx);
    ReadRef(props, "releasePhase", releasePhase, ctx);
    ReadRef(props, "upgradePhase", upgradePhase, ctx);
    ReadRef(props, "levelPhase", levelPhase, ctx);
    ReadRef(props, "switchPhase", switchPhase, ctx);
    ReadRef(props, "weaponTabPhase", weaponTabPhase, ctx);
    ReadRef(props, "startButton", startButton, ctx);
    ReadRef(props, "talentTabButton", talentTabButton, ctx);
    ReadRef(props, "upgradeButton", upgradeButton, ctx);
    ReadRef(props, "switchButton", switchButton, ctx);
    ReadRef(props, "battleTabButton", battleTabButton, ctx);
    ReadRef(props, "levelButton", levelButton, ctx);
    ReadRef(props, "weaponTabButton", weaponTabButton, ctx);
    ReadRef(props, "weaponUpgradeButton", weaponUpgradeButton, ctx);
    ReadRef(props, "switchGroup", switchGroup, ctx);
    ReadRef(props, "pointerCatcher", pointerCatcher, ctx);
    ReadRef(props, "hole", hole, ctx);
    ReadRef(props, "startHighlight", startHighlight, ctx);
    ReadRef(props, "talentHighlight", talentHighlight, ctx);
    ReadRef(props, "levelHighlight", levelHighlight, ctx);
    ReadRef(props, "switchHighlight", switchHighlight, ctx);
    ReadRef(props, "weaponTabHighlight", weaponTabHighlight, ctx);
    ReadRef(props, "handIcon", handIcon, ctx);
    ReadRef(props, "shootHintBack", shootHintBack, ctx);
    ReadRef(props, "shootHintText", shootHintText, ctx);
    ReadRef(props, "releaseHintIcon", releaseHintIcon, ctx);
    ReadRef(props, "releaseHintBack", releaseHintBack, ctx);
    ReadRef(props, "releaseHintText", releaseHintText, ctx);
    ReadRef(props, "switchSymbol", switchSymbol, ctx);
}

void TutorialViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    // Handles are grouped by type because a braced list in a range-for must hold pointers of one
    // type. A handle left out would keep its old target after a clone.
    for (auto* h : {&startPhase, &shootPhase, &releasePhase, &upgradePhase, &levelPhase, &switchPhase,
                    &weaponTabPhase, &switchGroup, &handIcon, &switchSymbol})
        map.Remap(*h);
    for (auto* h : {&startButton, &talentTabButton, &upgradeButton, &switchButton, &battleTabButton,
                    &levelButton, &weaponTabButton, &weaponUpgradeButton})
        map.Remap(*h);
    for (auto* h :
         {&startHighlight, &talentHighlight, &levelHighlight, &switchHighlight, &weaponTabHighlight})
        map.Remap(*h);
    map.Remap(pointerCatcher);
    map.Remap(hole);
    map.Remap(shootHintBack);
    map.Remap(shootHintText);
    map.Remap(releaseHintIcon);
    map.Remap(releaseHintBack);
    map.Remap(releaseHintText);
}

void RegisterGuidanceComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<TutorialViewHost>("TutorialViewHost");
    registry.Register<TutorialHoleGraphic>("TutorialHoleGraphic");
    registry.Register<InvertedMaskImage>("InvertedMaskImage");
    registry.Register<TutorialHighlight>("TutorialHighlight");
}

void CutTutorialCircle(const engine::Transform& about, float radius) {
    // Several things may not exist yet, such as the service, the view, its host or the highlight,
    // and each missing link ends the call quietly.
    TutorialView* view =
        PanelService::HasInstance() ? PanelService::Instance().Find<TutorialView>() : nullptr;
    TutorialViewHost* host = view != nullptr ? view->GetHost() : nullptr;
    TutorialHighlight* highlight = host != nullptr ? host->switchHighlight.Get() : nullptr;
    if (highlight == nullptr) return;
    // The cut-out is centred on the anchor, so that is what moves. Without an anchor the highlight
    // itself is moved instead.
    if (engine::RectTransform* anchor = highlight->anchor.Get())
        anchor->GetTransform().SetPosition(about.Position());
    else
        highlight->GetTransform().SetPosition(about.Position());
    // Only the shape is prepared: an overlay that shows no cut-out now must not start blocking touches
    // outside the circle (the hole graphic is the overlay's raycast filter while it is on).
    TutorialHoleGraphic* hole = highlight->hole.Get();
    // The state must be read before ShowCircle, which can turn the hole on; read afterwards, it
    // would no longer tell whether to switch it off again.
    const bool wasOn = hole != nullptr && hole->GetGameObject().ActiveSelf();
    highlight->ShowCircle(radius);
    if (hole != nullptr && !wasOn) hole->GetGameObject().SetActive(false);
}

void InstallTutorialPanel() {
    SetPanelClasses(TutorialView::kTypeName, &MakePanel<TutorialView>, &RegisterGuidanceComponents);
}

// Static because the lookup belongs to the file, not to one mediator: a panel that is created
// later uses the same one, and a second call replaces the first.
void TutorialMediator::SetTargetLookup(TutorialTargetLookup lookup) {
    Lookup() = std::move(lookup);
}

// The hint sequences and the switch lesson's timer call back with a captured this, so they have to
// be stopped before the mediator goes away.
TutorialMediator::~TutorialMediator() {
    KillHighlight();
    for (engine::Sequence& s : hintPulses_) s.Kill();
    NamedTimerService::Instance().CancelTimer(GuidanceNotification::GetGunTimer);
}

// Looked up at each call instead of being stored, as the view may have no root yet. Every caller
// has to handle null.
TutorialViewHost* TutorialMediator::Host() const {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    engine::GameObject* root = view != nullptr ? view->Root() : nullptr;
    return root != nullptr ? root->GetComponent<TutorialViewHost>() : nullptr;
}

std::vector<std::string> TutorialMediator::ListNotificationInterests() {
    return {
        RegistEvent(std::string(UiNotification::TutorialInit),
                    [this](INotification& n) { ShowLesson(n.Body().AsInt()); }),
        RegistEvent(std::string(TutorialNotification::TutorialStage), [this](INotification&) { OnStage(); }),
        RegistEvent(std::string(TutorialNotification::TutorialEnemyDeath),
                    [this](INotification&) { OnEnemyDeath(); }),
        // A battle started some other way than the start lesson's own button (the map's node, --level)
        // leaves the lesson as its tap would, so the cut-out never darkens the battle.
        RegistEvent(std::string(AppNotification::GameStart),
                    [this](INotification&) {
                        // LeaveStartLesson resets lesson_ to -1, so when the lesson's own button
                        // started the battle, TapLesson has already left the lesson and this does
                        // nothing.
                        if (lesson_ == 0) LeaveStartLesson();
                        // Only the tutorial battle keeps the overlay (its pointer catcher and hints); over
                        // any other battle it would take the HUD's and the result panel's touches.
                        const int step = TutorialService::Instance().GetStep();
                        if (step != TutorialStep::FirstBattle && step != TutorialStep::SecondWave)
                            HidePanel();
                    }),
        RegistEvent(std::string(GuidanceNotification::TutorialKillEnemy), [](INotification&) {}),
        RegistEvent(std::string(GuidanceNotification::TutorialEnemyPos), [](INotification&) {}),
    };
}

void TutorialMediator::OnRegister() {
    TutorialViewHost* host = Host();
    if (host == nullptr) return;
    // The lesson number is captured by value and is what TapLesson switches on, so the numbers
    // below must match the cases there and in ShowLesson. A missing button is skipped.
    const auto bind = [this](engine::Button* button, int lesson) {
        if (button != nullptr)
            UiExtensions::AddClickWithSound(
                *button, [this, lesson] { TapLesson(lesson); }, "ui_sound_Rp_button");
    };
    bind(host->startButton.Get(), 0);
    bind(host->talentTabButton.Get(), 3);
    bind(host->upgradeButton.Get(), 4);
    bind(host->battleTabButton.Get(), 5);
    bind(host->levelButton.Get(), 6);
    bind(host->switchButton.Get(), 7);
    bind(host->weaponTabButton.Get(), 8);
    if (PointerEventRelay* catcher = host->pointerCatcher.Get()) {
        catcher->OnDownAction = [](engine::PointerEventData&) { PlayerService::Instance().OnPointerDown(); };
        catcher->OnDragAction = [](engine::PointerEventData&) { PlayerService::Instance().OnDrag(); };
        catcher->OnUpAction = [](engine::PointerEventData&) { PlayerService::Instance().OnPointerUp(); };
        // Leaving the catcher counts as a release, so a pointer that slides off it does not leave
        // the player in the pressed state.
        catcher->OnExitAction = [](engine::PointerEventData&) { PlayerService::Instance().OnPointerUp(); };
    }
    // Without a language the hint texts stay as the template set them.
    if (const std::unique_ptr<Language> language = LanguageService::Instance().GetLanguage()) {
        if (engine::Text* t = host->shootHintText.Get()) t->SetText(language->GetText(121));
        if (engine::Text* t = host->releaseHintText.Get()) t->SetText(language->GetText(122));
    }
    HideAll(*host);
}

// Leaves the pointer catcher and the single buttons alone; ShowLesson and TapLesson set those
// themselves. The buttons inside a phase group vanish with it but keep their own active flag,
// which is why the lessons reset it.
void TutorialMediator::HideAll(TutorialViewHost& host) {
    for (auto* phase : {&host.startPhase, &host.shootPhase, &host.releasePhase, &host.upgradePhase,
                        &host.levelPhase, &host.switchPhase, &host.weaponTabPhase})
        Show(phase->Get(), false);
    Show(host.hole.Get(), false);
    Show(host.handIcon.Get(), false);
}

// The list also holds the switch lesson's flying symbol, so this stops that as well.
void TutorialMediator::KillHighlight() {
    for (engine::Tween& t : highlightTweens_) t.Kill();
    highlightTweens_.clear();
}

void TutorialMediator::ShowLesson(int lesson) {
    TutorialViewHost* host = Host();
    if (host == nullptr) return;
    // A new lesson never lets an old highlight finish and show its button.
    KillHighlight();
    // The timer's callback would otherwise start the switch lesson's cut-out on top of the new
    // lesson.
    NamedTimerService::Instance().CancelTimer(GuidanceNotification::GetGunTimer);
    lesson_ = lesson;
    HideAll(*host);
    TutorialService& tutorial = TutorialService::Instance();
    Show(host->pointerCatcher.Get(), !tutorial.IsFirstStageDone());
    switch (lesson) {
        case 0:
            // In this mode the tutorial is marked finished before anything is shown, and the
            // catcher is hidden so that it does not take touches.
            if (RemoteConfigService::Instance().IsReviewMode()) {
                tutorial.SetStep(TutorialStep::Done);
                Show(host->pointerCatcher.Get(), false);
                return;
            }
            Show(host->startPhase.Get(), true);
            // The start button goes over the target at once; the hand shows when the cut-out has closed in.
            if (RunHighlight(*host, TutorialTarget::LevelStart, host->startHighlight.Get(),
                             host->handIcon.Get(), {10.0f, 5.0f}, {6.0f, 1.75f})) {
                Show(host->startButton.Get(), true);
                // RunHighlight has placed the hand, which is passed to it as the button, so the
                // real start button has to be moved separately.
                if (const TutorialTargetInfo target = Find(TutorialTarget::LevelStart);
                    target.widget != nullptr)
                    if (engine::Button* b = host->startButton.Get())
                        b->GetTransform().SetPosition(CentreOf(*target.widget));
            }
            return;
        case 1:
            Show(host->shootPhase.Get(), true);
            // No cut-out here: HideAll has turned the hole off, and the hint pulses over the
            // uncovered battle.
            StartHint(Hint::Shoot);
            return;
        case 3:
        case 4:
            Show(host->startButton.Get(), false);
            Show(host->pointerCatcher.Get(), false);
            // Both lessons share one phase group and one highlight, so the buttons of both are
            // hidden first. Otherwise the button of lesson 3 could still be active over its old
            // place during lesson 4.
            Show(host->upgradeButton.Get(), false);
            Show(host->talentTabButton.Get(), false);
            Show(host->upgradePhase.Get(), true);
            Process = lesson == 3 ? 0 : 1;
            if (lesson == 3)
                RunHighlight(*host, TutorialTarget::TalentTab, host->talentHighlight.Get(),
                             host->talentTabButton.Get(), {10.0f, 10.0f}, {2.2f, 2.2f});
            else
                RunHighlight(*host, TutorialTarget::TalentUpgrade, host->talentHighlight.Get(),
                             host->upgradeButton.Get(), {10.0f, 10.0f}, {4.2f, 1.25f});
            return;
        case 5:
            Show(host->battleTabButton.Get(), false);
            Show(host->levelPhase.Get(), true);
            RunHighlight(*host, TutorialTarget::BattleTab, host->levelHighlight.Get(),
                         host->battleTabButton.Get(), {10.0f, 10.0f}, {2.2f, 2.2f});
            return;
        case 6:
            Show(host->levelButton.Get(), false);
            Show(host->levelPhase.Get(), true);
            RunHighlight(*host, TutorialTarget::LevelStart, host->levelHighlight.Get(),
                         host->levelButton.Get(), {10.0f, 5.0f}, {6.0f, 1.75f});
            return;
        case 7: {
            const TutorialTargetInfo target = Find(TutorialTarget::SecondWeapon);
            // Checked before anything is shown, because the symbol needs a place to fly to and the
            // phase would otherwise stay empty.
            if (target.widget == nullptr) {
                engine::Log::Info("tutorial: lesson 7 has no {}; nothing shown",
                                  TargetName(TutorialTarget::SecondWeapon));
                return;
            }
            Show(host->switchPhase.Get(), true);
            // The group with the switch button stays hidden during the flight; RunHighlight shows
            // it when the cut-out has closed in.
            Show(host->switchGroup.Get(), false);
            Show(host->switchSymbol.Get(), true);
            const glm::vec3 to = CentreOf(*target.widget);
            // Kept with the highlight tweens so that KillHighlight also ends the flight when
            // another lesson starts.
            if (engine::RectTransform* symbol = host->switchSymbol.Get())
                highlightTweens_.push_back(engine::Tweens().MoveTo(symbol->GetTransform(), to, 1.0f));
            // The delay equals the length of the flight above, so the symbol disappears as it
            // arrives. Change both together.
            NamedTimerService::Instance().AddTimer(GuidanceNotification::GetGunTimer, 1.0f, [this] {
                // The host is fetched again because a second has passed and the old pointer may no
                // longer hold.
                TutorialViewHost* h = Host();
                if (h == nullptr) return;
                Show(h->switchSymbol.Get(), false);
                // Sent before the cut-out starts, so the HUD is told to show the weapon before the
                // highlight points at it.
                Facade::Instance().SendNotification(GuidanceNotification::BattleHudUnlockSecondWeapon);
                RunHighlight(*h, TutorialTarget::SecondWeapon, h->switchHighlight.Get(), h->switchGroup.Get(),
                             {10.0f, 10.0f}, {4.0f, 1.8f});
            });
            return;
        }
        case 8:
            Show(host->weaponTabButton.Get(), false);
            Show(host->weaponTabPhase.Get(), true);
            RunHighlight(*host, TutorialTarget::WeaponTab, host->weaponTabHighlight.Get(),
                         host->weaponTabButton.Get(), {10.0f, 10.0f}, {2.2f, 2.2f});
            return;
        default:
            return;  // 2, 9, 10 and anything else show nothing
    }
}

bool TutorialMediator::RunHighlight(TutorialViewHost& host, TutorialTarget target,
                                    TutorialHighlight* highlight, engine::Component* button, glm::vec2 from,
                                    glm::vec2 to) {
    // A missing target returns before anything is moved or stopped. Lesson 0 uses the result to
    // decide whether its start button may appear.
    const TutorialTargetInfo info = Find(target);
    if (info.widget == nullptr || highlight == nullptr) {
        engine::Log::Info("tutorial: lesson {} has no {}; nothing shown", lesson_, TargetName(target));
        return false;
    }
    // One highlight runs at a time: the old tweens would otherwise go on redrawing the shared hole
    // and show their own button at the end.
    KillHighlight();
    const glm::vec3 at = CentreOf(*info.widget);
    // Both the highlight and its anchor are moved, since the cut-out is measured from the anchor.
    highlight->GetTransform().SetPosition(at);
    if (highlight->anchor.Get() != nullptr) highlight->anchor.Get()->GetTransform().SetPosition(at);
    if (button != nullptr) {
        button->GetTransform().SetPosition(at);
        // Inactive while the cut-out closes in, so the button cannot be tapped early. OnComplete
        // turns it on.
        Show(button, false);
    }
    Show(host.hole.Get(), true);
    // Width and height close in together; every step redraws the cut-out, and the button shows at the end.
    auto size = std::make_shared<glm::vec2>(from);
    // Handles are resolved at each step, so a highlight or button destroyed during the animation
    // is skipped instead of being reached through a dead pointer.
    engine::Handle<TutorialHighlight> handle(highlight);
    engine::Handle<engine::GameObject> buttonObject(button != nullptr ? &button->GetGameObject() : nullptr);
    // Cuts the wide starting shape at once, so the hole does not show the previous lesson's shape
    // until the first tween step.
    highlight->ShowRect(from.x, from.y);
    // This tween just stores the height; the width tween below does the drawing for both. They
    // need the same duration, or the height would stop following or jump at the end.
    highlightTweens_.push_back(
        engine::Tweens().To(from.y, to.y, kHighlightSeconds, [size](float h) { size->y = h; }));
    highlightTweens_.push_back(engine::Tweens()
                                   .To(from.x, to.x, kHighlightSeconds, [size](float w) { size->x = w; })
                                   .OnUpdate([size, handle] {
                                       if (TutorialHighlight* h = handle.Get()) h->ShowRect(size->x, size->y);
                                   })
                                   .OnComplete([size, handle, buttonObject, to] {
                                       // The end size is set outright, so the cut-out finishes on
                                       // it whichever tween is stepped first. For the level start
                                       // it goes from 10 x 5 to exactly 6 x 1.75.
                                       size->y = to.y;
                                       if (TutorialHighlight* h = handle.Get()) h->ShowRect(to.x, to.y);
                                       if (engine::GameObject* b = buttonObject.Get()) b->SetActive(true);
                                   }));
    return true;
}

void TutorialMediator::RunAction(TutorialTarget target) {
    // Asked for at the moment of the tap, not kept from the time the lesson was shown, so a panel
    // rebuilt in between still gets a current action.
    const TutorialTargetInfo info = Find(target);
    if (info.action)
        info.action();
    else
        engine::Log::Info("tutorial: the {} has no action", TargetName(target));
}

void TutorialMediator::HidePanel() {
    PanelService::Instance().HidePanel(TutorialView::kTypeName);
}

void TutorialMediator::TapLesson(int lesson) {
    TutorialViewHost* host = Host();
    if (host == nullptr) return;
    TutorialService& tutorial = TutorialService::Instance();
    switch (lesson) {
        case 0:
            // The comparison keeps a player who is already further on from being set back to the
            // first battle. The step has to be stored before the action, since a GameStart
            // notification checks it to decide whether the overlay stays.
            if (tutorial.GetStep() <= TutorialStep::FirstBattle) tutorial.SetStep(TutorialStep::FirstBattle);
            LeaveStartLesson();
            RunAction(TutorialTarget::LevelStart);
            return;
        // No step is stored here; the tap of lesson 4 moves the tutorial on.
        case 3:
            HidePanel();
            RunAction(TutorialTarget::TalentTab);
            Show(host->talentTabButton.Get(), false);
            return;
        case 4:
            HidePanel();
            tutorial.SetStep(TutorialStep::BattleTab);
            // The talent panel is told by notification to run its tutorial upgrade, so the
            // target's own action is not used in this lesson.
            Facade::Instance().SendNotification(GuidanceNotification::AttributeUpgradeTutorialUpgrade);
            return;
        case 5:
            HidePanel();
            tutorial.SetStep(TutorialStep::LevelButton);
            RunAction(TutorialTarget::BattleTab);
            Show(host->battleTabButton.Get(), false);
            return;
        case 6:
            HidePanel();
            tutorial.SetStep(TutorialStep::WeaponSwitch);
            RunAction(TutorialTarget::LevelStart);
            return;
        case 7:
            // Unlike the other lessons, the switch is done before the panel is hidden and the step
            // moves on.
            RunAction(TutorialTarget::SecondWeapon);
            HidePanel();
            tutorial.SetStep(TutorialStep::WeaponTab);
            Facade::Instance().SendNotification(PlayerNotification::BattleHudMask);
            return;
        case 8:
            HidePanel();
            // This is the lesson that ends the tutorial.
            tutorial.SetStep(TutorialStep::Done);
            Show(host->weaponTabButton.Get(), false);
            RunAction(TutorialTarget::WeaponTab);
            return;
        default:
            return;
    }
}

void TutorialMediator::LeaveStartLesson() {
    TutorialViewHost* host = Host();
    if (host == nullptr) return;
    KillHighlight();
    // Marks the lesson as left, so a later GameStart does not leave it again. The panel itself
    // stays up, because the first battle still needs its catcher and hints.
    lesson_ = -1;
    Show(host->startPhase.Get(), false);
    Show(host->hole.Get(), false);
    Show(host->handIcon.Get(), false);
}

void TutorialMediator::OnStage() {
    TutorialViewHost* host = Host();
    if (host == nullptr) return;
    const int step = TutorialService::Instance().GetStep();
    // The notification carries nothing that is read here; the stored step picks the hint, so it
    // must be up to date before the notification is sent. Other steps show nothing.
    if (step == TutorialStep::SecondWave) {
        Show(host->releasePhase.Get(), true);
        StartHint(Hint::Release);
    } else if (step == TutorialStep::FirstBattle) {
        Show(host->shootPhase.Get(), true);
        StartHint(Hint::Shoot);
    }
}

void TutorialMediator::OnEnemyDeath() {
    // Stops the hint that belongs to the current step, so the step must not move on before this
    // notification arrives, or the old hint would keep pulsing.
    const int step = TutorialService::Instance().GetStep();
    if (step == TutorialStep::SecondWave)
        StopHint(Hint::Release);
    else if (step == TutorialStep::FirstBattle)
        StopHint(Hint::Shoot);
}

void TutorialMediator::StartHint(Hint hint) {
    // The counter is reset here and not in PulseHint, which calls itself for each further round
    // and would then never end.
    HintRound = 0;
    StopHint(hint);
    PulseHint(hint);
}

void TutorialMediator::PulseHint(Hint hint) {
    TutorialViewHost* host = Host();
    if (host == nullptr) return;
    std::vector<engine::Graphic*> parts;
    if (hint == Hint::Shoot)
        parts = {host->shootHintBack.Get(), host->shootHintText.Get()};
    else
        parts = {host->releaseHintIcon.Get(), host->releaseHintBack.Get(), host->releaseHintText.Get()};
    // The sequence outlives this call, so it holds handles; a part destroyed while it fades
    // resolves to null, which SetAlpha ignores.
    std::vector<engine::Handle<engine::Graphic>> handles;
    for (engine::Graphic* g : parts) {
        // Invisible from the start, so a newly shown phase does not flash its hint before the fade
        // begins.
        SetAlpha(g, 0.0f);
        if (g != nullptr) handles.emplace_back(g);
    }
    const auto setAll = [handles](float a) {
        for (const engine::Handle<engine::Graphic>& h : handles) SetAlpha(h.Get(), a);
    };
    // Each hint has its own slot, 0 for shoot and 1 for release, so stopping one leaves the
    // other's sequence alone.
    engine::Sequence& pulse = hintPulses_[hint == Hint::Shoot ? 0 : 1];
    pulse.Kill();
    pulse = engine::Tweens().CreateSequence();
    pulse.Append(engine::Tweens().To(0.0f, 1.0f, kFadeSeconds, setAll));
    pulse.AppendInterval(kHoldSeconds);
    pulse.Append(engine::Tweens().To(1.0f, 0.0f, kFadeSeconds, setAll));
    pulse.AppendCallback([this, hint] {
        ++HintRound;
        // With kHintRounds = 3 the counter reads 1 and 2 after the first two pulses and goes on,
        // then 3 > 2 ends it. A pulse takes 0.7 + 1.0 + 0.7 = 2.4 seconds, so three with two
        // pauses of 0.5 last about 8.2.
        if (HintRound > kHintRounds - 1) return;
        // The pause goes into the same slot as the pulse, so StopHint and the destructor also stop
        // a hint that is waiting between rounds.
        engine::Sequence& next = hintPulses_[hint == Hint::Shoot ? 0 : 1];
        next = engine::Tweens().CreateSequence();
        next.AppendInterval(kRoundPause);
        next.AppendCallback([this, hint] { PulseHint(hint); });
    });
}

void TutorialMediator::StopHint(Hint hint) {
    // Killed before the host is checked, so the animation ends even without a view. The alphas are
    // then cleared by hand, because a fade stopped halfway would leave the hint partly visible.
    hintPulses_[hint == Hint::Shoot ? 0 : 1].Kill();
    TutorialViewHost* host = Host();
    if (host == nullptr) return;
    if (hint == Hint::Shoot) {
        SetAlpha(host->shootHintBack.Get(), 0.0f);
        SetAlpha(host->shootHintText.Get(), 0.0f);
    } else {
        SetAlpha(host->releaseHintIcon.Get(), 0.0f);
        SetAlpha(host->releaseHintBack.Get(), 0.0f);
        SetAlpha(host->releaseHintText.Get(), 0.0f);
    }
}

}  // namespace game
