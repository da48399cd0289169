// battle/enemies/service/enemy_service_install.h: joins the enemy service to the game: its table load in the
// game data, the loading command's enemy step, the overlays' unit lookup, the player's enemy-side calls,
// the adaptive difficulty's modes, the bot's targets and the battle trace's notifications.
//   for (auto& token : game::InstallEnemyService({.level = 1, .seed = 7}))
//   tokens.push_back(std::move(token));
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace game {

class IBotTargetSource;

struct EnemyServiceInstallOptions {
    int level = 0;           // > 0: the `--level N` road (above 1: the tutorial is jumped over)
    bool enemies = true;     // false: a battle's enemy load ends at once with none (the examples' dummies)
    std::uint64_t seed = 1;  // the run's seed, for the random streams
    // Debug road to the boss: every wave enemy falls by the real kill road as soon as it is in place, so a
    // boss level reaches its boss at once (`--skip-waves`).
    bool skipWaves = false;
};

[[nodiscard]] std::vector<std::shared_ptr<void>> InstallEnemyService(
    const EnemyServiceInstallOptions& options);

// A battle of the selected level starts: the random streams restart for it (with the running runtime's seed,
// else 1) and its waves are planned, before the level's scene loads.
void PlanSelectedLevel();

// The living enemy units as the bot's targets.
[[nodiscard]] std::shared_ptr<IBotTargetSource> MakeEnemyBotTargets();

}  // namespace game
