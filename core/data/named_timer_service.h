// core/data/named_timer_service.h: one-shot delayed actions addressed by name, on scaled game time, so a
// battle can cancel, pause and resume them together. Timers run on the current world's timer queue.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/framework/singleton.h"
#include "engine/time/timer_queue.h"

namespace game {

class NamedTimerService : public Singleton<NamedTimerService> {
public:
    // Runs the action once after the seconds of scaled time; a running timer of the same name is cancelled
    // and replaced (its action never runs).
    void AddTimer(std::string_view name, float seconds, std::function<void()> action);
    // Cancels and forgets the named timer; an unknown name does nothing.
    void CancelTimer(std::string_view name);
    // A finished timer is left alone.
    void PauseTimer(std::string_view name);
    void ResumeTimer(std::string_view name);
    void CancelAll();
    void PauseAll();
    void ResumeAll();

    [[nodiscard]] bool HasTimer(std::string_view name) const;
    [[nodiscard]] bool IsRunning(std::string_view name) const;  // present, not done
    [[nodiscard]] std::size_t Count() const { return timers_.size(); }

private:
    friend class Singleton<NamedTimerService>;
    NamedTimerService() = default;

    std::map<std::string, engine::Timer, std::less<>> timers_;  // finished ones stay until reused or cleared
};

}  // namespace game
