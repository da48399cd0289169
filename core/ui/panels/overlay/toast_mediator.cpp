/*
 * Shows toast messages one at a time, fading each in and out on a single toast widget. A ToastShow
 * notification adds its text to Queue and starts a cycle only if none is running; when a cycle
 * completes, it removes its text and calls PlayNext for the next one. The front of Queue is
 * therefore the toast on screen, not the next one waiting. running_ marks a cycle in progress, and
 * ToastClear stops it and drops whatever is queued.
 */
#include "core/ui/panels/overlay/toast_mediator.h"

#include <cmath>

#include "core/notifications/ui_notifications.h"
#include "core/ui/panels/overlay/toast_view.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

namespace game {

namespace {

// The seconds of a toast array's second element: a float as sent, or any other number; 2 s otherwise.
float ReadSeconds(const BodyValue& value) {
    float seconds = ToastMediator::kDefaultSeconds;
    if (const float* f = value.TryGet<float>()) {
        seconds = *f;
    } else if (const double* d = value.TryGet<double>()) {
        // A double or int is converted, so an int 3 gives 3.0 s, while an int 0 falls to the check
        // below and gives 2 s.
        seconds = static_cast<float>(*d);
    } else if (const int* i = value.TryGet<int>()) {
        seconds = static_cast<float>(*i);
    } else {
        engine::Log::Warn("toast: duration {} is not a number; using 2 s", value.ToString());
        return ToastMediator::kDefaultSeconds;
    }
    // A zero, negative or NaN duration would fade nowhere and never free the queue.
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        engine::Log::Warn("toast: duration {} is not a positive time; using 2 s", seconds);
        return ToastMediator::kDefaultSeconds;
    }
    return seconds;
}

}  // namespace

ToastMediator::ToastMediator(IPanelView* view) : Mediator(kName, view) {}

std::vector<std::string> ToastMediator::ListNotificationInterests() {
    return {std::string(UiNotification::ToastShow), std::string(UiNotification::ToastClear)};
}

void ToastMediator::HandleNotification(INotification& notification) {
    if (notification.Name() == UiNotification::ToastShow) {
        Show(notification);
    } else if (notification.Name() == UiNotification::ToastClear) {
        Clear();
    }
}

// Null when the view is missing, is not a ToastView or has no host; callers must check.
ToastViewHost* ToastMediator::Host() const {
    auto* view = dynamic_cast<ToastView*>(ViewComponent());
    return view != nullptr ? view->GetHost() : nullptr;
}

void ToastMediator::Show(INotification& notification) {
    std::string text;
    float seconds = kDefaultSeconds;
    // Two forms are accepted: an array of text and optional seconds, or a single string body,
    // which keeps the default time.
    if (notification.HasBodys()) {
        const BodyArray& args = notification.Bodys();
        if (!args.empty()) {
            if (const std::string* s = args[0].TryGet<std::string>()) text = *s;
        }
        if (args.size() > 1) seconds = ReadSeconds(args[1]);
    } else if (const std::string* s = notification.Body().TryGet<std::string>()) {
        text = *s;
    }
    // A missing or non-string text also ends here, leaving the queue and any running cycle alone.
    if (text.empty()) return;
    Queue.push_back(std::move(text));
    if (running_) return;  // the running cycle shows it in its turn
    PlayNext(seconds);
}

void ToastMediator::PlayNext(float seconds) {
    ToastViewHost* host = Host();
    // An empty queue ends the run and hides the toast. With no host the texts stay queued, and the
    // next Show tries again from the oldest.
    if (Queue.empty() || host == nullptr) {
        running_ = false;
        if (host != nullptr && host->Rect.Get() != nullptr)
            host->Rect.Get()->GetGameObject().SetActive(false);
        if (host == nullptr && !Queue.empty()) engine::Log::Warn("toast: the toast panel has no view host");
        return;
    }
    running_ = true;
    if (engine::RectTransform* rect = host->Rect.Get()) rect->GetGameObject().SetActive(true);
    if (engine::Text* label = host->Text.Get()) label->SetText(Queue.front());
    engine::CanvasGroup* group = host->Group.Get();
    if (group == nullptr) {
        engine::Log::Warn("toast: the toast has no canvas group; '{}' is skipped", Queue.front());
        Queue.pop_front();
        running_ = false;
        return;
    }
    group->alpha = 0.0f;
    // The setter holds a handle, not the raw pointer, so a step after the group is gone does
    // nothing.
    engine::Handle<engine::CanvasGroup> target(group);
    auto setAlpha = [target](float a) {
        if (engine::CanvasGroup* g = target.Get()) g->alpha = a;
    };
    engine::TweenManager& tweens = engine::Tweens();
    // One timeline, so the hold and the fade-out follow the fade-in to the frame.
    engine::Sequence cycle = tweens.CreateSequence();
    // A quarter of the time fades in, half holds and a quarter fades out: 2 s gives 0.5, 1 and 0.5
    // s.
    cycle.Append(tweens.To(0.0f, 1.0f, seconds / 4.0f, setAlpha, target));
    cycle.AppendInterval(seconds / 2.0f);
    cycle.Append(tweens.To(1.0f, 0.0f, seconds / 4.0f, setAlpha, target));
    cycle.OnComplete([this, seconds] {
        // The finished text must go before PlayNext reads the front, or it would show again.
        if (!Queue.empty()) Queue.pop_front();
        PlayNext(seconds);
    });
    cycle_ = cycle;
}

void ToastMediator::Clear() {
    cycle_.Kill(false);  // no completion: the queue is dropped below
    ToastViewHost* host = Host();
    if (host != nullptr) {
        if (engine::CanvasGroup* group = host->Group.Get()) {
            // Stops tweens on the group before alpha is zeroed, so none can write over it.
            engine::Tweens().KillTarget(*group);
            group->alpha = 0.0f;
        }
        if (engine::RectTransform* rect = host->Rect.Get()) rect->GetGameObject().SetActive(false);
    }
    Queue.clear();
    // Left true, this would make each later Show queue its text and return without starting a
    // cycle.
    running_ = false;
}

}  // namespace game
