/*
 * Gives the currency animation a lookup for each of three main menu counters and removes them
 * again through a token. The lookups search for the menu when asked, so they can be installed
 * before it exists.
 */
#include "app/menu_currency_anchors.h"

#include "battle/flow/currency/currency_anim_command.h"
#include "core/ui/panel_service.h"
#include "meta/menu/main_menu_view.h"
#include "meta/menu/main_menu_view_host.h"

namespace game {

namespace {

using Counter = engine::Handle<engine::Text> MainMenuViewHost::*;

// The member pointer picks the counter, so one function serves all three. Nothing is cached: a
// missing service, view, host or text, or a hidden menu, ends in nullptr.
CurrencyHooks::AnchorLookup MenuCounter(Counter counter) {
    return [counter]() -> engine::Transform* {
        const MainMenuView* view =
            PanelService::HasInstance() ? PanelService::Instance().Find<MainMenuView>() : nullptr;
        MainMenuViewHost* host = view != nullptr && view->IsShown() ? view->GetHost() : nullptr;
        engine::Text* text = host != nullptr ? (host->*counter).Get() : nullptr;
        return text != nullptr ? &text->GetTransform() : nullptr;
    };
}

}  // namespace

std::shared_ptr<void> InstallMenuCurrencyAnchors() {
    CurrencyHooks::SetAnchorLookup(CurrencyAnchor::Gold, MenuCounter(&MainMenuViewHost::goldText));
    CurrencyHooks::SetAnchorLookup(CurrencyAnchor::Diamonds, MenuCounter(&MainMenuViewHost::diamondText));
    CurrencyHooks::SetAnchorLookup(CurrencyAnchor::Stamina, MenuCounter(&MainMenuViewHost::staminaText));
    // An empty function takes the place of each lookup set above.
    return std::shared_ptr<void>(nullptr, [](void*) {
        for (const CurrencyAnchor anchor :
             {CurrencyAnchor::Gold, CurrencyAnchor::Diamonds, CurrencyAnchor::Stamina})
            CurrencyHooks::SetAnchorLookup(anchor, {});
    });
}

}  // namespace game
