// engine/platform/url_opener.h: opens a web or store address in the system's browser. Headless runs and
// tests never launch anything: they record the address instead.
//   engine::OpenUrl("https://example.com/game");
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens the address (SDL_OpenURL) unless recording; an empty address does nothing. False when nothing opened.
bool OpenUrl(std::string_view address);
// Recording: addresses are kept instead of opened (headless runs and tests switch it on).
void SetUrlRecording(bool on);
[[nodiscard]] bool IsUrlRecording();
// The addresses recorded so far, oldest first; ClearOpenedUrls forgets them.
[[nodiscard]] std::vector<std::string> OpenedUrls();
void ClearOpenedUrls();

}  // namespace engine
