// core/framework/delegate_util.h: null-safe callback calls that report whether they ran.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace game::DelegateUtil {

// Runs the action when it is set; true when it ran.
inline bool InvokeIfSet(const std::function<void()>& action) {
    if (!action) return false;
    action();
    return true;
}

template <class T>
bool InvokeIfSetWithArg(const std::function<void(T)>& action, std::type_identity_t<T> value) {
    if (!action) return false;
    action(std::move(value));
    return true;
}

inline bool InvokeIfSetWithBool(const std::function<void(bool)>& action, bool value) {
    if (!action) return false;
    action(value);
    return true;
}

}  // namespace game::DelegateUtil
