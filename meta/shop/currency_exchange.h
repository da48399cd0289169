// meta/shop/currency_exchange.h: the service side of the diamond-to-gold and diamond-to-stamina exchanges:
// the rate, the opening amounts, the hold-to-repeat stepper and the trades. The trades spend the diamonds
// at once and send the currency flight, which credits on arrival.
#pragma once

#include <glm/vec3.hpp>

#include "engine/time/timer_queue.h"

namespace game {

enum class ExchangeResult {
    Traded,
    TooFewDiamonds,  // the caller opens the free-diamond panel
    NoGold,          // G x amount < 1: refused, no diamond spent (the caption shows red)
};

// G = trunc(float(trunc(R)) / 3) in single precision, as a float (R = 100 gives 33, 5 gives 1, 2 gives 0).
[[nodiscard]] float GetGoldPerDiamond();
// The gold of a trade, G x amount in single precision.
[[nodiscard]] float GetExchangeGold(int amount);
// Opening amounts: gold 5 from 5 diamonds held, else 1; stamina 10 from 10, 6 from 6, else 1.
[[nodiscard]] int GoldExchangeStartAmount(int diamondsHeld);
[[nodiscard]] int StaminaExchangeStartAmount(int diamondsHeld);
// True when the amount and the trade caption show red (too few diamonds, or a gold trade worth nothing).
[[nodiscard]] bool IsGoldTradeRefused(int amount, int diamondsHeld);

// Spends `amount` diamonds and sends the gold flight of G x amount from the position.
ExchangeResult TradeDiamondsForGold(int amount, const glm::vec3& worldPosition);
// Sends `amount` stamina as a flight from the position, then spends the diamonds.
ExchangeResult TradeDiamondsForStamina(int amount, const glm::vec3& worldPosition);
// A rewarded stamina video: 10 stamina for no diamonds.
void PayStaminaVideo(const glm::vec3& worldPosition);
inline constexpr int kStaminaVideoAmount = 10;

// The selected amount with its minus and plus buttons: a tap moves one step; a press held 0.5 s then moves
// one step per frame down to 1 or up to the diamonds held. Reset() clears the holds and their timers, and
// runs at every opening and closing so an interrupted hold never carries over.
class ExchangeStepper {
public:
    static constexpr float kHoldSeconds = 0.5f;

    ExchangeStepper() = default;
    ~ExchangeStepper() { Reset(); }
    ExchangeStepper(const ExchangeStepper&) = delete;
    ExchangeStepper& operator=(const ExchangeStepper&) = delete;

    void Open(int startAmount);
    void Reset();
    void MinusDown(int diamondsHeld);
    void PlusDown(int diamondsHeld);
    void MinusUp();
    void PlusUp();
    // Every frame while the panel shows; true when the amount changed.
    bool TickHold(int diamondsHeld);

    [[nodiscard]] int Amount() const { return amount_; }
    [[nodiscard]] bool IsMinusHeld() const { return minusHeld_; }
    [[nodiscard]] bool IsPlusHeld() const { return plusHeld_; }

private:
    int amount_ = 1;
    bool minusHeld_ = false;
    bool plusHeld_ = false;
    engine::Timer minusTimer_;
    engine::Timer plusTimer_;
};

}  // namespace game
