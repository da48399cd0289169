// app/panel_option.h: `--panel NAME`: once the main menu is up after the loading screen, one panel opens by
// its registered view name, for screenshots and benchmarks. A main-menu tab's panel opens through its tab, so
// the menu around it behaves as after a tap.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace app {

// True for a view name of the game's panel table.
[[nodiscard]] bool IsPanelName(std::string_view name);
// The valid names, one a line, in table order.
[[nodiscard]] std::string PanelNameList();

// After the facade exists: the first main-menu init opens `name` (a checked name). Keep the token while the
// game runs.
[[nodiscard]] std::shared_ptr<void> OpenPanelOnMainScreen(std::string name);

}  // namespace app
