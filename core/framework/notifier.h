// core/framework/notifier.h: base of mediators and commands; sends through the facade current at
// construction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/framework/body_value.h"

namespace game {

class Facade;

class Notifier {
public:
    // Takes Facade::Instance(): built after the game's facade, it sends through the game's command table.
    Notifier();
    virtual ~Notifier();
    Notifier(const Notifier&) = default;
    Notifier& operator=(const Notifier&) = default;

    void SendNotification(std::string_view name);
    void SendNotification(std::string_view name, BodyValue body);
    void SendNotification(std::string_view name, BodyArray bodys);
    void SendNotification(std::string_view name, BodyValue body, std::string type);
    void SendNotification(std::string_view name, BodyValue body, std::int32_t number);

    [[nodiscard]] Facade& GetFacade() const { return *facade_; }

private:
    std::shared_ptr<Facade> facade_;  // shared so a test reset of the facade never leaves it dangling
};

}  // namespace game
