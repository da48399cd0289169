// meta/common/panel_opener.h: how the menu services open and close panels. The default goes to the game's
// panel service; tests hand in their own to see what would open.
#pragma once

#include <functional>
#include <string_view>

#include "core/framework/body_value.h"

namespace game {

struct PanelOpener {
    // Shows the panel of the view type and sends the notification with the body once it is shown.
    std::function<void(std::string_view view, std::string_view notification, BodyValue body)> show;
    // Hides the panel of the view type when it is shown.
    std::function<void(std::string_view view)> hide;

    // The game's panel service.
    [[nodiscard]] static PanelOpener Game();
};

}  // namespace game
