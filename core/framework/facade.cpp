/*
 * Builds and publishes the process-wide facade, then passes commands, mediators and notifications
 * on to its controller and view. Creation makes the object, runs InitializeFacade, stores the
 * owning pointer and publishes the raw one last. The forwarding methods rely on that
 * initialisation having filled view_ and controller_. Each SendNotification overload wraps its
 * arguments in a Notification and ends in the virtual NotifyObservers.
 */
#include "core/framework/facade.h"

#include <atomic>
#include <mutex>

#include "core/framework/controller.h"
#include "core/framework/mediator.h"
#include "core/framework/view.h"

namespace game {

namespace {

// Serves the lock-free read only; ownership stays with Holder().
std::atomic<Facade*> g_instance{nullptr};
std::mutex g_instanceLock;

// Never destroyed: the facade lives for the whole process, and tearing it down at exit would run
// mediator destructors after the services they reach are gone.
std::shared_ptr<Facade>& Holder() {
    static auto* holder = new std::shared_ptr<Facade>();
    return *holder;
}

}  // namespace

Facade::Facade() = default;
Facade::~Facade() = default;

Facade& Facade::Instance() {
    // The constructor is protected, so std::make_shared could not call it; the lambda captures
    // nothing because Maker is a plain function pointer.
    return InstanceOrCreate(
        []() -> std::shared_ptr<Facade> { return std::shared_ptr<Facade>(new Facade()); });
}

bool Facade::HasInstance() {
    return g_instance.load(std::memory_order_acquire) != nullptr;
}

Facade& Facade::InstanceOrCreate(Maker make) {
    // Acquire pairs with the release store below: a thread that sees the pointer also sees the
    // finished registries.
    if (Facade* existing = g_instance.load(std::memory_order_acquire)) return *existing;
    std::lock_guard lock(g_instanceLock);
    // Checked again because another thread may have created the facade while this one waited; the
    // mutex already gives the ordering, so relaxed is enough.
    if (Facade* existing = g_instance.load(std::memory_order_relaxed)) return *existing;
    std::shared_ptr<Facade> made = make();
    // Called on the complete object because a virtual call inside the base constructor would not
    // reach a subclass's overrides.
    made->InitializeFacade();
    Holder() = made;
    g_instance.store(made.get(), std::memory_order_release);
    return *made;
}

void Facade::ResetForTests() {
    std::shared_ptr<Facade> old;
    {
        std::lock_guard lock(g_instanceLock);
        g_instance.store(nullptr, std::memory_order_release);
        // Takes the reference out of the holder, so the clearing below and a possible destruction
        // happen after the lock is released.
        old = std::move(Holder());
    }
    // Mediators hold the facade that built them: clearing the view breaks that cycle so it can go.
    if (old != nullptr && old->view_ != nullptr) old->view_->Clear();
}

void Facade::InitializeFacade() {
    InitializeController();
    InitializeView();
}

void Facade::InitializeController() {
    // The controller registers its observers with the view, so the view comes first.
    if (view_ == nullptr) view_ = std::make_unique<View>();
    if (controller_ == nullptr) controller_ = std::make_unique<Controller>(*view_);
}

void Facade::InitializeView() {
    // Finds the view already made when the base InitializeController ran before it.
    if (view_ == nullptr) view_ = std::make_unique<View>();
}

void Facade::RegisterCommand(const std::string& name, CommandFactory factory) {
    controller_->RegisterCommand(name, factory);
}

bool Facade::HasCommand(std::string_view name) const {
    return controller_->HasCommand(name);
}

void Facade::RegisterMediator(std::shared_ptr<IMediator> mediator) {
    view_->RegisterMediator(std::move(mediator));
}

std::shared_ptr<IMediator> Facade::RetrieveMediator(std::string_view name) const {
    return view_->RetrieveMediator(name);
}

std::shared_ptr<IMediator> Facade::RemoveMediator(std::string_view name) {
    return view_->RemoveMediator(name);
}

bool Facade::HasMediator(std::string_view name) const {
    return view_->HasMediator(name);
}

void Facade::NotifyObservers(INotification& notification) {
    view_->NotifyObservers(notification);
}

void Facade::SendNotification(std::string_view name) {
    // Lives on this stack frame, so a receiver must copy whatever it needs after delivery returns.
    Notification n{std::string(name)};
    NotifyObservers(n);
}

void Facade::SendNotification(std::string_view name, BodyValue body) {
    Notification n(std::string(name), std::move(body));
    NotifyObservers(n);
}

void Facade::SendNotification(std::string_view name, BodyValue body, std::string type) {
    Notification n(std::string(name), std::move(body), std::move(type));
    NotifyObservers(n);
}

void Facade::SendNotification(std::string_view name, BodyValue body, std::int32_t number) {
    Notification n(std::string(name), std::move(body), number);
    NotifyObservers(n);
}

void Facade::SendNotification(std::string_view name, BodyArray bodys) {
    // Even an empty array makes HasBodys() true.
    Notification n(std::string(name), std::move(bodys));
    NotifyObservers(n);
}

}  // namespace game
