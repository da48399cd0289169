// battle/flow/panels/panel_widgets.h: small helpers the battle panels share: showing a widget, reading a
// language-table text, and reading and remapping a host's widget references from one list.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game::flow_panels {

// Activates or deactivates the widget's object; nothing for an empty widget.
inline void Show(engine::Component* widget, bool on) {
    if (widget != nullptr && widget->GetGameObject().ActiveSelf() != on)
        widget->GetGameObject().SetActive(on);
}

[[nodiscard]] inline bool IsShown(const engine::Component* widget) {
    return widget != nullptr && widget->GetGameObject().ActiveSelf();
}

// The language table's text of an id in the chosen language; "" when missing.
[[nodiscard]] std::string TextOf(int id);

}  // namespace game::flow_panels
