/*
 * Wraps either a mediator or the controller behind one call, so the view can deliver without
 * knowing which it holds. A set mediator_ selects the mediator branch in each method.
 */
#include "core/framework/observer.h"

#include "core/framework/controller.h"
#include "core/framework/mediator.h"

namespace game {

Observer Observer::ForMediator(std::shared_ptr<IMediator> mediator) {
    Observer o;
    o.mediator_ = std::move(mediator);
    return o;
}

Observer Observer::ForController(Controller& controller) {
    Observer o;
    o.controller_ = &controller;
    return o;
}

void Observer::NotifyObserver(INotification& notification) const {
    if (mediator_ != nullptr) {
        mediator_->HandleNotification(notification);
    } else if (controller_ != nullptr) {
        controller_->ExecuteCommand(notification);
    }
}

bool Observer::CompareNotifyContext(const void* context) const {
    // Compares the address of the IMediator part. A context made from a derived pointer can differ
    // under multiple inheritance, so callers must convert to IMediator* first.
    if (mediator_ != nullptr) return static_cast<const void*>(mediator_.get()) == context;
    return static_cast<const void*>(controller_) == context;
}

const char* Observer::NotifyMethod() const {
    return mediator_ != nullptr ? "handleNotification" : "executeCommand";
}

std::string Observer::ContextName() const {
    return mediator_ != nullptr ? mediator_->MediatorName() : std::string("controller");
}

}  // namespace game
