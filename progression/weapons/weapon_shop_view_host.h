// progression/weapons/weapon_shop_view_host.h: the widgets of the weapon shop panel (tabs, the three stat
// rows, buy / equip / upgrade with their costs, browsing, the ability box, the showcase image with its drag
// area, and the two rows of the gun list) and of the weapon unlock pop-up (a full-screen tap area over the
// showcase image, the gun's name and kind).
#pragma once

#include "core/ui/panel_view_host.h"
#include "core/ui/widgets/pointer_event_relay.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

class WeaponShopViewHost final : public engine::ComponentBase<WeaponShopViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "WeaponShopViewHost"; }

    engine::Handle<engine::Toggle> autoTab;               // "autoTab"
    engine::Handle<engine::Toggle> sniperTab;             // "sniperTab"
    engine::Handle<engine::Text> autoTabLabel;            // "autoTabLabel"
    engine::Handle<engine::Text> sniperTabLabel;          // "sniperTabLabel"
    engine::Handle<engine::Text> statLabel1;              // "statLabel1"
    engine::Handle<engine::Text> statValue1;              // "statValue1"
    engine::Handle<engine::UiImage> statFill1;            // "statFill1"
    engine::Handle<engine::Text> statLabel2;              // "statLabel2"
    engine::Handle<engine::Text> statValue2;              // "statValue2"
    engine::Handle<engine::UiImage> statFill2;            // "statFill2"
    engine::Handle<engine::Text> statLabel3;              // "statLabel3"
    engine::Handle<engine::Text> statValue3;              // "statValue3"
    engine::Handle<engine::UiImage> statFill3;            // "statFill3"
    engine::Handle<engine::Button> buyButton;             // "buyButton"
    engine::Handle<engine::Text> buyLabel;                // "buyLabel"
    engine::Handle<engine::Text> buyPrice;                // "buyPrice"
    engine::Handle<engine::UiImage> buyGoldIcon;          // "buyGoldIcon"
    engine::Handle<engine::UiImage> buyDiamondIcon;       // "buyDiamondIcon"
    engine::Handle<engine::Button> equipButton;           // "equipButton"
    engine::Handle<engine::Text> equipLabel;              // "equipLabel"
    engine::Handle<engine::Button> equippedButton;        // "equippedButton"
    engine::Handle<engine::Text> equippedLabel;           // "equippedLabel"
    engine::Handle<engine::Button> upgradeButton;         // "upgradeButton"
    engine::Handle<engine::Text> upgradeLabel;            // "upgradeLabel"
    engine::Handle<engine::Text> upgradeCost;             // "upgradeCost"
    engine::Handle<engine::UiImage> upgradeGoldIcon;      // "upgradeGoldIcon"
    engine::Handle<engine::UiImage> upgradeDiamondIcon;   // "upgradeDiamondIcon"
    engine::Handle<engine::UiImage> upgradeBackground;    // "upgradeBackground"
    engine::Handle<engine::RectTransform> notEnoughBox;   // "notEnoughBox"
    engine::Handle<engine::Text> notEnoughText;           // "notEnoughText"
    engine::Handle<engine::RectTransform> obtainBox;      // "obtainBox"
    engine::Handle<engine::Text> obtainText;              // "obtainText"
    engine::Handle<engine::RectTransform> maxMark;        // "maxMark"
    engine::Handle<engine::Text> maxText;                 // "maxText"
    engine::Handle<engine::Button> previousButton;        // "previousButton"
    engine::Handle<engine::Button> nextButton;            // "nextButton"
    engine::Handle<engine::Text> gunName;                 // "gunName"
    engine::Handle<engine::Text> abilityLabel;            // "abilityLabel"
    engine::Handle<engine::Text> abilityCurrent;          // "abilityCurrent"
    engine::Handle<engine::Text> abilityMax;              // "abilityMax"
    engine::Handle<PointerEventRelay> dragArea;           // "dragArea"
    engine::Handle<engine::RawImage> showcase;            // "showcase"
    engine::Handle<engine::UiImage> gunPicture;           // "gunPicture"
    engine::Handle<engine::RectTransform> automaticRow;   // "automaticRow"
    engine::Handle<engine::RectTransform> sniperRow;      // "sniperRow"
    engine::Handle<engine::RectTransform> entryTemplate;  // "entryTemplate"

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

// The close button of the common host is the full-screen tap area.
class WeaponUnlockViewHost final : public engine::ComponentBase<WeaponUnlockViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "WeaponUnlockViewHost"; }

    engine::Handle<engine::Text> gunName;        // "gunName"
    engine::Handle<engine::Text> kindText;       // "kindText"
    engine::Handle<engine::Text> okText;         // "okText"
    engine::Handle<engine::RawImage> showcase;   // "showcase"
    engine::Handle<engine::UiImage> gunPicture;  // "gunPicture"

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

void RegisterWeaponShopViewHost();
void RegisterWeaponUnlockViewHost();

}  // namespace game
