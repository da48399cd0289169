// progression/skins/skin_shop_views.h: the skin shop panel ("SkinShopView.ui_window_skinshopview", UI layer
// 50): browse the skins, buy the selected one with diamonds (a purchase equips it) or equip an owned one.
// Prices, phases and the saved purchase are the skin shop service's.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/framework/mediator.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_registry.h"
#include "progression/skins/skin_shop_service.h"
#include "progression/skins/skin_shop_view_host.h"

namespace game {

class SkinShopMediator final : public Mediator {
public:
    explicit SkinShopMediator(IPanelView* view) : Mediator("SkinShopMediator", view) {}
    // The player whose skin the panel buys and equips.
    static void SetPlayerSource(std::function<PlayerData*()> source);

    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;

    void HandleInit();
    void ShowSkin();
    void ClickPrevious();
    void ClickNext();
    void ClickBuy();
    void ClickEquip();
    // The panel hid: the showcase goes with it (models, guns, texture).
    void OnClose();

private:
    [[nodiscard]] SkinShopViewHost* Host() const;
    [[nodiscard]] PlayerData* Player() const;
    void RefreshButtons();
};

class SkinShopView final : public BasicPanelView<SkinShopViewHost, SkinShopMediator> {
public:
    static constexpr const char* kTypeName = "SkinShopView";
    explicit SkinShopView(PanelConfig config) : BasicPanelView(std::move(config)) {}
    void OnHide(PanelCallback callback) override;
};

// Points the skin shop's row of the panel table at these classes (before the panels register).
void InstallSkinPanels();

}  // namespace game
