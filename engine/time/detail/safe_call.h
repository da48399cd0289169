// engine/time/detail/safe_call.h: runs a frame callback so that a throwing one is logged, not fatal.
#pragma once

#include <exception>
#include <utility>

#include "engine/core/log.h"

namespace engine::detail {

// Returns false when the callback threw; the caller then treats it as finished.
template <class F, class... A>
bool SafeCall(const char* module, F&& fn, A&&... args) {
    try {
        std::forward<F>(fn)(std::forward<A>(args)...);
        return true;
    } catch (const std::exception& e) {
        Log::Error("{}: a callback threw: {}", module, e.what());
    } catch (...) {
        Log::Error("{}: a callback threw a non-standard exception", module);
    }
    return false;
}

}  // namespace engine::detail
