// core/app/app_facade.h: the game's one facade: the framework facade with the game's command table.
// Every sender reaches it through Facade::Instance().
#pragma once

#include <string_view>

#include "core/framework/facade.h"
#include "core/framework/simple_command.h"
#include "core/notifications/app_notifications.h"

namespace game {

class AppFacade final : public Facade {
public:
    // Builds the process's facade as an AppFacade under the framework's facade lock and registers every bound
    // command, in the table's order (AppNotification::kCommandOrder), before any mediator can exist; returns
    // it. Called again, it returns the same facade. Should a plain Facade have been made first (something
    // reached Facade::Instance() before InstallGame: a start-up order fault), that one is returned and the
    // fault is logged once.
    static Facade& Create();

    // Names the command for one of the table's names; call before Create. A name outside the
    // table is refused (false). Binding again replaces the command. Bound after the facade exists, the
    // command is registered at once, after whatever already listens to the name.
    static bool BindCommand(std::string_view name, CommandFactory factory);
    template <class T>
    static bool BindCommand(std::string_view name) {
        return BindCommand(name, &MakeCommand<T>);
    }
    // Whether a command is bound for the name.
    [[nodiscard]] static bool IsBound(std::string_view name);

    // Tests only: forgets the facade and every binding.
    static void ResetForTests();

protected:
    // The base first, then the bound commands in table order.
    void InitializeController() override;

private:
    AppFacade() = default;
};

}  // namespace game
