// core/notifications/ui_notifications.h: the notifications the panels of core/ui hear, as stored.
#pragma once

#include <string_view>

namespace game::UiNotification {

// Toasts. Body: the text, or an array {text, seconds as a float}; without seconds a toast lasts 2 s.
inline constexpr std::string_view ToastShow = "TIP_VIEW_Kestrune__SHOW";
inline constexpr std::string_view ToastClear = "TIP_VIEW_Kestrune__CLEAR";
// The ad-loading overlay: spins its symbol for 3 s, then closes. No body.
inline constexpr std::string_view AdLoadingShow = "LOADAD_VIEW_Kestrune_SHOW";

}  // namespace game::UiNotification
