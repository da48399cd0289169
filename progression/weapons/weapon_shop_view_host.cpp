/*
 * Connects the weapon shop panel and the weapon unlock pop-up to their widgets, which come from
 * JSON properties. Each host first lets PanelViewHost handle the common widgets, then reads its
 * own handles by key, and later passes the same handles through a clone map when references have
 * to be remapped. The read list and the remap list of a host cover the same fields, so they have
 * to grow together. The two register functions make the hosts known to the component registry by
 * name.
 */
#include "progression/weapons/weapon_shop_view_host.h"

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"

namespace game {

// Each key is spelled exactly like the member it fills, so "buyPrice" lands in buyPrice. The key
// is the contract with the JSON data: renaming a member is free, but renaming its key string cuts
// the link to existing data.
void WeaponShopViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    // The explicit base call is needed because this definition replaces the base one for this
    // type; without it the widgets PanelViewHost reads would stay unset.
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "autoTab", autoTab, ctx);
    ReadRef(props, "sniperTab", sniperTab, ctx);
    ReadRef(props, "autoTabLabel", autoTabLabel, ctx);
    ReadRef(props, "sniperTabLabel", sniperTabLabel, ctx);
    ReadRef(props, "statLabel1", statLabel1, ctx);
    ReadRef(props, "statValue1", statValue1, ctx);
    ReadRef(props, "statFill1", statFill1, ctx);
    ReadRef(props, "statLabel2", statLabel2, ctx);
    ReadRef(props, "statValue2", statValue2, ctx);
    ReadRef(props, "statFill2", statFill2, ctx);
    ReadRef(props, "statLabel3", statLabel3, ctx);
    ReadRef(props, "statValue3", statValue3, ctx);
    ReadRef(props, "statFill3", statFill3, ctx);
    ReadRef(props, "buyButton", buyButton, ctx);
    ReadRef(props, "buyLabel", buyLabel, ctx);
    ReadRef(props, "buyPrice", buyPrice, ctx);
    ReadRef(props, "buyGoldIcon", buyGoldIcon, ctx);
    ReadRef(props, "buyDiamondIcon", buyDiamondIcon, ctx);
    ReadRef(props, "equipButton", equipButton, ctx);
    ReadRef(props, "equipLabel", equipLabel, ctx);
    ReadRef(props, "equippedButton", equippedButton, ctx);
    ReadRef(props, "equippedLabel", equippedLabel, ctx);
    ReadRef(props, "upgradeButton", upgradeButton, ctx);
    ReadRef(props, "upgradeLabel", upgradeLabel, ctx);
    ReadRef(props, "upgradeCost", upgradeCost, ctx);
    ReadRef(props, "upgradeGoldIcon", upgradeGoldIcon, ctx);
    ReadRef(props, "upgradeDiamondIcon", upgradeDiamondIcon, ctx);
    ReadRef(props, "upgradeBackground", upgradeBackground, ctx);
    ReadRef(props, "notEnoughBox", notEnoughBox, ctx);
    ReadRef(props, "notEnoughText", notEnoughText, ctx);
    ReadRef(props, "obtainBox", obtainBox, ctx);
    ReadRef(props, "obtainText", obtainText, ctx);
    ReadRef(props, "maxMark", maxMark, ctx);
    ReadRef(props, "maxText", maxText, ctx);
    ReadRef(props, "previousButton", previousButton, ctx);
    ReadRef(props, "nextButton", nextButton, ctx);
    ReadRef(props, "gunName", gunName, ctx);
    ReadRef(props, "abilityLabel", abilityLabel, ctx);
    ReadRef(props, "abilityCurrent", abilityCurrent, ctx);
    ReadRef(props, "abilityMax", abilityMax, ctx);
    ReadRef(props, "dragArea", dragArea, ctx);
    ReadRef(props, "showcase", showcase, ctx);
    ReadRef(props, "gunPicture", gunPicture, ctx);
    ReadRef(props, "automaticRow", automaticRow, ctx);
    ReadRef(props, "sniperRow", sniperRow, ctx);
    ReadRef(props, "entryTemplate", entryTemplate, ctx);
}

// A handle that is read above but left out here would keep its old target after a remap. A new
// widget therefore needs three edits: the member, its ReadRef line and its Remap line.
void WeaponShopViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(autoTab);
    map.Remap(sniperTab);
    map.Remap(autoTabLabel);
    map.Remap(sniperTabLabel);
    map.Remap(statLabel1);
    map.Remap(statValue1);
    map.Remap(statFill1);
    map.Remap(statLabel2);
    map.Remap(statValue2);
    map.Remap(statFill2);
    map.Remap(statLabel3);
    map.Remap(statValue3);
    map.Remap(statFill3);
    map.Remap(buyButton);
    map.Remap(buyLabel);
    map.Remap(buyPrice);
    map.Remap(buyGoldIcon);
    map.Remap(buyDiamondIcon);
    map.Remap(equipButton);
    map.Remap(equipLabel);
    map.Remap(equippedButton);
    map.Remap(equippedLabel);
    map.Remap(upgradeButton);
    map.Remap(upgradeLabel);
    map.Remap(upgradeCost);
    map.Remap(upgradeGoldIcon);
    map.Remap(upgradeDiamondIcon);
    map.Remap(upgradeBackground);
    map.Remap(notEnoughBox);
    map.Remap(notEnoughText);
    map.Remap(obtainBox);
    map.Remap(obtainText);
    map.Remap(maxMark);
    map.Remap(maxText);
    map.Remap(previousButton);
    map.Remap(nextButton);
    map.Remap(gunName);
    map.Remap(abilityLabel);
    map.Remap(abilityCurrent);
    map.Remap(abilityMax);
    map.Remap(dragArea);
    map.Remap(showcase);
    map.Remap(gunPicture);
    map.Remap(automaticRow);
    map.Remap(sniperRow);
    map.Remap(entryTemplate);
}

// gunName, showcase and gunPicture share their keys with the shop host but are separate members of
// an unrelated class, so a change to one host does not carry over to the other.
void WeaponUnlockViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "gunName", gunName, ctx);
    ReadRef(props, "kindText", kindText, ctx);
    ReadRef(props, "okText", okText, ctx);
    ReadRef(props, "showcase", showcase, ctx);
    ReadRef(props, "gunPicture", gunPicture, ctx);
}

// Same pairing as in the shop host: the five handles read above are the five remapped here, after
// the base class has remapped its own.
void WeaponUnlockViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(gunName);
    map.Remap(kindText);
    map.Remap(okText);
    map.Remap(showcase);
    map.Remap(gunPicture);
}

// The registered string equals what TypeName() returns; keep the two in step. InstallWeaponPanels
// hands this function over as a pointer, so its signature has to stay free of parameters.
void RegisterWeaponShopViewHost() {
    engine::ComponentRegistry::Instance().Register<WeaponShopViewHost>("WeaponShopViewHost");
}
void RegisterWeaponUnlockViewHost() {
    engine::ComponentRegistry::Instance().Register<WeaponUnlockViewHost>("WeaponUnlockViewHost");
}

}  // namespace game
