// progression/weapons/weapon_shop_mediator.h: the weapon shop panel's and the weapon unlock pop-up's
// mediators. The shop shows one gun at a time (stats, ability, buy / equip / upgrade) over the list of the
// chosen kind; every decision on prices, locks and upgrades is the weapon shop service's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/player/data/weapon_kinds.h"
#include "core/framework/mediator.h"
#include "core/ui/panel_view.h"
#include "engine/core/handle.h"
#include "engine/time/tween.h"

namespace engine {
class GameObject;
class UiImage;
class Text;
}  // namespace engine

namespace game {

class WeaponShopViewHost;
class WeaponUnlockViewHost;

namespace WeaponShopNotification {
// Body: [gun id, kind]; sent by a list entry.
inline constexpr std::string_view Select = "WEAPONSHOP_VIEW_Kestrune_SELECT";
inline constexpr std::string_view Upgrade = "WEAPONSHOP_VIEW_Kestrune_UPLV";
}  // namespace WeaponShopNotification

class WeaponShopMediator final : public Mediator {
public:
    explicit WeaponShopMediator(IPanelView* view) : Mediator("WeaponShopMediator", view) {}

    std::vector<std::string> ListNotificationInterests() override;
    // Static texts, buttons, tabs and the drag area.
    void OnRegister() override;

    void HandleInit();
    void ShowEquippedMain();
    void SelectTab();
    void OnSelect(int gunId, GunKind kind);
    void OnWalletChanged();
    void ShowGunValues();
    void ClickBuy();
    void ClickEquip();
    void ClickUpgrade();
    void ClickPrevious() { Step(-1); }
    void ClickNext() { Step(+1); }

    [[nodiscard]] int CurrentGunId() const { return currentGunId_; }
    [[nodiscard]] GunKind CurrentKind() const { return currentKind_; }
    [[nodiscard]] bool ListBuilt() const { return listBuilt_; }
    // The list entry object of a gun; nullptr when it has none.
    [[nodiscard]] engine::GameObject* EntryOf(int gunId) const;
    [[nodiscard]] bool IsEntryLocked(int gunId) const;
    // The fills the bars are heading to (the tweens reach them in half a second).
    [[nodiscard]] float TargetFill(int row) const { return targetFills_[row]; }

private:
    struct Entry {
        int gunId = 0;
        GunKind kind = GunKind::Automatic;
        engine::Handle<engine::GameObject> object;
        engine::Handle<engine::GameObject> mark;
        engine::Handle<engine::GameObject> lock;
        engine::Handle<engine::UiImage> picture;
    };

    [[nodiscard]] WeaponShopViewHost* Host() const;
    [[nodiscard]] bool IsShown() const;
    void BuildList();
    // Pictures asked for before the sprite set arrived are set again once it is there.
    void RefreshPicturesIfPending();
    void ShowKind();
    void HighlightWeapon();
    void RefreshLocks();
    void RefreshButtons();
    void ShowAbilityBox();
    void AnimateBars();
    void Step(int step);
    void UpdatePicture();

    int currentGunId_ = 1;
    GunKind currentKind_ = GunKind::Automatic;
    bool listBuilt_ = false;
    bool picturesPending_ = false;
    bool registered_ = false;
    float targetFills_[3] = {0.0f, 0.0f, 0.0f};
    engine::Tween barTweens_[3];
    std::vector<Entry> entries_;
};

class WeaponUnlockMediator final : public Mediator {
public:
    explicit WeaponUnlockMediator(IPanelView* view) : Mediator("WeaponUnlockMediator", view) {}

    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;

    void HandleInit(int gunId);
    // The full-screen tap: back to the shop camera (or, outside the shop, the rig hidden), then closed.
    void ClickMask();
    [[nodiscard]] int GunId() const { return gunId_; }

private:
    [[nodiscard]] WeaponUnlockViewHost* Host() const;
    int gunId_ = 0;
};

}  // namespace game
