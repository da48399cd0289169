// core/framework/controller.h: notification name -> command type; runs a new command for every notification.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "core/framework/lookup.h"
#include "core/framework/notification.h"
#include "core/framework/simple_command.h"

namespace game {

class View;

class Controller {
public:
    explicit Controller(View& view) : view_(view) {}
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    // Maps the name to the command; the first registration of a name also adds the controller's observer
    // to the view, a later one only replaces the command. A null factory is ignored with a warning.
    void RegisterCommand(const std::string& name, CommandFactory factory);
    // Creates the name's command and runs it; a name without a command does nothing.
    void ExecuteCommand(INotification& notification);
    [[nodiscard]] bool HasCommand(std::string_view name) const;

private:
    View& view_;  // both belong to the facade; the view outlives the controller
    mutable std::mutex mutex_;
    NameMap<CommandFactory> commands_;
};

}  // namespace game
