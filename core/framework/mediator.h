// core/framework/mediator.h: base of every mediator: a name, the view it serves and a name -> handler map.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/framework/lookup.h"
#include "core/framework/notification.h"
#include "core/framework/notifier.h"

namespace game {

// What a mediator serves. The framework needs nothing of a view but its identity; the panel views of core/ui
// derive from it, and a mediator that needs its panel casts down to the panel's own type.
class IViewComponent {
public:
    virtual ~IViewComponent() = default;
};

class IMediator {
public:
    virtual ~IMediator() = default;
    [[nodiscard]] virtual const std::string& MediatorName() const = 0;
    [[nodiscard]] virtual IViewComponent* ViewComponent() const = 0;
    virtual void SetViewComponent(IViewComponent* view) = 0;
    // The names it hears; asked once, when it is registered.
    virtual std::vector<std::string> ListNotificationInterests() = 0;
    virtual void HandleNotification(INotification& notification) = 0;
    virtual void OnRegister() = 0;
    virtual void OnRemove() = 0;
};

class Mediator : public Notifier, public IMediator {
public:
    using Handler = std::function<void(INotification&)>;

    explicit Mediator(std::string name = "Mediator", IViewComponent* view = nullptr)
        : name_(std::move(name)), view_(view) {}

    [[nodiscard]] const std::string& MediatorName() const override { return name_; }
    [[nodiscard]] IViewComponent* ViewComponent() const override { return view_; }
    void SetViewComponent(IViewComponent* view) override { view_ = view; }

    // Adds name -> handler unless the name has one (the first handler wins); returns the name, so an
    // interest list reads as a list of RegistEvent calls.
    std::string RegistEvent(std::string name, Handler handler);
    // The base hears nothing.
    std::vector<std::string> ListNotificationInterests() override { return {}; }
    // Calls the handler registered for the name; an unknown name does nothing.
    void HandleNotification(INotification& notification) override;
    void OnRegister() override {}
    void OnRemove() override {}

private:
    std::string name_;
    IViewComponent* view_;  // not owned: whoever registers the mediator keeps its view alive longer
    NameMap<Handler> handlers_;
};

}  // namespace game
