// battle/flow/currency/currency_fly_data.h: the record of one battle-gold flight: its amount, what is still
// undelivered and the coins carrying it.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"

namespace game {

class FlyingBattleCoin;

class CurrencyFlyData {
public:
    CurrencyFlyData(double total, glm::vec2 start) : Total(total), Start(start), Remaining(total) {}

    void ReduceRemaining(double amount) { Remaining -= amount; }
    [[nodiscard]] double GetRemaining() const { return Remaining; }
    // True once the remainder rounded half to even is 0 or less.
    [[nodiscard]] bool IsFinished() const;

    double Total = 0.0;
    glm::vec2 Start{0.0f};
    double Remaining = 0.0;
    std::vector<engine::Handle<FlyingBattleCoin>> Items;  // the coins of the flight, as the burst returned
};

}  // namespace game
