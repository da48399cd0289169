/*
 * Keeps one engine timer handle per name and forwards cancel, pause and resume to it. A handle
 * stays in the map after its timer has finished, so being present and being still to run are
 * separate questions, answered by HasTimer and IsRunning. Only a cancel removes a name.
 */
#include "core/data/named_timer_service.h"

#include "engine/time/time.h"

namespace game {

void NamedTimerService::AddTimer(std::string_view name, float seconds, std::function<void()> action) {
    auto it = timers_.find(name);
    if (it != timers_.end()) it->second.Cancel();
    engine::Timer timer = engine::Timers().Once(seconds, std::move(action));
    // The slot of an earlier timer, finished or just cancelled, is reused, so a name never has two
    // handles.
    if (it != timers_.end()) {
        it->second = timer;
    } else {
        timers_.emplace(std::string(name), timer);
    }
}

void NamedTimerService::CancelTimer(std::string_view name) {
    auto it = timers_.find(name);
    if (it == timers_.end()) return;
    // Cancelled before the erase, because afterwards this service has no handle left to stop it
    // with.
    it->second.Cancel();
    timers_.erase(it);
}

void NamedTimerService::PauseTimer(std::string_view name) {
    auto it = timers_.find(name);
    if (it != timers_.end()) it->second.Pause();
}

void NamedTimerService::ResumeTimer(std::string_view name) {
    auto it = timers_.find(name);
    if (it != timers_.end()) it->second.Resume();
}

void NamedTimerService::CancelAll() {
    for (auto& [name, timer] : timers_) timer.Cancel();
    timers_.clear();
}

void NamedTimerService::PauseAll() {
    for (auto& [name, timer] : timers_) timer.Pause();
}

void NamedTimerService::ResumeAll() {
    for (auto& [name, timer] : timers_) timer.Resume();
}

bool NamedTimerService::HasTimer(std::string_view name) const {
    return timers_.find(name) != timers_.end();
}

bool NamedTimerService::IsRunning(std::string_view name) const {
    auto it = timers_.find(name);
    return it != timers_.end() && !it->second.IsDone();
}

}  // namespace game
