// core/framework/simple_command.h: commands; a fresh one runs each notification of its name, so none keeps
// state.
#pragma once

#include <memory>

#include "core/framework/notification.h"
#include "core/framework/notifier.h"

namespace game {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute(INotification& notification) = 0;
};

// Base of the game's commands: sends through the facade it was built with; Execute is empty here.
class SimpleCommand : public Notifier, public ICommand {
public:
    void Execute(INotification& /*notification*/) override {}
};

// Makes one command; the controller calls it once per notification.
using CommandFactory = std::unique_ptr<ICommand> (*)();

template <class T>
std::unique_ptr<ICommand> MakeCommand() {
    static_assert(std::is_base_of_v<ICommand, T>, "a command derives from ICommand");
    return std::make_unique<T>();
}

}  // namespace game
