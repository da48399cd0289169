/*
 * Prices and carries out the exchange of diamonds for gold or stamina, and steps the amount the
 * player selects. The gold rate comes from the current level reward at every call, so the caption
 * check and the trade share one formula. A trade checks its amount before it spends or sends
 * anything. ExchangeStepper keeps the amount and needs TickHold each frame for a held button to
 * repeat.
 */
#include "meta/shop/currency_exchange.h"

#include <cmath>

#include "core/data/global_state.h"
#include "core/data/level_reward_service.h"
#include "core/data/wallet_service.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "engine/time/time.h"

namespace game {

float GetGoldPerDiamond() {
    const double reward = LevelRewardService::Instance().GetNewLevelReward();
    // trunc(R) to single precision, divided in single precision, truncated again.
    const float whole = static_cast<float>(std::trunc(reward));
    // Both cuts matter: a reward of 20.8 becomes 20, then 6.67, then 6, so 5 diamonds buy 30 gold.
    return std::trunc(whole / 3.0f);
}

float GetExchangeGold(int amount) {
    return GetGoldPerDiamond() * static_cast<float>(amount);
}

int GoldExchangeStartAmount(int diamondsHeld) {
    return diamondsHeld >= 5 ? 5 : 1;
}

int StaminaExchangeStartAmount(int diamondsHeld) {
    // The larger step is tested first; 8 diamonds fall through to 6.
    if (diamondsHeld >= 10) return 10;
    if (diamondsHeld >= 6) return 6;
    return 1;
}

bool IsGoldTradeRefused(int amount, int diamondsHeld) {
    return diamondsHeld < amount || GetExchangeGold(amount) < 1.0f;
}

ExchangeResult TradeDiamondsForGold(int amount, const glm::vec3& worldPosition) {
    // An amount below 1 is reported as too few diamonds as well.
    if (amount < 1 || GlobalState::Diamonds < amount) return ExchangeResult::TooFewDiamonds;
    const float gold = GetExchangeGold(amount);
    // Written as a negated >= so that a NaN amount is refused too.
    if (!(gold >= 1.0f)) return ExchangeResult::NoGold;
    WalletService::Instance().SpendDiamonds(amount, "exchangeGold");
    Facade::Instance().SendNotification(
        AppNotification::GoldGainAnim,
        BodyArray{static_cast<double>(gold), worldPosition, std::string("gold_Form_convert")});
    return ExchangeResult::Traded;
}

ExchangeResult TradeDiamondsForStamina(int amount, const glm::vec3& worldPosition) {
    if (amount < 1 || GlobalState::Diamonds < amount) return ExchangeResult::TooFewDiamonds;
    Facade::Instance().SendNotification(AppNotification::StaminaGainAnim,
                                        BodyArray{amount, worldPosition, std::string("convertstrength")});
    WalletService::Instance().SpendDiamonds(amount, "exchangeStrength");
    return ExchangeResult::Traded;
}

void PayStaminaVideo(const glm::vec3& worldPosition) {
    Facade::Instance().SendNotification(
        AppNotification::StaminaGainAnim,
        BodyArray{kStaminaVideoAmount, worldPosition, std::string("shopbuyEnergy")});
}

void ExchangeStepper::Open(int startAmount) {
    Reset();
    amount_ = startAmount < 1 ? 1 : startAmount;
}

// Timers are cancelled before their handles are cleared. Their callbacks capture this, which is
// why the destructor also comes through here.
void ExchangeStepper::Reset() {
    minusHeld_ = false;
    plusHeld_ = false;
    minusTimer_.Cancel();
    plusTimer_.Cancel();
    minusTimer_ = {};
    plusTimer_ = {};
}

void ExchangeStepper::MinusDown(int /*diamondsHeld*/) {
    if (amount_ > 1) --amount_;
    // Cancelling first leaves one pending timer if a second press arrives without a release.
    minusTimer_.Cancel();
    minusTimer_ = engine::Timers().Once(kHoldSeconds, [this] { minusHeld_ = true; });
}

void ExchangeStepper::PlusDown(int diamondsHeld) {
    if (amount_ < diamondsHeld) ++amount_;
    plusTimer_.Cancel();
    plusTimer_ = engine::Timers().Once(kHoldSeconds, [this] { plusHeld_ = true; });
}

void ExchangeStepper::MinusUp() {
    minusHeld_ = false;
    minusTimer_.Cancel();
    minusTimer_ = {};
}

void ExchangeStepper::PlusUp() {
    plusHeld_ = false;
    plusTimer_.Cancel();
    plusTimer_ = {};
}

// Compares the net result: with both buttons held at 5 of 10 diamonds, the amount goes to 4 and
// back to 5, and the call returns false.
bool ExchangeStepper::TickHold(int diamondsHeld) {
    const int before = amount_;
    if (minusHeld_ && amount_ > 1) --amount_;
    if (plusHeld_ && amount_ < diamondsHeld) ++amount_;
    return amount_ != before;
}

}  // namespace game
