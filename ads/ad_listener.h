// ads/ad_listener.h: the receiver of one ad kind's events. The proxy fires the listener's hooks on whatever
// thread the SDK calls back on; each hook posts its whole handler to the main thread, so handlers, retry
// timers, notifications and completions all run there.
//   auto listener = AdListener::Create<VideoAdListener>();  // hooks bound, ready for the set-up data
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ads/ad_event_hooks.h"
#include "engine/time/timer_queue.h"

namespace engine {
class Dispatcher;
}

namespace game {

class AdListener : public std::enable_shared_from_this<AdListener> {
public:
    using Completion = std::function<void(bool)>;

    virtual ~AdListener() = default;

    // Makes a listener of type L and binds its hooks. Main thread: it keeps that thread's dispatcher.
    template <class L>
    [[nodiscard]] static std::shared_ptr<L> Create() {
        std::shared_ptr<L> listener(new L());
        listener->BindHooks();
        return listener;
    }

    // Handlers, on the main thread; empty here.
    virtual void OnLoad(const std::string& /*id*/) {}
    virtual void OnClick(const std::string& /*id*/) {}
    virtual void OnClose(const std::string& /*id*/) {}
    virtual void OnVideoClose(const std::string& /*id*/, bool /*rewarded*/) {}
    virtual void OnShow(const std::string& /*id*/) {}
    virtual void OnReward(const std::string& /*id*/, const std::string& /*type*/, float /*amount*/) {}
    virtual void OnError(const std::string& /*id*/, const std::string& /*message*/) {}

    [[nodiscard]] const AdEventHooks& Hooks() const { return hooks_; }
    // A full-screen ad of this listener was asked for or is on screen: from the show call until its close
    // (or the error of a show that never came up). Banners and natives are never busy.
    [[nodiscard]] bool IsFullScreenBusy() const { return screen_ != ScreenState::Idle; }
    // AdService's show call: the ad is on its way.
    void MarkShowAsked();
    // The caller's completion for the show in progress; replaced by each show (AdService.SetCompletion).
    void SetCompletion(Completion completion) { completion_ = std::move(completion); }
    [[nodiscard]] bool HasCompletion() const { return static_cast<bool>(completion_); }
    [[nodiscard]] bool HasPendingRetry() const { return retry_.IsValid() && !retry_.IsDone(); }
    [[nodiscard]] float RetryRemainingSeconds() const {
        return HasPendingRetry() ? retry_.Remaining() : 0.0f;
    }

    float reloadDelaySeconds = 10.0f;

protected:
    AdListener();
    // The kind's name in log lines when it covers the screen; nullptr for kinds that never do.
    [[nodiscard]] virtual const char* FullScreenKind() const { return nullptr; }
    // Which hooks this kind binds; the interstitial kinds bind no reward or video-close hook.
    [[nodiscard]] virtual bool BindsVideoHooks() const { return true; }
    // The facade's load of this kind, run when a retry fires.
    virtual void Reload(const std::string& /*id*/) {}

    // Takes the stored completion and clears it, so a second close runs nothing.
    [[nodiscard]] Completion TakeCompletion() { return std::exchange(completion_, nullptr); }
    void CancelRetry();
    // One pending retry at most: restarts the reload-delay timer, on scaled game time.
    void ScheduleReload(const std::string& id);

private:
    enum class ScreenState { Idle, Asked, OnScreen };

    void BindHooks();
    // Moves the full-screen state on a show, close or error callback, logging the ad's show and close.
    void OnScreenShown(const std::string& id);
    void OnScreenClosed(const std::string& id);
    void OnScreenError(const std::string& id);

    engine::Dispatcher& mainThread_;
    AdEventHooks hooks_;
    Completion completion_;
    engine::Timer retry_;
    ScreenState screen_ = ScreenState::Idle;
};

}  // namespace game
