#include "ads/ad_listener.h"

#include "engine/time/time.h"

namespace game {

AdListener::AdListener() : mainThread_(engine::MainThread()) {}

void AdListener::BindHooks() {
    // Hooks hold the listener weakly: a hook fired after the listener is gone does nothing. Each calls the
    // handler slot, so a subclass's override is what runs.
    auto Post = [weak = weak_from_this(),
                 dispatcher = &mainThread_](std::function<void(AdListener&)> handler) {
        dispatcher->Post([weak, handler = std::move(handler)] {
            if (std::shared_ptr<AdListener> self = weak.lock()) handler(*self);
        });
    };
    hooks_.load = [Post](const std::string& id) { Post([id](AdListener& l) { l.OnLoad(id); }); };
    hooks_.click = [Post](const std::string& id) { Post([id](AdListener& l) { l.OnClick(id); }); };
    hooks_.show = [Post](const std::string& id) { Post([id](AdListener& l) { l.OnShow(id); }); };
    hooks_.close = [Post](const std::string& id) { Post([id](AdListener& l) { l.OnClose(id); }); };
    if (BindsVideoHooks()) {
        hooks_.videoClose = [Post](const std::string& id, bool rewarded) {
            Post([id, rewarded](AdListener& l) { l.OnVideoClose(id, rewarded); });
        };
    }
    hooks_.error = [Post](const std::string& id, const std::string& message) {
        Post([id, message](AdListener& l) { l.OnError(id, message); });
    };
    if (BindsVideoHooks()) {
        hooks_.reward = [Post](const std::string& id, const std::string& type, float amount) {
            Post([id, type, amount](AdListener& l) { l.OnReward(id, type, amount); });
        };
    }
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
