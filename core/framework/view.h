// core/framework/view.h: the registry of mediators and of the observers of each notification name.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/framework/lookup.h"
#include "core/framework/notification.h"
#include "core/framework/observer.h"

namespace game {

class IMediator;

class View {
public:
    View() = default;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Appends an observer to the name's list; observers of one name run in registration order.
    void RegisterObserver(const std::string& name, const Observer& observer);
    // Removes the first observer of the name that calls context; drops the list once empty.
    void RemoveObserver(std::string_view name, const void* context);
    // Calls every observer of the name, in order, on a snapshot of the list: observers added or removed
    // meanwhile do not change this delivery, and a nested send is delivered completely in place.
    // A name nobody registered does nothing. A handler that throws is logged; the others still run.
    void NotifyObservers(INotification& notification);

    // Stores the mediator and registers it for each distinct name of its interests, then calls OnRegister.
    // A second mediator under a taken name is ignored (its OnRegister is not called). Null is ignored.
    void RegisterMediator(std::shared_ptr<IMediator> mediator);
    // The mediator, or nullptr.
    [[nodiscard]] std::shared_ptr<IMediator> RetrieveMediator(std::string_view name) const;
    // Unregisters it from its names, calls OnRemove and returns it; nullptr for an unknown name.
    std::shared_ptr<IMediator> RemoveMediator(std::string_view name);
    [[nodiscard]] bool HasMediator(std::string_view name) const;

    // Forgets every mediator and observer (the facade's test reset).
    void Clear();

private:
    using ObserverList = std::vector<Observer>;
    mutable std::mutex mutex_;
    // Copy on write: a delivery holds the list it started with while registrations swap in new ones.
    NameMap<std::shared_ptr<const ObserverList>> observers_;
    struct Registered {
        std::shared_ptr<IMediator> mediator;
        std::vector<std::string> names;  // the distinct names it was registered for, so removal is exact
    };
    NameMap<Registered> mediators_;
};

}  // namespace game
