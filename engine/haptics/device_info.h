// engine/haptics/device_info.h: the operating-system description the device reports, and the Android API
// level read from it, which decides between the vibrator's effect calls and its legacy calls.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// What a current phone reports; the fallback whenever a description cannot be read.
constexpr int kModernApiLevel = 34;

// The level from an OS description such as "Android OS 10 / API-29 (QKQ1.190910.002)": the digits among the
// three characters after the first "-", blanks allowed around them. No "-", no digits, or a level of 0 gives
// `fallback`. Never throws.
[[nodiscard]] int ParseApiLevel(std::string_view description, int fallback = kModernApiLevel);

// The description this device reports. The desktop build stands in for a current Android phone.
[[nodiscard]] std::string OperatingSystemDescription();

// ParseApiLevel of OperatingSystemDescription, read once and kept for the process.
[[nodiscard]] int ApiLevel();

}  // namespace engine
