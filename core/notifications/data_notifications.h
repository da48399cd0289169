// core/notifications/data_notifications.h: notifications the data services send, as stored.
#pragma once

#include <string_view>

namespace game::DataNotification {

// The currency amounts changed; the menu, attribute and weapon-shop panels refresh their texts. No body.
inline constexpr std::string_view MainMenuRefresh = "MAIN_VI_Kestrune_EW_REFRESH";

}  // namespace game::DataNotification
