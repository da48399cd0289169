#include "ads/ad_listener.h"

#include "engine/core/log.h"
#include "engine/time/time.h"

namespace game {

AdListener::AdListener() : mainThread_(engine::MainThread()) {}

namespace {

// Queues handler(listener) for the main thread; the handler's type is kept, so a callback costs one queued
// function and no second wrapper.
template <class Handler>
void PostTo(engine::Dispatcher& dispatcher, const std::weak_ptr<AdListener>& weak, Handler handler) {
    dispatcher.Post([weak, handler = std::move(handler)] {
        if (std::shared_ptr<AdListener> self = weak.lock()) handler(*self);
    });
}

}  // namespace

void AdListener::BindHooks() {
    // Hooks hold the listener weakly: a hook fired after the listener is gone does nothing. Each calls the
    // handler slot, so a subclass's override is what runs.
    const std::weak_ptr<AdListener> weak = weak_from_this();
    engine::Dispatcher* d = &mainThread_;
    hooks_.load = [d, weak](const std::string& id) {
        PostTo(*d, weak, [id](AdListener& l) { l.OnLoad(id); });
    };
    hooks_.click = [d, weak](const std::string& id) {
        PostTo(*d, weak, [id](AdListener& l) { l.OnClick(id); });
    };
    hooks_.show = [d, weak](const std::string& id) {
        PostTo(*d, weak, [id](AdListener& l) {
            l.OnScreenShown(id);
            l.OnShow(id);
        });
    };
    hooks_.close = [d, weak](const std::string& id) {
        PostTo(*d, weak, [id](AdListener& l) {
            l.OnScreenClosed(id);
            l.OnClose(id);
        });
    };
    hooks_.error = [d, weak](const std::string& id, const std::string& message) {
        PostTo(*d, weak, [id, message](AdListener& l) {
            l.OnScreenError(id);
            l.OnError(id, message);
        });
    };
    if (!BindsVideoHooks()) return;
    hooks_.videoClose = [d, weak](const std::string& id, bool rewarded) {
        PostTo(*d, weak, [id, rewarded](AdListener& l) {
            l.OnScreenClosed(id);
            l.OnVideoClose(id, rewarded);
        });
    };
    hooks_.reward = [d, weak](const std::string& id, const std::string& type, float amount) {
        PostTo(*d, weak, [id, type, amount](AdListener& l) { l.OnReward(id, type, amount); });
    };
}

void AdListener::MarkShowAsked() {
    if (FullScreenKind() != nullptr && screen_ == ScreenState::Idle) screen_ = ScreenState::Asked;
}

void AdListener::OnScreenShown(const std::string& id) {
    const char* kind = FullScreenKind();
    if (kind == nullptr || screen_ == ScreenState::OnScreen) return;
    screen_ = ScreenState::OnScreen;
    engine::Log::Info("ads: {} {} shown", kind, id);
}

void AdListener::OnScreenClosed(const std::string& id) {
    const char* kind = FullScreenKind();
    if (kind == nullptr || screen_ != ScreenState::OnScreen) return;  // a second or stray close
    screen_ = ScreenState::Idle;
    engine::Log::Info("ads: {} {} closed", kind, id);
}

void AdListener::OnScreenError(const std::string& /*id*/) {
    // A show that failed never came up; an error while an ad is up (a reload's) leaves it up.
    if (screen_ == ScreenState::Asked) screen_ = ScreenState::Idle;
}

void AdListener::CancelRetry() {
    retry_.Cancel();
    retry_ = {};
}

void AdListener::ScheduleReload(const std::string& id) {
    CancelRetry();
    retry_ = engine::Timers().Once(reloadDelaySeconds, [weak = weak_from_this(), id] {
        std::shared_ptr<AdListener> self = weak.lock();
        if (!self) return;
        self->retry_ = {};
        self->Reload(id);
    });
}

}  // namespace game
