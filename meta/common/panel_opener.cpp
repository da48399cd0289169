/*
 * Binds the two panel callbacks to the panel service, which is looked up at each call, not when
 * the opener is made.
 */
#include "meta/common/panel_opener.h"

#include "core/ui/panel_service.h"

namespace game {

PanelOpener PanelOpener::Game() {
    return PanelOpener{
        .show =
            [](std::string_view view, std::string_view notification, BodyValue body) {
                PanelService::Instance().ShowPanelWithBody(view, notification, std::move(body));
            },
        .hide = [](std::string_view view) { PanelService::Instance().HidePanel(view); },
    };
}

}  // namespace game
