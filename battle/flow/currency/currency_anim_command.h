// battle/flow/currency/currency_anim_command.h: the one place where a reward of gold, diamonds, stamina or
// battle gold flies as icons to its counter and is credited. A sender never credits the reward itself: it
// sends GoldGainAnim {amount (double), start, tag}, DiamondGainAnim / StaminaGainAnim {amount (int), start,
// tag}, DiamondResultAnim {count (int), start, end, callback}, BattleGoldGainAnim {start, amount (double)}
// or BattleGoldClearAnim.
//
// No reward is lost: a positive amount flies at least one icon; without its counter (the panel not shown)
// the total is credited at once; and the shares still in flight are kept in a ledger that the game-data save
// credits first (CreditPendingRewards), after which their icons arrive crediting nothing more.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/flow/currency/currency_fly_data.h"
#include "core/framework/simple_command.h"
#include "engine/core/transform.h"

namespace game {

namespace CurrencyNotification {
// Sent once per arriving icon, after the credit; body int 1 gold, 2 diamonds, 3 stamina (main menu).
inline constexpr std::string_view MainMenuCurrencyAnim = "MAIN_VI_Kestrune_EW_ANIM";
// Sent once per arriving battle coin, after the credit; no body (battle HUD).
inline constexpr std::string_view BattleHudCoin = "BATTLE_VIEW_Kestrune__COIN";
}  // namespace CurrencyNotification

// The counters icons fly to.
enum class CurrencyAnchor { Gold, Diamonds, Stamina, BattleGold, Count };

// Hooks the panels and the composition root install; battle/ never reaches the menus or meta/ itself.
namespace CurrencyHooks {
// The counter's animated anchor widget, or nullptr while its panel (main menu, battle HUD) has not been
// shown. The main menu installs the first three, the battle HUD BattleGold.
using AnchorLookup = std::function<engine::Transform*()>;
void SetAnchorLookup(CurrencyAnchor anchor, AnchorLookup lookup);
[[nodiscard]] engine::Transform* FindAnchor(CurrencyAnchor anchor);
// Credits stamina (StaminaService::AddStamina); without it a stamina reward is logged and dropped.
void SetStaminaCredit(std::function<void(double amount)> credit);
}  // namespace CurrencyHooks

class CurrencyAnimCommand final : public SimpleCommand {
public:
    static constexpr int kMaxIcons = 25;
    static constexpr int kBattleCoins = 4;

    // Unpacks the body by position for the six names; CollectCoinAnim and any other name do nothing.
    void Execute(INotification& notification) override;

    void FlyGold(double total, glm::vec3 start);
    void FlyDiamonds(int total, glm::vec3 start);
    void FlyStamina(int total, glm::vec3 start);
    // Flies min(total, 25) diamonds at 1.5 times their size; onArrive runs per arrival; credits nothing.
    void FlyDiamondsToTarget(int total, glm::vec3 start, glm::vec3 end, std::function<void()> onArrive);
    void FlyBattleGold(double total, int coins, glm::vec3 start);
    // Cleans every battle coin in flight (their shares are never credited) and empties the flight list.
    void ClearBattleGold();

    // Icons for an amount: 25 above 25, else the amount truncated, and at least 1 for a positive amount.
    [[nodiscard]] static int IconCountFor(double total);

    // The battle-gold flights in progress.
    [[nodiscard]] static const std::vector<std::shared_ptr<CurrencyFlyData>>& Flights();
    // Credits every share still in flight (gold, diamonds, stamina) at once; those icons then credit nothing.
    static void CreditPendingRewards();
    // Shares still in flight, over every reward kind.
    [[nodiscard]] static int PendingShareCount();

    // Tests: forgets the flights, the ledger and the hooks.
    static void ResetForTests();
};

// Registers the command for the six names and CollectCoinAnim (AppFacade::BindCommand).
void BindCurrencyAnimCommand();

}  // namespace game
