// battle/flow/currency/currency_install.h: the front door of the flying rewards, called by the composition
// root before the game is installed.
//   for (auto& token : game::InstallCurrencyAnimation({.creditStamina = ...})) keep(token);
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace game {

struct CurrencyInstallOptions {
    std::function<void(double amount)>
        creditStamina;  // StaminaService::AddStamina, from the composition root
};

// Binds CurrencyAnimCommand to its seven names, registers the pickup components, puts the crediting of
// in-flight shares at the head of the game-data save, installs the stamina credit, and registers the five
// icon pools once the main scene (and with it the panel service's layers) has started. The tokens keep the
// scene subscription alive.
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallCurrencyAnimation(
    CurrencyInstallOptions options = {});

}  // namespace game
