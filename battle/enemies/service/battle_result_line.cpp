/*
 * Formats a finished battle's result and logs it once per arming, so a second Report before the
 * next Arm changes nothing.
 */
#include "battle/enemies/service/battle_result_line.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace game {

std::string FormatBattleResultLine(const BattleResult& r) {
    return fmt::format("battle: level {} {} in {:.1f} s, {} kills, HP {}/{}, seed {}", r.level,
                       r.won ? "win" : "fail", r.seconds, r.kills, r.hp, r.maxHp, r.seed);
}

bool BattleResultLine::Report(const BattleResult& result) {
    if (!armed_) return false;
    armed_ = false;
    // Kept after disarming, so LastLine still returns it.
    last_ = FormatBattleResultLine(result);
    engine::Log::Info("{}", last_);
    return true;
}

}  // namespace game
