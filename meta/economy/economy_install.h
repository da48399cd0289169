// meta/economy/economy_install.h: hooks the reward, shop and store services into core's data orders and
// daily reset, opens the local store beside the preferences and seeds the rewards' random source. Called by
// the app after game::InstallGame (and after the menu services' install, whose daily resets it keeps):
//   for (auto& token : game::InstallEconomyServices({...})) installation->hooks.push_back(std::move(token));
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

struct EconomyOptions {
    std::uint64_t seed = 1;     // the run's seed
    std::string storeScript{};  // the local store's answers; empty: success
};

// Each token's end removes what it installed; the end (at quit) logs "rewards: pool G, piggy D, box held B".
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallEconomyServices(const EconomyOptions& options);

// Points the rows of the reward, shop, settings and rate panels at their real classes (before the panels
// register) and hands the piggy bank's price button the store's purchase and the diamond shop's close the
// main menu's battle tab.
void InstallEconomyPanels();

}  // namespace game
