// battle/enemies/service/battle_result_line.h: the one line a finished battle leaves in the log, e.g.
// "battle: level 1 win in 84.2 s, 5 kills, HP 61/100, seed 7". Said once per battle; scripts and the
// whole-battle tests read it.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct BattleResult {
    int level = 0;
    bool won = false;
    double seconds = 0.0;  // scaled battle time from the enemies' arrival to the result
    int kills = 0;
    int hp = 0;
    int maxHp = 0;
    std::uint64_t seed = 0;
};

[[nodiscard]] std::string FormatBattleResultLine(const BattleResult& result);

// Once per battle: Arm at the battle's start, then the first Report logs and the later ones do nothing.
class BattleResultLine {
public:
    void Arm(double startSeconds) {
        armed_ = true;
        startSeconds_ = startSeconds;
    }
    [[nodiscard]] bool IsArmed() const { return armed_; }
    [[nodiscard]] double StartSeconds() const { return startSeconds_; }
    // Logs the line and disarms; false (nothing logged) when not armed.
    bool Report(const BattleResult& result);
    [[nodiscard]] const std::string& LastLine() const { return last_; }

private:
    bool armed_ = false;
    double startSeconds_ = 0.0;
    std::string last_;
};

}  // namespace game
