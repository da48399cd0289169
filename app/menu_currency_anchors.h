// app/menu_currency_anchors.h: tells the currency animation where the main menu's gold, diamond and stamina
// counters are, so rewards fly to them (battle/ cannot reach the menu; the HUD gives its own battle-gold
// one).
#pragma once

#include <memory>

namespace game {

// The lookups answer the counter's transform while the main menu is shown, else none (the reward is then
// credited at once). The token removes them.
[[nodiscard]] std::shared_ptr<void> InstallMenuCurrencyAnchors();

}  // namespace game
