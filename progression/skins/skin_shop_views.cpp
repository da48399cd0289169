/*
 * Drives the skin shop panel: it fills the panel's widgets from the skin shop service and passes
 * clicks and drags on to that service and to the 3D showcase. Opening the panel opens the showcase
 * with the player's guns and draws the selected skin; browsing or buying then draws it again, and
 * equipping updates just the buttons and marks. The selected skin lives in the service, and the
 * showcase gets a copy of its id, so the service has to change first. The player comes through a
 * source function shared by all mediators, which must be set before the shop can show, sell or
 * equip.
 */
#include "progression/skins/skin_shop_views.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/player/data/player_data.h"
#include "battle/player/data/weapon_loadout_data.h"
#include "core/data/global_state.h"
#include "core/data/localized_texts.h"
#include "core/notifications/ui_notifications.h"
#include "core/services/audio_service.h"
#include "core/services/sprite_atlas_service.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_extensions.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "progression/skins/skin_data.h"
#include "progression/skins/skin_showcase.h"
#include "progression/weapons/weapon_shop_service.h"
#include "progression/weapons/weapon_showcase.h"

namespace game {

namespace {

// A function-local static is created on first use, so the source can be set from any start-up code
// regardless of initialisation order. It stays empty until SetPlayerSource runs.
std::function<PlayerData*()>& PlayerSource() {
    static std::function<PlayerData*()> source;
    return source;
}

template <class T>
void Show(const engine::Handle<T>& handle, bool on) {
    if (T* c = handle.Get()) c->GetGameObject().SetActive(on);
}

void SetText(const engine::Handle<engine::Text>& handle, std::string text) {
    if (engine::Text* t = handle.Get()) t->SetText(std::move(text));
}

// Replaces only the first "{0}": "Level {0}" with 5 gives "Level 5". A text without the mark comes
// back unchanged.
std::string FormatOne(std::string text, int value) {
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

// The bars' fill is three times the bonus, as the shop shows it.
constexpr float kBarScale = 3.0f;

}  // namespace

void SkinShopMediator::SetPlayerSource(std::function<PlayerData*()> source) {
    PlayerSource() = std::move(source);
}

// Looked up anew on each call. The result is null when the view is no PanelView, has no root yet
// or its root lacks the host component, so callers must test it.
SkinShopViewHost* SkinShopMediator::Host() const {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    engine::GameObject* root = view != nullptr ? view->Root() : nullptr;
    return root != nullptr ? root->GetComponent<SkinShopViewHost>() : nullptr;
}

// Asks the source each time instead of keeping a pointer, so a replaced player is picked up at the
// next click or redraw.
PlayerData* SkinShopMediator::Player() const {
    return PlayerSource() ? PlayerSource()() : nullptr;
}

std::vector<std::string> SkinShopMediator::ListNotificationInterests() {
    return {RegistEvent(std::string(UiNotification::SkinShopInit), [this](INotification&) { HandleInit(); })};
}

void SkinShopMediator::OnRegister() {
    SkinShopViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->title, LocalizedTexts::SkinTab);
    SetText(host->headline, LocalizedTexts::SkinAttributesTitle);
    SetText(host->equipCaption, LocalizedTexts::SkinEquip);
    SetText(host->buyCaption, LocalizedTexts::SkinUnlock);
    SetText(host->barName0, LocalizedTexts::SkinDodge);
    SetText(host->barName1, LocalizedTexts::SkinGold);
    SetText(host->barName2, LocalizedTexts::SkinCrit);
    if (engine::Button* b = host->previousButton.Get())
        UiExtensions::AddClickWithSound(
            *b, [this] { ClickPrevious(); }, "ui_sound_Rp_button");
    if (engine::Button* b = host->nextButton.Get())
        UiExtensions::AddClickWithSound(
            *b, [this] { ClickNext(); }, "ui_sound_Rp_button");
    if (engine::Button* b = host->buyButton.Get()) b->onClick.AddListener([this] { ClickBuy(); });
    if (engine::Button* b = host->equipButton.Get()) b->onClick.AddListener([this] { ClickEquip(); });
    // The rotator is fetched inside each handler because the showcase is built only when it first
    // opens, which can be after this wiring; until then a drag does nothing.
    if (PointerEventRelay* drag = host->dragArea.Get()) {
        drag->OnDragAction = [](engine::PointerEventData& e) {
            if (ShowcaseRotator* r = SkinShowcase::Instance().Rotator())
                r->OnDrag(ShowcaseRotator::MouseXAxis(e.delta.x, engine::Ui().ScreenSize().x));
        };
        const auto end = [](engine::PointerEventData&) {
            if (ShowcaseRotator* r = SkinShowcase::Instance().Rotator()) r->EndDrag();
        };
        // Leaving the area ends the drag just as a release does, so a pointer let go outside
        // cannot leave the skin in a drag.
        drag->OnUpAction = end;
        drag->OnExitAction = end;
    }
}

void SkinShopMediator::HandleInit() {
    if (Player() == nullptr) {
        engine::Log::Warn("skins: the shop opened without player data; nothing to show");
        return;
    }
    // The equipped guns go into the skin's hands; the shop's own selection starts at the worn skin.
    const WeaponLoadoutData* loadout = WeaponShopService::Instance().Loadout();
    const int mainGun = loadout != nullptr ? loadout->GetMainId() : WeaponShopService::kDefaultGunId;
    // Id 0 means no second gun; the showcase loads nothing for ids of 0 or less.
    const int secondGun = loadout != nullptr ? loadout->GetSecondaryId() : 0;
    SkinShowcase& showcase = SkinShowcase::Instance();
    showcase.Open(SkinShopService::Instance().GetSelectedSkinId(), mainGun, secondGun,
                  [this] { ShowSkin(); });
    // Closing releases the texture and the next opening takes another one, so the image must be
    // given it on every opening.
    if (SkinShopViewHost* host = Host(); host != nullptr && host->showcase.Get() != nullptr)
        host->showcase.Get()->SetTexture(showcase.Texture());
    // Draws the texts, bars and buttons now, without waiting for the model; the callback given to
    // Open draws them again once the load has ended.
    ShowSkin();
}

void SkinShopMediator::OnClose() {
    SkinShowcase::Instance().Close();
}

void SkinShopMediator::ShowSkin() {
    SkinShopViewHost* host = Host();
    if (host == nullptr) return;
    const SkinConfigRow& row = SkinShopService::Instance().GetSelectedSkinConfig();
    SetText(host->skinName, row.SkinName);
    if (engine::UiImage* picture = host->skinPicture.Get()) {
        if (SpriteAtlasService::Instance().LoadedSet() != nullptr)
            picture->SetSprite(SpriteAtlasService::Instance().GetSprite(row.HeadIconName));
        picture->SetPreserveAspect(true);
        // The head picture stands in only where the skin's model is missing.
        const bool missing = host->showcase.Get() == nullptr || SkinShowcase::Instance().ModelMissing();
        // A model that is still loading does not count as missing, so the picture stays hidden
        // meanwhile and appears only after a failed load.
        picture->GetGameObject().SetActive(missing);
    }
    // The three arrays share one index, and their order must match the bar names set in
    // OnRegister: dodge, coin bonus, crit.
    const double values[3] = {row.DodgeBonus, row.CoinBonus, row.CritBonus};
    const engine::Handle<engine::UiImage> fills[3] = {host->barFill0, host->barFill1, host->barFill2};
    const engine::Handle<engine::Text> texts[3] = {host->barValue0, host->barValue1, host->barValue2};
    for (int i = 0; i < 3; ++i) {
        // The cast to float drops the binary noise of the product: 0.07 gives "7%". The fill for
        // 0.07 is 0.21, while 0.4 would give 1.2 and is held at 1, so a bar is full from about one
        // third upwards.
        SetText(texts[i], fmt::format("{}%", static_cast<float>(values[i] * 100.0)));
        if (engine::UiImage* fill = fills[i].Get())
            fill->SetFillAmount(std::clamp(static_cast<float>(values[i]) * kBarScale, 0.0f, 1.0f));
    }
    RefreshButtons();
}

void SkinShopMediator::RefreshButtons() {
    SkinShopViewHost* host = Host();
    PlayerData* player = Player();
    if (host == nullptr || player == nullptr) return;
    SkinShopService& shop = SkinShopService::Instance();
    // As the widgets use it, phase 0 is locked, 1 can be bought, 2 is owned and 3 is equipped. The
    // equipped mark also shows in phase 0, where the status text carries the unlock level instead
    // of the equipped text.
    const int p = static_cast<int>(shop.GetPhase(shop.GetSelectedSkinId(), *player));
    const SkinConfigRow& row = shop.GetSelectedSkinConfig();
    Show(host->lockedMark, p == 0);
    Show(host->buyButton, p == 1);
    Show(host->equipButton, p == 2);
    Show(host->equippedMark, p == 0 || p == 3);
    SetText(host->unlockText, FormatOne(LocalizedTexts::SkinUnlockTitle, row.UnlockLevel));
    SetText(host->priceText, std::to_string(row.Price));
    SetText(host->statusText, p == 3 ? LocalizedTexts::SkinEquipped
                                     : FormatOne(LocalizedTexts::SkinUnlockTitle, row.UnlockLevel));
}

void SkinShopMediator::ClickPrevious() {
    SkinShopService& shop = SkinShopService::Instance();
    shop.SelectSkin(shop.GetPreviousSkinId());
    // The showcase must switch before ShowSkin, which asks it whether the model of its own
    // selected id is missing.
    if (SkinShowcase::Instance().IsShown()) SkinShowcase::Instance().SelectSkin(shop.GetSelectedSkinId());
    ShowSkin();
}

void SkinShopMediator::ClickNext() {
    SkinShopService& shop = SkinShopService::Instance();
    shop.SelectSkin(shop.GetNextSkinId());
    if (SkinShowcase::Instance().IsShown()) SkinShowcase::Instance().SelectSkin(shop.GetSelectedSkinId());
    ShowSkin();
}

void SkinShopMediator::ClickBuy() {
    PlayerData* player = Player();
    if (player == nullptr) return;
    // The service re-checks the phase and the diamonds, so a second tap buys nothing.
    const SkinBuyResult result = SkinShopService::Instance().BuySelectedSkin(*player);
    if (result == SkinBuyResult::NotEnough)
        PanelService::Instance().ShowPanelWithBody("FreeDiamondView", UiNotification::FreeDiamondInit);
    // Runs after every result, since a purchase changes the phase and with it the visible button.
    ShowSkin();
}

void SkinShopMediator::ClickEquip() {
    PlayerData* player = Player();
    if (player == nullptr) return;
    if (SkinShopService::Instance().EquipSelectedSkin(*player) && AudioService::HasInstance())
        AudioService::Instance().PlaySound("skin_sound_Rp_equiped");
    // Equipping changes neither the picture nor the bonuses, so the buttons and marks are enough.
    RefreshButtons();
}

void SkinShopView::OnHide(PanelCallback callback) {
    // Read before the base class hides the panel, so the test sees the earlier state; hiding a
    // panel that was not shown leaves the showcase alone.
    const bool wasShown = IsShown();
    BasicPanelView::OnHide(std::move(callback));
    if (wasShown) {
        if (SkinShopMediator* mediator = GetMediator()) mediator->OnClose();
    }
}

void InstallSkinPanels() {
    SetPanelClasses(SkinShopView::kTypeName, &MakePanel<SkinShopView>, &RegisterSkinShopViewHost);
}

}  // namespace game
