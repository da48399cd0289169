/*
 * Shows the battle-start skill pop-up and connects it to the skill service, the player and the
 * HUD. A small opener mediator listens while the pop-up is down and opens the panel; once it is
 * up, the panel's own mediator fills in the offers and passes taps to BattleSkillService. Hiding
 * runs through the view's OnHide, which has the mediator lower the service's pop-up flag and
 * restore the HUD tip. BindBattleSkillPopup installs the hooks and the opener, and the token it
 * returns takes them out again.
 */
#include "battle/flow/skills/battle_skill_view.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "ads/ad_service.h"
#include "battle/player/data/player_notifications.h"
#include "battle/player/service/player_service.h"
#include "core/data/global_state.h"
#include "core/data/language_service.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_registry.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_extensions.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

// Ids of the pop-up's labels in the language table; ShowOffers hands them to SetTextId.
constexpr int kInvincibleText = 97;
constexpr int kAmmoText = 98;
constexpr int kFreeText = 99;
constexpr int kUseText = 100;
constexpr int kGiveUpText = 101;

// Takes null, as an unbound handle gives, and calls SetActive only on a change. ActiveSelf is the
// object's own switch, so a hidden parent does not count as off.
void Show(engine::Component* widget, bool on) {
    if (widget != nullptr && widget->GetGameObject().ActiveSelf() != on)
        widget->GetGameObject().SetActive(on);
}

// The language table's text; the template's own text stays when the table has none.
void SetTextId(const engine::Handle<engine::Text>& handle, int id) {
    engine::Text* text = handle.Get();
    if (text == nullptr) return;
    const std::unique_ptr<Language> language = LanguageService::Instance().GetLanguage();
    const std::string value = language != nullptr ? language->GetText(id) : std::string();
    if (!value.empty()) text->SetText(value);
}

// Null when there is no panel service or it holds no such view, so callers test the result before
// use.
BattleSkillView* FindView() {
    return PanelService::HasInstance() ? PanelService::Instance().Find<BattleSkillView>() : nullptr;
}

// The level tip the HUD shows when the pop-up goes: the player's own (the selected level's title).
std::string LevelTip() {
    // Without a player unit the tip is an empty string, and OnHidden still sends it.
    PlayerUnit* unit = PlayerService::Instance().GetPlayerUnit();
    return unit != nullptr ? unit->Link().levelTip() : std::string();
}

// Opens the pop-up when the player's run to cover asks for it, and draws the battle's offer at its start.
class BattleSkillOpener final : public Mediator {
public:
    static constexpr const char* kName = "BattleSkillOpener";
    BattleSkillOpener() : Mediator(kName, nullptr) {}

    // Registered apart from the panel, so BattleSkillShow has a listener while the pop-up is down.
    std::vector<std::string> ListNotificationInterests() override {
        return {
            RegistEvent(std::string(PlayerNotification::BattleSkillShow), [](INotification&) { Open(); }),
            // The HUD's init usually asked first; either way one draw serves the whole battle.
            RegistEvent(std::string(AppNotification::GameStart),
                        [](INotification&) { (void)BattleSkillService::Instance().ShouldOfferStartSkill(); }),
        };
    }

private:
    static void Open() {
        BattleSkillView* view = FindView();
        if (view == nullptr || view->IsShown()) return;  // shown: its mediator handles the notice
        engine::Log::Info("skills: the battle-start offer opens");
        PanelService::Instance().ShowPanelWithBody(BattleSkillView::kTypeName,
                                                   PlayerNotification::BattleSkillShow);
    }
};

}  // namespace

// Each key equals its member's name. A handle added here needs its line in RemapReferences as
// well.
void BattleSkillViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "invincibleName", invincibleName, ctx);
    ReadRef(props, "invincibleVideo", invincibleVideo, ctx);
    ReadRef(props, "invincibleVideoCaption", invincibleVideoCaption, ctx);
    ReadRef(props, "invincibleFree", invincibleFree, ctx);
    ReadRef(props, "invincibleFreeCaption", invincibleFreeCaption, ctx);
    ReadRef(props, "ammoName", ammoName, ctx);
    ReadRef(props, "ammoVideo", ammoVideo, ctx);
    ReadRef(props, "ammoVideoCaption", ammoVideoCaption, ctx);
    ReadRef(props, "ammoFree", ammoFree, ctx);
    ReadRef(props, "ammoFreeCaption", ammoFreeCaption, ctx);
    ReadRef(props, "giveUpButton", giveUpButton, ctx);
    ReadRef(props, "giveUpCaption", giveUpCaption, ctx);
    ReadRef(props, "underline", underline, ctx);
}

// Covers the same thirteen handles as ReadProperties; one left out would not be remapped to the
// clone's own widgets.
void BattleSkillViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(invincibleName);
    map.Remap(invincibleVideo);
    map.Remap(invincibleVideoCaption);
    map.Remap(invincibleFree);
    map.Remap(invincibleFreeCaption);
    map.Remap(ammoName);
    map.Remap(ammoVideo);
    map.Remap(ammoVideoCaption);
    map.Remap(ammoFree);
    map.Remap(ammoFreeCaption);
    map.Remap(giveUpButton);
    map.Remap(giveUpCaption);
    map.Remap(underline);
}

void RegisterBattleSkillViewHost() {
    engine::ComponentRegistry::Instance().Register<BattleSkillViewHost>("BattleSkillViewHost");
}

// Looked up afresh on each call. Null when the view component is no PanelView, has no root, or the
// root carries no host, so callers return early or skip their work.
BattleSkillViewHost* BattleSkillMediator::Host() const {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    engine::GameObject* root = view != nullptr ? view->Root() : nullptr;
    return root != nullptr ? root->GetComponent<BattleSkillViewHost>() : nullptr;
}

std::vector<std::string> BattleSkillMediator::ListNotificationInterests() {
    return {
        RegistEvent(std::string(PlayerNotification::BattleSkillShow),
                    [this](INotification&) {
                        // The counterpart of the test in BattleSkillOpener::Open: for one notice,
                        // either the opener opens a hidden panel or this refreshes a shown one.
                        const BattleSkillView* view = FindView();
                        if (view != nullptr && view->IsShown()) ShowOffers();
                    }),
        // A video came in: the pop-up only asks, as the revive offer's video shares the placement.
        RegistEvent(std::string(AppNotification::AdVideoLoaded),
                    [](INotification&) {
                        (void)AdService::Instance().IsLoaded(GlobalState::AdVideoId, kReviveVideoScene);
                    }),
    };
}

void BattleSkillMediator::OnRegister() {
    BattleSkillViewHost* host = Host();
    if (host == nullptr) return;
    // A button the layout does not bind is skipped, and the others still get their action.
    const auto bind = [](const engine::Handle<engine::Button>& button, std::function<void()> action) {
        if (engine::Button* b = button.Get())
            UiExtensions::AddClickWithSound(*b, std::move(action), std::string(kClickSound));
    };
    // These actions capture this mediator, so it must outlive the clicks they answer.
    bind(host->invincibleVideo, [this] { OnOffer(BattleSkill::Invincibility); });
    bind(host->ammoVideo, [this] { OnOffer(BattleSkill::UnlimitedAmmo); });
    bind(host->invincibleFree, [this] { OnFreeOffer(BattleSkill::Invincibility); });
    bind(host->ammoFree, [this] { OnFreeOffer(BattleSkill::UnlimitedAmmo); });
    bind(host->giveUpButton, [this] { GiveUp(); });
}

void BattleSkillMediator::ShowOffers() {
    // Set before the host lookup, because the service drops a paid ad's completion while this flag
    // is down.
    BattleSkillService::Instance().SetPopupShown(true);
    BattleSkillViewHost* host = Host();
    if (host == nullptr) return;
    Show(host->invincibleVideo.Get(), true);
    Show(host->ammoVideo.Get(), true);
    Show(host->invincibleFree.Get(), false);
    Show(host->ammoFree.Get(), false);
    SetTextId(host->invincibleName, kInvincibleText);
    SetTextId(host->ammoName, kAmmoText);
    SetTextId(host->invincibleVideoCaption, kUseText);
    SetTextId(host->ammoVideoCaption, kUseText);
    SetTextId(host->invincibleFreeCaption, kFreeText);
    SetTextId(host->ammoFreeCaption, kFreeText);
    SetTextId(host->giveUpCaption, kGiveUpText);
    // Must follow the give-up caption's text, since the underline is measured from it.
    FitUnderline();
}

// A label 130 wide with a "_" 12 wide gives 10.83, rounded to 11 underscores. A zero "_" width or
// a ratio that is not finite keeps the count at 1.
std::string BattleSkillMediator::UnderlineFor(float labelWidth, float underscoreWidth) {
    long count = 1;
    if (underscoreWidth > 0.0f && std::isfinite(labelWidth / underscoreWidth))
        count = std::lround(labelWidth / underscoreWidth);
    // Clamped before the cast, as a negative count would become a huge size. A count of 0 gives
    // one underscore and 5000 gives 256.
    return std::string(static_cast<std::size_t>(std::clamp(count, 1L, 256L)), '_');
}

void BattleSkillMediator::FitUnderline() const {
    BattleSkillViewHost* host = Host();
    const engine::Text* caption = host != nullptr ? host->giveUpCaption.Get() : nullptr;
    engine::Text* line = host != nullptr ? host->underline.Get() : nullptr;
    if (caption == nullptr || line == nullptr) return;
    const float width = TransformUtil::GetTextWidth(*caption, caption->GetText());
    // Measured on the underline's own text component, the one that will draw the underscores,
    // while the label is measured on the caption's.
    const float underscore = TransformUtil::GetTextWidth(*line, "_");
    line->SetText(UnderlineFor(width, underscore));
}

void BattleSkillMediator::OnOffer(BattleSkill skill) {
    BattleSkillService::Instance().RequestSkill(skill);
}

// Goes straight to ApplySkill, past the ad and the running-battle test in OnSkillAdDone.
void BattleSkillMediator::OnFreeOffer(BattleSkill skill) {
    BattleSkillService::Instance().ApplySkill(skill);
}

// Only asks for the panel to be hidden; the flag, the HUD tip and the native ad are left to
// OnHidden, as for other ways of closing.
void BattleSkillMediator::GiveUp() {
    engine::Log::Info("skills: the battle-start offer is given up");
    PanelService::Instance().HidePanel(BattleSkillView::kTypeName);
}

void BattleSkillMediator::OnHidden() {
    // Lowered first, so an ad that completes from here on starts no skill.
    BattleSkillService::Instance().SetPopupShown(false);
    Facade::Instance().SendNotification(PlayerNotification::BattleHudTip, BodyValue(LevelTip()));
    AdService::Instance().RemoveNative();
}

void BattleSkillView::OnHide(PanelCallback callback) {
    // Read before the base class hides the panel, after which the answer could differ. Hiding a
    // panel that was not up therefore sends no tip and leaves the native ad alone.
    const bool wasShown = IsShown();
    BasicPanelView::OnHide(std::move(callback));
    if (!wasShown) return;
    if (BattleSkillMediator* mediator = GetMediator()) mediator->OnHidden();
}

void InstallBattleSkillPanel() {
    SetPanelClasses(BattleSkillView::kTypeName, &MakePanel<BattleSkillView>, &RegisterBattleSkillViewHost);
    // The UI's components may already be registered, with the placeholder host under this name.
    RegisterBattleSkillViewHost();
}

// Sets the hooks one by one through the reference, so hooks connected by others stay in place. The
// caller must hold the token: releasing its last copy undoes the binding.
std::shared_ptr<void> BindBattleSkillPopup() {
    BattleSkillService& skills = BattleSkillService::Instance();
    BattleSkillHooks& hooks = skills.Hooks();
    hooks.playRingParticles = [] { PlayerService::Instance().PlayRingParticles(); };
    hooks.setInvincibleEffect = [](bool on) { PlayerService::Instance().SetInvincibleEffect(on); };
    hooks.isTrialActive = [] {
        PlayerService& player = PlayerService::Instance();
        // HasData is asked first, so the loadout is not touched before the player has data.
        return player.HasData() && player.Loadout().IsTrialActive();
    };
    // A hidePopup hook that is already set is kept; the three above are replaced.
    if (!hooks.hidePopup)
        hooks.hidePopup = [] { PanelService::Instance().HidePanel(BattleSkillView::kTypeName); };
    // The player's first arrival in cover asks the battle's offer before it opens the pop-up.
    PlayerService::Instance().Hooks().shouldOfferStartSkill = [] {
        return BattleSkillService::Instance().ShouldOfferStartSkill();
    };
    Facade::Instance().RegisterMediator(std::make_shared<BattleSkillOpener>());
    // A shared_ptr made from null with a deleter still runs the deleter when its last copy goes.
    // The token itself tests as false, so a null check does not tell whether the binding is alive.
    return std::shared_ptr<void>(nullptr, [](void*) {
        // Checked because the token may be released after the facade is gone.
        if (Facade::HasInstance()) Facade::Instance().RemoveMediator(BattleSkillOpener::kName);
        BattleSkillHooks& h = BattleSkillService::Instance().Hooks();
        h.playRingParticles = {};
        h.setInvincibleEffect = {};
        h.isTrialActive = {};
        // Replaced with a "no" instead of being emptied, so the hook can still be called.
        PlayerService::Instance().Hooks().shouldOfferStartSkill = [] { return false; };
    });
}

std::optional<glm::vec2> BattleSkillGiveUpPoint() {
    const BattleSkillView* view = FindView();
    const BattleSkillViewHost* host = view != nullptr && view->IsShown() ? view->GetHost() : nullptr;
    const engine::Button* button = host != nullptr ? host->giveUpButton.Get() : nullptr;
    // Tests the whole parent chain, so a button under a hidden parent gives no point.
    if (button == nullptr || !button->GetGameObject().ActiveInHierarchy()) return std::nullopt;
    const engine::RectTransform* rect = button->GetGameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    const engine::UiRect r = rect->Rect();
    // The centre is in the button's own space: corners (0, 0) and (160, 40) give (80, 20), which
    // the matrix below then takes to the screen.
    const glm::vec2 centre = (r.min + r.max) * 0.5f;
    const glm::vec4 p =
        engine::RectUtil::LocalToScreenMatrix(rect->GetTransform()) * glm::vec4(centre, 0.0f, 1.0f);
    return glm::vec2(p.x, p.y);
}

}  // namespace game
