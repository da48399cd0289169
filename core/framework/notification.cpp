/*
 * Reads array bodies with a bounds check and formats notifications for logs.
 */
#include "core/framework/notification.h"

#include "engine/core/log.h"

namespace game {

const BodyValue& Notification::BodyAt(std::size_t index) const {
    if (index < bodys_.size()) return bodys_[index];
    engine::Log::Warn("framework: '{}' read body {} of {}; using none", name_, index,
                      hasBodys_ ? bodys_.size() : 0);
    return BodyValue::None();
}

std::string Notification::ToString() const {
    std::string out = "Notification Name: " + name_ + "\nBody:";
    // Looks at the single body only, so a notification built from an array prints null here.
    out += body_.IsNone() ? std::string("null") : body_.ToString();
    out += "\nType:";
    // A type set to empty text prints nothing; an unset one prints null.
    out += type_ ? *type_ : std::string("null");
    return out;
}

}  // namespace game
