// progression/talents/attribute_upgrade_view_host.h: the widgets of the talent panel: the five talent rows
// (name, level, value and the highlight the roll runs over), the upgrade button with its fee, the all-at-max
// box, the rolling overlay with its skip caption and the result pop-up.
#pragma once

#include "core/ui/panel_view_host.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

class AttributeUpgradeViewHost final : public engine::ComponentBase<AttributeUpgradeViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "AttributeUpgradeViewHost"; }

    engine::Handle<engine::Text> feeText;                  // "feeText"
    engine::Handle<engine::Button> upgradeButton;          // "upgradeButton"
    engine::Handle<engine::Text> buttonCaption;            // "buttonCaption"
    engine::Handle<engine::UiImage> feeIcon;               // "feeIcon"
    engine::Handle<engine::UiImage> videoIcon;             // "videoIcon"
    engine::Handle<engine::Text> headline;                 // "headline"
    engine::Handle<engine::RectTransform> allMaxBox;       // "allMaxBox"
    engine::Handle<engine::Text> allMaxText;               // "allMaxText"
    engine::Handle<engine::Button> resultPopup;            // "resultPopup"
    engine::Handle<engine::Text> resultLine;               // "resultLine"
    engine::Handle<engine::Text> resultCurrent;            // "resultCurrent"
    engine::Handle<engine::Text> resultNew;                // "resultNew"
    engine::Handle<engine::Button> roulette;               // "roulette"
    engine::Handle<engine::RawImage> rouletteImage;        // "rouletteImage"
    engine::Handle<engine::Text> skipCaption;              // "skipCaption"
    engine::Handle<engine::Text> itemName0;                // "itemName0"
    engine::Handle<engine::Text> itemLevel0;               // "itemLevel0"
    engine::Handle<engine::Text> itemValue0;               // "itemValue0"
    engine::Handle<engine::RectTransform> itemHighlight0;  // "itemHighlight0"
    engine::Handle<engine::Text> itemName1;                // "itemName1"
    engine::Handle<engine::Text> itemLevel1;               // "itemLevel1"
    engine::Handle<engine::Text> itemValue1;               // "itemValue1"
    engine::Handle<engine::RectTransform> itemHighlight1;  // "itemHighlight1"
    engine::Handle<engine::Text> itemName2;                // "itemName2"
    engine::Handle<engine::Text> itemLevel2;               // "itemLevel2"
    engine::Handle<engine::Text> itemValue2;               // "itemValue2"
    engine::Handle<engine::RectTransform> itemHighlight2;  // "itemHighlight2"
    engine::Handle<engine::Text> itemName3;                // "itemName3"
    engine::Handle<engine::Text> itemLevel3;               // "itemLevel3"
    engine::Handle<engine::Text> itemValue3;               // "itemValue3"
    engine::Handle<engine::RectTransform> itemHighlight3;  // "itemHighlight3"
    engine::Handle<engine::Text> itemName4;                // "itemName4"
    engine::Handle<engine::Text> itemLevel4;               // "itemLevel4"
    engine::Handle<engine::Text> itemValue4;               // "itemValue4"
    engine::Handle<engine::RectTransform> itemHighlight4;  // "itemHighlight4"

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

void RegisterAttributeUpgradeViewHost();

}  // namespace game
