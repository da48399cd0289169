// tests/content/schema_checks.cpp: every row carries exactly the keys its row type reads, with JSON types the
// typed loader accepts. A misspelt key would load as zero without a word, so it is reported here.
#include <map>
#include <utility>

#include <fmt/format.h>

#include "tests/content/content_checks.h"

namespace content_checks {
namespace {

using nlohmann::json;

// The JSON shapes a field can be required to have. A new kind needs a case in both Matches and
// Describe; without one, Matches falls through to false and rejects whatever the field holds.
enum class Kind { Int, Num, Str, IntArray, NumArray, StrArray };
using Schema = std::vector<std::pair<const char*, Kind>>;

// Maps each table name to the fields its rows must have. The map is built on the first call and
// shared by later ones. Being ordered by name, it makes CheckSchema report tables in sorted order,
// not in the order written below. std::less<> allows lookups by a string view or literal without
// building a std::string.
const std::map<std::string, Schema, std::less<>>& Schemas() {
    using K = Kind;
    // Field names are compared letter for letter, so spelling differences between tables matter:
    // the id is I_cs_D in Gun_cs_Config but I_cs_d in GunUse_cs_Config, and Shi_cs_eld in
    // AttrMaxLv_cs_Config is Sh_cs_ield in AttrLv_cs_Config. A field added to a table's rows must
    // be added here as well, or each row holding it is reported. The key pointers lead to string
    // literals, so they stay valid for the whole run.
    static const std::map<std::string, Schema, std::less<>> kSchemas = {
        {"Langu_cs_age",
         {{"I_cs_D", K::Int},
          {"E_cs_n", K::Str},
          {"C_cs_n", K::Str},
          {"Kor_cs_ean", K::Str},
          {"T_cs_C", K::Str}}},
        {"Scene_cs_Config",
         {{"Scene_cs_Id", K::Int},
          {"Scene_cs_Name", K::Str},
          {"Area_cs_Id", K::Str},
          {"Day_cs_OrDusk", K::Int},
          {"Top_cs_EnemyCount", K::Int},
          {"Down_cs_EnemyCount", K::Int},
          {"Up_cs_EnemyScale", K::Num},
          {"Down_cs_EnemyScale", K::Num}}},
        {"Level_cs_Config",
         {{"I_cs_D", K::Int},
          {"Level_cs_ID", K::Int},
          {"Scene_cs_Id", K::Int},
          {"defense_cs_Rate", K::Num},
          {"health_cs_Rate", K::Num},
          {"attack_cs_Rate", K::Num},
          {"hpToObs_cs_Rate", K::Num},
          {"attackTo_cs_ObsRate", K::Num},
          {"map_cs_Style", K::Int},
          {"Color_cs_Id", K::Int},
          {"Chapter_cs_Id", K::Int},
          {"Is_cs_Boss", K::Int},
          {"IsShow_cs_KillTimeGun", K::Int}}},
        {"LvReward_cs_Config",
         {{"I_cs_D", K::Int},
          {"First_cs_WinGold", K::Int},
          {"Repeat_cs_Gold", K::Int},
          {"Fail_cs_Gold", K::Int}}},
        {"Gun_cs_Config",
         {{"I_cs_D", K::Int},
          {"Gun_cs_ID", K::Int},
          {"Gun_cs_Name", K::Str},
          {"Reload_cs_Time", K::Num},
          {"Recoil_cs_Time", K::Num},
          {"Shoot_cs_Type", K::Int},
          {"GunMain_cs_SpriteName", K::Str},
          {"GunPrefab_cs_Name", K::Str},
          {"Gun_cs_Audio", K::Str},
          {"gun_cs_InitPos", K::NumArray},
          {"gun_cs_InitPos2", K::NumArray},
          {"gun_cs_InitRot", K::NumArray},
          {"gun_cs_InitScale", K::Num},
          {"Muzzle_cs_FlashName", K::Str},
          {"Bullet_cs_Name", K::Str},
          {"Bullet_cs_Speed", K::Num},
          {"StandUp_cs_TimeMutil", K::Num},
          {"Sensi_cs_tivity", K::Num},
          {"Rec_cs_oil", K::Num},
          {"Vibrate_cs_Value", K::Int},
          {"Unl_cs_ock", K::Int},
          {"C_cs_E", K::Num},
          {"HitR_cs_ate", K::Num},
          {"gunSh_cs_ootPos1", K::NumArray},
          {"gunSh_cs_ootRot1", K::NumArray},
          {"gunSho_cs_otScale1", K::Num},
          {"TryGun_cs_RtScale", K::Num}}},
        {"Enemy_cs_Config",
         {{"I_cs_D", K::Int},
          {"Enemy_cs_ID", K::Int},
          {"Enemy_cs_PosType", K::Int},
          {"Enemy_cs_Type", K::Int},
          {"Skin_cs_Value", K::Str},
          {"Defense_cs_Value", K::Num},
          {"Health_cs_Value", K::Num},
          {"Attack_cs_Value", K::Num},
          {"Skill_cs_Value", K::Num},
          {"Hit_cs_Rate", K::Num},
          {"AttackTo_cs_ObsValue", K::Num},
          {"Shoot_cs_Interval", K::Num},
          {"FirstKill_cs_ToDeadRate", K::NumArray},
          {"SecondKill_cs_ToDeadRate", K::NumArray},
          {"ThirdKill_cs_ToDeadRate", K::NumArray},
          {"Boss_cs_MissileAtk", K::Num},
          {"Boss_cs_TommyAtk", K::Num}}},
        {"PlayerLevel_cs_Config",
         {{"I_cs_D", K::Int},
          {"Lev_cs_el", K::Int},
          {"Defense_cs_Value", K::Num},
          {"Health_cs_Value", K::Num},
          {"Health_cs_Cost", K::Int},
          {"Attack_cs_Value", K::Num},
          {"Attack_cs_Cost", K::Int}}},
        {"Player_cs_Config",
         {{"I_cs_D", K::Int},
          {"Skin_cs_Name", K::Str},
          {"Skin_cs_Value", K::Str},
          {"Head_cs_ResName", K::Str},
          {"Health_cs_Value", K::Int},
          {"Crit_cs_Value", K::Num},
          {"Hand_cs_SkinValue", K::Str},
          {"MarkHand_cs_SkinValue", K::Str},
          {"Au_cs_dio", K::Int},
          {"Init_cs_ShowRot", K::NumArray},
          {"MainLevel_cs_ResName", K::Str},
          {"Gun_cs_OffsetPos", K::NumArray},
          {"Gun_cs_ShootPos", K::NumArray},
          {"Gun_cs_ShootRot", K::NumArray},
          {"Gun_cs_ShootScale", K::Num},
          {"Unlock_cs_Lv", K::Int},
          {"Cost_cs_Coin", K::Int},
          {"Coin_cs_AddValue", K::Num},
          {"Miss_cs_AddValue", K::Num},
          {"Crit_cs_AddValue", K::Num}}},
        {"Chapter_cs_Config",
         {{"I_cs_D", K::Int},
          {"Win_cs_Gold", K::Int},
          {"Win_cs_Diamond", K::Int},
          {"Win_cs_Energy", K::Int},
          {"ui_cs_Path", K::Str}}},
        {"GunUse_cs_Config",
         {{"I_cs_d", K::Int},
          {"Gun_cs_ID", K::Int},
          {"Shoot_cs_Type", K::Int},
          {"Use_cs_Rate", K::Int},
          {"Is_cs_First", K::Int}}},
        {"Mission_cs_Config",
         {{"Mission_cs_ID", K::Int},
          {"Last_cs_Mission", K::Int},
          {"Gold_cs_Reward", K::Num},
          {"Diamond_cs_Reward", K::Num},
          {"Mission_cs_Count", K::Int}}},
        {"LevelEnemy_cs_Config",
         {{"I_cs_D", K::Int},
          {"Level_cs_ID", K::Int},
          {"Enemy_cs_Type", K::IntArray},
          {"Wave_cs_TypeFirst", K::IntArray},
          {"Enemy_cs_TypeRate", K::IntArray},
          {"Enemy_cs_TypeMax", K::StrArray},
          {"Auto_cs_Enemy", K::Int},
          {"MaxEnemy_cs_Num", K::Int},
          {"MinLvEnemy_cs_Num", K::Int},
          {"MaxLvEnemy_cs_Num", K::Int},
          {"Total_cs_Hp", K::Int},
          {"Boss_cs_Hp", K::Int},
          {"Total_cs_HpNew", K::Int},
          {"Boss_cs_HpNew", K::Int}}},
        {"OnlineBox_cs_Config",
         {{"Online_cs_BoxID", K::Int},
          {"Online_cs_BoxType", K::Int},
          {"Cost_cs_Time", K::Int},
          {"Reward_cs_Time", K::Str},
          {"Reward_cs_Ads", K::Str},
          {"Ra_cs_te", K::Int}}},
        {"SignIn_cs_Config", {{"I_cs_d", K::Int}, {"Reward_cs_Type", K::Int}, {"Reward_cs_Count", K::Int}}},
        {"DiamondShop_cs_Config",
         {{"Diamond_cs_ShopID", K::Int}, {"Diamond_cs_Num", K::Int}, {"Diamond_cs_Free", K::Int}}},
        {"GoldReward_cs_Config", {{"Gold_cs_RewardID", K::Int}, {"Gold_cs_RewardNum", K::Int}}},
        {"Obs_cs_Config", {{"I_cs_D", K::Int}, {"Obs_cs_Type", K::Int}, {"Default_cs_Hp", K::Int}}},
        {"AttrLv_cs_Config",
         {{"I_cs_D", K::Int},
          {"Le_cs_vel", K::Int},
          {"Att_cs_ack", K::Num},
          {"H_cs_p", K::Num},
          {"Cr_cs_it", K::Num},
          {"Coin_cs_Reward", K::Num},
          {"Sh_cs_ield", K::Num}}},
        {"AttrUpLv_cs_Config",
         {{"I_cs_D", K::Int},
          {"UpLv_cs_Times", K::Int},
          {"Consume_cs_Coin", K::Int},
          {"UpLv_cs_Rate", K::IntArray},
          {"Unlock_cs_Attr", K::IntArray}}},
        {"AttrMaxLv_cs_Config",
         {{"I_cs_D", K::Int},
          {"Att_cs_ack", K::Int},
          {"H_cs_p", K::Int},
          {"Cr_cs_it", K::Int},
          {"Coin_cs_Reward", K::Int},
          {"Shi_cs_eld", K::Int}}},
        {"GunAbility_cs_Config",
         {{"I_cs_D", K::Int},
          {"Gun_cs_ID", K::Int},
          {"Obtain_cs_Type", K::Int},
          {"CostCount_cs_OrLvOrDate", K::Int},
          {"Attack_cs_Original", K::Num},
          {"Attack_cs_AddedValue", K::Num},
          {"AttackUplv_cs_MaxTimes", K::Int},
          {"ShootSpeed_cs_Original", K::Num},
          {"ShootSpeed_cs_AddedValue", K::Num},
          {"ShootSpeed_cs_UplvMaxTimes", K::Int},
          {"Magazine_cs_Original", K::Int},
          {"Magazine_cs_AddedValue", K::Int},
          {"MagazineUplv_cs_MaxTimes", K::Int},
          {"SniperLens_cs_Original", K::Num},
          {"SniperLens_cs_AddedValue", K::Num},
          {"SniperLens_cs_Show", K::Int},
          {"SniperLens_cs_UplvMaxTimes", K::Int},
          {"LensFov_cs_Original", K::Num},
          {"LensFov_cs_AddedValue", K::Num}}},
        {"GunLvConsume_cs_Config",
         {{"Gun_cs_ID", K::Int},
          {"Lev_cs_el", K::Int},
          {"Consume_cs_Type", K::Int},
          {"Consume_cs_Count", K::Int}}},
        {"BonusReward_cs_Config", {{"RewardID", K::Int}, {"RewardType", K::Int}, {"RewardCount", K::Int}}},
    };
    return kSchemas;
}

// Tests the JSON type alone. Ranges, array lengths and links between tables are left to other
// checks, such as CheckPlayer's demand for three numbers in Gun_cs_OffsetPos. A JSON null matches
// no kind.
bool Matches(const json& v, Kind kind) {
    // Generic because each lambda passed in below has its own type.
    const auto all = [&v](auto pred) {
        // A lone value isn't taken as a one-element array: 5 fails where [5] passes.
        if (!v.is_array()) return false;
        for (const json& e : v)
            if (!pred(e)) return false;
        // An empty array gets here without a failed element, so [] matches all three array kinds.
        return true;
    };
    switch (kind) {
        // Decided by how the number was parsed, not by its value: 5 and -5 pass, while 5.0 is a
        // float and fails.
        case Kind::Int:
            return v.is_number_integer();
        // Whole numbers count as well, so a rate may be written 1 or 1.5.
        case Kind::Num:
            return v.is_number();
        case Kind::Str:
            return v.is_string();
        // One bad element spoils the array: [1, 2.5] fails here but passes as NumArray.
        case Kind::IntArray:
            return all([](const json& e) { return e.is_number_integer(); });
        case Kind::NumArray:
            return all([](const json& e) { return e.is_number(); });
        case Kind::StrArray:
            return all([](const json& e) { return e.is_string(); });
    }
    // Reached only if kind holds a value that is none of the enumerators. The switch has no
    // default, so a compiler can warn when a new one has no case.
    return false;
}

// Gives the words that follow "must be " in CheckSchema's message, hence the article in each: an
// IntArray field holding 3 is reported as "must be an array of integers". The literals outlive the
// call, so the caller frees nothing.
const char* Describe(Kind kind) {
    switch (kind) {
        case Kind::Int:
            return "a JSON integer";
        case Kind::Num:
            return "a JSON number";
        case Kind::Str:
            return "a JSON string";
        case Kind::IntArray:
            return "an array of integers";
        case Kind::NumArray:
            return "an array of numbers";
        case Kind::StrArray:
            return "an array of strings";
    }
    // As in Matches, no enumerator leads here.
    return "?";
}

}  // namespace

// Compares in both directions: the schema's fields against the row to find missing or mistyped
// ones, then the row's keys against the schema to find unknown ones. A misspelt key therefore
// gives two problems in its row, one for the right name that is absent and one for the wrong name
// that is present. Tables not listed in Schemas are not looked at.
Problems CheckSchema(const Content& content) {
    Problems problems;
    for (const auto& [table, schema] : Schemas()) {
        const json& rows = content.Rows(table);
        // The loop below does nothing for an empty table, so without this line a table that lost
        // its rows would pass.
        if (rows.empty()) problems.push_back(At(table) + ": the table has no rows");
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            const json& row = rows[i];
            // The key checks only make sense on an object. Without the continue, a row such as 7
            // would be reported once for each field of the schema.
            if (!row.is_object()) {
                // Written out with fmt because there is no field to hand to At here.
                problems.push_back(fmt::format("{} row {}: not a JSON object", table, i));
                continue;
            }
            for (const auto& [key, kind] : schema) {
                const auto found = row.find(key);
                // The order guards the iterator: Matches dereferences found only once it is known
                // not to be end(). A field is thus reported as missing or as mistyped, not both.
                if (found == row.end())
                    problems.push_back(At(table, i, key) + ": missing");
                else if (!Matches(*found, kind))
                    problems.push_back(At(table, i, key) + ": must be " + Describe(kind));
            }
            for (const auto& [key, value] : row.items()) {
                bool known = false;
                // The comparison is by text because key is a std::string; two const char pointers
                // would compare addresses.
                for (const auto& entry : schema) known = known || key == entry.first;
                if (!known)
                    problems.push_back(At(table, i, key) + ": no such field (a typo loads as nothing)");
            }
        }
    }
    return problems;
}

}  // namespace content_checks
