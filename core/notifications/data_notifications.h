// core/notifications/data_notifications.h: notifications the data services send, as stored.
#pragma once

#include <string_view>

#include "core/notifications/ui_notifications.h"

namespace game::DataNotification {

// The currency amounts changed; the menu, attribute and weapon-shop panels refresh their texts. No body.
inline constexpr std::string_view MainMenuRefresh = UiNotification::MainMenuRefresh;

}  // namespace game::DataNotification
