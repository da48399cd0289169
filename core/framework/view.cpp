/*
 * Keeps the observers of each notification name and the registered mediators, both guarded by one
 * mutex. Observer lists are never changed in place: each change builds a new list and swaps it in,
 * so a delivery can walk its snapshot without the lock. Mediator code is called outside the lock,
 * which lets handlers and hooks register, remove or send in turn.
 */
#include "core/framework/view.h"

#include <algorithm>
#include <exception>

#include "core/framework/mediator.h"
#include "engine/core/log.h"

namespace game {

namespace {

// Interest lists are built from RegistEvent results, so a name handled twice appears twice; registering
// it twice would deliver each notification twice to the same mediator.
std::vector<std::string> DistinctInOrder(std::vector<std::string> names) {
    std::vector<std::string> out;
    out.reserve(names.size());
    for (std::string& name : names) {
        // The first occurrence keeps its place: {"A", "B", "A"} becomes {"A", "B"}. The search
        // must come before the move, which may empty name.
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
    }
    return out;
}

}  // namespace

void View::RegisterObserver(const std::string& name, const Observer& observer) {
    std::lock_guard lock(mutex_);
    // A new name gets a null slot here, hence the null check when copying.
    auto& slot = observers_[name];
    auto list = slot != nullptr ? std::make_shared<ObserverList>(*slot) : std::make_shared<ObserverList>();
    list->push_back(observer);
    slot = std::move(list);
}

void View::RemoveObserver(std::string_view name, const void* context) {
    std::lock_guard lock(mutex_);
    auto it = observers_.find(name);
    if (it == observers_.end()) return;
    const ObserverList& current = *it->second;
    auto found = std::find_if(current.begin(), current.end(),
                              [context](const Observer& o) { return o.CompareNotifyContext(context); });
    if (found == current.end()) return;
    // A running delivery may still hold the current list, so the removal is done on a copy.
    auto list = std::make_shared<ObserverList>(current);
    // Drops only the first match; a context registered twice under this name keeps its second
    // entry.
    list->erase(list->begin() + (found - current.begin()));
    if (list->empty()) {
        observers_.erase(it);
    } else {
        it->second = std::move(list);
    }
}

void View::NotifyObservers(INotification& notification) {
    std::shared_ptr<const ObserverList> snapshot;
    {
        std::lock_guard lock(mutex_);
        auto it = observers_.find(notification.Name());
        if (it == observers_.end()) return;
        // Sharing the list fixes who hears this notification: an observer removed during delivery
        // is still called, and one added waits for the next.
        snapshot = it->second;
    }
    for (const Observer& observer : *snapshot) {
        // Caught per observer, so one that throws does not stop those after it.
        try {
            observer.NotifyObserver(notification);
        } catch (const std::exception& e) {
            engine::Log::Error("framework: {} of '{}' threw on '{}': {}", observer.NotifyMethod(),
                               observer.ContextName(), notification.Name(), e.what());
        } catch (...) {
            engine::Log::Error("framework: {} of '{}' threw on '{}'", observer.NotifyMethod(),
                               observer.ContextName(), notification.Name());
        }
    }
}

void View::RegisterMediator(std::shared_ptr<IMediator> mediator) {
    if (mediator == nullptr) {
        engine::Log::Warn("framework: a null mediator was registered; ignored");
        return;
    }
    const std::string name = mediator->MediatorName();
    {
        std::lock_guard lock(mutex_);
        if (mediators_.find(name) != mediators_.end()) {
            engine::Log::Debug("framework: mediator '{}' is already registered; the new one is ignored",
                               name);
            return;
        }
    }
    // Asked outside the lock: a mediator's interest list runs its own code.
    std::vector<std::string> names = DistinctInOrder(mediator->ListNotificationInterests());
    {
        std::lock_guard lock(mutex_);
        // Checked again because another registration of the same name may have finished while the
        // lock was released.
        if (mediators_.find(name) != mediators_.end()) return;
        const Observer observer = Observer::ForMediator(mediator);
        for (const std::string& interest : names) {
            auto& slot = observers_[interest];
            auto list =
                slot != nullptr ? std::make_shared<ObserverList>(*slot) : std::make_shared<ObserverList>();
            list->push_back(observer);
            slot = std::move(list);
        }
        // Stored under the same lock as its observers, with the distinct names RemoveMediator
        // later needs to unregister them.
        mediators_.emplace(name, Registered{mediator, std::move(names)});
    }
    // Runs once the mediator can be found and notified, so the hook may already rely on both.
    mediator->OnRegister();
}

std::shared_ptr<IMediator> View::RetrieveMediator(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = mediators_.find(name);
    return it != mediators_.end() ? it->second.mediator : nullptr;
}

std::shared_ptr<IMediator> View::RemoveMediator(std::string_view name) {
    Registered removed;
    {
        std::lock_guard lock(mutex_);
        auto it = mediators_.find(name);
        if (it == mediators_.end()) return nullptr;
        // Moved out before the erase, which keeps the mediator alive through the steps below.
        removed = std::move(it->second);
        mediators_.erase(it);
    }
    // RemoveObserver takes the lock itself for each name, so this loop runs without it. A
    // notification sent meanwhile can still reach the mediator under names not yet removed.
    for (const std::string& interest : removed.names) RemoveObserver(interest, removed.mediator.get());
    removed.mediator->OnRemove();
    return removed.mediator;
}

bool View::HasMediator(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return mediators_.find(name) != mediators_.end();
}

void View::Clear() {
    NameMap<std::shared_ptr<const ObserverList>> observers;
    NameMap<Registered> mediators;
    {
        std::lock_guard lock(mutex_);
        // Swapping leaves both maps empty in one locked step. OnRemove is not called for mediators
        // dropped this way, unlike in RemoveMediator.
        observers.swap(observers_);
        mediators.swap(mediators_);
    }
    // Released outside the lock: a mediator's destructor may reach the view.
}

}  // namespace game
