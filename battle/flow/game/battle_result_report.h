// battle/flow/game/battle_result_report.h: what a finished battle leaves behind for scripts and tests. At
// the flow's result step it logs the battle's result line once; the battle trace runs from GameStart to
// GameMain, whose hash is logged as "trace: <hex>"; on the headless level road the game then saves and the
// process ends with 0 after a win and 3 after a loss.
//   auto token = InstallBattleResultReport({.level = 2, .seed = 7, .quit = [&](int code) { ... }});
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace game {

struct BattleResultReportOptions {
    int level = 0;           // the --level road's level (0: the selected level)
    std::uint64_t seed = 1;  // printed on the result line
    // Set: after GameMain the game saves and calls it with 0 (won) or 3 (lost).
    std::function<void(int exitCode)> quit;
};

// After the facade exists and the flow's live steps are installed. The token undoes it.
[[nodiscard]] std::shared_ptr<void> InstallBattleResultReport(BattleResultReportOptions options);

}  // namespace game
