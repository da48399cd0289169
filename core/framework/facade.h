// core/framework/facade.h: the front of the notification framework: commands, mediators and delivery.
// One facade exists per process and Facade::Instance() is its one accessor. The game's AppFacade (core/app)
// is created by InstallGame before anything sends, so every sender reaches the game's command table.
// Everything runs on the main thread; the locks are never contended.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/framework/body_value.h"
#include "core/framework/notification.h"
#include "core/framework/simple_command.h"

namespace game {

class Controller;
class IMediator;
class View;

class Facade : public std::enable_shared_from_this<Facade> {
public:
    // The process-wide facade: a plain Facade when none was created before (tools and framework tests).
    // Lock-free once it exists.
    static Facade& Instance();
    // Whether a facade exists yet.
    [[nodiscard]] static bool HasInstance();

    virtual ~Facade();
    Facade(const Facade&) = delete;
    Facade& operator=(const Facade&) = delete;

    // Commands: a new command of the type runs for every notification of the name, before its mediators
    // (commands are registered when the facade is built, before any mediator exists).
    virtual void RegisterCommand(const std::string& name, CommandFactory factory);
    template <class T>
    void RegisterCommand(const std::string& name) {
        RegisterCommand(name, &MakeCommand<T>);
    }
    [[nodiscard]] virtual bool HasCommand(std::string_view name) const;

    // Mediators: the first one under a name stays; later ones are ignored.
    virtual void RegisterMediator(std::shared_ptr<IMediator> mediator);
    [[nodiscard]] virtual std::shared_ptr<IMediator> RetrieveMediator(std::string_view name) const;
    // The removed mediator, or nullptr when no mediator has the name.
    virtual std::shared_ptr<IMediator> RemoveMediator(std::string_view name);
    [[nodiscard]] virtual bool HasMediator(std::string_view name) const;

    // Synchronous delivery: returns after every observer ran; a nested send is delivered in place.
    virtual void NotifyObservers(INotification& notification);
    void SendNotification(std::string_view name);
    void SendNotification(std::string_view name, BodyValue body);
    void SendNotification(std::string_view name, BodyValue body, std::string type);
    void SendNotification(std::string_view name, BodyValue body, std::int32_t number);
    void SendNotification(std::string_view name, BodyArray bodys);

    // Tests only: forgets the facade with its commands and mediators, so the next Instance() builds anew.
    static void ResetForTests();

protected:
    Facade();
    // Builds the registries: the controller (with its view), then the view. A subclass adds its commands by
    // overriding InitializeController and calling the base first. Runs once, right after construction.
    virtual void InitializeFacade();
    virtual void InitializeController();
    virtual void InitializeView();

    using Maker = std::shared_ptr<Facade> (*)();
    // The existing facade, or one made by make, initialised and stored under the static lock.
    // make and the Initialize hooks must not reach Instance() (the lock is held).
    static Facade& InstanceOrCreate(Maker make);

private:
    std::unique_ptr<View> view_;
    std::unique_ptr<Controller> controller_;
};

}  // namespace game
