/*
 * Runs the weapon shop panel and the pop-up for a newly unlocked gun. Notifications, buttons and
 * tabs change currentGunId_ and currentKind_, and ShowGunValues then repaints the stats, picture,
 * bars and buttons from WeaponShopService and its loadout. Locks, balances and payments are
 * decided by that service; the code here shows the outcome. The init notification has to come
 * first, since it picks the gun that the other handlers work on. Both mediators share one
 * WeaponShowcase, so each sets its unlock mode on opening.
 */
#include "progression/weapons/weapon_shop_mediator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "battle/player/data/weapon_data.h"
#include "battle/player/data/weapon_loadout_data.h"
#include "core/data/big_number_format.h"
#include "core/data/global_state.h"
#include "core/data/localized_texts.h"
#include "core/framework/facade.h"
#include "core/notifications/ui_notifications.h"
#include "core/services/audio_service.h"
#include "core/services/sprite_atlas_service.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_extensions.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "progression/weapons/weapon_shop_service.h"
#include "progression/weapons/weapon_shop_view_host.h"
#include "progression/weapons/weapon_showcase.h"

namespace game {

namespace {

constexpr float kBarSeconds = 0.5f;

template <class T>
void Show(const engine::Handle<T>& handle, bool on) {
    if (T* c = handle.Get()) c->GetGameObject().SetActive(on);
}

void SetText(const engine::Handle<engine::Text>& handle, std::string text) {
    if (engine::Text* t = handle.Get()) t->SetText(std::move(text));
}

// Replaces the first "{0}" with the value.
std::string FormatOne(std::string text, int value) {
    const std::size_t at = text.find("{0}");
    // A text without the placeholder comes back unchanged. With 5, "Level {0}" becomes "Level 5";
    // the 3 is the length of "{0}".
    if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

// The shop's pictures: the gun icon of the sprite set.
std::shared_ptr<engine::Sprite> GunSprite(int gunId) {
    // Until a sprite set is loaded the answer is null. BuildList notes that in picturesPending_,
    // and RefreshPicturesIfPending fills the gaps later.
    if (!SpriteAtlasService::HasInstance() || SpriteAtlasService::Instance().LoadedSet() == nullptr)
        return nullptr;
    return SpriteAtlasService::Instance().GetSprite(
        WeaponShopService::Instance().GetGunConfig(gunId).IconSpriteName);
}

void PlaySound(std::string_view name) {
    if (AudioService::HasInstance()) AudioService::Instance().PlaySound(name);
}

// The rig is built on the first opening of either panel, for the screen of that moment.
WeaponShowcase& Showcase() {
    WeaponShowcase& showcase = WeaponShowcase::Instance();
    if (!showcase.IsBuilt()) showcase.Init(engine::Ui().ScreenSize().x, engine::Ui().ScreenSize().y);
    return showcase;
}

WeaponLoadoutData* Loadout() {
    return WeaponShopService::Instance().Loadout();
}

}  // namespace

// Looked up on each call instead of being stored, so it follows the view component. Null means no
// panel view, no root, or a root without the host component, and callers have to test for it.
WeaponShopViewHost* WeaponShopMediator::Host() const {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    engine::GameObject* root = view != nullptr ? view->Root() : nullptr;
    return root != nullptr ? root->GetComponent<WeaponShopViewHost>() : nullptr;
}

bool WeaponShopMediator::IsShown() const {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    return view != nullptr && view->IsShown();
}

std::vector<std::string> WeaponShopMediator::ListNotificationInterests() {
    return {
        RegistEvent(std::string(UiNotification::WeaponShopInit), [this](INotification&) { HandleInit(); }),
        RegistEvent(std::string(WeaponShopNotification::Select),
                    [this](INotification& n) {
                        const BodyArray& body = n.Bodys();
                        // The two values are read by position, in the order the list entries send
                        // them: gun id, then kind. A shorter body is dropped here, before body[1]
                        // could be read past its end.
                        if (body.size() < 2) {
                            engine::Log::Warn("weapon shop: a selection needs [gun id, kind]; ignored");
                            return;
                        }
                        OnSelect(body[0].AsInt(), static_cast<GunKind>(body[1].AsInt()));
                    }),
        RegistEvent(std::string(UiNotification::MainMenuRefresh),
                    [this](INotification&) { OnWalletChanged(); }),
        RegistEvent(std::string(WeaponShopNotification::Upgrade), [this](INotification&) { ClickUpgrade(); }),
    };
}

// Fills in the texts that are the same for every gun and connects the controls. The second stat
// label is not among them because it depends on the gun's kind; ShowGunValues sets it. Without a
// host nothing is connected.
void WeaponShopMediator::OnRegister() {
    WeaponShopViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->title, LocalizedTexts::WeaponsTab);
    SetText(host->statLabel1, LocalizedTexts::ShopDamage);
    SetText(host->statLabel3, LocalizedTexts::ShopMagazine);
    SetText(host->buyLabel, LocalizedTexts::ShopBuy);
    SetText(host->equipLabel, LocalizedTexts::ShopEquip);
    SetText(host->equippedLabel, LocalizedTexts::ShopEquipped);
    SetText(host->autoTabLabel, LocalizedTexts::ShopAutomaticTab);
    SetText(host->sniperTabLabel, LocalizedTexts::ShopSniperTab);
    SetText(host->abilityLabel, LocalizedTexts::ShopAbility);
    SetText(host->upgradeLabel, LocalizedTexts::ShopUpgrade);
    if (engine::Button* b = host->buyButton.Get()) b->onClick.AddListener([this] { ClickBuy(); });
    if (engine::Button* b = host->equipButton.Get()) b->onClick.AddListener([this] { ClickEquip(); });
    if (engine::Button* b = host->upgradeButton.Get())
        UiExtensions::AddClickWithSound(
            *b, [this] { ClickUpgrade(); }, "ui_sound_Rp_button");
    if (engine::Button* b = host->previousButton.Get())
        UiExtensions::AddClickWithSound(
            *b, [this] { ClickPrevious(); }, "ui_sound_Rp_button");
    if (engine::Button* b = host->nextButton.Get())
        UiExtensions::AddClickWithSound(
            *b, [this] { ClickNext(); }, "ui_sound_Rp_button");
    // Only a toggle that goes on reacts, so a change of tab refreshes the panel once instead of
    // once for each toggle.
    if (engine::Toggle* t = host->autoTab.Get())
        t->onValueChanged.AddListener([this](bool on) {
            if (on) SelectTab();
        });
    if (engine::Toggle* t = host->sniperTab.Get())
        t->onValueChanged.AddListener([this](bool on) {
            if (on) SelectTab();
        });
    if (PointerEventRelay* drag = host->dragArea.Get()) {
        drag->OnDragAction = [](engine::PointerEventData& e) {
            WeaponShowcase::Instance().BeginDrag(
                ShowcaseRotator::MouseXAxis(e.delta.x, engine::Ui().ScreenSize().x));
        };
        // Leaving the area ends the drag just as releasing does; otherwise a pointer that slips
        // off before the release could leave the gun held.
        drag->OnUpAction = [](engine::PointerEventData&) { WeaponShowcase::Instance().EndDrag(); };
        drag->OnExitAction = [](engine::PointerEventData&) { WeaponShowcase::Instance().EndDrag(); };
        drag->OnFrameAction = [this] {
            RefreshPicturesIfPending();
            UpdatePicture();
        };
    }
    registered_ = true;
}

// Every opening starts over from the equipped main gun, whatever was viewed last. The service
// check comes first because the steps after it dereference the loadout.
void WeaponShopMediator::HandleInit() {
    WeaponShopService& shop = WeaponShopService::Instance();
    if (!shop.IsInitialised()) {
        engine::Log::Warn("weapon shop: opened before the shop service was initialised");
        return;
    }
    WeaponShowcase& showcase = Showcase();
    // The unlock pop-up uses the same showcase, so its mode is ended before the shop's gun is put
    // on show.
    showcase.HideUnlockShowcase();
    showcase.ShowGun(Loadout()->GetMainId());
    showcase.ResumeRotate();
    if (WeaponShopViewHost* host = Host(); host != nullptr && host->showcase.Get() != nullptr)
        host->showcase.Get()->SetTexture(showcase.ShopTexture());
    // BuildList sets listBuilt_ only when it had a host and a template, so a failed attempt is
    // repeated at the next opening and a finished list is not built twice.
    if (!listBuilt_) BuildList();
    ShowEquippedMain();
}

void WeaponShopMediator::ShowEquippedMain() {
    WeaponShopViewHost* host = Host();
    currentGunId_ = Loadout()->GetMainId();
    currentKind_ = GunKind::Automatic;
    if (host != nullptr) {
        if (engine::Toggle* t = host->autoTab.Get()) t->SetIsOn(true, false);
        if (engine::Toggle* t = host->sniperTab.Get()) t->SetIsOn(false, false);
    }
    ShowGunValues();
    ShowKind();
    HighlightWeapon();
}

// Serves both tab listeners: the automatic toggle alone decides the kind, and a missing host or
// toggle counts as automatic. The selection jumps to the gun equipped for that kind, not to the
// one last viewed there.
void WeaponShopMediator::SelectTab() {
    WeaponShopViewHost* host = Host();
    const bool automatic = host == nullptr || host->autoTab.Get() == nullptr || host->autoTab.Get()->IsOn();
    currentKind_ = automatic ? GunKind::Automatic : GunKind::Sniper;
    currentGunId_ = automatic ? Loadout()->GetMainId() : Loadout()->GetSecondaryId();
    ShowGunValues();
    ShowKind();
    HighlightWeapon();
}

// The rows are left as they are, since a tapped entry sits in the visible row. The kind is kept
// because Step and ClickEquip work with it.
void WeaponShopMediator::OnSelect(int gunId, GunKind kind) {
    currentGunId_ = gunId;
    currentKind_ = kind;
    ShowGunValues();
    HighlightWeapon();
}

void WeaponShopMediator::OnWalletChanged() {
    if (IsShown()) ShowGunValues();
}

// The full repaint of the selected gun, used after a selection, an equip, an upgrade and a wallet
// change. targetFills_ has to be filled before AnimateBars reads it.
void WeaponShopMediator::ShowGunValues() {
    WeaponShopService& shop = WeaponShopService::Instance();
    WeaponShopViewHost* host = Host();
    if (host == nullptr || Loadout() == nullptr) return;
    const GunConfigRow& row = shop.GetGunConfig(currentGunId_);
    const WeaponData& weapon = Loadout()->GetWeaponData(row.GunId);
    // Comes before the ModelMissing question below, so that the answer is about this gun and not
    // the previous one.
    WeaponShowcase::Instance().ShowGun(row.GunId);
    const GunStatFills fills = shop.GetStatFills(row.GunId);
    targetFills_[0] = fills.attack;
    targetFills_[1] = fills.second;
    targetFills_[2] = fills.magazine;
    SetText(host->statValue1, fmt::format("{}", weapon.GetCurAttack()));
    // The second stat has two meanings: fire rate for an automatic gun, scope for the rest. Label
    // and value are set together so that they always match.
    if (row.Kind == kGunKindAutomatic) {
        SetText(host->statLabel2, LocalizedTexts::ShopFireRate);
        SetText(host->statValue2, fmt::format("{}", weapon.GetCurFireRate()));
    } else {
        SetText(host->statLabel2, LocalizedTexts::ShopScopeLabel);
        SetText(host->statValue2, fmt::format("{}", weapon.GetCurScope()));
    }
    SetText(host->statValue3, std::to_string(weapon.GetCurMagazine()));
    if (engine::UiImage* picture = host->gunPicture.Get()) {
        picture->SetSprite(GunSprite(row.GunId));
        picture->SetPreserveAspect(true);
        picture->GetGameObject().SetActive(WeaponShowcase::Instance().ModelMissing());
    }
    AnimateBars();
    RefreshButtons();
    ShowAbilityBox();
}

// Moves each bar from the fill it shows now to its target in half a second. A bar caught at 0.4 on
// its way to 0.9, when a new gun asks for 0.6, runs on from 0.4 to 0.6 instead of jumping.
void WeaponShopMediator::AnimateBars() {
    WeaponShopViewHost* host = Host();
    if (host == nullptr) return;
    const engine::Handle<engine::UiImage> bars[3] = {host->statFill1, host->statFill2, host->statFill3};
    for (int i = 0; i < 3; ++i) {
        // The old tween is stopped first; otherwise two tweens would write the same fill in turn.
        barTweens_[i].Kill();
        engine::UiImage* bar = bars[i].Get();
        if (bar == nullptr) continue;
        // The callback runs later, so it holds the handle and resolves it on each step instead of
        // keeping a raw pointer to an image that may be gone by then.
        engine::Handle<engine::UiImage> target = bars[i];
        barTweens_[i] = engine::Tweens()
                            .To(
                                bar->FillAmount(), targetFills_[i], kBarSeconds,
                                [target](float v) {
                                    if (engine::UiImage* b = target.Get()) b->SetFillAmount(v);
                                },
                                engine::Handle<engine::Object>(bar))
                            .SetEase(engine::Ease::Linear);
    }
}

// Puts the button area into one of three states: unlocked and at its limit, unlocked with an
// upgrade left, or still locked. The controls keep their state between guns, so each branch also
// hides what the other two may have left on.
void WeaponShopMediator::RefreshButtons() {
    WeaponShopService& shop = WeaponShopService::Instance();
    WeaponShopViewHost* host = Host();
    if (host == nullptr) return;
    const int gunId = currentGunId_;
    const WeaponData& weapon = Loadout()->GetWeaponData(shop.GetGunConfig(gunId).GunId);
    Show(host->notEnoughBox, false);
    if (shop.IsUnlocked(gunId)) {
        Show(host->obtainBox, false);
        Show(host->buyButton, false);
        const bool equipped = Loadout()->IsEquipped(gunId);
        Show(host->equipButton, !equipped);
        Show(host->equippedButton, equipped);
        // The test for a missing row does more than spot the limit: next->Cost further down relies
        // on it.
        if (weapon.IsFullyUpgraded() || shop.GetNextUpgradeRow(gunId) == nullptr) {
            Show(host->upgradeButton, false);
            Show(host->maxMark, true);
            SetText(host->maxText, LocalizedTexts::ShopMaxLevel);
            return;
        }
        Show(host->maxMark, false);
        Show(host->upgradeButton, true);
        const GunUpgradeCostConfigRow* next = shop.GetNextUpgradeRow(gunId);
        // The button shows the currency of the row the payment uses: the next one.
        const bool gold = shop.GetUpgradeCurrency(gunId) == 0;
        SetText(host->upgradeCost, std::to_string(next->Cost));
        Show(host->upgradeGoldIcon, gold);
        Show(host->upgradeDiamondIcon, !gold);
        const bool affordable = shop.CanPayUpgrade(gunId);
        if (engine::Button* b = host->upgradeButton.Get()) b->SetInteractable(affordable);
        Show(host->upgradeBackground, affordable);
        if (!affordable) {
            Show(host->notEnoughBox, true);
            SetText(host->notEnoughText,
                    gold ? LocalizedTexts::ShopNotEnoughGold : LocalizedTexts::ShopNotEnoughDiamonds);
        }
        return;
    }
    Show(host->buyButton, true);
    Show(host->equipButton, false);
    Show(host->equippedButton, false);
    Show(host->upgradeButton, false);
    Show(host->maxMark, false);
    const GunAbilityConfigRow& ability = shop.GetGunShopConfig(gunId);
    // CostOrLevelOrDay is read according to ObtainKind: a price for gold and diamonds, a level or
    // a sign-in day for the next two. The push offer and the social gift do not use it.
    switch (static_cast<GunObtainKind>(ability.ObtainKind)) {
        case GunObtainKind::Gold:
        case GunObtainKind::Diamonds: {
            const bool gold = ability.ObtainKind == static_cast<int>(GunObtainKind::Gold);
            Show(host->obtainBox, false);
            Show(host->buyGoldIcon, gold);
            Show(host->buyDiamondIcon, !gold);
            SetText(host->buyPrice, BigNumberFormat::Format(ability.CostOrLevelOrDay));
            break;
        }
        case GunObtainKind::Level:
            SetText(host->obtainText, FormatOne(LocalizedTexts::ShopUnlockAtLevel, ability.CostOrLevelOrDay));
            break;
        case GunObtainKind::SignInDay:
            SetText(host->obtainText, FormatOne(LocalizedTexts::ShopUnlockOnDay, ability.CostOrLevelOrDay));
            break;
        case GunObtainKind::PushOffer:
            SetText(host->obtainText, LocalizedTexts::ShopObtainPushOffer);
            break;
        case GunObtainKind::SocialGift:
            SetText(host->obtainText, LocalizedTexts::ShopObtainSocialGift);
            break;
        default:
            return;
    }
    // Relies on the numbering of GunObtainKind: the kinds that cannot be bought have to be at or
    // above Level, and gold and diamonds below it, or the buy button would vanish for a gun with a
    // price.
    if (ability.ObtainKind >= static_cast<int>(GunObtainKind::Level)) {
        Show(host->buyButton, false);
        Show(host->obtainBox, true);
    }
}

void WeaponShopMediator::ShowAbilityBox() {
    WeaponShopService& shop = WeaponShopService::Instance();
    WeaponShopViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->gunName, shop.GetGunConfig(currentGunId_).Name);
    SetText(host->abilityCurrent, fmt::format("{}\n<size=35>{}</size>", LocalizedTexts::ShopCurrentValue,
                                              shop.GetSelectedCurAbility()));
    SetText(host->abilityMax, fmt::format("{}\n<size=35>{}</size>", LocalizedTexts::ShopMaxValue,
                                          shop.GetSelectedMaxAbility()));
}

// Guns that are not sold for gold or diamonds leave before BuyGun is reached. A refusal for lack
// of funds opens the FreeDiamondView panel, for gold prices as well. Buttons and locks are
// refreshed after every result, as a purchase changes both.
void WeaponShopMediator::ClickBuy() {
    WeaponShopService& shop = WeaponShopService::Instance();
    const int gunId = currentGunId_;
    const int obtain = shop.GetGunShopConfig(gunId).ObtainKind;
    if (obtain != static_cast<int>(GunObtainKind::Gold) &&
        obtain != static_cast<int>(GunObtainKind::Diamonds))
        return;
    // The service re-checks the lock and the balance, so a second tap charges nothing.
    const PurchaseResult result = shop.BuyGun(gunId);
    if (result == PurchaseResult::NotEnough)
        PanelService::Instance().ShowPanelWithBody("FreeDiamondView", UiNotification::FreeDiamondInit);
    RefreshButtons();
    RefreshLocks();
}

// currentKind_ has to fit the gun, since both go to EquipWeapon together. That holds because each
// change of gun here either sets the kind too or, in Step, stays within it. The repaint then swaps
// the equip button for the equipped mark.
void WeaponShopMediator::ClickEquip() {
    PlaySound("ui_sound_Rp_select");
    Loadout()->EquipWeapon(currentGunId_, static_cast<int>(currentKind_));
    ShowGunValues();
}

void WeaponShopMediator::ClickUpgrade() {
    WeaponShopService& shop = WeaponShopService::Instance();
    // UpgradeSelected acts on the service's own selection, which is separate from currentGunId_,
    // so the two are lined up just before paying.
    shop.SelectGun(currentGunId_);
    if (shop.UpgradeSelected() != PurchaseResult::Done) {
        RefreshButtons();
        return;
    }
    WeaponShowcase::Instance().PlayLevelUp();
    ShowGunValues();
}

void WeaponShopMediator::Step(int step) {
    const std::optional<int> next =
        WeaponShopService::Instance().StepGunOfKind(currentKind_, currentGunId_, step);
    if (!next) return;
    currentGunId_ = *next;
    ShowGunValues();
    HighlightWeapon();
}

// Copies the template once per gun into the row of its kind and keeps handles to the parts that
// change later. The children Mark, Lock, Picture and Name are found by name, and an entry without
// one of them goes without that feature.
void WeaponShopMediator::BuildList() {
    WeaponShopViewHost* host = Host();
    if (host == nullptr || host->entryTemplate.Get() == nullptr) return;
    engine::GameObject& entryTemplate = host->entryTemplate.Get()->GetGameObject();
    entryTemplate.SetActive(false);
    entries_.clear();
    WeaponShopService& shop = WeaponShopService::Instance();
    for (const GunKind kind : {GunKind::Automatic, GunKind::Sniper}) {
        engine::RectTransform* row =
            kind == GunKind::Automatic ? host->automaticRow.Get() : host->sniperRow.Get();
        if (row == nullptr) continue;
        for (const int gunId : shop.GetGunIdsOfKind(kind)) {
            engine::GameObject& entry = engine::Instantiate(entryTemplate, &row->GetTransform());
            entry.SetName(fmt::format("Gun_{}", gunId));
            entry.SetActive(true);
            Entry e;
            e.gunId = gunId;
            e.kind = kind;
            e.object = &entry;
            engine::Transform& t = entry.GetTransform();
            if (engine::Transform* mark = t.Find("Mark")) {
                e.mark = &mark->GetGameObject();
                mark->GetGameObject().SetActive(false);
            }
            if (engine::Transform* lock = t.Find("Lock")) e.lock = &lock->GetGameObject();
            if (engine::Transform* picture = t.Find("Picture"))
                if (auto* image = picture->GetGameObject().GetComponent<engine::UiImage>()) {
                    image->SetSprite(GunSprite(gunId));
                    image->SetPreserveAspect(true);
                    e.picture = image;
                    // One missing sprite is enough to leave the flag set, which makes the frame
                    // callback hand out the pictures again for the whole list.
                    picturesPending_ = picturesPending_ || image->GetSprite() == nullptr;
                }
            if (engine::Transform* name = t.Find("Name"))
                if (auto* text = name->GetGameObject().GetComponent<engine::Text>())
                    text->SetText(shop.GetGunConfig(gunId).Name);
            // The tap goes out as a notification and comes back through the Select handler to
            // OnSelect, so a selection sent from elsewhere takes the same path. Id and kind are
            // captured by value because the loop variables are gone by the time of the tap.
            if (auto* button = entry.GetComponent<engine::Button>())
                button->onClick.AddListener([gunId, kind] {
                    Facade::Instance().SendNotification(
                        WeaponShopNotification::Select,
                        BodyArray{BodyValue(gunId), BodyValue(static_cast<int>(kind))});
                });
            entries_.push_back(e);
        }
    }
    listBuilt_ = true;
    RefreshLocks();
}

void WeaponShopMediator::ShowKind() {
    WeaponShopViewHost* host = Host();
    if (host == nullptr) return;
    Show(host->automaticRow, currentKind_ == GunKind::Automatic);
    Show(host->sniperRow, currentKind_ != GunKind::Automatic);
    RefreshLocks();
}

// Every entry of both rows is set, so the old mark goes out without the previous id being
// remembered. ShowGun is called here too because ShowGunValues returns before its own call when
// there is no host.
void WeaponShopMediator::HighlightWeapon() {
    for (const Entry& e : entries_)
        if (engine::GameObject* mark = e.mark.Get()) mark->SetActive(e.gunId == currentGunId_);
    WeaponShowcase::Instance().ShowGun(currentGunId_);
}

void WeaponShopMediator::RefreshLocks() {
    const WeaponShopService& shop = WeaponShopService::Instance();
    for (const Entry& e : entries_)
        if (engine::GameObject* lock = e.lock.Get()) lock->SetActive(!shop.IsUnlocked(e.gunId));
}

engine::GameObject* WeaponShopMediator::EntryOf(int gunId) const {
    for (const Entry& e : entries_)
        if (e.gunId == gunId) return e.object.Get();
    return nullptr;
}

// Reports what the list displays, not what the service says: the lock is as RefreshLocks last left
// it. A gun without an entry, or an entry without a lock child, counts as not locked.
bool WeaponShopMediator::IsEntryLocked(int gunId) const {
    for (const Entry& e : entries_)
        if (e.gunId == gunId) return e.lock.Get() != nullptr && e.lock.Get()->ActiveSelf();
    return false;
}

void WeaponShopMediator::RefreshPicturesIfPending() {
    if (!picturesPending_ || !SpriteAtlasService::HasInstance() ||
        SpriteAtlasService::Instance().LoadedSet() == nullptr)
        return;
    // Cleared before the sprites are handed out, so the work is done once; a gun whose sprite is
    // absent from the loaded set is not tried again.
    picturesPending_ = false;
    for (const Entry& e : entries_)
        if (engine::UiImage* image = e.picture.Get()) image->SetSprite(GunSprite(e.gunId));
    if (WeaponShopViewHost* host = Host(); host != nullptr && host->gunPicture.Get() != nullptr)
        host->gunPicture.Get()->SetSprite(GunSprite(currentGunId_));
}

void WeaponShopMediator::UpdatePicture() {
    // Where the gun's model is missing its flat picture stands in and turns with the showcase pivot: its
    // width follows the cosine of the pivot's yaw, so a drag visibly turns it.
    WeaponShopViewHost* host = Host();
    if (host == nullptr || host->gunPicture.Get() == nullptr) return;
    engine::GameObject& pictureObject = host->gunPicture.Get()->GetGameObject();
    const bool missing = WeaponShowcase::Instance().ModelMissing();
    if (pictureObject.ActiveSelf() != missing) pictureObject.SetActive(missing);
    if (!missing) return;
    const float yaw = glm::radians(WeaponShowcase::Instance().SelectedYaw());
    const float c = std::cos(yaw);
    // At a yaw of 60 degrees the width is 0.5, and at 180 it is 1, since the sign is dropped and
    // the picture is not mirrored. At 90 degrees the cosine is about 0, and the floor of 0.12
    // keeps a sliver in view.
    const float width = std::max(std::abs(c), 0.12f);
    host->gunPicture.Get()->GetTransform().SetLocalScale({width, 1.0f, 1.0f});
}

// The unlock pop-up.

WeaponUnlockViewHost* WeaponUnlockMediator::Host() const {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    engine::GameObject* root = view != nullptr ? view->Root() : nullptr;
    return root != nullptr ? root->GetComponent<WeaponUnlockViewHost>() : nullptr;
}

std::vector<std::string> WeaponUnlockMediator::ListNotificationInterests() {
    return {RegistEvent(std::string(UiNotification::WeaponUnlockInit),
                        [this](INotification& n) { HandleInit(n.Body().AsInt()); })};
}

void WeaponUnlockMediator::OnRegister() {
    WeaponUnlockViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->title, LocalizedTexts::GunUnlockTitle);
    SetText(host->okText, LocalizedTexts::GunUnlockOk);
    // The full-screen close button closes through ClickMask, not the generic hide of the base view.
    if (engine::Button* close = host->closeButton.Get()) {
        close->onClick.RemoveAllListeners();
        UiExtensions::AddClickWithSound(
            *close, [this] { ClickMask(); }, "ui_sound_Rp_viewClose");
    }
}

// The showcase is set before the host is looked up, so the gun is put on show even if the texts
// cannot be filled in. The service check guards the GetGunConfig call below it.
void WeaponUnlockMediator::HandleInit(int gunId) {
    gunId_ = gunId;
    WeaponShowcase& showcase = Showcase();
    showcase.ShowGun(gunId);
    showcase.ShowUnlockShowcase();
    WeaponUnlockViewHost* host = Host();
    if (host == nullptr || !WeaponShopService::Instance().IsInitialised()) return;
    const GunConfigRow& row = WeaponShopService::Instance().GetGunConfig(gunId);
    SetText(host->gunName, row.Name);
    SetText(host->kindText,
            row.Kind == kGunKindAutomatic ? LocalizedTexts::ShopAutomaticTab : LocalizedTexts::ShopSniperTab);
    if (engine::RawImage* image = host->showcase.Get()) image->SetTexture(showcase.ShopTexture());
    if (engine::UiImage* picture = host->gunPicture.Get()) {
        picture->SetSprite(GunSprite(gunId));
        picture->SetPreserveAspect(true);
        picture->GetGameObject().SetActive(showcase.ModelMissing());
    }
}

// Ends the unlock mode first and then decides about the showcase itself: over an open shop it
// stays up for the shop, otherwise it is closed. A shop view that cannot be found counts as
// hidden.
void WeaponUnlockMediator::ClickMask() {
    WeaponShowcase& showcase = Showcase();
    showcase.HideUnlockShowcase();
    // Outside the shop (a level pass, the sign-in gun) no gun may stay drawn over the main menu.
    const PanelView* shopView = PanelService::Instance().FindView("WeaponShopView");
    if (shopView == nullptr || !shopView->IsShown()) showcase.Close();
    PanelService::Instance().HidePanel("WeaponUnlockView");
}

}  // namespace game
