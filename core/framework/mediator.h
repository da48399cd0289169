// core/framework/mediator.h: base of every panel mediator: a name, its panel view and a name -> handler map.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/framework/lookup.h"
#include "core/framework/notification.h"
#include "core/framework/notifier.h"

namespace game {

class IPanelView;  // core/ui; a mediator only points at the view it serves

class IMediator {
public:
    virtual ~IMediator() = default;
    [[nodiscard]] virtual const std::string& MediatorName() const = 0;
    [[nodiscard]] virtual IPanelView* ViewComponent() const = 0;
    virtual void SetViewComponent(IPanelView* view) = 0;
    // The names it hears; asked once, when it is registered.
    virtual std::vector<std::string> ListNotificationInterests() = 0;
    virtual void HandleNotification(INotification& notification) = 0;
    virtual void OnRegister() = 0;
    virtual void OnRemove() = 0;
};

class Mediator : public Notifier, public IMediator {
public:
    using Handler = std::function<void(INotification&)>;

    explicit Mediator(std::string name = "Mediator", IPanelView* view = nullptr)
        : name_(std::move(name)), view_(view) {}

    [[nodiscard]] const std::string& MediatorName() const override { return name_; }
    [[nodiscard]] IPanelView* ViewComponent() const override { return view_; }
    void SetViewComponent(IPanelView* view) override { view_ = view; }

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
    IPanelView* view_;  // not owned: the panel service keeps every view for the whole process
    NameMap<Handler> handlers_;
};

}  // namespace game
