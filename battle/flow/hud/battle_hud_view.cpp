/*
 * Drives the in-battle HUD: the host holds handles to the scene's widgets, the view ties the
 * panel's show and hide to them, and the mediator turns notifications into texts, fills, tweens
 * and timers. OnRegister wires the buttons and the one-time layout, while Init puts the widgets
 * back to their starting state for a battle. Presses go the other way, as requests to the player
 * service, and the HUD reacts according to whether they were accepted. Timers and tweens are kept
 * in members so that a new event can stop the previous effect before it starts its own. The hooks
 * are shared by the whole program through one static slot.
 */
#include "battle/flow/hud/battle_hud_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "battle/enemies/enemy_notifications.h"
#include "battle/enemies/service/enemy_notifications.h"
#include "battle/flow/currency/currency_anim_command.h"
#include "battle/flow/guidance/tutorial_view.h"
#include "battle/flow/hud/battle_hud_notifications.h"
#include "battle/flow/skills/battle_skill_notifications.h"
#include "battle/flow/skills/battle_skill_service.h"
#include "battle/flow/tutorial/tutorial_service.h"
#include "battle/player/camera/camera_notifications.h"
#include "battle/player/data/battle_hint_service.h"
#include "battle/player/data/player_notifications.h"
#include "battle/player/service/player_service.h"
#include "battle/random/battle_random.h"
#include "battle/scene/overlays/battle_overlay_service.h"
#include "battle/scene/overlays/damage_direction_service.h"
#include "battle/scene/overlays/offscreen_indicator_service.h"
#include "core/data/game_util.h"
#include "core/data/global_state.h"
#include "core/data/language_service.h"
#include "core/data/level_progress_service.h"
#include "core/data/level_reward_service.h"
#include "core/data/play_stats_service.h"
#include "core/data/remote_config_service.h"
#include "core/data/wallet_service.h"
#include "core/framework/facade.h"
#include "core/framework/timer_util.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "core/services/audio_service.h"
#include "core/services/sprite_atlas_service.h"
#include "core/ui/panel_registry.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_extensions.h"
#include "core/ui/widgets/pointer_event_relay.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace game {

namespace {

// The tutorial cut-out about the second weapon, in UI world units.
constexpr float kTutorialCircleRadius = 4.3f;

// Also used to bring a graphic back to full alpha, since a colour written with SetColor carries
// its alpha along.
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr const char* kButtonSound = "ui_sound_Rp_button";
constexpr const char* kSelectSound = "ui_sound_Rp_select";

// The small helpers from here to Trigger resolve the handle at each call and do nothing when the
// widget is gone, so callers can pass any handle without testing it. This one also skips SetActive
// when the object already has the wanted state.
template <class T>
void Show(const engine::Handle<T>& handle, bool on) {
    if (T* c = handle.Get(); c != nullptr && c->GetGameObject().ActiveSelf() != on)
        c->GetGameObject().SetActive(on);
}

// Reads the object's own flag, not its parents': a widget switched on inside a hidden group still
// counts as shown.
template <class T>
[[nodiscard]] bool IsShown(const engine::Handle<T>& handle) {
    const T* c = handle.Get();
    return c != nullptr && c->GetGameObject().ActiveSelf();
}

void SetText(const engine::Handle<engine::Text>& handle, std::string text) {
    if (engine::Text* t = handle.Get()) t->SetText(std::move(text));
}

template <class T>
void SetAlpha(const engine::Handle<T>& handle, float alpha) {
    if (T* g = handle.Get()) g->SetAlpha(alpha);
}

template <class T>
void SetColor(const engine::Handle<T>& handle, const glm::vec4& colour) {
    if (T* g = handle.Get()) g->SetColor(colour);
}

void SetFill(const engine::Handle<engine::UiImage>& handle, float fill) {
    if (engine::UiImage* image = handle.Get()) image->SetFillAmount(fill);
}

void Trigger(const engine::Handle<engine::UiAnimator>& handle, std::string_view name) {
    if (engine::UiAnimator* a = handle.Get()) a->SetTrigger(name);
}

// A graphic's alpha from where it is to `to`; an empty tween without the graphic.
template <class T>
engine::Tween FadeTo(const engine::Handle<T>& handle, float to, float seconds,
                     engine::Ease ease = engine::Ease::Linear) {
    // The tween reads the starting alpha from the graphic itself, so a fade begun halfway through
    // another goes on from the present value without a jump.
    if (handle.Get() == nullptr) return {};
    return engine::Tweens()
        .To([handle] { return handle.Get() != nullptr ? handle.Get()->Alpha() : 0.0f; },
            [handle](float a) {
                if (T* g = handle.Get()) g->SetAlpha(a);
            },
            to, seconds, engine::Handle<engine::Object>(handle))
        .SetEase(ease);
}

// Unlike FadeTo, the start is given by the caller. The result is an empty tween when the image is
// missing, which callers that wait for its completion have to handle.
engine::Tween FillTo(const engine::Handle<engine::UiImage>& handle, float from, float to, float seconds) {
    if (handle.Get() == nullptr) return {};
    return engine::Tweens()
        .To(
            from, to, seconds,
            [handle](float v) {
                if (engine::UiImage* image = handle.Get()) image->SetFillAmount(v);
            },
            engine::Handle<engine::Object>(handle))
        .SetEase(engine::Ease::Linear);
}

// Stops the tween and empties the handle, so that the member no longer refers to a finished
// effect. Callers do this before writing the final value by hand; a tween left running would
// overwrite it on its next step.
void Kill(engine::Tween& tween) {
    tween.Kill();
    tween = {};
}

// The language table's text of an id in the chosen language; "" when missing.
std::string TextOf(int id) {
    if (!LanguageService::HasInstance()) return {};
    const std::unique_ptr<Language> language = LanguageService::Instance().GetLanguage();
    return language != nullptr ? language->GetText(id) : std::string();
}

// Replaces the first "{0}" with the value; appends it when there is none.
std::string FormatOne(std::string text, const std::string& value) {
    const std::size_t at = text.find("{0}");
    // The 3 is the length of "{0}": "Level {0}" with "7" becomes "Level 7", and a text without the
    // mark, such as "Level ", also becomes "Level 7".
    if (at != std::string::npos) return text.replace(at, 3, value);
    return text + value;
}

// A number as the game prints a float: at most `decimals` places, trailing zeros cut ("0.5", "1", "0.57").
std::string ShortFloat(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text(buffer);
    // Zeros are cut only after a decimal point, otherwise "10" printed with no decimals would
    // shrink to "1". With one decimal, 1.0 goes from "1.0" to "1." and then to "1".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    // A tiny negative value such as -0.01 with one decimal prints as "-0.0" and is cut to "-0",
    // hence this last step.
    if (text == "-0") text = "0";
    return text;
}

// Numbers of a body read by position; ints and floats alike, a missing one as 0.
const BodyValue& Arg(const INotification& n, std::size_t i) {
    // A notification can carry its values in three forms: a list of bodies, one body that is an
    // array, or one plain value. The plain value answers to position 0 alone. The returned
    // reference may point into the notification, so it should not be kept after the handler
    // returns.
    if (n.HasBodys()) return i < n.Bodys().size() ? n.Bodys()[i] : BodyValue::None();
    const BodyValue& body = n.Body();
    if (const BodyArray* array = body.TryGet<BodyArray>())
        return i < array->size() ? (*array)[i] : BodyValue::None();
    return i == 0 ? body : BodyValue::None();
}

// A value of another type, such as a string, or an empty one, reads as 0. A bool reads as 1 or 0.
float Number(const BodyValue& v) {
    if (const int* i = v.TryGet<int>()) return static_cast<float>(*i);
    if (const float* f = v.TryGet<float>()) return *f;
    if (const double* d = v.TryGet<double>()) return static_cast<float>(*d);
    if (const bool* b = v.TryGet<bool>()) return *b ? 1.0f : 0.0f;
    return 0.0f;
}

// An int is returned directly, because the way through float would lose exactness above 16777216.
// Other numbers are rounded to the nearest whole, so 2.6 gives 3, not 2.
int Int(const BodyValue& v) {
    if (const int* i = v.TryGet<int>()) return *i;
    return static_cast<int>(std::lround(Number(v)));
}

// Any number other than 0 is true, even 0.2, since the test is made on the unrounded value.
bool Bool(const BodyValue& v) {
    if (const bool* b = v.TryGet<bool>()) return *b;
    return Number(v) != 0.0f;
}

void PlaySound(std::string_view name) {
    if (AudioService::HasInstance()) AudioService::Instance().PlaySound(name);
}

// The tutorial service is used without asking whether it exists, as is the player service further
// down, so both have to be available before Init runs.
bool IsTutorialFinished() {
    return TutorialService::Instance().IsFinished();
}
int TutorialStepNow() {
    return TutorialService::Instance().GetStep();
}

// Holds the one set of hooks, created at the first call. It does not belong to a mediator, so
// hooks can be set before the panel exists and they outlast it.
BattleHudHooks& HookSlot() {
    static BattleHudHooks hooks;
    return hooks;
}

// Fills a list of handles from an array of paths. A missing key or a value that is not an array
// leaves the list as it was; an array replaces it, an empty one included. Entries that are not
// strings are skipped, so positions in the list need not match those in the array.
template <class T>
void ReadRefs(const nlohmann::json& props, const char* key, std::vector<engine::Handle<T>>& out,
              const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end() || !it->is_array()) return;
    out.clear();
    for (const auto& path : *it)
        if (path.is_string()) out.push_back(ctx.ResolveComponent<T>(path.get<std::string>()));
}

}  // namespace

// --- view host
// -----------------------------------------------------------------------------------------------

// Every single widget reference with its property name, for reading and for remapping copies.
template <class Visit>
void BattleHudViewHost::ForEachRef(Visit&& visit) {
    // A new handle in the host must be added here too, or ReadProperties will not fill it and
    // RemapReferences will not redirect it. The key has to equal the property name in the panel's
    // data. Lists such as battleWidgets are outside this visit and are treated separately by both
    // methods.
    visit("topGroup", topGroup);
    visit("crosshairParent", crosshairParent);
    visit("reloadBar", reloadBar);
    visit("sniperCooldown", sniperCooldown);
    visit("headshotGroup", headshotGroup);
    visit("invincibleGroup", invincibleGroup);
    visit("skillInvincible", skillInvincible);
    visit("comboGroup", comboGroup);
    visit("comboBar", comboBar);
    visit("tipGroup", tipGroup);
    visit("bossTopGroup", bossTopGroup);
    visit("bossLifeGroup", bossLifeGroup);
    visit("bossPortrait", bossPortrait);
    visit("leftCoverTip", leftCoverTip);
    visit("rightCoverTip", rightCoverTip);
    visit("inputMask", inputMask);
    visit("lifeBars", lifeBars);
    visit("enemyArrows", enemyArrows);
    visit("damageIndicators", damageIndicators);
    visit("goldAnchor", goldAnchor);
    visit("levelText", levelText);
    visit("hpText", hpText);
    visit("mainAmmoText", mainAmmoText);
    visit("secondAmmoText", secondAmmoText);
    visit("mainInfinity", mainInfinity);
    visit("secondInfinity", secondInfinity);
    visit("reloadText", reloadText);
    visit("killText", killText);
    visit("goldText", goldText);
    visit("zoomText", zoomText);
    visit("cooldownText", cooldownText);
    visit("headshotLabel", headshotLabel);
    visit("headshotBonus", headshotBonus);
    visit("headshotCount", headshotCount);
    visit("comboText", comboText);
    visit("tipText", tipText);
    visit("releaseHint", releaseHint);
    visit("weaponChangeLabel", weaponChangeLabel);
    visit("coverChangeLabel", coverChangeLabel);
    visit("reloadLabel", reloadLabel);
    visit("invincibleLabel", invincibleLabel);
    visit("skillInvincibleLabel", skillInvincibleLabel);
    visit("lockedWeaponLabel", lockedWeaponLabel);
    visit("hpFill", hpFill);
    visit("hpFlash", hpFlash);
    visit("screenFlash", screenFlash);
    visit("killFill", killFill);
    visit("reloadFill", reloadFill);
    visit("autoCrosshair", autoCrosshair);
    visit("sniperCrosshair", sniperCrosshair);
    visit("scopeCrosshair", scopeCrosshair);
    visit("aimMark", aimMark);
    visit("cooldownFill", cooldownFill);
    visit("invincibleFill", invincibleFill);
    visit("skillInvincibleFill", skillInvincibleFill);
    visit("crackedScreen", crackedScreen);
    visit("portrait", portrait);
    visit("headshotBackground", headshotBackground);
    visit("headshotIcon", headshotIcon);
    visit("tipBackground", tipBackground);
    visit("bossWarning", bossWarning);
    visit("bossFrameFill", bossFrameFill);
    visit("bossFill", bossFill);
    visit("mainIcon", mainIcon);
    visit("secondIcon", secondIcon);
    visit("mainPicture", mainPicture);
    visit("secondPicture", secondPicture);
    visit("mainOutline", mainOutline);
    visit("secondOutline", secondOutline);
    visit("firePad", firePad);
    visit("leftCoverPad", leftCoverPad);
    visit("rightCoverPad", rightCoverPad);
    visit("reloadButton", reloadButton);
    visit("mainWeaponButton", mainWeaponButton);
    visit("secondWeaponButton", secondWeaponButton);
    visit("lockedSecondButton", lockedSecondButton);
    visit("pauseButton", pauseButton);
    visit("goldAnimator", goldAnimator);
    visit("sniperAnimator", sniperAnimator);
    visit("comboAnimator", comboAnimator);
    visit("leftCoverAnimator", leftCoverAnimator);
    visit("rightCoverAnimator", rightCoverAnimator);
    visit("reloadAnimator", reloadAnimator);
    visit("mainWeaponAnimator", mainWeaponAnimator);
    visit("secondWeaponAnimator", secondWeaponAnimator);
}

// Reads the base class's properties first, then the single references, then the two lists. The
// portraits are plain names of sprites and are kept as text; Init checks the player's head icon
// against them.
void BattleHudViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    ForEachRef([&](const char* key, auto& handle) { ReadRef(props, key, handle, ctx); });
    ReadRefs(props, "battleWidgets", battleWidgets, ctx);
    if (const auto it = props.find("portraits"); it != props.end() && it->is_array()) {
        portraits.clear();
        for (const auto& name : *it)
            if (name.is_string()) portraits.push_back(name.get<std::string>());
    }
}

// Redirects the handles of a copied host to the copied widgets. Without it the copy would go on
// driving the widgets of the panel it was cloned from. The portrait names refer to no object and
// need no change.
void BattleHudViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    ForEachRef([&](const char*, auto& handle) { map.Remap(handle); });
    for (auto& widget : battleWidgets) map.Remap(widget);
}

void RegisterBattleHudViewHost() {
    engine::ComponentRegistry::Instance().Register<BattleHudViewHost>("BattleHudViewHost");
}

// Enters the view's type name, its factory and the host's registration into the panel table. The
// registration is both handed over and called below, so it has to tolerate running more than once.
void InstallBattleHudPanel() {
    SetPanelClasses(BattleHudView::kTypeName, &MakePanel<BattleHudView>, &RegisterBattleHudViewHost);
    // The panel hosts may have been registered already (the overlays' components register them early).
    RegisterBattleHudViewHost();
}

// --- view
// ----------------------------------------------------------------------------------------------------

void BattleHudView::OnInit() {
    BasicPanelView::OnInit();
    if (BattleHudViewHost* host = GetHost(); host != nullptr && host->topGroup.Get() != nullptr)
        AnchorTopToSafeArea(*host->topGroup.Get());
    // The view reaches the mediator through this callback when it hides. It captures a plain
    // pointer, so the mediator must be alive whenever StopAction is called.
    if (BattleHudMediator* mediator = GetMediator()) StopAction = [mediator] { mediator->StopAll(); };
}

void BattleHudView::OnHide(PanelCallback callback) {
    PanelView::OnHide(std::move(callback));
    // The crosshair timer repeats without an end of its own, so hiding the panel has to stop it.
    // Init creates a new one for the next battle.
    TimerUtil::CancelAndComplete(CrosshairTimer);
    if (StopAction) StopAction();
}

// --- mediator
// ------------------------------------------------------------------------------------------------

BattleHudMediator::~BattleHudMediator() {
    for (engine::Timer* t :
         {&headshotTimer_, &cooldownTimer_, &tipTimer_, &comboTimer_, &reloadTimer_, &invincibleTimer_,
          &bossWarningTimer_, &cover_[0].show, &cover_[0].cooldown, &cover_[1].show, &cover_[1].cooldown})
        t->Cancel();
    for (engine::Tween* t :
         {&hpFlashTween_, &screenFlashTween_, &screenLoopTween_, &reloadTween_, &tipTween_, &crackTween_,
          &bossTween_, &bossHpTween_, &aimTween_, &skillTween_, &invincibleTween_})
        t->Kill();
    for (engine::Tween& t : bannerTweens_) t.Kill();
}

// Replaces the whole set, so a hook left out of the new one becomes empty. The users of the hooks
// test each one before calling it.
void BattleHudMediator::SetHooks(BattleHudHooks hooks) {
    HookSlot() = std::move(hooks);
}
BattleHudHooks& BattleHudMediator::Hooks() {
    return HookSlot();
}

// Gives null when there is no view or it is of another class. Delayed callbacks call this again
// when they fire and do not keep the pointer, because the panel may have changed in the meantime.
BattleHudViewHost* BattleHudMediator::Host() const {
    auto* view = dynamic_cast<BattleHudView*>(ViewComponent());
    return view != nullptr ? view->GetHost() : nullptr;
}

// Starts a one-shot timer with the host as its owner, or with no owner when there is no host. The
// caller keeps the returned handle, which is its means of cancelling the timer.
engine::Timer BattleHudMediator::Once(float seconds, std::function<void()> done,
                                      std::function<void(float)> update) {
    engine::TimerOptions options;
    if (BattleHudViewHost* host = Host()) options.owner = engine::Handle<engine::Object>(host);
    options.onUpdate = std::move(update);
    return engine::Timers().Once(seconds, std::move(done), std::move(options));
}

std::vector<std::string> BattleHudMediator::ListNotificationInterests() {
    namespace H = BattleHudNotification;
    namespace P = PlayerNotification;
    namespace C = CameraNotification;
    namespace S = BattleSkillNotification;
    namespace E = EnemyNotification;
    // Binds a handler to a name and returns the value that goes into the list, so subscribing and
    // handling stay in one entry and no separate switch has to be kept in step.
    const auto on = [this](std::string_view name, Handler handler) {
        return RegistEvent(std::string(name), std::move(handler));
    };
    // The argument positions form the contract with the senders. The ammo message, for example,
    // carries the rounds in hand, the weapon-change flag, the reload seconds, the other gun's
    // rounds and the reloading flag, in that order. A value left out reads as 0 or false and
    // raises no error.
    return {
        on(UiNotification::BattleHudInit, [this](INotification&) { Init(); }),
        on(C::BattleHudChangeWeapon, [this](INotification& n) { OnChangeWeapon(n); }),
        on(C::BattleHudAimColor, [this](INotification& n) { OnAimColor(Bool(Arg(n, 0))); }),
        on(C::BattleHudShootAnim, [this](INotification&) { OnShootAnim(); }),
        on(C::BattleHudSniperShot, [this](INotification& n) { OnSniperShot(Bool(Arg(n, 0))); }),
        on(P::BattleHudPlayerHp, [this](INotification& n) { OnPlayerHp(Int(Arg(n, 0)), Int(Arg(n, 1))); }),
        on(E::BattleHudEnemyCount,
           [this](INotification& n) { OnEnemyCount(Int(Arg(n, 0)), Int(Arg(n, 1))); }),
        on(P::BattleHudAmmo,
           [this](INotification& n) {
               OnAmmo(Int(Arg(n, 0)), Bool(Arg(n, 1)), Number(Arg(n, 2)), Int(Arg(n, 3)), Bool(Arg(n, 4)));
           }),
        on(E::BattleHudHeadshot, [this](INotification&) { OnHeadshot(); }),
        on(P::BattleHudInvincible, [this](INotification& n) { OnInvincible(Number(Arg(n, 0))); }),
        on(P::BattleHudCrackedScreen, [this](INotification&) { OnCrackedScreen(); }),
        on(S::BattleHudUnlimitedAmmo, [this](INotification& n) { OnUnlimitedAmmo(Bool(Arg(n, 0))); }),
        on(S::BattleHudInvincibleSkill, [this](INotification& n) { OnInvincibleSkill(Bool(Arg(n, 0))); }),
        on(P::BattleHudMask,
           [this](INotification&) { Show(Host() != nullptr ? Host()->inputMask : nullptr, false); }),
        on(CurrencyNotification::BattleHudCoin, [this](INotification&) { OnCoin(); }),
        on(P::BattleHudCoverHint,
           [this](INotification& n) { ShowCoverTip(Int(Arg(n, 0)), Bool(Arg(n, 1))); }),
        on(P::BattleHudCoverButtons, [this](INotification& n) { OnCoverButtons(Bool(Arg(n, 0))); }),
        on(E::BattleHudCombo, [this](INotification& n) { OnCombo(Int(Arg(n, 0)), Number(Arg(n, 1))); }),
        on(E::BattleHudBossWarning, [this](INotification& n) { OnBossWarning(Bool(Arg(n, 0))); }),
        on(E::BattleHudBossShowHp, [this](INotification&) { OnBossShowHp(); }),
        on(H::BattleHudBossHp, [this](INotification& n) { OnBossHp(Number(Arg(n, 0))); }),
        on(H::BattleHudUnlockSecondWeapon, [this](INotification&) { OnUnlockSecondWeapon(); }),
        on(P::BattleHudTip,
           [this](INotification& n) {
               const std::string* text = Arg(n, 0).TryGet<std::string>();
               OnTip(text != nullptr ? *text : std::string());
           }),
        on(P::BattleHudStopReload, [this](INotification&) { OnStopReload(); }),
        // A pause before the battle's enemies have loaded would be undone by each new enemy machine.
        on(AppNotification::LoadEnemyFinish, [this](INotification&) { enemiesLoaded_ = true; }),
    };
}

// Does the work needed once per panel: input wiring, fixed labels and the anchors for other
// services. The listeners are added and not replaced, so running this twice on the same widgets
// would make one press act twice. What has to be reset for each battle belongs in Init.
void BattleHudMediator::OnRegister() {
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;

    if (engine::RectTransform* pad = host->firePad.Get()) {
        // A relay already on the pad is reused, and its three actions are overwritten with the
        // ones below.
        auto* relay = pad->GetGameObject().GetComponent<PointerEventRelay>();
        if (relay == nullptr) relay = &pad->GetGameObject().AddComponent<PointerEventRelay>();
        relay->OnDownAction = [](engine::PointerEventData&) { PlayerService::Instance().OnPointerDown(); };
        relay->OnUpAction = [this](engine::PointerEventData&) {
            PlayerService::Instance().OnPointerUp();
            // Lifting the finger ends the aim, so the mark goes with it and does not wait for the
            // next aim message.
            SetAimMark(false);
        };
        relay->OnDragAction = [](engine::PointerEventData&) { PlayerService::Instance().OnDrag(); };
    }
    // The cover pads get no sound here because OnCoverPad plays it. Reload is wired with its sound
    // because OnReload plays none, and the weapon buttons sound only once the switch has been
    // accepted.
    if (engine::Button* b = host->leftCoverPad.Get()) b->onClick.AddListener([this] { OnCoverPad(false); });
    if (engine::Button* b = host->rightCoverPad.Get()) b->onClick.AddListener([this] { OnCoverPad(true); });
    if (engine::Button* b = host->reloadButton.Get())
        UiExtensions::AddClickWithSound(
            *b, [this] { OnReload(); }, kButtonSound);
    if (engine::Button* b = host->mainWeaponButton.Get())
        b->onClick.AddListener([this] { OnWeaponButton(false); });
    if (engine::Button* b = host->secondWeaponButton.Get())
        b->onClick.AddListener([this] { OnWeaponButton(true); });
    if (engine::Button* b = host->pauseButton.Get()) b->onClick.AddListener([this] { OnPause(); });
    // Lets other code trigger the switch through the host with the same checks, counters and
    // animation as a real press.
    host->switchToSecondWeapon = [this] { OnWeaponButton(true); };

    // A missing language service or table leaves these labels empty. The level text and the reload
    // prefix are fetched later, when Init and OnAmmo need them.
    SetText(host->releaseHint, TextOf(125));
    SetText(host->headshotLabel, TextOf(4));
    SetText(host->weaponChangeLabel, TextOf(6));
    SetText(host->coverChangeLabel, TextOf(7));
    SetText(host->reloadLabel, TextOf(8));
    SetText(host->invincibleLabel, TextOf(94) + ">>");
    SetText(host->skillInvincibleLabel, TextOf(102));
    SetText(host->lockedWeaponLabel, TextOf(128));

    // Aiming rays start at the crosshair: its screen point, laid out once.
    if (engine::UiImage* crosshair = host->autoCrosshair.Get()) {
        // The layout must be brought up to date first, or the corners would still be those from
        // before the panel was laid out.
        engine::Ui().Refresh();
        const auto corners = engine::RectTransform::Require(crosshair->GetGameObject()).WorldCorners();
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 40) and
        // (300, 240) give (200, 140).
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        const glm::vec2 screen = engine::RectUtil::WorldToScreen(crosshair->GetTransform(), centre);
        PlayerService::Instance().CrosshairPoint = glm::vec3(screen, 0.0f);
    }
    // The battle's screen overlays live in the HUD's full-screen containers.
    if (engine::RectTransform* arrows = host->enemyArrows.Get())
        OffscreenIndicatorService::Instance().SetParent(&arrows->GetTransform());
    if (engine::RectTransform* bars = host->lifeBars.Get())
        BattleOverlayService::Instance().Init(&bars->GetTransform());
    if (engine::RectTransform* hurt = host->damageIndicators.Get())
        DamageDirectionService::Instance().CreateIndicators(&hurt->GetTransform());
    // The lookup captures the handle and resolves it at each call, so it returns null once the
    // anchor is gone and never holds on to a dead object.
    const engine::Handle<engine::RectTransform> anchor = host->goldAnchor;
    CurrencyHooks::SetAnchorLookup(CurrencyAnchor::BattleGold, [anchor]() -> engine::Transform* {
        engine::RectTransform* rect = anchor.Get();
        return rect != nullptr ? &rect->GetTransform() : nullptr;
    });
    // The tutorial's switch highlight starts as a circle about the second weapon.
    if (engine::Button* second = host->secondWeaponButton.Get())
        CutTutorialCircle(second->GetTransform(), kTutorialCircleRadius);
}

// Puts the HUD into its state for the start of a battle and must cope with whatever the last one
// left running. The general pattern is to stop an effect first and then write its resting value.
// The flags at the top are set even without a host, because handlers such as OnAimColor and
// OnPause depend on them.
void BattleHudMediator::Init() {
    BattleHudViewHost* host = Host();
    initialised_ = true;
    // Stays false until LoadEnemyFinish arrives, and OnPause refuses to pause until then.
    enemiesLoaded_ = false;
    sniperMode_ = PlayerService::Instance().IsSniperGun();
    if (host == nullptr) return;

    // The banner's fades are stopped before the alphas are cleared, and its hold timer is
    // cancelled as well, since that would start new fade-outs later.
    for (engine::Tween& t : bannerTweens_) t.Kill();
    bannerTweens_.clear();
    for (const auto* g : {&host->headshotBackground, &host->headshotIcon}) SetAlpha(*g, 0.0f);
    for (const auto* t : {&host->headshotLabel, &host->headshotBonus, &host->headshotCount})
        SetAlpha(*t, 0.0f);
    headshotTimer_.Cancel();
    Kill(crackTween_);
    SetAlpha(host->crackedScreen, 0.0f);
    Show(host->crackedScreen, false);
    Show(host->crosshairParent, true);
    Kill(reloadTween_);
    Show(host->reloadBar, false);
    SetColor(host->autoCrosshair, kWhite);
    SetColor(host->sniperCrosshair, kWhite);
    SetAlpha(host->hpFlash, 0.0f);

    auto* view = dynamic_cast<BattleHudView*>(ViewComponent());
    // The timer of the previous battle has to end before the member is overwritten, otherwise two
    // timers would shrink the crosshair at once.
    if (view != nullptr) TimerUtil::CancelAndComplete(view->CrosshairTimer);
    Kill(invincibleTween_);
    Show(host->invincibleGroup, false);
    if (view != nullptr) {
        engine::TimerOptions options;
        options.owner = engine::Handle<engine::Object>(host);
        options.onUpdate = [this, last = 0.0f](float elapsed) mutable {
            // The timer reports the time within its one-second period, which drops back at each
            // repeat. At a wrap from 0.98 to 0.01 the step is 0.01 + (1.0 - 0.98) = 0.03 seconds;
            // a plain difference would be negative and would enlarge the crosshair.
            const float step = elapsed >= last ? elapsed - last : elapsed + (1.0f - last);
            last = elapsed;
            ShrinkCrosshair(step);
        };
        // The repeat callback is empty because the work is done in the per-frame update; the
        // period serves only to keep the timer alive.
        view->CrosshairTimer = engine::Timers().Repeat(1.0f, {}, std::move(options));
    }

    Kill(screenFlashTween_);
    Kill(screenLoopTween_);
    SetAlpha(host->screenFlash, 0.0f);

    // During the tutorial these widgets stay hidden up to and including the SecondWave step.
    const bool widgetsOn = IsTutorialFinished() || TutorialStepNow() > TutorialStep::SecondWave;
    for (const auto& widget : host->battleWidgets) Show(widget, widgetsOn);

    if (engine::UiImage* portrait = host->portrait.Get()) {
        PlayerService& player = PlayerService::Instance();
        // Without player data the name is empty. A name that the host does not list is not looked
        // up in the atlas, and the portrait then gets no sprite and keeps its size.
        const std::string head =
            player.HasData() ? player.Data().GetSkinConfig().HeadIconName : std::string();
        const bool known =
            std::find(host->portraits.begin(), host->portraits.end(), head) != host->portraits.end();
        std::shared_ptr<engine::Sprite> sprite;
        if (known && SpriteAtlasService::HasInstance())
            sprite = SpriteAtlasService::Instance().GetSprite(head);
        if (sprite == nullptr) engine::Log::Warn("没有对应的头像资源");
        portrait->SetSprite(sprite);
        if (sprite != nullptr) portrait->SetNativeSize();
    }

    aimMarkShown_ = true;  // forces the change below
    const bool wasSniper = sniperMode_;
    // SetAimMark returns early outside sniper mode or when the state is unchanged. Both conditions
    // are forced here so that the mark is hidden whichever gun starts the battle, and the real
    // mode is put back afterwards.
    sniperMode_ = true;
    SetAimMark(false);
    sniperMode_ = wasSniper;
    Kill(skillTween_);
    Show(host->skillInvincible, false);
    Show(host->mainInfinity, false);
    Show(host->secondInfinity, false);
    // The counts come back here in case the last battle ended with unlimited ammo switched on.
    Show(host->mainAmmoText, true);
    Show(host->secondAmmoText, true);

    // The mask is put up while a start skill is to be offered or the weapon-switch lesson is due.
    // The BattleHudMask notification takes it away again.
    Show(host->inputMask, BattleSkillService::Instance().ShouldOfferStartSkill() ||
                              TutorialStepNow() == TutorialStep::WeaponSwitch);

    const int level = LevelProgressService::Instance().GetSelectedLevel();
    SetText(host->levelText, FormatOne(TextOf(1), std::to_string(level)));
    SetText(host->goldText, "0");
    Show(host->leftCoverPad, false);
    Show(host->rightCoverPad, false);
    CancelTipTimers();

    SetWeaponIcons();

    // The combo timer is finished before the group is hidden, so nothing from the old combo is
    // still running when the new battle begins.
    TimerUtil::CancelAndComplete(comboTimer_);
    Show(host->comboGroup, false);
    Show(host->bossWarning, false);
    Show(host->bossTopGroup, true);
    Kill(bossTween_);
    Kill(bossHpTween_);
    Show(host->bossLifeGroup, false);

    // The usable second-weapon button waits for the tutorial's end (or its unlock lesson).
    Show(host->lockedSecondButton, !IsTutorialFinished());
    // Must come after the locked button has been set, because ShowWeaponButtons reads that button
    // to decide whether the second weapon may be offered.
    ShowWeaponButtons(PlayerService::Instance().GetCurrentGunKind() == GunSlot::Main);

    ResetTip();
    // Without a remote config service the top group is shown.
    Show(host->topGroup,
         !(RemoteConfigService::HasInstance() && RemoteConfigService::Instance().IsReviewMode()));

    // Killed and kills as the battle starts, until the first counts arrive.
    SetText(host->killText, "0/0");
    SetFill(host->killFill, 0.0f);
}

// Called with the time since the last update. A shot sets the crosshair to kCrosshairShot and this
// brings it back at kCrosshairShrink units per second, whatever the frame rate.
void BattleHudMediator::ShrinkCrosshair(float frameSeconds) {
    BattleHudViewHost* host = Host();
    engine::UiImage* crosshair = host != nullptr ? host->autoCrosshair.Get() : nullptr;
    if (crosshair == nullptr) return;
    engine::RectTransform& rect = engine::RectTransform::Require(crosshair->GetGameObject());
    const glm::vec2 size = rect.SizeDelta();
    // Width and height lose the same amount, and the width decides when to stop. A long frame can
    // carry the size below the resting value; the next call then finds it smaller and sets the
    // exact size.
    if (size.x > kCrosshairRest) {
        const float shrink = frameSeconds * kCrosshairShrink;
        rect.SetSizeDelta({size.x - shrink, size.y - shrink});
    } else if (size.x != kCrosshairRest) {
        rect.SetSizeDelta({kCrosshairRest, kCrosshairRest});
    }
}

// Gives both weapon buttons their pictures. The gunTexture hook is asked first, and the atlas
// sprite is used when the hook is unset or returns nothing. Without player data the old pictures
// remain.
void BattleHudMediator::SetWeaponIcons() {
    BattleHudViewHost* host = Host();
    if (host == nullptr || !PlayerService::Instance().HasData()) return;
    WeaponLoadoutData& loadout = PlayerService::Instance().Loadout();
    const auto apply = [](const GunConfigRow& row, const engine::Handle<engine::UiImage>& icon,
                          const engine::Handle<engine::RawImage>& picture) {
        std::shared_ptr<engine::Texture> texture;
        if (HookSlot().gunTexture) texture = HookSlot().gunTexture(row.IconSpriteName);
        if (engine::RawImage* raw = picture.Get()) raw->SetTexture(texture);
        // Picture and icon take turns: one is shown exactly when the other is hidden, so the two
        // never overlap.
        Show(picture, texture != nullptr);
        Show(icon, texture == nullptr);
        if (texture == nullptr) {
            if (engine::UiImage* image = icon.Get(); image != nullptr && SpriteAtlasService::HasInstance())
                image->SetSprite(SpriteAtlasService::Instance().GetSprite(row.IconSpriteName));
        }
    };
    apply(loadout.GetGunConfig(loadout.GetMainId()), host->mainIcon, host->mainPicture);
    apply(loadout.GetGunConfig(loadout.GetSecondaryId()), host->secondIcon, host->secondPicture);
}

// Offers the weapon that is not in hand and outlines the one that is. With the main gun in hand
// and the second still locked, neither switch button shows.
void BattleHudMediator::ShowWeaponButtons(bool mainInHand) {
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    // The locked button itself serves as the record of the lock, so there is no separate flag to
    // keep in step. OnUnlockSecondWeapon opens the lock by hiding that button.
    const bool unlocked = !IsShown(host->lockedSecondButton);
    Show(host->mainWeaponButton, !mainInHand);
    Show(host->secondWeaponButton, mainInHand && unlocked);
    SetAlpha(host->mainOutline, mainInHand ? 1.0f : 0.0f);
    SetAlpha(host->secondOutline, mainInHand ? 0.0f : 1.0f);
}

// --- notifications
// -------------------------------------------------------------------------------------------

void BattleHudMediator::OnChangeWeapon(const INotification& n) {
    sniperMode_ = Bool(Arg(n, 0));
    sniperCooldown_ = Number(Arg(n, 1));
    zoom_ = Number(Arg(n, 2));
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    ShowWeaponButtons(!sniperMode_);
    // A zoom of 4.0 reads "4" and one of 2.5 reads "2.5".
    if (sniperMode_) SetText(host->zoomText, ShortFloat(zoom_, 1));
    Show(host->zoomText, sniperMode_);
    Show(host->scopeCrosshair, false);
    Show(host->sniperCrosshair, sniperMode_);
    Show(host->autoCrosshair, !sniperMode_);
    // A cooldown still running from the last shot is dropped with the weapon change, and its
    // display is hidden with it.
    cooldownTimer_.Cancel();
    Show(host->sniperCooldown, false);
}

void BattleHudMediator::OnAimColor(bool onTarget) {
    // Aim messages can arrive before Init has set the mode and the starting colours, so they are
    // ignored until then.
    if (!initialised_) return;
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    const glm::vec4 colour = onTarget ? kGreen : kWhite;
    if (sniperMode_) {
        SetColor(host->sniperCrosshair, colour);
        SetAimMark(onTarget);
    } else {
        SetColor(host->autoCrosshair, colour);
    }
}

// With the automatic gun this only widens the crosshair, and the repeating timer started in Init
// shrinks it again. With the sniper gun it plays the animation and starts the cooldown display.
void BattleHudMediator::OnShootAnim() {
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    if (!sniperMode_) {
        if (engine::UiImage* crosshair = host->autoCrosshair.Get())
            engine::RectTransform::Require(crosshair->GetGameObject())
                .SetSizeDelta({kCrosshairShot, kCrosshairShot});
        return;
    }
    Trigger(host->sniperAnimator, "shoot");
    cooldownLeft_ = sniperCooldown_;
    Show(host->sniperCooldown, true);
    cooldownTimer_.Cancel();
    const auto update = [this](float t) {
        BattleHudViewHost* h = Host();
        if (h == nullptr) return;
        // The fill runs from 1 down to 0: with a cooldown of 2 seconds it stands at 0.75 after
        // half a second. A cooldown of 0 gives 0 and avoids the division.
        const float value = sniperCooldown_ > 0.0f ? (cooldownLeft_ - t) / sniperCooldown_ : 0.0f;
        SetText(h->cooldownText, ShortFloat(std::ceil(value * 100.0f) / 100.0f, 2) + "s");
        SetFill(h->cooldownFill, value);
    };
    // Draws the starting state at once, so the display does not show the end of the previous
    // cooldown until the timer's first update.
    update(0.0f);
    cooldownTimer_ = Once(
        cooldownLeft_,
        [this] {
            if (BattleHudViewHost* h = Host()) Show(h->sniperCooldown, false);
        },
        update);
}

// Swaps the plain sniper crosshair for the scope and back. On closing, both return to white so
// that the next opening does not begin with an old target colour. Messages for another gun are
// ignored.
void BattleHudMediator::OnSniperShot(bool scopeOn) {
    BattleHudViewHost* host = Host();
    if (host == nullptr || !sniperMode_) return;
    Show(host->scopeCrosshair, scopeOn);
    Show(host->sniperCrosshair, !scopeOn);
    if (!scopeOn) {
        SetColor(host->scopeCrosshair, kWhite);
        SetColor(host->sniperCrosshair, kWhite);
    }
}

// The mark fades in over 0.1 seconds but disappears at once. The remembered state makes repeated
// aim messages harmless, as otherwise each one would restart the fade. Outside sniper mode the
// call has no effect.
void BattleHudMediator::SetAimMark(bool on) {
    if (!sniperMode_ || on == aimMarkShown_) return;
    aimMarkShown_ = on;
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    // A fade-in still running has to stop here, or it would raise the alpha again after the mark
    // was hidden.
    Kill(aimTween_);
    if (on) {
        aimTween_ = FadeTo(host->aimMark, 1.0f, 0.1f);
    } else {
        SetAlpha(host->aimMark, 0.0f);
    }
}

void BattleHudMediator::OnPlayerHp(int current, int maximum) {
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->hpText, std::to_string(std::max(0, current)) + "/" + std::to_string(maximum));
    // A maximum of 0 reads as an empty bar rather than NaN.
    const float ratio = maximum != 0 ? static_cast<float>(current) / static_cast<float>(maximum) : 0.0f;
    // Maps the ratio onto the part of the image that is used, from 0.30 to 0.92: full health gives
    // 0.92, half gives 0.61 and none gives 0.30.
    SetFill(host->hpFill, ratio * 0.62f - 0.62f + 0.92f);
    // Health picks one of four bands. From 0.5 up all flashing stops; from 0.4 the screen flashes
    // once per message; from 0.3 the bar blinks as well; below that both bar and screen blink
    // without end. So 35 of 100 gives one screen flash and a blinking bar, and a maximum of 0
    // falls in the lowest band.
    if (ratio >= 0.5f) {
        StopFlashTweens();
    } else if (ratio >= 0.4f) {
        ScreenFlashOnce();
    } else if (ratio >= 0.3f) {
        ScreenFlashOnce();
        StartHpBarFlash();
    } else {
        StartHpBarFlash();
        StartScreenFlashLoop();
    }
}

// One flash of 1.4 seconds in total. It replaces a running flash or loop, because they all write
// the same alpha.
void BattleHudMediator::ScreenFlashOnce() {
    BattleHudViewHost* host = Host();
    if (host == nullptr || host->screenFlash.Get() == nullptr) return;
    Kill(screenFlashTween_);
    Kill(screenLoopTween_);
    SetAlpha(host->screenFlash, 1.0f);
    engine::Sequence sequence = engine::Tweens().CreateSequence();
    // The alpha is already 1, so this fade from 1 to 1 only holds the flash for 0.4 seconds before
    // the fade-out follows.
    sequence.Append(FadeTo(host->screenFlash, 1.0f, 0.4f, engine::Ease::InCubic));
    sequence.Append(FadeTo(host->screenFlash, 0.0f, 1.0f, engine::Ease::OutSine));
    screenFlashTween_ = sequence;
}

void BattleHudMediator::StartHpBarFlash() {
    BattleHudViewHost* host = Host();
    // Health messages can come in quick succession. A blink already running is left alone, since
    // restarting it each time would hold it near its beginning.
    if (host == nullptr || hpFlashTween_.IsActive()) return;
    SetAlpha(host->hpFlash, 0.0f);
    hpFlashTween_ = FadeTo(host->hpFlash, 1.0f, 0.3f);
    // A count of -1 repeats without end; StopFlashTweens, called on recovery or when the panel
    // hides, is what stops it.
    hpFlashTween_.SetLoops(-1, engine::LoopKind::Yoyo);
}

// Works like the bar's blink, but first removes a single flash, which writes the same alpha. A
// loop already running is kept.
void BattleHudMediator::StartScreenFlashLoop() {
    BattleHudViewHost* host = Host();
    if (host == nullptr || screenLoopTween_.IsActive()) return;
    Kill(screenFlashTween_);
    SetAlpha(host->screenFlash, 0.0f);
    screenLoopTween_ = FadeTo(host->screenFlash, 1.0f, 0.4f);
    screenLoopTween_.SetLoops(-1, engine::LoopKind::Yoyo);
}

// The tweens are stopped first and the alphas cleared afterwards, as they may have been caught at
// any point of a blink.
void BattleHudMediator::StopFlashTweens() {
    Kill(hpFlashTween_);
    Kill(screenFlashTween_);
    Kill(screenLoopTween_);
    if (BattleHudViewHost* host = Host()) {
        SetAlpha(host->hpFlash, 0.0f);
        SetAlpha(host->screenFlash, 0.0f);
    }
}

void BattleHudMediator::OnEnemyCount(int left, int total) {
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    // The message gives the enemies left, while the HUD shows the ones killed: 3 left of 10 reads
    // "7/10" with a fill of 0.7. A total of 0 leaves the bar empty.
    const int killed = total - left;
    SetText(host->killText, std::to_string(killed) + "/" + std::to_string(total));
    SetFill(host->killFill, total != 0 ? static_cast<float>(killed) / static_cast<float>(total) : 0.0f);
}

// Without a reload the counts are written at once. With one, the bar runs down first and the new
// counts appear when it completes, so the player does not see the rounds before the reload is
// over.
void BattleHudMediator::OnAmmo(int rounds, bool weaponChange, float reloadSeconds, int otherRounds,
                               bool reloading) {
    weaponChange_ = weaponChange;
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    if (reloading) {
        // A reload reported together with a weapon change starts no bar and writes no counts.
        if (weaponChange) return;
        Kill(reloadTween_);
        Show(host->reloadBar, true);
        const std::string prefix = TextOf(5);
        SetText(host->reloadText, prefix + ShortFloat(reloadSeconds, 1));
        reloadTween_ = FillTo(host->reloadFill, 1.0f, 0.0f, reloadSeconds);
        // Fills the bar immediately, so it is not seen at its old level before the tween's first
        // step.
        SetFill(host->reloadFill, 1.0f);
        // The callback reads the member handle: a copy of the handle inside its own callback would keep the
        // tween alive for ever.
        reloadTween_.OnUpdate([this, prefix, reloadSeconds]() {
            BattleHudViewHost* h = Host();
            if (h == nullptr) return;
            // The remaining time is held at 0 or above, as the last step may pass the end. The
            // fixed single decimal keeps "1.0" from turning into "1" while counting down.
            const float left = std::max(0.0f, reloadSeconds - reloadTween_.Elapsed());
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(left));
            SetText(h->reloadText, prefix + buffer);
        });
        // The counts are captured from the message that began this reload. The host is fetched
        // again, as the panel may have gone by the time the tween completes.
        reloadTween_.OnComplete([this, rounds, otherRounds] {
            if (BattleHudViewHost* h = Host()) Show(h->reloadBar, false);
            WriteAmmo(rounds, otherRounds);
        });
        return;
    }
    WriteAmmo(rounds, otherRounds);
}

// The first number belongs to the gun in hand, the other to the one put away. With the second gun
// in hand, 5 and 30 put 30 in the main text and 5 in the second. Which gun is in hand is asked
// when the texts are written, and the magazine sizes read 0 without player data.
void BattleHudMediator::WriteAmmo(int rounds, int otherRounds) {
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    PlayerService& player = PlayerService::Instance();
    int mainMagazine = 0;
    int secondMagazine = 0;
    if (player.HasData()) {
        mainMagazine = player.Loadout().GetMainMagazine();
        secondMagazine = player.Loadout().GetSecondaryMagazine();
    }
    const bool mainInHand = player.GetCurrentGunKind() == GunSlot::Main;
    const int mainRounds = mainInHand ? rounds : otherRounds;
    const int secondRounds = mainInHand ? otherRounds : rounds;
    SetText(host->mainAmmoText, std::to_string(mainRounds) + "/" + std::to_string(mainMagazine));
    SetText(host->secondAmmoText, std::to_string(secondRounds) + "/" + std::to_string(secondMagazine));
}

// Shows the banner or refreshes one already up. The fades start at the present alpha, so a second
// headshot during the fade-out brightens the banner again without a blink, and the hold time
// starts anew.
void BattleHudMediator::OnHeadshot() {
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    headshotTimer_.Cancel();
    for (engine::Tween& t : bannerTweens_) t.Kill();
    bannerTweens_.clear();
    const double bonus =
        LevelRewardService::HasInstance() ? LevelRewardService::Instance().GetHeadshotBonus() : 0.0;
    // The bonus is rounded up to a whole number, so 1.2 reads "X2" and a missing reward service
    // reads "X0".
    SetText(host->headshotBonus, "X" + std::to_string(static_cast<long long>(std::ceil(bonus))));
    const int kills = HookSlot().headKillCount ? HookSlot().headKillCount() : 0;
    SetText(host->headshotCount, "X" + std::to_string(kills));
    Show(host->headshotGroup, true);
    bannerTweens_.push_back(FadeTo(host->headshotBackground, 0.4f, 0.1f));
    for (const auto* t : {&host->headshotLabel, &host->headshotBonus, &host->headshotCount})
        bannerTweens_.push_back(FadeTo(*t, 1.0f, 0.1f));
    bannerTweens_.push_back(FadeTo(host->headshotIcon, 1.0f, 0.1f));
    if (engine::UiImage* icon = host->headshotIcon.Get()) {
        engine::Transform& t = icon->GetTransform();
        // The icon pops up from nothing to 1.4 times its size in 0.1 seconds and settles to its
        // normal size in another 0.2.
        t.SetLocalScale(glm::vec3(0.0f));
        engine::Sequence sequence = engine::Tweens().CreateSequence();
        sequence.Append(engine::Tweens().ScaleTo(t, glm::vec3(1.4f), 0.1f).SetEase(engine::Ease::Linear));
        sequence.Append(engine::Tweens().ScaleTo(t, glm::vec3(1.0f), 0.2f).SetEase(engine::Ease::InQuad));
        bannerTweens_.push_back(sequence);
    }
    // After the hold, the fade-ins are cleared and everything fades out over half a second. The
    // group itself stays active with its graphics transparent.
    headshotTimer_ = Once(kHeadshotHold, [this] {
        BattleHudViewHost* h = Host();
        if (h == nullptr) return;
        for (engine::Tween& t : bannerTweens_) t.Kill();
        bannerTweens_.clear();
        bannerTweens_.push_back(FadeTo(h->headshotBackground, 0.0f, 0.5f));
        bannerTweens_.push_back(FadeTo(h->headshotIcon, 0.0f, 0.5f));
        for (const auto* t : {&h->headshotLabel, &h->headshotBonus, &h->headshotCount})
            bannerTweens_.push_back(FadeTo(*t, 0.0f, 0.5f));
    });
}

void BattleHudMediator::OnInvincible(float seconds) {
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    // A new message restarts the bar from empty, and the old tween must go first so that its
    // completion cannot hide the group early.
    Kill(invincibleTween_);
    Show(host->invincibleGroup, true);
    SetFill(host->invincibleFill, 0.0f);
    invincibleTween_ = FillTo(host->invincibleFill, 0.0f, 1.0f, std::max(0.0f, seconds));
    invincibleTween_.OnComplete([this] {
        if (BattleHudViewHost* h = Host()) Show(h->invincibleGroup, false);
    });
    // Without the fill image there is no tween and so no completion to hide the group, which would
    // otherwise stay up.
    if (!invincibleTween_.IsValid()) Show(host->invincibleGroup, false);
}

// Places the crack at a random spot and lets it fade over three seconds. The object stays active
// afterwards, with alpha 0, until Init hides it.
void BattleHudMediator::OnCrackedScreen() {
    BattleHudViewHost* host = Host();
    engine::UiImage* image = host != nullptr ? host->crackedScreen.Get() : nullptr;
    if (image == nullptr) return;
    Kill(crackTween_);
    Show(host->crackedScreen, true);
    // Restores the full alpha from which the fade below starts.
    image->SetColor(kWhite);
    // The screen size stands in when the view has no root. The root's own size is preferred
    // because the position set below is in the panel's units, which need not equal screen pixels.
    glm::vec2 half = engine::Ui().ScreenSize() * 0.5f;
    if (auto* view = dynamic_cast<BattleHudView*>(ViewComponent());
        view != nullptr && view->Root() != nullptr)
        half = engine::RectTransform::Require(*view->Root()).Size() * 0.5f;
    engine::Random& random = BattleRandom::Instance().Stream(RandomStream::Cosmetic);
    // Keeps the centre 250 units away from the edges. A root of 1920 by 1080 has halves of 960 and
    // 540, which allows x within 710 and y within 290 of the middle. A side shorter than 500 gives
    // a range of 0, so the crack is centred on that axis.
    const float rangeX = std::max(0.0f, half.x - 250.0f);
    const float rangeY = std::max(0.0f, half.y - 250.0f);
    const float x = random.RangeInclusive(-rangeX, rangeX);
    const float y = random.RangeInclusive(-rangeY, rangeY);
    engine::RectTransform::Require(image->GetGameObject()).SetAnchoredPosition({x, y});
    crackTween_ = FadeTo(host->crackedScreen, 0.0f, 3.0f, engine::Ease::InCubic);
}

// Only the visibility changes. WriteAmmo goes on writing the hidden counts, so they are up to date
// when the signs go away again.
void BattleHudMediator::OnUnlimitedAmmo(bool on) {
    if (!initialised_) return;
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    Show(host->mainInfinity, on);
    Show(host->secondInfinity, on);
    Show(host->mainAmmoText, !on);
    Show(host->secondAmmoText, !on);
}

// The bar drains from full over the skill's set duration, but its end does not hide the group;
// that happens when the message with false arrives.
void BattleHudMediator::OnInvincibleSkill(bool on) {
    if (!initialised_) return;
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    Kill(skillTween_);
    Show(host->skillInvincible, on);
    SetFill(host->skillInvincibleFill, 1.0f);
    if (on)
        skillTween_ = FillTo(host->skillInvincibleFill, 1.0f, 0.0f, BattleSkillService::kInvincibleSeconds);
}

void BattleHudMediator::OnCoin() {
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    Trigger(host->goldAnimator, "scale");
    // The total is read from the wallet at each coin and not added up here, so the counter cannot
    // drift from the real amount.
    const std::string text =
        GameUtil::FormatShortNumber(static_cast<float>(WalletService::Instance().GetBattleGold()));
    SetText(host->goldText, text);
    engine::Log::Debug("hud: a battle coin reached the gold counter ({}), which reads {}",
                       IsShown(host->goldText) ? "shown" : "hidden", text);
}

// A tip counts as shown from its appearance until its cooldown is over, not just while visible, so
// ordinary requests in that whole time are dropped. With ignoreCooldown it starts over at once. A
// side of 1 means right and any other value left.
void BattleHudMediator::ShowCoverTip(int side, bool ignoreCooldown) {
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    const int index = side == 1 ? 1 : 0;
    CoverTip& tip = cover_[index];
    if (tip.shown && !ignoreCooldown) return;
    const engine::Handle<engine::RectTransform> widget =
        index == 1 ? host->rightCoverTip : host->leftCoverTip;
    // An old cooldown left running would clear the shown flag in the middle of the new display.
    if (ignoreCooldown) tip.cooldown.Cancel();
    tip.show.Cancel();
    Show(widget, true);
    tip.shown = true;
    // The index is captured so that the callback finds the tip's entry again. When the display
    // time is over, the tip is hidden and the cooldown begins, and only its end allows the next
    // ordinary tip.
    tip.show = Once(kCoverTipShow, [this, index, widget] {
        Show(widget, false);
        cover_[index].cooldown = Once(kCoverTipCooldown, [this, index] { cover_[index].shown = false; });
    });
}

// Called once a cover move has started, when the advice is no longer needed. A tip cut short still
// gets its cooldown, so it does not return right away.
void BattleHudMediator::CloseCoverTips() {
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    for (int index = 0; index < 2; ++index) {
        CoverTip& tip = cover_[index];
        if (!tip.shown) continue;
        Show(index == 1 ? host->rightCoverTip : host->leftCoverTip, false);
        tip.show.Cancel();
        // A tip that is already in its cooldown keeps the running timer; a new one would lengthen
        // the wait.
        if (!tip.cooldown.IsValid() || tip.cooldown.IsDone())
            tip.cooldown = Once(kCoverTipCooldown, [this, index] { cover_[index].shown = false; });
    }
}

// In contrast to CloseCoverTips this forgets the cooldown too, so either tip can appear again
// immediately. The timers are cancelled even when the host is gone.
void BattleHudMediator::CancelTipTimers() {
    BattleHudViewHost* host = Host();
    if (host != nullptr) {
        Show(host->leftCoverTip, false);
        Show(host->rightCoverTip, false);
    }
    for (CoverTip& tip : cover_) {
        tip.shown = false;
        tip.show.Cancel();
        tip.cooldown.Cancel();
    }
}

void BattleHudMediator::OnCoverButtons(bool rightShown) {
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    Show(host->rightCoverPad, rightShown);
    Show(host->leftCoverPad, !rightShown);
}

// Each combo step restarts the window. The right edge of the bar moves left as the time passes,
// and the group hides when the window closes.
void BattleHudMediator::OnCombo(int combo, float window) {
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->comboText, "x" + std::to_string(combo));
    // The group is shown after this call and not before it, so that the hiding action passed here
    // cannot leave the new combo invisible.
    TimerUtil::CancelAndComplete(comboTimer_, [this] {
        if (BattleHudViewHost* h = Host()) Show(h->comboGroup, false);
    });
    Show(host->comboGroup, true);
    const engine::Handle<engine::RectTransform> bar = host->comboBar;
    const auto place = [bar](float offset) {
        // Only the horizontal offset changes, and the height of the bar's top edge is kept.
        if (engine::RectTransform* rect = bar.Get()) rect->SetOffsetMax({offset, rect->OffsetMax().y});
    };
    place(0.0f);
    // The offset follows the elapsed share of the window, so it ends at the bar's end at any frame rate.
    comboTimer_ = Once(
        std::max(0.0f, window),
        [this] {
            if (BattleHudViewHost* h = Host()) Show(h->comboGroup, false);
        },
        [place, window](float t) {
            // With a window of 4 seconds, the edge has moved a quarter of kComboBarEnd after one
            // second. The share is capped at 1, and a window of 0 counts as already over, which
            // avoids a division by zero.
            place(-kComboBarEnd * (window > 0.0f ? std::min(t / window, 1.0f) : 1.0f));
        });
    Trigger(host->comboAnimator, "scale");
}

void BattleHudMediator::OnBossWarning(bool on) {
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    Show(host->bossWarning, on);
    // A second after a warning message, be it on or off, the top group is hidden. Init brings it
    // back for the next battle.
    const engine::Handle<engine::RectTransform> top = host->bossTopGroup;
    bossWarningTimer_.Cancel();
    bossWarningTimer_ = Once(1.0f, [top] { Show(top, false); });
}

// Plays the boss bar's entrance as one sequence: the portrait shrinks into place in 0.2 seconds,
// the frame fills in 0.2 and the bar in 0.1. The hook then reports after half a second that the
// bar is up.
void BattleHudMediator::OnBossShowHp() {
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    Kill(bossTween_);
    Show(host->bossLifeGroup, true);
    SetFill(host->bossFrameFill, 0.0f);
    SetFill(host->bossFill, 0.0f);
    engine::Sequence sequence = engine::Tweens().CreateSequence();
    if (engine::RectTransform* portrait = host->bossPortrait.Get()) {
        portrait->GetTransform().SetLocalScale(glm::vec3(1.8f));
        sequence.Append(engine::Tweens()
                            .ScaleTo(portrait->GetTransform(), glm::vec3(1.0f), 0.2f)
                            .SetEase(engine::Ease::Linear));
    } else {
        // A missing widget is replaced by a pause of equal length, so the hook is still called and
        // at the same moment.
        sequence.AppendInterval(0.2f);
    }
    if (engine::Tween frame = FillTo(host->bossFrameFill, 0.0f, 1.0f, 0.2f); frame.IsValid()) {
        sequence.Append(frame);
    } else {
        sequence.AppendInterval(0.2f);
    }
    if (engine::Tween bar = FillTo(host->bossFill, 0.0f, 1.0f, 0.1f); bar.IsValid()) {
        sequence.Append(bar);
    } else {
        sequence.AppendInterval(0.1f);
    }
    sequence.AppendCallback([] {
        // The hook is looked up when the sequence reaches this point, so one replaced or removed
        // in the meantime is respected.
        if (HookSlot().bossHpShown) HookSlot().bossHpShown();
    });
    bossTween_ = sequence;
}

void BattleHudMediator::OnBossHp(float fill) {
    BattleHudViewHost* host = Host();
    engine::UiImage* bar = host != nullptr ? host->bossFill.Get() : nullptr;
    if (bar == nullptr) return;
    Kill(bossHpTween_);
    // Starts at the level the image shows now, so hits that follow each other closely move the bar
    // on smoothly. A value outside 0 to 1 is brought to the nearer end, so 1.3 fills the bar.
    bossHpTween_ = FillTo(host->bossFill, bar->FillAmount(), std::clamp(fill, 0.0f, 1.0f), 0.05f);
}

void BattleHudMediator::OnUnlockSecondWeapon() {
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    // Hiding the locked button is also what makes later calls of ShowWeaponButtons treat the
    // second weapon as available.
    Show(host->lockedSecondButton, false);
    Show(host->secondWeaponButton, true);
}

void BattleHudMediator::ResetTip() {
    tipTimer_.Cancel();
    Kill(tipTween_);
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    Show(host->tipGroup, false);
    // OnTip does not keep the handles of its fade-ins, so they are stopped through the graphics
    // they act on. This has to happen before the alphas are cleared, or the fades would raise them
    // again.
    if (engine::Text* t = host->tipText.Get()) engine::Tweens().KillTarget(*t);
    if (engine::UiImage* b = host->tipBackground.Get()) engine::Tweens().KillTarget(*b);
    SetAlpha(host->tipText, 0.0f);
    SetAlpha(host->tipBackground, 0.0f);
}

void BattleHudMediator::OnTip(const std::string& text) {
    ResetTip();
    BattleHudViewHost* host = Host();
    if (host == nullptr) return;
    Show(host->tipGroup, true);
    SetText(host->tipText, text);
    FadeTo(host->tipText, 1.0f, 1.0f);
    FadeTo(host->tipBackground, 0.8f, 1.0f);
    tipTimer_ = Once(2.5f, [this] {
        BattleHudViewHost* h = Host();
        if (h == nullptr) return;
        FadeTo(h->tipText, 0.0f, 1.0f);
        // The background's fade is the one that is kept, because its completion hides the group
        // and clears the tip.
        tipTween_ = FadeTo(h->tipBackground, 0.0f, 1.0f);
        tipTween_.OnComplete([this] { ResetTip(); });
    });
}

// The bar is taken away without writing new counts; those come with the next ammo message.
void BattleHudMediator::OnStopReload() {
    Kill(reloadTween_);
    if (BattleHudViewHost* host = Host()) Show(host->reloadBar, false);
}

// Runs when the panel hides, through the view's StopAction. The flash loops would otherwise go on
// without end, and the tips could still be there when the panel is shown again.
void BattleHudMediator::StopAll() {
    StopFlashTweens();
    CancelTipTimers();
    ResetTip();
}

// --- controls
// ------------------------------------------------------------------------------------------------

void BattleHudMediator::OnCoverPad(bool right) {
    const bool started = PlayerService::Instance().RequestCoverMove();
    if (started) {
        PlayStatsService::Instance().AddRun();
        BattleHintService::Instance().CountRunHint();
        CloseCoverTips();
    }
    SetAimMark(false);
    PlaySound(kButtonSound);
    if (started) {
        if (BattleHudViewHost* host = Host())
            Trigger(right ? host->rightCoverAnimator : host->leftCoverAnimator, "Pressed");
    }
}

void BattleHudMediator::OnReload() {
    // A refused reload plays no animation and is not counted, but the aim mark is still removed.
    if (PlayerService::Instance().RequestReload()) {
        if (BattleHudViewHost* host = Host()) Trigger(host->reloadAnimator, "Pressed");
        PlayStatsService::Instance().AddReload();
    }
    SetAimMark(false);
}

void BattleHudMediator::OnWeaponButton(bool second) {
    // A refused switch ends here, with no sound, no count and no change to the buttons or the aim
    // mark.
    if (!PlayerService::Instance().RequestWeaponSwitch(second ? GunSlot::Secondary : GunSlot::Main)) return;
    BattleHudViewHost* host = Host();
    if (host != nullptr) Trigger(second ? host->secondWeaponAnimator : host->mainWeaponAnimator, "Pressed");
    if (AudioService::HasInstance()) AudioService::Instance().PlayNamedOnce(kSelectSound);
    PlayStatsService::Instance().AddWeaponSwitch();
    BattleHintService::Instance().CountSwitchHint();
    SetAimMark(false);
    // Swaps the buttons right away and does not wait for the weapon-change notification, so the
    // same button cannot be pressed a second time in between.
    ShowWeaponButtons(!second);
}

void BattleHudMediator::OnPause() {
    const std::string& state = GlobalState::GameState;
    // Pausing is possible only while the game is running, just started or continued. This also
    // keeps a second press from opening the pause panel again once the state has changed.
    if (state != AppNotification::GameStart && state != AppNotification::GameContinue) return;
    if (!enemiesLoaded_) return;
    PanelService::Instance().ShowPanelWithBody("PauseView", UiNotification::PauseInit);
    Facade::Instance().SendNotification(AppNotification::GamePause);
}

}  // namespace game
