/*
 * Connects the sign-in panel's widgets to SignInService. The host component holds the handles read
 * from the panel's properties, and the mediator finds that host through its view whenever it needs
 * it. OnRegister binds the buttons and the fixed texts once; HandleInit draws whatever depends on
 * the claimed days and runs again after a claim. The panel keeps no day count of its own, so the
 * service stays the one source for what is shown.
 */
#include "meta/signin/sign_in_view.h"

#include <nlohmann/json.hpp>

#include "ads/ad_service.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/language_service.h"
#include "core/data/localized_texts.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_registry.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_extensions.h"
#include "engine/core/component_registry.h"
#include "meta/common/sprite_refresh.h"
#include "meta/common/text_format.h"
#include "meta/signin/sign_in_service.h"

namespace game {

namespace {

// Fills the array by position, so entry 0 belongs to day 1. A missing or non-array key leaves the
// handles untouched, a non-string entry leaves just its own slot untouched, and entries beyond N
// are ignored.
template <class T, std::size_t N>
void ReadRefs(const nlohmann::json& props, const char* key, std::array<engine::Handle<T>, N>& out,
              const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end() || !it->is_array()) return;
    for (std::size_t i = 0; i < N && i < it->size(); ++i)
        if ((*it)[i].is_string()) out[i] = ctx.ResolveComponent<T>((*it)[i].get<std::string>());
}

// Accepts null, so callers can pass an unresolved handle's Get() directly, and calls SetActive
// only when the state really changes.
void Show(engine::Component* c, bool on) {
    if (c != nullptr && c->GetGameObject().ActiveSelf() != on) c->GetGameObject().SetActive(on);
}

// The language table's text of an id in the chosen language; "" when missing.
std::string TextOf(int id) {
    const std::unique_ptr<Language> language = LanguageService::Instance().GetLanguage();
    return language != nullptr ? language->GetText(id) : std::string();
}

}  // namespace

void SignInViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "close", close, ctx);
    ReadRef(props, "claimButton", claimButton, ctx);
    ReadRef(props, "claimLabel", claimLabel, ctx);
    ReadRef(props, "videoButton", videoButton, ctx);
    ReadRef(props, "videoLabel", videoLabel, ctx);
    ReadRef(props, "videoGroup", videoGroup, ctx);
    ReadRef(props, "weaponButton", weaponButton, ctx);
    ReadRef(props, "weaponLabel", weaponLabel, ctx);
    ReadRef(props, "claimedToday", claimedToday, ctx);
    ReadRefs(props, "dayTexts", dayTexts, ctx);
    ReadRefs(props, "diamondTexts", diamondTexts, ctx);
    ReadRefs(props, "claimed", claimed, ctx);
    ReadRefs(props, "claimHere", claimHere, ctx);
}

// Has to cover the same handles as ReadProperties; a handle added there needs a line here as well.
void SignInViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(close);
    map.Remap(claimButton);
    map.Remap(weaponButton);
    map.Remap(claimLabel);
    map.Remap(videoButton);
    map.Remap(videoLabel);
    map.Remap(videoGroup);
    map.Remap(weaponLabel);
    map.Remap(claimedToday);
    for (int i = 0; i < kDays; ++i) {
        map.Remap(dayTexts[i]);
        map.Remap(diamondTexts[i]);
        map.Remap(claimed[i]);
        map.Remap(claimHere[i]);
    }
}

// The registered name has to stay equal to the host's TypeName().
void RegisterSignInViewHost() {
    engine::ComponentRegistry::Instance().Register<SignInViewHost>("SignInViewHost");
}

void InstallSignInPanel() {
    SetPanelClasses(SignInView::kTypeName, &MakePanel<SignInView>, &RegisterSignInViewHost);
}

// Null when the view is not a PanelView, has no root yet, or its root lacks the host component.
// Callers test for that and do nothing, except PanelPosition, which falls back to the origin.
SignInViewHost* SignInMediator::Host() const {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    engine::GameObject* root = view != nullptr ? view->Root() : nullptr;
    return root != nullptr ? root->GetComponent<SignInViewHost>() : nullptr;
}

// SignInInit is what opens the panel's logic: its handler sets IsOpen and draws the week. The
// other notifications only refresh parts of a panel that is already there.
std::vector<std::string> SignInMediator::ListNotificationInterests() {
    return {RegistEvent(std::string(UiNotification::SignInInit), [this](INotification&) { HandleInit(); }),
            RegistEvent(std::string(AppNotification::AdVideoLoaded),
                        [this](INotification&) { RefreshVideoButton(); }),
            // Opened before the sprite set arrived (under the loading screen): ask again once it is there.
            RegistEvent(std::string(AppNotification::LoadSpritesFinish),
                        [this](INotification&) { RefreshSprites(); }),
            RegistEvent(std::string(AppNotification::ClearLoading),
                        [this](INotification&) { RefreshSprites(); })};
}

// Each widget is tested on its own, so a layout without one of them still gets the rest bound.
// Nothing here depends on the claimed days; that is left to HandleInit.
void SignInMediator::OnRegister() {
    SignInViewHost* host = Host();
    if (host == nullptr) return;
    if (engine::Button* b = host->close.Get())
        UiExtensions::AddClickWithSound(
            *b,
            [this] {
                // Cleared before hiding, so a video that ends from now on finds Showing() false
                // and pays nothing.
                IsOpen = false;
                PanelService::Instance().HidePanel(SignInView::kTypeName);
            },
            "ui_sound_Rp_viewClose");
    if (engine::Button* b = host->claimButton.Get())
        UiExtensions::AddClickWithSound(
            *b, [this] { Claim(); }, "ui_sound_Rp_button");
    if (engine::Button* b = host->weaponButton.Get())
        UiExtensions::AddClickWithSound(
            *b, [this] { ClaimWeapon(); }, "ui_sound_Rp_button");
    if (engine::Button* b = host->videoButton.Get())
        UiExtensions::AddClickWithSound(
            *b, [this] { ClaimByVideo(); }, "ui_sound_Rp_button");
    if (engine::Text* t = host->title.Get()) t->SetText(TextOf(106));
    if (engine::Text* t = host->claimLabel.Get()) t->SetText(TextOf(13));
    if (engine::Text* t = host->videoLabel.Get()) t->SetText(TextOf(13));
    if (engine::Text* t = host->weaponLabel.Get()) t->SetText(TextOf(13));
    if (engine::Text* t = host->claimedToday.Get()) t->SetText(TextOf(108));
    // One text serves as the pattern for all seven tiles; FormatText puts in the numbers 1 to 7.
    const std::string day = TextOf(107);
    for (int i = 0; i < SignInViewHost::kDays; ++i) {
        if (engine::Text* t = host->dayTexts[i].Get()) t->SetText(FormatText(day, std::to_string(i + 1)));
    }
}

// Safe to repeat: it redraws everything from the service's state, which is why the claim handlers
// end with it.
void SignInMediator::HandleInit() {
    IsOpen = true;
    SignInViewHost* host = Host();
    if (host == nullptr) return;
    RefreshSprites();
    SignInService& signIn = SignInService::Instance();
    const bool signedToday = signIn.IsSignedInToday();  // read first: a finished week shows as empty
    const int day = signIn.GetSignedDays();
    // The first week's seventh claim is the gun, unless it was taken.
    const bool weaponDay = !signIn.IsDiamondsOnly() && !signIn.IsWeaponClaimed() && day == 6;
    const auto& amounts = signIn.GetDiamondAmounts();
    // With three days claimed and today still open, tiles 0 to 2 show their tick and tile 3 the
    // glow. After today's claim the count is 4, so tile 3 gets its tick and no tile glows until
    // tomorrow.
    for (int i = 0; i < SignInViewHost::kDays; ++i) {
        if (engine::Text* t = host->diamondTexts[i].Get()) t->SetText(std::to_string(amounts[i]));
        Show(host->claimed[i].Get(), i < day);
        Show(host->claimHere[i].Get(), !signedToday && i == day);
    }
    // The diamond claim and the gun claim exclude each other. With six days claimed and the gun
    // still on offer, only weaponButton appears, and the video group is hidden because the gun
    // cannot be doubled.
    const bool diamondClaim = !signedToday && !weaponDay && day < SignInViewHost::kDays;
    Show(host->claimButton.Get(), diamondClaim);
    Show(host->videoGroup.Get(), diamondClaim);
    Show(host->weaponButton.Get(), !signedToday && weaponDay);
    Show(host->claimedToday.Get(), signedToday);
    RefreshVideoButton();
}

// Does not ask for IsOpen, so sprites that arrive late are also set on a panel whose init has not
// run.
void SignInMediator::RefreshSprites() {
    if (SignInViewHost* host = Host()) RefreshPlaceholderSprites(host->GetGameObject());
}

// The world position that SignIn hands on to the diamond animation.
glm::vec3 SignInMediator::PanelPosition() const {
    SignInViewHost* host = Host();
    return host != nullptr ? host->GetTransform().Position() : glm::vec3(0.0f);
}

// The result of SignIn can be ignored: if the day was claimed already, the redraw simply shows
// that state.
void SignInMediator::Claim() {
    SignInService::Instance().SignIn(1, PanelPosition());
    HandleInit();
}

// IsOpen alone is not enough, because within this class only the close button clears it; a panel
// hidden by other means still has it set.
bool SignInMediator::Showing() const {
    const auto* view = dynamic_cast<const PanelView*>(ViewComponent());
    return IsOpen && view != nullptr && view->IsShown();
}

void SignInMediator::ClaimByVideo() {
    if (!Showing()) return;
    // Asked again at the click, since the button's state dates from the last refresh and the video
    // may be gone by now.
    if (!AdService::Instance().IsLoaded(GlobalState::AdVideoId, kVideoScene)) {
        Facade::Instance().SendNotification(
            UiNotification::ToastShow,
            BodyArray{BodyValue(LocalizedTexts::NoVideoAvailable), BodyValue(2.0f)});
        return;
    }
    AdService::Instance().ShowVideo(GlobalState::AdVideoId, kVideoScene, [this](bool rewarded) {
        // A video closed early, or one that ends after the panel closed, pays nothing; SignIn itself
        // refuses a second claim the same day, so a repeated completion pays nothing either.
        if (!rewarded || !Showing()) return;
        // Doubles the diamonds but still counts as one day: 12 become 24, and the week moves on by
        // one tile.
        SignInService::Instance().SignIn(2, PanelPosition());
        HandleInit();
    });
}

// AdVideoLoaded can arrive while the panel is closed. Nothing is lost by returning then, because
// HandleInit sets IsOpen and calls this at its end.
void SignInMediator::RefreshVideoButton() {
    if (!IsOpen) return;
    SignInViewHost* host = Host();
    if (engine::Button* b = host != nullptr ? host->videoButton.Get() : nullptr)
        b->SetInteractable(AdService::Instance().IsLoaded(GlobalState::AdVideoId, kVideoScene));
}

// If the service refuses because there is no gun row, the day stays open and the redraw leaves the
// weapon button in place.
void SignInMediator::ClaimWeapon() {
    SignInService::Instance().ClaimWeaponReward();
    HandleInit();
}

}  // namespace game
