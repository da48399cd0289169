// core/ui/panels/overlay/toast_mediator.h: queues toast texts and plays them one after another: fade in over
// a quarter of the duration, hold for half, fade out over the last quarter.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/framework/mediator.h"
#include "core/ui/panel_view.h"
#include "engine/time/tween.h"

namespace game {

class ToastViewHost;

class ToastMediator final : public Mediator {
public:
    static constexpr const char* kName = "ToastMediator";
    static constexpr float kDefaultSeconds = 2.0f;

    explicit ToastMediator(IPanelView* view);

    std::vector<std::string> ListNotificationInterests() override;
    void HandleNotification(INotification& notification) override;
    void OnRegister() override { Queue.clear(); }

    // Texts waiting, the one on screen first.
    std::deque<std::string> Queue;
    [[nodiscard]] bool IsRunning() const { return running_; }

private:
    void Show(INotification& notification);
    void Clear();
    void PlayNext(float seconds);
    [[nodiscard]] ToastViewHost* Host() const;

    bool running_ = false;
    engine::Tween cycle_;
};

}  // namespace game
