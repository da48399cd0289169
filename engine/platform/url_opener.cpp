/*
 * Hands an address to SDL, or appends it to an in-memory list while recording is on. One
 * mutex-guarded state, built on first use, holds the switch and the list for the functions here.
 */
#include "engine/platform/url_opener.h"

#include <mutex>

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    bool recording = false;
    std::vector<std::string> opened;
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

bool OpenUrl(std::string_view address) {
    if (address.empty()) return false;
    State& s = GetState();
    {
        // The lock covers only the check and the append. It is released before SDL_OpenURL, so a
        // slow launch does not hold up callers on other threads.
        std::lock_guard lock(s.mutex);
        if (s.recording) {
            s.opened.emplace_back(address);
            Log::Info("platform: would open {}", address);
            return true;
        }
    }
    const std::string text(address);
    if (SDL_OpenURL(text.c_str()) != 0) {
        Log::Warn("platform: could not open {}: {}", text, SDL_GetError());
        return false;
    }
    return true;
}

void SetUrlRecording(bool on) {
    std::lock_guard lock(GetState().mutex);
    GetState().recording = on;
}

bool IsUrlRecording() {
    std::lock_guard lock(GetState().mutex);
    return GetState().recording;
}

std::vector<std::string> OpenedUrls() {
    std::lock_guard lock(GetState().mutex);
    return GetState().opened;
}

void ClearOpenedUrls() {
    std::lock_guard lock(GetState().mutex);
    GetState().opened.clear();
}

}  // namespace engine
