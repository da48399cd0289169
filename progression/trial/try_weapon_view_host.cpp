/*
 * Binds the trial pop-up's widget handles to its template data and keeps them right when the
 * template is cloned. ReadProperties fills each handle from the JSON key of the same name, and
 * RemapReferences later passes the same handles through the clone map. The two lists must stay in
 * step with the fields in the header.
 */
#include "progression/trial/try_weapon_view_host.h"

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"

namespace game {

// The base class reads its own handles first, among them the title and close button that the
// mediator uses. A new widget needs a line here, or its handle stays empty and the mediator's null
// checks silently skip it.
void TryWeaponViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "videoButton", videoButton, ctx);
    ReadRef(props, "videoCaption", videoCaption, ctx);
    ReadRef(props, "freeButton", freeButton, ctx);
    ReadRef(props, "freeCaption", freeCaption, ctx);
    ReadRef(props, "giveUpCaption", giveUpCaption, ctx);
    ReadRef(props, "trialName", trialName, ctx);
    ReadRef(props, "equippedName", equippedName, ctx);
    ReadRef(props, "trialPicture", trialPicture, ctx);
    ReadRef(props, "trialIcon", trialIcon, ctx);
    ReadRef(props, "equippedPicture", equippedPicture, ctx);
    ReadRef(props, "rowLabel0", rowLabel0, ctx);
    ReadRef(props, "trialValue0", trialValue0, ctx);
    ReadRef(props, "trialFill0", trialFill0, ctx);
    ReadRef(props, "equippedValue0", equippedValue0, ctx);
    ReadRef(props, "equippedFill0", equippedFill0, ctx);
    ReadRef(props, "rowLabel1", rowLabel1, ctx);
    ReadRef(props, "trialValue1", trialValue1, ctx);
    ReadRef(props, "trialFill1", trialFill1, ctx);
    ReadRef(props, "equippedValue1", equippedValue1, ctx);
    ReadRef(props, "equippedFill1", equippedFill1, ctx);
    ReadRef(props, "rowLabel2", rowLabel2, ctx);
    ReadRef(props, "trialValue2", trialValue2, ctx);
    ReadRef(props, "trialFill2", trialFill2, ctx);
    ReadRef(props, "equippedValue2", equippedValue2, ctx);
    ReadRef(props, "equippedFill2", equippedFill2, ctx);
}

// A cloned component starts with handles to the source's widgets. A handle left out here would
// make the copy's pop-up change the template's widget instead of its own.
void TryWeaponViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(videoButton);
    map.Remap(videoCaption);
    map.Remap(freeButton);
    map.Remap(freeCaption);
    map.Remap(giveUpCaption);
    map.Remap(trialName);
    map.Remap(equippedName);
    map.Remap(trialPicture);
    map.Remap(trialIcon);
    map.Remap(equippedPicture);
    map.Remap(rowLabel0);
    map.Remap(trialValue0);
    map.Remap(trialFill0);
    map.Remap(equippedValue0);
    map.Remap(equippedFill0);
    map.Remap(rowLabel1);
    map.Remap(trialValue1);
    map.Remap(trialFill1);
    map.Remap(equippedValue1);
    map.Remap(equippedFill1);
    map.Remap(rowLabel2);
    map.Remap(trialValue2);
    map.Remap(trialFill2);
    map.Remap(equippedValue2);
    map.Remap(equippedFill2);
}

// The registered name has to equal what TypeName returns. InstallTrialPanels hands this function
// to the panel table instead of calling it.
void RegisterTryWeaponViewHost() {
    engine::ComponentRegistry::Instance().Register<TryWeaponViewHost>("TryWeaponViewHost");
}

}  // namespace game
