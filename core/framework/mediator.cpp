/*
 * Routes a notification to the one handler stored under its name.
 */
#include "core/framework/mediator.h"

namespace game {

std::string Mediator::RegistEvent(std::string name, Handler handler) {
    handlers_.try_emplace(name, std::move(handler));
    return name;
}

void Mediator::HandleNotification(INotification& notification) {
    auto it = handlers_.find(notification.Name());
    // A stored handler may be empty, and calling an empty std::function throws.
    if (it == handlers_.end() || !it->second) return;
    it->second(notification);
}

}  // namespace game
