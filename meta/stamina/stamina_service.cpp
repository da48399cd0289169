#include "meta/stamina/stamina_service.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/framework/facade.h"
#include "core/notifications/data_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "engine/core/log.h"

namespace game {

void StaminaService::Init(const SaveDataStore& store) {
    SetBoth(store.Get(save_keys::kStamina));
}

void StaminaService::Save(SaveDataStore& store) const {
    store.Set(save_keys::kStamina, current_);
}

void StaminaService::SetBoth(int value) {
    current_ = value;
    accumulator_ = value;
}

bool StaminaService::TryStartGame() {
    if (current_ < kGameCost) {
        if (panels_.show) panels_.show("StaminaExchangeView", UiNotification::StaminaExchangeInit, {});
        return false;
    }
    SetBoth(current_ - kGameCost);
    return true;
}

void StaminaService::AddStamina(double amount) {
    if (!std::isfinite(amount)) {
        engine::Log::Warn("stamina: refused a gain of {}; stamina stays {}", amount, current_);
        return;
    }
    accumulator_ += amount;
    // Single precision on purpose: the icons' shares (total / count) add up to the whole in a float, where
    // a double total can land a hair below it and lose one point to the floor.
    const float total = static_cast<float>(accumulator_);
    constexpr float kMax = static_cast<float>(std::numeric_limits<int>::max() / 2);
    current_ = static_cast<int>(std::floor(std::clamp(total, -kMax, kMax)));
    Facade::Instance().SendNotification(DataNotification::MainMenuRefresh);
}

void StaminaService::DailyReset() {
    if (current_ > kDefaultStamina) return;
    SetBoth(kDefaultStamina);
    Facade::Instance().SendNotification(DataNotification::MainMenuRefresh);
}

void StaminaService::SetStamina() {
    SetBoth(kDefaultStamina);
}

}  // namespace game
