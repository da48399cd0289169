// core/framework/notification.h: a named message with a body or a body array, as the facade delivers it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/framework/body_value.h"

namespace game {

class INotification {
public:
    virtual ~INotification() = default;

    [[nodiscard]] virtual const std::string& Name() const = 0;
    // The single-value body; none when the notification carries an array or nothing.
    [[nodiscard]] virtual const BodyValue& Body() const = 0;
    virtual void SetBody(BodyValue body) = 0;
    // The body array read by position; empty when the notification carries a single body or nothing.
    [[nodiscard]] virtual const BodyArray& Bodys() const = 0;
    [[nodiscard]] virtual bool HasBodys() const = 0;
    virtual void SetBodys(BodyArray bodys) = 0;
    // Element i of the array; none (and a warning) when out of range or when there is no array.
    [[nodiscard]] virtual const BodyValue& BodyAt(std::size_t index) const = 0;
    // The type text; nullopt unless a sender set one (no sender sets one today).
    [[nodiscard]] virtual const std::optional<std::string>& Type() const = 0;
    virtual void SetType(std::optional<std::string> type) = 0;
    // 0 unless given.
    [[nodiscard]] virtual std::int32_t Number() const = 0;
    virtual void SetNumber(std::int32_t number) = 0;

    // "Notification Name: <name>\nBody:<body or null>\nType:<type or null>", for logs.
    [[nodiscard]] virtual std::string ToString() const = 0;
};

class Notification final : public INotification {
public:
    explicit Notification(std::string name) : name_(std::move(name)) {}
    Notification(std::string name, BodyValue body) : name_(std::move(name)), body_(std::move(body)) {}
    Notification(std::string name, BodyValue body, std::string type)
        : name_(std::move(name)), body_(std::move(body)), type_(std::move(type)) {}
    Notification(std::string name, BodyValue body, std::int32_t number)
        : name_(std::move(name)), body_(std::move(body)), number_(number) {}
    Notification(std::string name, BodyArray bodys)
        : name_(std::move(name)), bodys_(std::move(bodys)), hasBodys_(true) {}

    [[nodiscard]] const std::string& Name() const override { return name_; }
    [[nodiscard]] const BodyValue& Body() const override { return body_; }
    void SetBody(BodyValue body) override { body_ = std::move(body); }
    [[nodiscard]] const BodyArray& Bodys() const override { return bodys_; }
    [[nodiscard]] bool HasBodys() const override { return hasBodys_; }
    void SetBodys(BodyArray bodys) override {
        bodys_ = std::move(bodys);
        hasBodys_ = true;
    }
    [[nodiscard]] const BodyValue& BodyAt(std::size_t index) const override;
    [[nodiscard]] const std::optional<std::string>& Type() const override { return type_; }
    void SetType(std::optional<std::string> type) override { type_ = std::move(type); }
    [[nodiscard]] std::int32_t Number() const override { return number_; }
    void SetNumber(std::int32_t number) override { number_ = number; }
    [[nodiscard]] std::string ToString() const override;

private:
    std::string name_;
    BodyValue body_;
    BodyArray bodys_;
    std::optional<std::string> type_;
    std::int32_t number_ = 0;
    bool hasBodys_ = false;
};

}  // namespace game
