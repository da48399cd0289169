// core/framework/observer.h: one registration in the view: who hears a notification name, and how.
#pragma once

#include <memory>
#include <string>

#include "core/framework/notification.h"

namespace game {

class Controller;
class IMediator;

class Observer {
public:
    // Calls the mediator's HandleNotification; keeps the mediator alive while any delivery holds this.
    static Observer ForMediator(std::shared_ptr<IMediator> mediator);
    // Calls the controller's ExecuteCommand.
    static Observer ForController(Controller& controller);

    void NotifyObserver(INotification& notification) const;
    // Whether this observer calls that object (a mediator or the controller).
    [[nodiscard]] bool CompareNotifyContext(const void* context) const;
    // "handleNotification" or "executeCommand": what this observer calls, for logs.
    [[nodiscard]] const char* NotifyMethod() const;
    // The mediator's name, or "controller".
    [[nodiscard]] std::string ContextName() const;

private:
    Observer() = default;
    std::shared_ptr<IMediator> mediator_;
    Controller* controller_ = nullptr;  // the facade owns the controller and outlives its observers
};

}  // namespace game
