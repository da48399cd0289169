/*
 * Fills the skin shop panel's references from JSON properties and redirects them when the panel is
 * cloned. Both methods walk the same members, so a new reference has to be added to each.
 */
#include "progression/skins/skin_shop_view_host.h"

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"

namespace game {

void SkinShopViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    // The base class reads its own properties first; the keys below equal the member names and
    // have to match the panel's data.
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "headline", headline, ctx);
    ReadRef(props, "skinName", skinName, ctx);
    ReadRef(props, "skinPicture", skinPicture, ctx);
    ReadRef(props, "showcase", showcase, ctx);
    ReadRef(props, "dragArea", dragArea, ctx);
    ReadRef(props, "previousButton", previousButton, ctx);
    ReadRef(props, "nextButton", nextButton, ctx);
    ReadRef(props, "buyButton", buyButton, ctx);
    ReadRef(props, "buyCaption", buyCaption, ctx);
    ReadRef(props, "priceText", priceText, ctx);
    ReadRef(props, "equipButton", equipButton, ctx);
    ReadRef(props, "equipCaption", equipCaption, ctx);
    ReadRef(props, "lockedMark", lockedMark, ctx);
    ReadRef(props, "equippedMark", equippedMark, ctx);
    ReadRef(props, "statusText", statusText, ctx);
    ReadRef(props, "unlockText", unlockText, ctx);
    // Three stat bars, numbered 0 to 2, each with a fill, a name and a value.
    ReadRef(props, "barFill0", barFill0, ctx);
    ReadRef(props, "barName0", barName0, ctx);
    ReadRef(props, "barValue0", barValue0, ctx);
    ReadRef(props, "barFill1", barFill1, ctx);
    ReadRef(props, "barName1", barName1, ctx);
    ReadRef(props, "barValue1", barValue1, ctx);
    ReadRef(props, "barFill2", barFill2, ctx);
    ReadRef(props, "barName2", barName2, ctx);
    ReadRef(props, "barValue2", barValue2, ctx);
}

void SkinShopViewHost::RemapReferences(const engine::CloneMap& map) {
    // The base remaps its own references; a member missing from the list below would not be
    // redirected, and a clone could go on pointing at the source panel's objects.
    PanelViewHost::RemapReferences(map);
    map.Remap(headline);
    map.Remap(skinName);
    map.Remap(skinPicture);
    map.Remap(showcase);
    map.Remap(dragArea);
    map.Remap(previousButton);
    map.Remap(nextButton);
    map.Remap(buyButton);
    map.Remap(buyCaption);
    map.Remap(priceText);
    map.Remap(equipButton);
    map.Remap(equipCaption);
    map.Remap(lockedMark);
    map.Remap(equippedMark);
    map.Remap(statusText);
    map.Remap(unlockText);
    map.Remap(barFill0);
    map.Remap(barName0);
    map.Remap(barValue0);
    map.Remap(barFill1);
    map.Remap(barName1);
    map.Remap(barValue1);
    map.Remap(barFill2);
    map.Remap(barName2);
    map.Remap(barValue2);
}

void RegisterSkinShopViewHost() {
    // The string is the name under which the registry knows this type, so renaming it means
    // changing data that uses it.
    engine::ComponentRegistry::Instance().Register<SkinShopViewHost>("SkinShopViewHost");
}

}  // namespace game
