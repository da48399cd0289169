// core/data/wallet_service.h: the only code that changes the player's gold and diamonds after start-up.
// Every change sends MainMenuRefresh so the currency displays refresh. Gold is a double all the way.
#pragma once

#include <string_view>

#include "core/framework/singleton.h"

namespace game {

class WalletService : public Singleton<WalletService> {
public:
    // The diamond balance starts from the loaded diamonds.
    void Init();

    // Gold += amount. A non-finite amount is refused (logged), so one bad reward cannot wipe the save.
    void AddGold(double amount);
    // Gold -= floor(amount). Callers check the balance first; non-finite amounts are refused.
    void SpendGold(double amount, std::string_view reason);
    // The running balance += amount; the diamonds become it rounded half to even. Non-finite is refused.
    void AddDiamonds(double amount);
    // Diamonds and balance -= count, neither left below 0, so an overspend never eats later rewards.
    void SpendDiamonds(int count, std::string_view reason);

    // trunc(new-level reward) x 0.25 / 30: the online gold pool's and air drop's rate.
    [[nodiscard]] float GetGoldPerSecond() const;

    // Gold collected in the running battle; no notification.
    void AddBattleGold(double gold);
    [[nodiscard]] double GetBattleGold() const { return battleGold_; }
    void ResetBattleGold() { battleGold_ = 0.0; }
    [[nodiscard]] double DiamondBalance() const { return diamondBalance_; }

private:
    friend class Singleton<WalletService>;
    WalletService() = default;

    double diamondBalance_ = 0.0;
    double battleGold_ = 0.0;
};

}  // namespace game
