// tests/content/player_checks.cpp: skins, talent levels and upgrades, player levels.
#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "tests/content/content_checks.h"

namespace content_checks {

using nlohmann::json;

// Gathers problems as it goes instead of stopping at the first, so one run reports on all the
// tables read here. Order matters in the talent part: the maxima from AttrMaxLv_cs_Config give top
// and sum, which then bound the rows wanted from AttrLv_cs_Config and the upgrade count allowed in
// AttrUpLv_cs_Config.
Problems CheckPlayer(const Content& content) {
    Problems p;
    const int levelCount = static_cast<int>(content.Rows("Level_cs_Config").size());

    const json& skins = content.Rows("Player_cs_Config");
    // A wrong count is reported, but the loop still checks the rows that are there.
    if (skins.size() != 3)
        p.push_back(At("Player_cs_Config") + ": the skin factory makes exactly skins 1, 2 and 3");
    // Holds the unlock levels of skins that name a map icon; skins without an icon may share a
    // level.
    std::set<int> iconLevels;
    for (int i = 0; i < static_cast<int>(skins.size()); ++i) {
        const json& s = skins[i];
        if (Int(s, "I_cs_D") != i + 1)
            p.push_back(At("Player_cs_Config", i, "I_cs_D") + ": skins are ids 1, 2, 3 in order");
        for (const char* key : {"Skin_cs_Name", "Skin_cs_Value", "Head_cs_ResName", "Hand_cs_SkinValue"})
            if (Str(s, key).empty()) p.push_back(At("Player_cs_Config", i, key) + ": empty");
        for (const char* key : {"Init_cs_ShowRot", "Gun_cs_OffsetPos", "Gun_cs_ShootPos", "Gun_cs_ShootRot"})
            if (Nums(s, key).size() != 3) p.push_back(At("Player_cs_Config", i, key) + ": needs x, y and z");
        if (Int(s, "Health_cs_Value") <= 0)
            p.push_back(At("Player_cs_Config", i, "Health_cs_Value") + ": no health");
        if (Num(s, "Gun_cs_ShootScale") <= 0.0)
            p.push_back(At("Player_cs_Config", i, "Gun_cs_ShootScale") + ": must be positive");
        // The range is half open: 0 and 0.49 pass, 0.5 is reported.
        for (const char* key : {"Coin_cs_AddValue", "Miss_cs_AddValue", "Crit_cs_AddValue", "Crit_cs_Value"})
            if (Num(s, key) < 0.0 || Num(s, key) >= 0.5)
                p.push_back(At("Player_cs_Config", i, key) + ": bonus outside 0..0.5");
        const int unlock = Int(s, "Unlock_cs_Lv");
        // An unlock level of 1 or more is refused here, and a map icon demands at least 1 further
        // down, so the first skin passes both checks only with an empty MainLevel_cs_ResName.
        if (i == 0 && (unlock >= 1 || Int(s, "Cost_cs_Coin") != 0))
            p.push_back(At("Player_cs_Config", i, "Unlock_cs_Lv") +
                        ": the starter skin is free and open from level 1");
        if (i > 0 && Int(s, "Cost_cs_Coin") <= 0)
            p.push_back(At("Player_cs_Config", i, "Cost_cs_Coin") + ": needs a price");
        if (!Str(s, "MainLevel_cs_ResName").empty()) {
            if (!iconLevels.insert(unlock).second)
                p.push_back(At("Player_cs_Config", i, "Unlock_cs_Lv") + ": two map icons on one level");
            // With 100 level rows an icon may sit on levels 1 to 99; 100 itself is refused.
            if (unlock < 1 || unlock >= levelCount)
                p.push_back(At("Player_cs_Config", i, "Unlock_cs_Lv") +
                            ": the map icon needs a level node to sit on");
        }
    }

    const json& maxRows = content.Rows("AttrMaxLv_cs_Config");
    int top = 0, sum = 0;
    if (maxRows.empty()) {
        p.push_back(At("AttrMaxLv_cs_Config") + ": no row");
    } else {
        // The last key is spelt Shi_cs_eld in this table but Sh_cs_ield in AttrLv_cs_Config, so
        // the two key lists can't be shared.
        for (const char* key : {"Att_cs_ack", "H_cs_p", "Cr_cs_it", "Coin_cs_Reward", "Shi_cs_eld"}) {
            const int most = Int(maxRows[0], key);
            if (most < 1) p.push_back(At("AttrMaxLv_cs_Config", 0, key) + ": the talent can never rise");
            // Maxima of 10, 20, 5, 5 and 10 give a top of 20 and a sum of 50. A negative maximum
            // counts as 0, so it can't eat into the sum.
            top = std::max(top, most);
            sum += std::max(most, 0);
        }
    }

    // The result pop-up asks for level + 1 even at the max, so rows run 0..max + 1.
    const json& levels = content.Rows("AttrLv_cs_Config");
    // emplace keeps the first row for a level, and the map sorts by level whatever the order in
    // the table. The pointers refer to elements of levels, which outlives the map.
    std::map<int, const json*> byLevel;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        if (!byLevel.emplace(Int(levels[i], "Le_cs_vel"), &levels[i]).second)
            p.push_back(At("AttrLv_cs_Config", i, "Le_cs_vel") + ": second row for one level (never read)");
    for (int level = 0; level <= top + 1; ++level)
        if (byLevel.count(level) == 0)
            p.push_back(At("AttrLv_cs_Config") + fmt::format(": no row for talent level {}", level));
    for (const char* key : {"Att_cs_ack", "H_cs_p", "Cr_cs_it", "Coin_cs_Reward", "Sh_cs_ield"}) {
        double previous = 0.0;
        for (const auto& [level, row] : byLevel) {
            // previous starts at 0 for each key, so a negative first value is reported too. Equal
            // neighbours pass, and the 1e-9 absorbs rounding in the doubles.
            if (Num(*row, key) + 1e-9 < previous)
                p.push_back(At("AttrLv_cs_Config", level, key) +
                            ": a talent level is worth less than the one before");
            previous = Num(*row, key);
        }
    }

    const json& ups = content.Rows("AttrUpLv_cs_Config");
    std::map<int, const json*> byCount;
    for (int i = 0; i < static_cast<int>(ups.size()); ++i) {
        const json& u = ups[i];
        if (!byCount.emplace(Int(u, "UpLv_cs_Times"), &u).second)
            p.push_back(At("AttrUpLv_cs_Config", i, "UpLv_cs_Times") +
                        ": second row for one count (never read)");
        const std::vector<int> weights = Ints(u, "UpLv_cs_Rate");
        int total = 0;
        for (int w : weights) {
            if (w < 0) p.push_back(At("AttrUpLv_cs_Config", i, "UpLv_cs_Rate") + ": negative weight");
            total += std::max(w, 0);
        }
        // Only positive weights add to the total: 0, 0, 3, 0, 0 passes, five zeros do not.
        if (weights.size() != 5 || total <= 0)
            p.push_back(At("AttrUpLv_cs_Config", i, "UpLv_cs_Rate") + ": five weights, not all 0");
        if (Int(u, "Consume_cs_Coin") <= 0)
            p.push_back(At("AttrUpLv_cs_Config", i, "Consume_cs_Coin") + ": free upgrade");
    }
    // The panel reads its maximum count from the row keyed rowCount - 1.
    const auto keyRow = byCount.find(static_cast<int>(ups.size()) - 1);
    // An empty table lands here too: its size is cast to int before the subtraction, so the key
    // sought is -1 and not a huge unsigned value.
    if (keyRow == byCount.end()) {
        p.push_back(At("AttrUpLv_cs_Config") +
                    ": no row keyed by the row count - 1 (the maximum upgrade count)");
    } else {
        // The map key is this same field, so most equals the row count - 1: 51 rows give 50, and
        // rows 1 to 50 must then exist.
        const int most = Int(*keyRow->second, "UpLv_cs_Times");
        for (int n = 1; n <= most; ++n)
            if (byCount.count(n) == 0)
                p.push_back(At("AttrUpLv_cs_Config") + fmt::format(": no row for upgrade {}", n));
        if (most > sum || most > 210)
            p.push_back(
                At("AttrUpLv_cs_Config") +
                fmt::format(": {} upgrades, more than the talents hold ({}) or the cap 210", most, sum));
    }

    const json& player = content.Rows("PlayerLevel_cs_Config");
    std::set<int> playerLevels;
    for (int i = 0; i < static_cast<int>(player.size()); ++i)
        if (!playerLevels.insert(Int(player[i], "Lev_cs_el")).second)
            p.push_back(At("PlayerLevel_cs_Config", i, "Lev_cs_el") + ": duplicate level");
    return p;
}

}  // namespace content_checks
