/*
 * Forwards each SendNotification overload to the facade taken at construction, moving bodies and
 * types along rather than copying them.
 */
#include "core/framework/notifier.h"

#include "core/framework/facade.h"

namespace game {

// shared_from_this needs the facade to be already owned by a shared_ptr. The reference taken here
// is kept, so later sends still reach this facade.
Notifier::Notifier() : facade_(Facade::Instance().shared_from_this()) {}
Notifier::~Notifier() = default;

void Notifier::SendNotification(std::string_view name) {
    facade_->SendNotification(name);
}

void Notifier::SendNotification(std::string_view name, BodyValue body) {
    facade_->SendNotification(name, std::move(body));
}

void Notifier::SendNotification(std::string_view name, BodyArray bodys) {
    facade_->SendNotification(name, std::move(bodys));
}

void Notifier::SendNotification(std::string_view name, BodyValue body, std::string type) {
    facade_->SendNotification(name, std::move(body), std::move(type));
}

void Notifier::SendNotification(std::string_view name, BodyValue body, std::int32_t number) {
    facade_->SendNotification(name, std::move(body), number);
}

}  // namespace game
