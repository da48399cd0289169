/*
 * Fills the menu's widget handles from the panel's JSON properties and points them at the right
 * objects after a clone. ReadProperties resolves each key's child path into a handle, and
 * RemapReferences passes those same handles through the clone map. The two lists have to stay in
 * step: a new widget needs an entry in both. RegisterMainMenuViewHost enters the class in the
 * component registry under its type name.
 */
#include "meta/menu/main_menu_view_host.h"

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"

namespace game {

namespace {

// A list of child paths into an array of handles; missing or extra entries leave the rest empty.
template <class T, std::size_t N>
void ReadRefs(const nlohmann::json& props, const char* key, std::array<engine::Handle<T>, N>& out,
              const engine::ReadContext& ctx) {
    // N comes from the array argument, so the caller gives no size. An absent key is accepted
    // silently, while a value of the wrong shape is reported through the context.
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_array()) {
        ctx.Warn(std::string("'") + key + "' is not a list of child paths; left empty");
        return;
    }
    // Stops at the shorter of the two: with six slots, a list of four fills 0 to 3 and leaves 4
    // and 5 untouched, and a list of eight has its last two entries ignored.
    for (std::size_t i = 0; i < N && i < it->size(); ++i) {
        // An entry that isn't a string is skipped but keeps its place, so ["a", null, "c"] fills
        // slots 0 and 2 and later tabs don't shift.
        if ((*it)[i].is_string()) out[i] = ctx.ResolveComponent<T>((*it)[i].get<std::string>());
    }
}

}  // namespace

void MainMenuViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "developerButton", developerButton, ctx);
    ReadRef(props, "staminaText", staminaText, ctx);
    ReadRef(props, "staminaFill", staminaFill, ctx);
    ReadRef(props, "goldText", goldText, ctx);
    ReadRef(props, "diamondText", diamondText, ctx);
    ReadRef(props, "staminaPlus", staminaPlus, ctx);
    ReadRef(props, "goldPlus", goldPlus, ctx);
    ReadRef(props, "diamondPlus", diamondPlus, ctx);
    ReadRef(props, "settingsButton", settingsButton, ctx);
    ReadRef(props, "signInButton", signInButton, ctx);
    ReadRef(props, "signInLabel", signInLabel, ctx);
    ReadRef(props, "piggyBankButton", piggyBankButton, ctx);
    ReadRef(props, "piggyBankLabel", piggyBankLabel, ctx);
    ReadRef(props, "dailyMissionButton", dailyMissionButton, ctx);
    ReadRef(props, "dailyMissionLabel", dailyMissionLabel, ctx);
    ReadRef(props, "diamondShopButton", diamondShopButton, ctx);
    ReadRef(props, "diamondShopLabel", diamondShopLabel, ctx);
    ReadRef(props, "boxGroup", boxGroup, ctx);
    ReadRef(props, "boxButton", boxButton, ctx);
    ReadRef(props, "boxLabel", boxLabel, ctx);
    ReadRef(props, "goldPool", goldPool, ctx);
    ReadRef(props, "airDropButton", airDropButton, ctx);
    ReadRef(props, "goldPoolFill", goldPoolFill, ctx);
    ReadRef(props, "goldPoolMarker", goldPoolMarker, ctx);
    ReadRef(props, "goldPoolAmount", goldPoolAmount, ctx);
    ReadRef(props, "goldPoolCollect", goldPoolCollect, ctx);
    ReadRef(props, "boxCountdown", boxCountdown, ctx);
    ReadRef(props, "boxVideoBadge", boxVideoBadge, ctx);
    ReadRef(props, "boxAnimator", boxAnimator, ctx);
    ReadRef(props, "mask", mask, ctx);
    ReadRef(props, "signInDot", signInDot, ctx);
    ReadRef(props, "dailyMissionDot", dailyMissionDot, ctx);
    ReadRef(props, "middleArea", middleArea, ctx);
    // The four tab lists are parallel: index i is the same tab in each, in MainMenuTabKind order.
    // The menu bot, for one, finds the battle toggle at index 2, so reordering a list breaks such
    // lookups.
    ReadRefs(props, "tabs", tabs, ctx);
    ReadRefs(props, "tabLabels", tabLabels, ctx);
    ReadRefs(props, "tabIcons", tabIcons, ctx);
    ReadRefs(props, "tabDots", tabDots, ctx);
    ReadRef(props, "sideLock", sideLock, ctx);
    ReadRef(props, "sideLockText", sideLockText, ctx);
    ReadRef(props, "sideLockButton", sideLockButton, ctx);
}

void MainMenuViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    // A braced list of pointers needs one element type, so handles are grouped by widget type:
    // buttons here, then texts, then rect transforms.
    for (auto* h : {&developerButton, &staminaPlus, &goldPlus, &diamondPlus, &settingsButton, &signInButton,
                    &piggyBankButton, &dailyMissionButton, &diamondShopButton, &boxButton, &airDropButton,
                    &sideLockButton})
        map.Remap(*h);
    for (auto* h : {&staminaText, &goldText, &diamondText, &signInLabel, &piggyBankLabel, &dailyMissionLabel,
                    &diamondShopLabel, &boxLabel, &sideLockText})
        map.Remap(*h);
    map.Remap(goldPoolFill);
    map.Remap(goldPoolAmount);
    map.Remap(goldPoolCollect);
    map.Remap(boxCountdown);
    map.Remap(boxVideoBadge);
    map.Remap(boxAnimator);
    for (auto* h :
         {&boxGroup, &goldPool, &goldPoolMarker, &mask, &signInDot, &dailyMissionDot, &middleArea, &sideLock})
        map.Remap(*h);
    map.Remap(staminaFill);
    // One loop serves the four arrays because each is declared with kTabCount elements.
    for (int i = 0; i < kTabCount; ++i) {
        map.Remap(tabs[i]);
        map.Remap(tabLabels[i]);
        map.Remap(tabIcons[i]);
        map.Remap(tabDots[i]);
    }
}

void RegisterMainMenuViewHost() {
    // The name must match the string TypeName() returns.
    engine::ComponentRegistry::Instance().Register<MainMenuViewHost>("MainMenuViewHost");
}

}  // namespace game
