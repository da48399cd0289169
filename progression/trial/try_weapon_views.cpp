/*
 * Runs the weapon trial pop-up from a notification carrying a gun id to the start of the battle.
 * HandleInit opens the offer with the trial service, fills the comparison and points the
 * showcase's trial camera at the texture the pop-up displays. The buttons then settle the offer
 * through the service, and only when it accepts does Close tear the display down and start the
 * battle. The offer's state lives in the service; the mediator keeps just the gun id.
 */
#include "progression/trial/try_weapon_views.h"

#include <fmt/format.h>

#include "battle/player/data/weapon_data.h"
#include "battle/player/data/weapon_loadout_data.h"
#include "core/data/localized_texts.h"
#include "core/framework/facade.h"
#include "core/notifications/ui_notifications.h"
#include "core/services/sprite_atlas_service.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_extensions.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_system.h"
#include "progression/trial/weapon_trial_service.h"
#include "progression/weapons/weapon_shop_service.h"
#include "progression/weapons/weapon_showcase.h"

namespace game {

namespace {

// One set of hooks shared by all mediators, created on first use, so SetHooks can run before any
// pop-up exists. SetHooks replaces the whole set: a hook left empty there becomes unset.
TryWeaponPanelHooks& Hooks() {
    static TryWeaponPanelHooks hooks;
    return hooks;
}

// Switches the widget's whole game object, children included; a handle without a widget is
// skipped, so a template may lack some of them.
template <class T>
void Show(const engine::Handle<T>& handle, bool on) {
    if (T* c = handle.Get()) c->GetGameObject().SetActive(on);
}

void SetText(const engine::Handle<engine::Text>& handle, std::string text) {
    if (engine::Text* t = handle.Get()) t->SetText(std::move(text));
}

void SetFill(const engine::Handle<engine::UiImage>& handle, float fill) {
    if (engine::UiImage* image = handle.Get()) image->SetFillAmount(fill);
}

// Gives null while the atlas service or its loaded set is absent, and callers pass that straight
// to SetSprite.
std::shared_ptr<engine::Sprite> GunSprite(int gunId) {
    if (!SpriteAtlasService::HasInstance() || SpriteAtlasService::Instance().LoadedSet() == nullptr)
        return nullptr;
    return SpriteAtlasService::Instance().GetSprite(
        WeaponShopService::Instance().GetGunConfig(gunId).IconSpriteName);
}

}  // namespace

void TryWeaponMediator::SetHooks(TryWeaponPanelHooks hooks) {
    Hooks() = std::move(hooks);
}

// Looked up on each use instead of cached, so it follows the view's current root. It is null while
// the view has no root, and callers have to test for that.
TryWeaponViewHost* TryWeaponMediator::Host() const {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    engine::GameObject* root = view != nullptr ? view->Root() : nullptr;
    return root != nullptr ? root->GetComponent<TryWeaponViewHost>() : nullptr;
}

std::vector<std::string> TryWeaponMediator::ListNotificationInterests() {
    return {RegistEvent(std::string(UiNotification::TryWeaponInit),
                        [this](INotification& n) { HandleInit(n.Body().AsInt()); })};
}

void TryWeaponMediator::OnRegister() {
    TryWeaponViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->title, LocalizedTexts::TrialTitle);
    SetText(host->videoCaption, LocalizedTexts::TrialByVideo);
    SetText(host->giveUpCaption, LocalizedTexts::TrialGiveUp);
    SetText(host->freeCaption, LocalizedTexts::TrialFree);
    // The close button gives up: its own action replaces the base view's plain hide.
    if (engine::Button* close = host->closeButton.Get()) {
        // Without this, a click would run the base view's hide as well, which neither settles the
        // offer nor starts the battle.
        close->onClick.RemoveAllListeners();
        UiExtensions::AddClickWithSound(
            *close, [this] { ClickClose(); }, "ui_sound_Rp_viewClose");
    }
    if (engine::Button* b = host->videoButton.Get()) b->onClick.AddListener([this] { ClickAds(); });
    if (engine::Button* b = host->freeButton.Get()) b->onClick.AddListener([this] { ClickFreeUse(); });
}

// Needs the shop service initialised, since the gun's row, the stat limits and the texture come
// from it. gunId_ is set before ShowComparison, which reads the gun from there and not from a
// parameter.
void TryWeaponMediator::HandleInit(int gunId) {
    WeaponShopService& shop = WeaponShopService::Instance();
    if (!shop.IsInitialised()) {
        engine::Log::Warn("trial: the offer opened before the shop service was initialised");
        return;
    }
    gunId_ = gunId;
    WeaponTrialService& trial = WeaponTrialService::Instance();
    trial.OpenOffer(gunId);
    // A free showing offers the free button alone: the video and close buttons are both hidden, so
    // taking the trial is the way out. Otherwise the player picks between the video and giving up.
    const bool free = trial.ShouldShowEntryPopup();
    TryWeaponViewHost* host = Host();
    if (host == nullptr) return;
    Show(host->freeButton, free);
    Show(host->videoButton, !free);
    Show(host->closeButton, !free);
    ShowComparison();
    WeaponShowcase& showcase = WeaponShowcase::Instance();
    if (!showcase.IsBuilt()) showcase.Init(engine::Ui().ScreenSize().x, engine::Ui().ScreenSize().y);
    showcase.ShowGun(gunId, true);  // the trial lends the gun fully upgraded: its "_MAX" model
    showcase.ShowTrialCamera(true);
    // The service keeps one texture for every offer until a path that shows it releases it.
    const std::shared_ptr<engine::RenderTexture> texture = shop.GetTrialRenderTexture();
    // Camera and picture must share this one texture: the camera draws the gun into it and the
    // picture displays it.
    if (engine::Camera* camera = showcase.TrialCamera()) camera->targetTexture = texture;
    if (engine::RawImage* picture = host->trialPicture.Get()) picture->SetTexture(texture);
    if (engine::UiImage* icon = host->trialIcon.Get()) {
        icon->SetSprite(GunSprite(gunId));
        icon->SetPreserveAspect(true);
        // The flat picture stands in only where the gun's model is missing.
        icon->GetGameObject().SetActive(showcase.ModelMissing());
    }
    // Reached only once the pop-up is filled, so the early returns above count no showing.
    trial.CountShown(WeaponTrialService::kMainPath);
}

// Compares the offered gun at its maximum stats with the equipped gun at its current ones, because
// the trial lends the gun fully upgraded. Without a host or a loadout the rows stay as they were.
void TryWeaponMediator::ShowComparison() {
    TryWeaponViewHost* host = Host();
    WeaponShopService& shop = WeaponShopService::Instance();
    WeaponLoadoutData* loadout = shop.Loadout();
    if (host == nullptr || loadout == nullptr) return;
    const GunConfigRow& row = shop.GetGunConfig(gunId_);
    const bool automatic = row.Kind == kGunKindAutomatic;
    // The rival comes from the slot of the same kind, so an automatic is set against the equipped
    // main gun and any other kind against the secondary.
    const int equippedId = automatic ? loadout->GetEquippedMainId() : loadout->GetEquippedSecondaryId();
    const WeaponData& offered = loadout->GetWeaponData(row.GunId);
    const WeaponData& equipped = loadout->GetWeaponData(shop.GetGunConfig(equippedId).GunId);
    const GunKind kind = automatic ? GunKind::Automatic : GunKind::Sniper;
    SetText(host->trialName, row.Name);
    SetText(host->equippedName, shop.GetGunConfig(equippedId).Name);
    if (engine::UiImage* picture = host->equippedPicture.Get()) {
        picture->SetSprite(GunSprite(equippedId));
        picture->SetPreserveAspect(true);
    }
    // Both bars of a row are measured against the same limit for the kind, so their lengths
    // compare directly. With a limit of 80, attacks of 60 and 40 are passed as (60, 80) and (40,
    // 80).
    const float maxAttack = shop.GetMaxAttackOfType(kind);
    const float maxMagazine = shop.GetMaxMagazineOfType(kind);
    SetText(host->rowLabel0, LocalizedTexts::ShopDamage);
    SetText(host->trialValue0, fmt::format("{}", offered.GetMaxAttack()));
    SetText(host->equippedValue0, fmt::format("{}", equipped.GetCurAttack()));
    SetFill(host->trialFill0, StatBarFill(offered.GetMaxAttack(), maxAttack));
    SetFill(host->equippedFill0, StatBarFill(equipped.GetCurAttack(), maxAttack));
    // The second row depends on the kind: fire rate for automatics, scope zoom for the rest.
    // Label, values and fills must be switched together. The damage and magazine rows serve both
    // kinds.
    if (automatic) {
        // Shorter intervals fire faster: the kind's largest interval over the gun's.
        const float maxRate = shop.GetMaxFireRateOfType(kind);
        SetText(host->rowLabel1, LocalizedTexts::ShopFireRate);
        SetText(host->trialValue1, fmt::format("{}", offered.GetMaxFireRate()));
        SetText(host->equippedValue1, fmt::format("{}", equipped.GetCurFireRate()));
        SetFill(host->trialFill1, StatBarFill(maxRate, offered.GetMaxFireRate()));
        SetFill(host->equippedFill1, StatBarFill(maxRate, equipped.GetCurFireRate()));
    } else {
        const float maxScope = shop.GetMaxScopeOfType(kind);
        SetText(host->rowLabel1, LocalizedTexts::ShopScopeZoom);
        SetText(host->trialValue1, fmt::format("{}", offered.GetMaxScope()));
        SetText(host->equippedValue1, fmt::format("{}", equipped.GetCurScope()));
        SetFill(host->trialFill1, StatBarFill(offered.GetMaxScope(), maxScope));
        SetFill(host->equippedFill1, StatBarFill(equipped.GetCurScope(), maxScope));
    }
    SetText(host->rowLabel2, LocalizedTexts::ShopMagazine);
    SetText(host->trialValue2, std::to_string(offered.GetMaxMagazine()));
    SetText(host->equippedValue2, std::to_string(equipped.GetCurMagazine()));
    SetFill(host->trialFill2, StatBarFill(static_cast<float>(offered.GetMaxMagazine()), maxMagazine));
    SetFill(host->equippedFill2, StatBarFill(static_cast<float>(equipped.GetCurMagazine()), maxMagazine));
}

void TryWeaponMediator::ClickAds() {
    // Both hooks are tested before videoLoaded is called, since calling an empty std::function
    // throws. If a hook is unset or no video is ready, the player gets a toast and the pop-up
    // stays open.
    if (Hooks().videoLoaded && Hooks().showVideo && Hooks().videoLoaded()) {
        Hooks().showVideo([this](bool rewarded) { OnVideoDone(rewarded); });
        return;
    }
    Facade::Instance().SendNotification(UiNotification::ToastShow,
                                        BodyValue(LocalizedTexts::NoVideoAvailable));
}

void TryWeaponMediator::OnVideoDone(bool rewarded) {
    // A video broken off leaves the offer and the pop-up untouched, so the player can try again or
    // give up.
    if (!rewarded) return;
    if (!WeaponTrialService::Instance().UseOffer(WeaponTrialService::kMainPath)) return;
    Close();
}

void TryWeaponMediator::ClickFreeUse() {
    // UseOffer both takes the offer and reports whether that worked. On false, Close is skipped,
    // so a second click on a settled offer starts no second battle.
    if (!WeaponTrialService::Instance().UseOffer(WeaponTrialService::kMainPath)) return;
    Close();
}

void TryWeaponMediator::ClickClose() {
    // Giving up settles the offer too, after which a late video completion finds nothing left to
    // use.
    if (!WeaponTrialService::Instance().CloseOffer()) return;
    Close();
}

// Shared end of the video, free and give-up paths, called only after the service has accepted the
// outcome. The camera is detached before the texture is released, so it never renders into a
// texture already handed back. The battle starts last, once the showcase is hidden.
void TryWeaponMediator::Close() {
    PanelService::Instance().HidePanel(TryWeaponView::kTypeName);
    WeaponShowcase::Instance().ShowTrialCamera(false);
    WeaponShowcase::Instance().HideShowcase();
    if (engine::Camera* camera = WeaponShowcase::Instance().TrialCamera()) camera->targetTexture = nullptr;
    WeaponShopService::Instance().ReleaseTrialRenderTexture();
    if (Hooks().startBattle) Hooks().startBattle();
}

// Ties the panel's type name to its factory and to the host's registration. Both are passed as
// function pointers, so no panel is built here.
void InstallTrialPanels() {
    SetPanelClasses(TryWeaponView::kTypeName, &MakePanel<TryWeaponView>, &RegisterTryWeaponViewHost);
}

}  // namespace game
