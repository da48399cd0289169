// tests/content/level_checks.cpp: the level tables, the scenes they open and the enemy rows they can ask for.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>

#include <fmt/format.h>

#include "tests/content/content_checks.h"

namespace content_checks {
namespace {

using nlohmann::json;

// Levels 10, 20, 30 and so on, which are rows 9, 19 and 29.
constexpr int kBossEvery = 10;
// The helicopter's kind. A level may name it as its boss but may not list it among its wave
// enemies.
constexpr int kBossKind = 9;
// Kept out of the waves like the boss, and free of the rule that ties an enemy's id to its kind.
constexpr int kTutorialKind = 10;
// The first id of kind 10 by the same formula the waves use: 10 * 3 - 3 + 1 = 28.
constexpr int kTutorialEnemyId = 28;

// The pointers lead into the rows of content, so the map must not outlive it or be used after a
// row is added or removed.
std::map<int, const json*> EnemiesById(const Content& content) {
    std::map<int, const json*> byId;
    for (const json& row : content.Rows("Enemy_cs_Config")) byId.emplace(Int(row, "Enemy_cs_ID"), &row);
    return byId;  // emplace keeps the first row of an id, as the enemy service does
}

// Largest factor any menu reward multiplies the first-win gold by.
double MaxGoldMultiplier(const Content& content) {
    // Starts at 1 so that the plain reward is covered even when no table offers a larger factor.
    double most = 1.0;
    for (const json& row : content.Rows("GoldReward_cs_Config"))
        most = std::max(most, Num(row, "Gold_cs_RewardNum"));
    for (const json& row : content.Rows("Mission_cs_Config"))
        most = std::max(most, 3.0 * Num(row, "Gold_cs_Reward"));  // the video pays three times
    for (const json& row : content.Rows("OnlineBox_cs_Config")) {
        for (const char* key : {"Reward_cs_Time", "Reward_cs_Ads"}) {
            const std::string text = Str(row, key);
            // Only rewards whose text starts with "1|" count here; one such as "4|5" is passed
            // over.
            if (text.rfind("1|", 0) != 0) continue;
            const std::string amount = text.substr(2);
            const size_t tilde = amount.find('~');
            // The upper end of a range is taken. "1|5~8" becomes "5~8" and gives 8, and "1|5" has
            // no tilde and gives 5. Text without a leading number reads as 0 and changes nothing.
            most =
                std::max(most, std::atof(amount.substr(tilde == std::string::npos ? 0 : tilde + 1).c_str()));
        }
    }
    return most;
}

}  // namespace

// Checks table sizes, then scenes, then each level together with its wave row, then the rise in
// difficulty from level to level, and last the gold rewards. The scene, chapter and enemy ids are
// gathered before the level loop, which looks them up.
Problems CheckLevels(const Content& content) {
    Problems p;
    const json& levels = content.Rows("Level_cs_Config");
    const json& waves = content.Rows("LevelEnemy_cs_Config");
    const json& rewards = content.Rows("LvReward_cs_Config");
    // The level table sets the count that the wave and reward tables are measured against.
    const int count = static_cast<int>(levels.size());

    if (count < 40)
        p.push_back(At("Level_cs_Config") + fmt::format(": {} levels, the game ships at least 40", count));
    if (static_cast<int>(waves.size()) != count)
        p.push_back(At("LevelEnemy_cs_Config") +
                    fmt::format(": {} rows but Level_cs_Config has {}; level n reads row n-1 of both",
                                waves.size(), count));
    // More reward rows than levels are accepted; only a shortage is a problem.
    if (static_cast<int>(rewards.size()) < count)
        p.push_back(At("LvReward_cs_Config") +
                    fmt::format(": {} rows, fewer than the {} levels", rewards.size(), count));

    // Scenes.
    std::set<int> sceneIds;
    // Several scene ids may share one name, so the names are kept apart from the ids to count how
    // many different scenes there are.
    std::set<std::string> sceneNames;
    const json& scenes = content.Rows("Scene_cs_Config");
    for (int i = 0; i < static_cast<int>(scenes.size()); ++i) {
        const json& s = scenes[i];
        if (!sceneIds.insert(Int(s, "Scene_cs_Id")).second)
            p.push_back(At("Scene_cs_Config", i, "Scene_cs_Id") + ": duplicate scene id");
        const std::string name = Str(s, "Scene_cs_Name");
        // rfind with position 0 matches only at the start, which makes it a prefix test.
        if (name.rfind("Level_", 0) != 0)
            p.push_back(At("Scene_cs_Config", i, "Scene_cs_Name") +
                        ": scene bundles are named \"Level_<Place>\"");
        sceneNames.insert(name);
        if (Str(s, "Area_cs_Id").empty())
            p.push_back(At("Scene_cs_Config", i, "Area_cs_Id") + ": empty area name");
        for (const char* key : {"Up_cs_EnemyScale", "Down_cs_EnemyScale"})
            if (Num(s, key) <= 0.0)
                p.push_back(At("Scene_cs_Config", i, key) + ": enemy scale must be positive");
    }
    if (sceneIds.count(1) == 0)
        p.push_back(At("Scene_cs_Config") + ": scene 1 (the fallback scene) is missing");
    if (sceneNames.size() < 3) p.push_back(At("Scene_cs_Config") + ": fewer than 3 distinct level scenes");

    std::set<int> chapterIds;
    // Only membership is asked of this set later, so repeated chapter rows are not reported here.
    for (const json& c : content.Rows("Chapter_cs_Config")) chapterIds.insert(Int(c, "I_cs_D"));

    const auto enemies = EnemiesById(content);
    // Starts at 0, below the lowest valid chapter, so the first level passes the order test with
    // chapter 1.
    int previousChapter = 0;
    std::set<int> chaptersUsed;
    for (int i = 0; i < count; ++i) {
        const json& l = levels[i];
        const int level = i + 1;
        if (Int(l, "Level_cs_ID") != level)
            p.push_back(At("Level_cs_Config", i, "Level_cs_ID") +
                        fmt::format(": row {} must hold level {}", i, level));
        if (sceneIds.count(Int(l, "Scene_cs_Id")) == 0)
            p.push_back(At("Level_cs_Config", i, "Scene_cs_Id") +
                        fmt::format(": scene {} is not in Scene_cs_Config", Int(l, "Scene_cs_Id")));
        const int style = Int(l, "map_cs_Style");
        if (style < 1 || style > 4)
            p.push_back(At("Level_cs_Config", i, "map_cs_Style") + ": map layouts are 1..4");
        const int chapter = Int(l, "Chapter_cs_Id");
        // Equal numbers in a row are fine, as several levels share a chapter. A number lower than
        // the one before is reported.
        if (chapter < previousChapter || chapter < 1)
            p.push_back(At("Level_cs_Config", i, "Chapter_cs_Id") +
                        ": chapters must run 1, 2, ... in level order");
        if (chapterIds.count(chapter) == 0)
            p.push_back(At("Level_cs_Config", i, "Chapter_cs_Id") + ": chapter is not in Chapter_cs_Config");
        // Updated even after a problem, so a single drop is reported once: chapters 2, 1, 1 give
        // one message and not two.
        previousChapter = chapter;
        chaptersUsed.insert(chapter);
        for (const char* key : {"health_cs_Rate", "attack_cs_Rate", "hpToObs_cs_Rate", "attackTo_cs_ObsRate"})
            if (Num(l, key) <= 0.0) p.push_back(At("Level_cs_Config", i, key) + ": rate must be positive");
        const int killCam = Int(l, "IsShow_cs_KillTimeGun");
        if (killCam != 0 && killCam != 1)
            p.push_back(At("Level_cs_Config", i, "IsShow_cs_KillTimeGun") + ": 0 or 1");

        // This is the id of the boss's enemy row and not a yes or no; 0 means the level has no
        // boss.
        const int boss = Int(l, "Is_cs_Boss");
        const bool bossLevel = level % kBossEvery == 0;
        if (bossLevel && boss == 0)
            p.push_back(At("Level_cs_Config", i, "Is_cs_Boss") + ": every 10th level is a boss level");
        if (!bossLevel && boss != 0)
            p.push_back(At("Level_cs_Config", i, "Is_cs_Boss") + ": only every 10th level has a boss");
        // Runs for any level that names a boss, even one outside the every 10th rule, so a bad id
        // is reported as well as a misplaced boss. The row is read only after the lookup has found
        // it.
        if (boss != 0) {
            const auto found = enemies.find(boss);
            if (found == enemies.end())
                p.push_back(At("Level_cs_Config", i, "Is_cs_Boss") +
                            fmt::format(": boss {} is not in Enemy_cs_Config", boss));
            else if (Int(*found->second, "Enemy_cs_PosType") != 3 ||
                     Int(*found->second, "Enemy_cs_Type") != kBossKind)
                p.push_back(
                    At("Level_cs_Config", i, "Is_cs_Boss") +
                    fmt::format(": enemy {} is not a helicopter row (kind 9, position kind 3)", boss));
        }

        // With fewer wave rows than levels, the level's own rules above still apply and the rest
        // is skipped. The size difference was reported at the start.
        if (i >= static_cast<int>(waves.size())) continue;
        const json& w = waves[i];
        if (Int(w, "Level_cs_ID") != level)
            p.push_back(At("LevelEnemy_cs_Config", i, "Level_cs_ID") +
                        fmt::format(": row {} must hold level {}", i, level));
        // The two lists belong together by position: the first weight is for the first kind, and
        // so on.
        const std::vector<int> kinds = Ints(w, "Enemy_cs_Type");
        const std::vector<int> weights = Ints(w, "Enemy_cs_TypeRate");
        if (kinds.empty()) p.push_back(At("LevelEnemy_cs_Config", i, "Enemy_cs_Type") + ": no enemy kinds");
        // There is no upper limit here. A kind that is too high is caught at the end of the loop,
        // where its enemy rows are looked up.
        for (int k : kinds)
            if (k < 1 || k == kBossKind || k == kTutorialKind)
                p.push_back(At("LevelEnemy_cs_Config", i, "Enemy_cs_Type") +
                            fmt::format(": kind {} cannot be planned as a wave enemy", k));
        if (weights.size() != kinds.size())
            p.push_back(At("LevelEnemy_cs_Config", i, "Enemy_cs_TypeRate") + ": one weight per enemy kind");
        int weightSum = 0;
        for (int wgt : weights) {
            if (wgt < 0)
                p.push_back(At("LevelEnemy_cs_Config", i, "Enemy_cs_TypeRate") + ": negative weight");
            // A negative weight adds nothing, so it cannot hide a usable one: 3 and -3 sum to 3,
            // and only the negative weight is reported.
            weightSum += std::max(wgt, 0);
        }
        if (weightSum <= 0)
            p.push_back(At("LevelEnemy_cs_Config", i, "Enemy_cs_TypeRate") + ": all weights are 0");
        // Each entry limits how many enemies of one kind may appear.
        for (const std::string& cap : Strs(w, "Enemy_cs_TypeMax")) {
            // "-1" ends the list, and entries after it are not looked at.
            if (cap == "-1") break;
            const size_t bar = cap.find('|');
            // "2|5" gives kind 2 and at most 5. Without a bar both numbers become -1. atoi turns
            // text that is no number into 0, so "2|x" fails the test for at least 1.
            const int kind = bar == std::string::npos ? -1 : std::atoi(cap.substr(0, bar).c_str());
            const int most = bar == std::string::npos ? -1 : std::atoi(cap.substr(bar + 1).c_str());
            // Looks for a second bar as well, because atoi stops at the first character that is no
            // digit and would accept "2|5|7" as 5.
            if (bar == std::string::npos || cap.find('|', bar + 1) != std::string::npos ||
                std::find(kinds.begin(), kinds.end(), kind) == kinds.end() || most < 1)
                p.push_back(
                    At("LevelEnemy_cs_Config", i, "Enemy_cs_TypeMax") +
                    fmt::format(": \"{}\" must be \"kind|max\" for a kind of the level with max >= 1", cap));
        }
        const int placed = Int(w, "Auto_cs_Enemy");
        const int alive = Int(w, "MaxEnemy_cs_Num");
        const int least = Int(w, "MinLvEnemy_cs_Num");
        const int most = Int(w, "MaxLvEnemy_cs_Num");
        // While the tutorial may be unfinished the first shot schedules no spawn: enemies must be placed at
        // once.
        if (placed < 1)
            p.push_back(At("LevelEnemy_cs_Config", i, "Auto_cs_Enemy") + ": no enemy is placed at the start");
        // Level 1 needs room for two living enemies and the other levels for one, hence the two
        // messages for one field.
        if (alive < (level == 1 ? 2 : 1))
            p.push_back(
                At("LevelEnemy_cs_Config", i, "MaxEnemy_cs_Num") +
                (level == 1 ? ": the tutorial battle needs room for 2 enemies" : ": no enemy may ever live"));
        // Tested apart from the minimum, because a minimum and maximum of 0 would pass the
        // comparison below.
        if (most <= 0)
            p.push_back(At("LevelEnemy_cs_Config", i, "MaxLvEnemy_cs_Num") + ": 0 empties the plan");
        if (least > most)
            p.push_back(At("LevelEnemy_cs_Config", i, "MinLvEnemy_cs_Num") + ": above the maximum count");
        if (Int(w, "Total_cs_HpNew") <= 0)
            p.push_back(At("LevelEnemy_cs_Config", i, "Total_cs_HpNew") + ": no HP budget");
        const int bossHp = Int(w, "Boss_cs_HpNew");
        // Both sides must agree: a named boss needs a budget above 0, and a level without a boss
        // must not have one. Either mismatch gives the same message.
        if ((boss != 0) != (bossHp > 0))
            p.push_back(At("LevelEnemy_cs_Config", i, "Boss_cs_HpNew") +
                        ": a boss HP budget belongs exactly to the levels that name a boss");
        // Each kind owns three ids in a row, one for each size. Kind 6 has 16, 17 and 18, so
        // without enemy row 17 the message speaks of kind 6 size 2. It appears once for each level
        // that lists the kind.
        for (int k : kinds)
            for (int size = 1; size <= 3; ++size)
                if (enemies.count(k * 3 - 3 + size) == 0)
                    p.push_back(At("LevelEnemy_cs_Config", i, "Enemy_cs_Type") +
                                fmt::format(": kind {} size {} needs Enemy_cs_Config id {}", k, size,
                                            k * 3 - 3 + size));
    }
    // Counts the chapters that levels really use, not the rows of the chapter table.
    if (chaptersUsed.size() < 4) p.push_back(At("Level_cs_Config") + ": fewer than 4 chapters");

    // The game gets harder: enemies hit harder and bring more HP level after level, and each boss level
    // asks more than the level before it.
    for (int i = 1; i < std::min<int>(count, static_cast<int>(waves.size())); ++i) {
        const bool boss = Int(levels[i], "Is_cs_Boss") != 0;
        // A boss level is no fair measure for the one after it, so that one is compared with the
        // level before the boss. Level 11 is row 10; row 9 has a boss, so row 8 is used. The i >=
        // 2 test keeps the index from becoming -1.
        const int prev = Int(levels[i - 1], "Is_cs_Boss") != 0 && i >= 2 ? i - 2 : i - 1;
        // The small margin lets equal rates pass in spite of floating point rounding.
        if (Num(levels[i], "attack_cs_Rate") + 1e-9 < Num(levels[prev], "attack_cs_Rate"))
            p.push_back(At("Level_cs_Config", i, "attack_cs_Rate") + ": lower than an earlier level's");
        // The boss's own HP counts for its level. With 800 for the wave and 500 for the boss,
        // level 10 reaches 1300 and passes against 1000 for level 9, though its wave alone is
        // smaller.
        const int64_t hp = Int(waves[i], "Total_cs_HpNew") + (boss ? Int(waves[i], "Boss_cs_HpNew") : 0);
        if (hp < Int(waves[prev], "Total_cs_HpNew"))
            p.push_back(At("LevelEnemy_cs_Config", i, "Total_cs_HpNew") +
                        ": less enemy HP than an earlier level");
    }

    // Worked out once, since it does not depend on the reward row.
    const double multiplier = MaxGoldMultiplier(content);
    for (int i = 0; i < static_cast<int>(rewards.size()); ++i) {
        const json& r = rewards[i];
        const int first = Int(r, "First_cs_WinGold");
        if (first <= 0) p.push_back(At("LvReward_cs_Config", i, "First_cs_WinGold") + ": must be positive");
        // Together with the next rule this keeps the order 0 <= fail <= repeat <= first win. Equal
        // amounts are allowed.
        if (Int(r, "Repeat_cs_Gold") < 0 || Int(r, "Repeat_cs_Gold") > first)
            p.push_back(At("LvReward_cs_Config", i, "Repeat_cs_Gold") + ": between 0 and the first-win gold");
        if (Int(r, "Fail_cs_Gold") < 0 || Int(r, "Fail_cs_Gold") > Int(r, "Repeat_cs_Gold"))
            p.push_back(At("LvReward_cs_Config", i, "Fail_cs_Gold") + ": between 0 and the repeat gold");
        // The product is taken in double, so the test itself cannot wrap round. The bound is the
        // largest 32-bit signed integer, and reaching it exactly is reported too.
        if (static_cast<double>(first) * multiplier >= 2147483647.0)
            p.push_back(At("LvReward_cs_Config", i, "First_cs_WinGold") +
                        ": a reward multiple would overflow 32 bits");
    }
    return p;
}

// Judges each enemy row alone, then against the previous row of its kind, and after the loop looks
// for the ids that must exist.
Problems CheckEnemies(const Content& content) {
    Problems p;
    const json& rows = content.Rows("Enemy_cs_Config");
    std::set<int> ids;
    // Kind to the index of the latest row seen with it.
    std::map<int, int> lastRowOfKind;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const json& e = rows[i];
        const int id = Int(e, "Enemy_cs_ID");
        const int kind = Int(e, "Enemy_cs_Type");
        // Lookups by id keep the first row, so a second one has no effect there.
        if (!ids.insert(id).second)
            p.push_back(At("Enemy_cs_Config", i, "Enemy_cs_ID") + ": duplicate id (never read)");
        const int pos = Int(e, "Enemy_cs_PosType");
        const bool boss = kind == kBossKind;
        // Position 3 belongs to the helicopter alone, and every other kind, the tutorial enemy
        // included, uses 1 or 2.
        if (boss ? pos != 3 : (pos != 1 && pos != 2))
            p.push_back(
                At("Enemy_cs_Config", i, "Enemy_cs_PosType") +
                (boss ? ": the helicopter uses position kind 3" : ": soldiers stand on level 1 or 2"));
        // (id - 1) % 3 + 1 is the size, from 1 to 3. For id 17 it is 2, and kind 6 gives 6 * 3 - 3
        // + 2 = 17, so the row fits; with kind 5 the result is 14 and the row is reported. The
        // message works the kind out from the id: (17 + 2) / 3 = 6.
        if (!boss && kind != kTutorialKind && id != kind * 3 - 3 + (id - 1) % 3 + 1)
            p.push_back(At("Enemy_cs_Config", i, "Enemy_cs_Type") +
                        fmt::format(": id {} belongs to kind {}", id, (id + 2) / 3));
        if (Str(e, "Skin_cs_Value").empty())
            p.push_back(At("Enemy_cs_Config", i, "Skin_cs_Value") + ": no model");
        const double hit = Num(e, "Hit_cs_Rate");
        if (hit < 0.0 || hit > 1.0)
            p.push_back(At("Enemy_cs_Config", i, "Hit_cs_Rate") + ": must be within 0..1");
        if (Num(e, "Attack_cs_Value") <= 0.0)
            p.push_back(At("Enemy_cs_Config", i, "Attack_cs_Value") + ": no damage");
        // Unlike the attack value, 0 is allowed here.
        if (Num(e, "AttackTo_cs_ObsValue") < 0.0)
            p.push_back(At("Enemy_cs_Config", i, "AttackTo_cs_ObsValue") + ": negative cover damage");
        for (const char* key :
             {"FirstKill_cs_ToDeadRate", "SecondKill_cs_ToDeadRate", "ThirdKill_cs_ToDeadRate"}) {
            const std::vector<double> range = Nums(e, key);
            // The length is tested first because the other tests read both entries. Equal minimum
            // and maximum are allowed.
            if (range.size() != 2 || range[0] < 0.0 || range[0] > range[1])
                p.push_back(At("Enemy_cs_Config", i, key) + ": must be [min, max] with 0 <= min <= max");
            else if (!boss && range[0] <= 0.0)
                p.push_back(At("Enemy_cs_Config", i, key) +
                            ": a wave enemy needs hits above 0 or it has no HP");
        }
        // The share must lie above 0, and exactly 1 is still allowed. Other kinds may hold any
        // value in this field.
        if (kind == 5 && (Num(e, "Skill_cs_Value") <= 0.0 || Num(e, "Skill_cs_Value") > 1.0))
            p.push_back(At("Enemy_cs_Config", i, "Skill_cs_Value") +
                        ": a medic heals a share (0..1] of max HP");
        if (boss && (Num(e, "Boss_cs_MissileAtk") <= 0.0 || Num(e, "Boss_cs_TommyAtk") <= 0.0))
            p.push_back(At("Enemy_cs_Config", i, "Boss_cs_MissileAtk") +
                        ": the helicopter needs missile and gun damage");
        // The wave planner takes a kind's hit ranges from the last row of that kind, so rows of one kind
        // that disagree would silently use someone else's numbers.
        const auto last = lastRowOfKind.find(kind);
        // Each row is compared with the nearest earlier row of its kind. One odd row between two
        // equal ones therefore gives two reports, one for itself and one for the row after it.
        if (last != lastRowOfKind.end())
            for (const char* key :
                 {"FirstKill_cs_ToDeadRate", "SecondKill_cs_ToDeadRate", "ThirdKill_cs_ToDeadRate"})
                if (Nums(rows[last->second], key) != Nums(e, key))
                    p.push_back(At("Enemy_cs_Config", i, key) +
                                fmt::format(": differs from row {} of kind {}", last->second, kind));
        // Set only after the comparison, or the row would be compared with itself and would match.
        lastRowOfKind[kind] = i;
    }
    // These are the three sizes of kind 1.
    for (int id = 1; id <= 3; ++id)
        if (ids.count(id) == 0)
            p.push_back(At("Enemy_cs_Config") +
                        fmt::format(": rifleman id {} (the planner's fallback kind) is missing", id));
    // Built for the lookup of the tutorial enemy. With id 28 used twice, the first row is the one
    // judged.
    const auto enemies = EnemiesById(content);
    const auto tutorial = enemies.find(kTutorialEnemyId);
    // Handled on its own so that the tests below do not read through the end iterator.
    if (tutorial == enemies.end()) {
        p.push_back(At("Enemy_cs_Config") + ": the tutorial enemy (id 28) is missing");
    } else if (Int(*tutorial->second, "Enemy_cs_Type") != kTutorialKind ||
               Str(*tutorial->second, "Skin_cs_Value") != "EvildoerPractice") {
        // One message covers a wrong kind and a wrong model. It names the id and no row, because
        // the map does not keep the row index.
        p.push_back(At("Enemy_cs_Config") + ": id 28 must be kind 10 with model \"EvildoerPractice\"");
    }
    return p;
}

}  // namespace content_checks
