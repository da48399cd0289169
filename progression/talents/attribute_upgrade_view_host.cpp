/*
 * Connects the talent panel's widget fields to the properties they are read from and keeps those
 * references right when the panel is cloned. ReadProperties fills each handle from the key of the
 * same name, RemapReferences passes the same handles through the clone map, and the register
 * function makes the component creatable by name. The three lists of fields, in the header and in
 * both methods, have to stay in step.
 */
#include "progression/talents/attribute_upgrade_view_host.h"

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"

namespace game {

// The base class reads its own properties first. A new widget field needs a line here and one in
// RemapReferences.
void AttributeUpgradeViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "feeText", feeText, ctx);
    ReadRef(props, "upgradeButton", upgradeButton, ctx);
    ReadRef(props, "buttonCaption", buttonCaption, ctx);
    ReadRef(props, "feeIcon", feeIcon, ctx);
    ReadRef(props, "videoIcon", videoIcon, ctx);
    ReadRef(props, "headline", headline, ctx);
    ReadRef(props, "allMaxBox", allMaxBox, ctx);
    ReadRef(props, "allMaxText", allMaxText, ctx);
    ReadRef(props, "resultPopup", resultPopup, ctx);
    ReadRef(props, "resultLine", resultLine, ctx);
    ReadRef(props, "resultCurrent", resultCurrent, ctx);
    ReadRef(props, "resultNew", resultNew, ctx);
    ReadRef(props, "roulette", roulette, ctx);
    ReadRef(props, "rouletteImage", rouletteImage, ctx);
    ReadRef(props, "skipCaption", skipCaption, ctx);
    // The digit is the talent's AttributeKind value: the panel code pairs itemName0 with the item
    // at index 0 (Attack) and itemHighlight4 with Shield. Swapping two rows would light the wrong
    // talent after a roll.
    ReadRef(props, "itemName0", itemName0, ctx);
    ReadRef(props, "itemLevel0", itemLevel0, ctx);
    ReadRef(props, "itemValue0", itemValue0, ctx);
    ReadRef(props, "itemHighlight0", itemHighlight0, ctx);
    ReadRef(props, "itemName1", itemName1, ctx);
    ReadRef(props, "itemLevel1", itemLevel1, ctx);
    ReadRef(props, "itemValue1", itemValue1, ctx);
    ReadRef(props, "itemHighlight1", itemHighlight1, ctx);
    ReadRef(props, "itemName2", itemName2, ctx);
    ReadRef(props, "itemLevel2", itemLevel2, ctx);
    ReadRef(props, "itemValue2", itemValue2, ctx);
    ReadRef(props, "itemHighlight2", itemHighlight2, ctx);
    ReadRef(props, "itemName3", itemName3, ctx);
    ReadRef(props, "itemLevel3", itemLevel3, ctx);
    ReadRef(props, "itemValue3", itemValue3, ctx);
    ReadRef(props, "itemHighlight3", itemHighlight3, ctx);
    ReadRef(props, "itemName4", itemName4, ctx);
    ReadRef(props, "itemLevel4", itemLevel4, ctx);
    ReadRef(props, "itemValue4", itemValue4, ctx);
    ReadRef(props, "itemHighlight4", itemHighlight4, ctx);
}

// Takes every handle that ReadProperties fills; one left out would not be redirected to the cloned
// panel's own widget.
void AttributeUpgradeViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(feeText);
    map.Remap(upgradeButton);
    map.Remap(buttonCaption);
    map.Remap(feeIcon);
    map.Remap(videoIcon);
    map.Remap(headline);
    map.Remap(allMaxBox);
    map.Remap(allMaxText);
    map.Remap(resultPopup);
    map.Remap(resultLine);
    map.Remap(resultCurrent);
    map.Remap(resultNew);
    map.Remap(roulette);
    map.Remap(rouletteImage);
    map.Remap(skipCaption);
    map.Remap(itemName0);
    map.Remap(itemLevel0);
    map.Remap(itemValue0);
    map.Remap(itemHighlight0);
    map.Remap(itemName1);
    map.Remap(itemLevel1);
    map.Remap(itemValue1);
    map.Remap(itemHighlight1);
    map.Remap(itemName2);
    map.Remap(itemLevel2);
    map.Remap(itemValue2);
    map.Remap(itemHighlight2);
    map.Remap(itemName3);
    map.Remap(itemLevel3);
    map.Remap(itemValue3);
    map.Remap(itemHighlight3);
    map.Remap(itemName4);
    map.Remap(itemLevel4);
    map.Remap(itemValue4);
    map.Remap(itemHighlight4);
}

// The name matches what TypeName returns. InstallTalentPanels hands this function over together
// with the panel's class.
void RegisterAttributeUpgradeViewHost() {
    engine::ComponentRegistry::Instance().Register<AttributeUpgradeViewHost>("AttributeUpgradeViewHost");
}

}  // namespace game
