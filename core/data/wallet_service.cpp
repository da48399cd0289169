/*
 * Applies currency changes to the totals in GlobalState and sends the refresh last, so a receiver
 * that reads them finds the new amounts. Diamonds are held twice: a double here that keeps
 * fractions, and the rounded int in GlobalState. Init must run after the diamonds are loaded, or
 * the first AddDiamonds replaces them with a count built on zero.
 */
#include "core/data/wallet_service.h"

#include <cmath>
#include <limits>

#include "core/data/global_state.h"
#include "core/data/level_reward_service.h"
#include "core/framework/facade.h"
#include "core/notifications/data_notifications.h"
#include "engine/core/log.h"

namespace game {

namespace {

void SendRefresh() {
    Facade::Instance().SendNotification(DataNotification::MainMenuRefresh);
}

// Half to even, and held inside int so a huge balance cannot overflow the count.
int RoundHalfEven(double value) {
    const double r = std::nearbyint(value);  // the default rounding mode is to nearest, ties to even
    // The limits are tested before the cast because converting a double outside int's range is
    // undefined.
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

}  // namespace

void WalletService::Init() {
    diamondBalance_ = GlobalState::Diamonds;
}

void WalletService::AddGold(double amount) {
    if (!std::isfinite(amount)) {
        engine::Log::Warn("wallet: refused to add a gold amount of {}", amount);
        return;
    }
    GlobalState::Gold += amount;
    SendRefresh();
}

void WalletService::SpendGold(double amount, std::string_view /*reason*/) {
    if (!std::isfinite(amount)) {
        engine::Log::Warn("wallet: refused to spend a gold amount of {}", amount);
        return;
    }
    // Only whole gold is taken: a price of 12.9 costs 12.
    GlobalState::Gold -= std::floor(amount);
    SendRefresh();
}

void WalletService::AddDiamonds(double amount) {
    if (!std::isfinite(amount)) {
        engine::Log::Warn("wallet: refused to add a diamond amount of {}", amount);
        return;
    }
    // Fractions add up across calls: from 10, adding 0.4 twice gives 10 and then 11 diamonds, as
    // 10.8 rounds up.
    diamondBalance_ += amount;
    GlobalState::Diamonds = RoundHalfEven(diamondBalance_);
    SendRefresh();
}

void WalletService::SpendDiamonds(int count, std::string_view /*reason*/) {
    if (count < 0) {
        engine::Log::Warn("wallet: refused to spend {} diamonds", count);
        return;
    }
    // Both totals drop together; otherwise the next AddDiamonds would round the old balance and
    // bring the spent diamonds back.
    GlobalState::Diamonds -= count;
    diamondBalance_ -= count;
    if (GlobalState::Diamonds < 0) GlobalState::Diamonds = 0;
    if (diamondBalance_ < 0.0) diamondBalance_ = 0.0;
    SendRefresh();
}

float WalletService::GetGoldPerSecond() const {
    // A reward of 1200.7 gives 1200 x 0.25 / 30 = 10 gold per second.
    return static_cast<float>(std::trunc(LevelRewardService::Instance().GetNewLevelReward()) * 0.25 / 30.0);
}

void WalletService::AddBattleGold(double gold) {
    if (!std::isfinite(gold)) {
        engine::Log::Warn("wallet: refused to add battle gold of {}", gold);
        return;
    }
    battleGold_ += gold;
}

}  // namespace game
