// ads/native_callback_receiver.h: receives messages from the native side about sharing and payments, by
// method name (CallByName). Nothing sends them in this build and nothing registers share actions.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game {

enum class ShareKind { None = 0, Unused = 1, Continue = 2, Clearing = 3 };

class NativeCallbackReceiver {
public:
    static void OnShareSuccess(std::string_view text);
    static void OnShareFail(std::string_view text);
    static void OnPaySuccess(std::string_view message);
    static void OnVipSuccess(std::string_view message);
    static void OnPayFail(std::string_view /*message*/) {}
    static void OnCloseGame(std::string_view /*text*/) {}
    static void OnApplicationPause(bool /*paused*/) {}

    // The native side's entry: runs the method of that name with the text; false for an unknown name.
    static bool CallByName(std::string_view method, std::string_view text);

    // Process-wide share state.
    static ShareKind currentShareKind;
    static std::map<ShareKind, std::string> shareTexts;
    static std::map<ShareKind, std::function<void()>> shareSuccessActions;
    static std::map<ShareKind, std::function<void()>> shareFailActions;
};

}  // namespace game
