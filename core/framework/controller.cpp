/*
 * Keeps one factory per notification name and builds a fresh command from it for each execution,
 * holding the mutex only around map access.
 */
#include "core/framework/controller.h"

#include "core/framework/view.h"
#include "engine/core/log.h"

namespace game {

void Controller::RegisterCommand(const std::string& name, CommandFactory factory) {
    if (factory == nullptr) {
        engine::Log::Warn("framework: command for '{}' has no factory; ignored", name);
        return;
    }
    bool isNew = false;
    {
        std::lock_guard lock(mutex_);
        auto [it, inserted] = commands_.try_emplace(name, factory);
        if (!inserted) it->second = factory;
        isNew = inserted;
    }
    // Runs after the lock is released, so the view is not called with mutex_ held. Replacing a
    // factory skips it, or the name would gain a second observer.
    if (isNew) view_.RegisterObserver(name, Observer::ForController(*this));
}

void Controller::ExecuteCommand(INotification& notification) {
    CommandFactory factory = nullptr;
    {
        std::lock_guard lock(mutex_);
        auto it = commands_.find(notification.Name());
        if (it == commands_.end()) return;
        // Copied out so the command runs unlocked: it may register commands or send a notification
        // that leads back here, and mutex_ is not recursive.
        factory = it->second;
    }
    std::unique_ptr<ICommand> command = factory();
    if (command != nullptr) command->Execute(notification);
}

bool Controller::HasCommand(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return commands_.find(name) != commands_.end();
}

}  // namespace game
