/*
 * Turns a method name and a text into a static call: CallByName finds the name in a fixed table
 * and runs its handler. The two share handlers ignore their text and pick an action by the
 * process-wide currentShareKind, so the kind has to be set before the result arrives. The payment
 * handlers change no state.
 */
#include "ads/native_callback_receiver.h"

#include <vector>

namespace game {

ShareKind NativeCallbackReceiver::currentShareKind = ShareKind::None;
std::map<ShareKind, std::string> NativeCallbackReceiver::shareTexts;
std::map<ShareKind, std::function<void()>> NativeCallbackReceiver::shareSuccessActions;
std::map<ShareKind, std::function<void()>> NativeCallbackReceiver::shareFailActions;

namespace {

void RunFor(const std::map<ShareKind, std::function<void()>>& actions) {
    const auto it = actions.find(NativeCallbackReceiver::currentShareKind);
    // The lookup uses find, so a kind without an entry is not added to the map. An entry with an
    // empty function is skipped, since calling it would throw.
    if (it != actions.end() && it->second) it->second();
}

// The parts of "a|b|c"; a message without "|" is one part.
std::vector<std::string_view> Split(std::string_view message) {
    // The parts are views into the message's characters and must not outlive them. An empty
    // message gives one empty part; "a|" gives "a" and an empty part.
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t bar = message.find('|');
        parts.push_back(message.substr(0, bar));
        if (bar == std::string_view::npos) return parts;
        message.remove_prefix(bar + 1);
    }
}

}  // namespace

void NativeCallbackReceiver::OnShareSuccess(std::string_view /*text*/) {
    RunFor(shareSuccessActions);
}
void NativeCallbackReceiver::OnShareFail(std::string_view /*text*/) {
    RunFor(shareFailActions);
}
void NativeCallbackReceiver::OnPaySuccess(std::string_view message) {
    (void)Split(message);  // payments carry nothing this build acts on
}
void NativeCallbackReceiver::OnVipSuccess(std::string_view message) {
    (void)Split(message);
}

bool NativeCallbackReceiver::CallByName(std::string_view method, std::string_view text) {
    using Fn = void (*)(std::string_view);
    static const std::pair<std::string_view, Fn> kMethods[] = {
        {"OnShareSuccess", &OnShareSuccess}, {"OnShareFail", &OnShareFail}, {"OnPaySuccess", &OnPaySuccess},
        {"OnVipSuccess", &OnVipSuccess},     {"OnPayFail", &OnPayFail},     {"OnCloseGame", &OnCloseGame},
    };
    // The match is exact, including case. True means only that the name was known, not that the
    // handler did anything.
    for (const auto& [name, fn] : kMethods) {
        if (name == method) {
            fn(text);
            return true;
        }
    }
    return false;
}

}  // namespace game
