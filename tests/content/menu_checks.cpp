// tests/content/menu_checks.cpp: missions, sign-in, online boxes, the diamond shop, rewards and obstacles.
#include <map>
#include <set>

#include <fmt/format.h>

#include "tests/content/content_checks.h"

namespace content_checks {
namespace {

using nlohmann::json;

// Accepts plain digits only, so signs, spaces and decimals are refused. The nine-digit cap keeps
// the largest value, 999999999, within a 32-bit int, so stoi cannot throw. On failure out keeps
// its previous value.
bool ParseCount(const std::string& text, int& out) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::stoi(text);
    return true;
}

// "t|n" or "t|a~b": t 1 gold (x level reward), 2 stamina, 3 diamonds; b is never drawn, so b > a.
bool IsReward(const std::string& text) {
    if (text.find(':') != std::string::npos || text.find(',') != std::string::npos) return false;
    const size_t bar = text.find('|');
    // The order of the tests below matters: the bar must be found before substr uses its position,
    // and type is compared only after ParseCount has filled it.
    int type = 0, low = 0, high = 0;
    if (bar == std::string::npos || !ParseCount(text.substr(0, bar), type) || type < 1 || type > 3)
        return false;
    const std::string amount = text.substr(bar + 1);
    const size_t tilde = amount.find('~');
    // Without a tilde the amount is a single number: "2|5" passes and "2|0" does not.
    if (tilde == std::string::npos) return ParseCount(amount, low) && low > 0;
    // "1|3~6" passes with low 3 and high 6, while "1|3~3" fails because the range would be empty.
    // A second tilde lands in the upper part and is refused there as a non-digit.
    return ParseCount(amount.substr(0, tilde), low) && ParseCount(amount.substr(tilde + 1), high) &&
           low > 0 && high > low;
}

}  // namespace

// Walks the menu tables one after another and collects every problem instead of stopping at the
// first, so one run lists them all; an empty result means that no rule was broken. Most rules look
// at a single row, but the sign-in gun is also looked up in the gun and gun ability tables. Row
// numbers passed to At start at 0, while the ids in the tables start at 1.
Problems CheckMenus(const Content& content) {
    Problems p;
    const json& missions = content.Rows("Mission_cs_Config");
    if (missions.size() != 6) p.push_back(At("Mission_cs_Config") + ": six missions, one per mission kind");
    int finals = 0;
    for (int i = 0; i < static_cast<int>(missions.size()); ++i) {
        const json& m = missions[i];
        if (Int(m, "Mission_cs_ID") != i + 1)
            p.push_back(At("Mission_cs_Config", i, "Mission_cs_ID") + ": ids 1..6 in order");
        const int last = Int(m, "Last_cs_Mission");
        // Adds 1 for each flagged row. The check inside the loop catches a flag on the wrong row,
        // and the total after it catches a missing one: a flag on row 2 alone still gives a total
        // of 1, and no flag at all gives 0.
        finals += last == 1;
        if (last == 1 && i != 5)
            p.push_back(At("Mission_cs_Config", i, "Last_cs_Mission") + ": only mission 6 is the final one");
        const bool gold = Num(m, "Gold_cs_Reward") > 0.0;
        const bool diamonds = Num(m, "Diamond_cs_Reward") >= 1.0;
        // Equality covers both bad cases, paying in both currencies and paying in neither. Gold
        // 0.5 with diamonds 0 passes; 0 and 0 is reported.
        if (gold == diamonds)
            p.push_back(At("Mission_cs_Config", i, "Gold_cs_Reward") + ": pays either gold or diamonds");
        if (Int(m, "Mission_cs_Count") < 1)
            p.push_back(At("Mission_cs_Config", i, "Mission_cs_Count") + ": no target");
        if (i == 5 && Int(m, "Mission_cs_Count") > 5)
            p.push_back(At("Mission_cs_Config", i, "Mission_cs_Count") +
                        ": only five other missions can finish");
    }
    if (finals != 1) p.push_back(At("Mission_cs_Config") + ": exactly one row has Last_cs_Mission 1");

    const json& signIn = content.Rows("SignIn_cs_Config");
    // Points at the rows inside content, which must stay unchanged while the map is in use. On a
    // duplicate day emplace keeps the first row.
    std::map<int, const json*> days;
    for (int i = 0; i < static_cast<int>(signIn.size()); ++i) {
        const json& s = signIn[i];
        const int day = Int(s, "I_cs_d");
        if (!days.emplace(day, &s).second)
            p.push_back(At("SignIn_cs_Config", i, "I_cs_d") + ": duplicate day");
        if (day != i + 1) p.push_back(At("SignIn_cs_Config", i, "I_cs_d") + ": days 1..8 in order");
        if (day <= 7 && Int(s, "Reward_cs_Type") != 0)
            p.push_back(At("SignIn_cs_Config", i, "Reward_cs_Type") + ": days 1..7 pay diamonds (0)");
        if (day <= 7 && Int(s, "Reward_cs_Count") <= 0)
            p.push_back(At("SignIn_cs_Config", i, "Reward_cs_Count") + ": no diamonds");
    }
    if (signIn.size() != 8) p.push_back(At("SignIn_cs_Config") + ": rows for days 1..8");
    // On day 8 Reward_cs_Count holds a gun id instead of an amount. The count test comes first
    // because days[8] would otherwise insert a null pointer and dereference it.
    if (days.count(8) != 0) {
        const int gun = Int(*days[8], "Reward_cs_Count");
        // Used only to label the problems. The last row is the day 8 row when the days are in
        // order, and any other order has been reported above.
        const int row = static_cast<int>(signIn.size()) - 1;
        const json* gunRow = nullptr;
        for (const json& g : content.Rows("Gun_cs_Config"))
            if (Int(g, "Gun_cs_ID") == gun) gunRow = &g;
        if (gunRow == nullptr || Int(*gunRow, "Shoot_cs_Type") != 2)
            p.push_back(At("SignIn_cs_Config", row, "Reward_cs_Count") +
                        fmt::format(": gun {} must be a sniper (it is equipped in the second slot)", gun));
        bool bySignIn = false;
        // A gun may have several ability rows; one with obtain type 3 is enough.
        for (const json& a : content.Rows("GunAbility_cs_Config"))
            bySignIn = bySignIn || (Int(a, "Gun_cs_ID") == gun && Int(a, "Obtain_cs_Type") == 3);
        if (!bySignIn)
            p.push_back(At("SignIn_cs_Config", row, "Reward_cs_Count") +
                        fmt::format(": gun {} is not obtained by sign-in in GunAbility_cs_Config", gun));
    }

    const json& boxes = content.Rows("OnlineBox_cs_Config");
    std::map<int, int> weightOfKind;
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        const json& b = boxes[i];
        const int kind = Int(b, "Online_cs_BoxType");
        if (kind != 1 && kind != 2)
            p.push_back(At("OnlineBox_cs_Config", i, "Online_cs_BoxType") + ": box types are 1 and 2");
        if (Int(b, "Cost_cs_Time") <= 0)
            p.push_back(At("OnlineBox_cs_Config", i, "Cost_cs_Time") + ": no countdown");
        if (Int(b, "Ra_cs_te") < 0)
            p.push_back(At("OnlineBox_cs_Config", i, "Ra_cs_te") + ": negative weight");
        // Negative weights are clamped so they cannot cancel valid ones: 5 and -5 add up to 5, and
        // the -5 is still reported on its own row.
        weightOfKind[kind] += std::max(0, Int(b, "Ra_cs_te"));
        for (const char* key : {"Reward_cs_Time", "Reward_cs_Ads"})
            if (!IsReward(Str(b, key)))
                p.push_back(At("OnlineBox_cs_Config", i, key) +
                            fmt::format(": \"{}\" is not \"t|n\" or \"t|a~b\" (t 1..3, b > a)", Str(b, key)));
    }
    // Indexing the map creates a 0 for a kind that has no rows, so a missing kind and one whose
    // weights are all 0 are reported alike.
    for (int kind : {1, 2})
        if (weightOfKind[kind] <= 0)
            p.push_back(At("OnlineBox_cs_Config") + fmt::format(": no box of type {}", kind));

    const json& shop = content.Rows("DiamondShop_cs_Config");
    if (shop.size() != 6) p.push_back(At("DiamondShop_cs_Config") + ": six slots");
    for (int i = 0; i < static_cast<int>(shop.size()); ++i) {
        if (Int(shop[i], "Diamond_cs_ShopID") != i + 1)
            p.push_back(At("DiamondShop_cs_Config", i, "Diamond_cs_ShopID") + ": slot ids 1..6 in order");
        if (Int(shop[i], "Diamond_cs_Num") <= 0)
            p.push_back(At("DiamondShop_cs_Config", i, "Diamond_cs_Num") + ": no diamonds");
    }
    const json& gold = content.Rows("GoldReward_cs_Config");
    if (gold.size() != 3) p.push_back(At("GoldReward_cs_Config") + ": three gold rewards");
    for (int i = 0; i < static_cast<int>(gold.size()); ++i) {
        if (Int(gold[i], "Gold_cs_RewardID") != i + 1)
            p.push_back(At("GoldReward_cs_Config", i, "Gold_cs_RewardID") + ": ids 1..3 in order");
        if (Int(gold[i], "Gold_cs_RewardNum") <= 0)
            p.push_back(At("GoldReward_cs_Config", i, "Gold_cs_RewardNum") + ": no gold");
    }

    const json& obstacles = content.Rows("Obs_cs_Config");
    std::set<int> kinds;
    for (int i = 0; i < static_cast<int>(obstacles.size()); ++i) {
        // insert reports false for a kind already present, so the second and later rows are
        // flagged and the first is not.
        if (!kinds.insert(Int(obstacles[i], "Obs_cs_Type")).second)
            p.push_back(At("Obs_cs_Config", i, "Obs_cs_Type") + ": second row for one kind (never read)");
        if (Int(obstacles[i], "Default_cs_Hp") <= 0)
            p.push_back(At("Obs_cs_Config", i, "Default_cs_Hp") + ": no HP");
    }
    // These are the kinds the level scene tests allow on obstacles. Rows for further kinds are
    // accepted.
    for (int kind : {5, 6, 7})
        if (kinds.count(kind) == 0)
            p.push_back(At("Obs_cs_Config") + fmt::format(": no row for obstacle kind {}", kind));

    const json& bonus = content.Rows("BonusReward_cs_Config");
    std::set<int> bonusKinds;
    for (int i = 0; i < static_cast<int>(bonus.size()); ++i) {
        if (!bonusKinds.insert(Int(bonus[i], "RewardType")).second)
            p.push_back(At("BonusReward_cs_Config", i, "RewardType") + ": duplicate reward kind");
        if (Int(bonus[i], "RewardCount") <= 0)
            p.push_back(At("BonusReward_cs_Config", i, "RewardCount") + ": nothing paid");
    }
    // Other reward kinds are optional, but kind 1 has to be there.
    if (bonusKinds.count(1) == 0) p.push_back(At("BonusReward_cs_Config") + ": no coin reward (kind 1)");

    const json& chapters = content.Rows("Chapter_cs_Config");
    // The number of chapters is left open. Only the sequence is checked, so a gap is reported on
    // every row after it.
    for (int i = 0; i < static_cast<int>(chapters.size()); ++i)
        if (Int(chapters[i], "I_cs_D") != i + 1)
            p.push_back(At("Chapter_cs_Config", i, "I_cs_D") + ": ids 1..n in order");
    return p;
}

}  // namespace content_checks
