// tests/content/gun_checks.cpp: guns, their abilities, upgrade costs and trial weights.
#include <filesystem>
#include <map>
#include <set>

#include <fmt/format.h>

#include "tests/content/content_checks.h"
#include "tests/support/temp_dir.h"

namespace content_checks {
namespace {

using nlohmann::json;

// A main gun plays an .mp3 clip and a sniper a .wav clip; the clip must be shipped under content/Sound.
bool ShipsClip(const std::string& name, const char* extension) {
    // With an error code, exists() returns false on a file system error and does not throw, so the
    // trouble ends up as a listed problem.
    std::error_code ec;
    // An empty name is turned away first, or the search would be for a file called just ".mp3".
    // The extension is passed with its dot.
    return !name.empty() &&
           std::filesystem::exists(testing_support::SourceDir() / "content/Sound" / (name + extension), ec);
}

// Guns other parts of the game name by id: the fallback ability row (3), the weapon offer (7), the
// level-2 map icon (10) and the fixed trial list (14, 9, 6, 13, 8), besides the default showcase gun 1.
const int kNamedGuns[] = {1, 3, 6, 7, 8, 9, 10, 13, 14};
// Each of these ids is in kNamedGuns too, so a missing one is reported from there. This list
// serves only the lock test.
const int kFixedTrialGuns[] = {14, 9, 6, 13, 8};

// The number of upgrade levels a gun has, and so the number of cost rows it needs. Attack and
// magazine count for both kinds; the third part is lens steps for a sniper and fire rate steps for
// the rest. A sniper with 3 attack, 2 magazine and 4 lens steps has 9 levels, whatever its fire
// rate field says.
int TotalUpgrades(const json& ability, int kind) {
    const int attack = Int(ability, "AttackUplv_cs_MaxTimes");
    const int magazine = Int(ability, "MagazineUplv_cs_MaxTimes");
    return kind == 2 ? attack + magazine + Int(ability, "SniperLens_cs_UplvMaxTimes")
                     : attack + magazine + Int(ability, "ShootSpeed_cs_UplvMaxTimes");
}

}  // namespace

// Four passes over guns, abilities, costs and trials. The gun pass must come first, because the
// later ones look up kinds and locks in the maps it fills, and the cost pass also needs the
// ability rows. A broken row is reported and the check goes on.
Problems CheckGuns(const Content& content) {
    Problems p;
    const json& guns = content.Rows("Gun_cs_Config");
    // Gun id to Shoot_cs_Type. The later passes also use it to ask whether a gun exists, so it
    // must not gain entries by an operator[] lookup of an unknown id.
    std::map<int, int> kindOf;
    std::map<int, int> lockOf;
    std::set<std::string> models;
    std::set<std::string> icons;
    int unlockedAuto = 0, unlockedSniper = 0, autoCount = 0, sniperCount = 0;
    for (int i = 0; i < static_cast<int>(guns.size()); ++i) {
        const json& g = guns[i];
        const int id = Int(g, "Gun_cs_ID");
        const int kind = Int(g, "Shoot_cs_Type");
        // Row 0 holds gun 1, row 1 holds gun 2 and so on.
        if (id != i + 1)
            p.push_back(At("Gun_cs_Config", i, "Gun_cs_ID") + ": gun ids run 1..n in table order");
        if (!kindOf.emplace(id, kind).second)
            p.push_back(At("Gun_cs_Config", i, "Gun_cs_ID") + ": duplicate gun id");
        // For a duplicate id this keeps the lock of the last row, while kindOf keeps the kind of
        // the first.
        lockOf[id] = Int(g, "Unl_cs_ock");
        if (kind != 1 && kind != 2)
            p.push_back(At("Gun_cs_Config", i, "Shoot_cs_Type") + ": 1 automatic or 2 sniper");
        (kind == 2 ? sniperCount : autoCount)++;
        // 0 means the gun starts unlocked. A row with an invalid kind is counted as automatic
        // here, besides being reported above.
        if (Int(g, "Unl_cs_ock") == 0) (kind == 2 ? unlockedSniper : unlockedAuto)++;
        const std::string sound = Str(g, "Gun_cs_Audio");
        if (kind == 1 && !ShipsClip(sound, ".mp3"))
            p.push_back(At("Gun_cs_Config", i, "Gun_cs_Audio") +
                        ": an automatic gun plays one of the .mp3 clips");
        if (kind == 2 && !ShipsClip(sound, ".wav"))
            p.push_back(At("Gun_cs_Config", i, "Gun_cs_Audio") + ": a sniper plays one of the .wav clips");
        for (const char* key : {"Gun_cs_Name", "Muzzle_cs_FlashName", "Bullet_cs_Name"})
            if (Str(g, key).empty()) p.push_back(At("Gun_cs_Config", i, key) + ": empty");
        // The set refuses a name it has already seen. The first empty name would still go in, so
        // emptiness needs its own test.
        if (!models.insert(Str(g, "GunPrefab_cs_Name")).second || Str(g, "GunPrefab_cs_Name").empty())
            p.push_back(At("Gun_cs_Config", i, "GunPrefab_cs_Name") + ": empty or shared model name");
        if (!icons.insert(Str(g, "GunMain_cs_SpriteName")).second || Str(g, "GunMain_cs_SpriteName").empty())
            p.push_back(At("Gun_cs_Config", i, "GunMain_cs_SpriteName") + ": empty or shared icon name");
        for (const char* key :
             {"gun_cs_InitPos", "gun_cs_InitPos2", "gun_cs_InitRot", "gunSh_cs_ootPos1", "gunSh_cs_ootRot1"})
            if (Nums(g, key).size() != 3) p.push_back(At("Gun_cs_Config", i, key) + ": needs x, y and z");
        // The stand-up factor divides an animation time; the others scale or time things that must show.
        for (const char* key : {"StandUp_cs_TimeMutil", "Bullet_cs_Speed", "Reload_cs_Time",
                                "gun_cs_InitScale", "gunSho_cs_otScale1", "TryGun_cs_RtScale"})
            if (Num(g, key) <= 0.0) p.push_back(At("Gun_cs_Config", i, key) + ": must be positive");
        if (Num(g, "Recoil_cs_Time") < 0.0)
            p.push_back(At("Gun_cs_Config", i, "Recoil_cs_Time") + ": negative");
        if (Int(g, "Vibrate_cs_Value") < 0)
            p.push_back(At("Gun_cs_Config", i, "Vibrate_cs_Value") + ": negative");
    }
    // These totals can only be judged after the loop has seen the whole table, and so they name no
    // row.
    if (autoCount < 4 || sniperCount < 3)
        p.push_back(At("Gun_cs_Config") + ": the shop sells at least 4 automatic guns and 3 snipers");
    if (unlockedAuto == 0)
        p.push_back(At("Gun_cs_Config") + ": no automatic gun starts unlocked (Unl_cs_ock 0)");
    if (unlockedSniper == 0) p.push_back(At("Gun_cs_Config") + ": no sniper starts unlocked (Unl_cs_ock 0)");
    for (int id : kNamedGuns)
        if (kindOf.count(id) == 0)
            p.push_back(At("Gun_cs_Config") + fmt::format(": gun {} is named by the game", id));
    // The count() test has to come first: lockOf[id] on an absent gun would add it with 0 and make
    // it look unlocked.
    for (int id : kFixedTrialGuns)
        if (lockOf.count(id) != 0 && lockOf[id] == 0)
            p.push_back(At("Gun_cs_Config") +
                        fmt::format(": trial gun {} starts unlocked, the trial offers nothing", id));
    if (lockOf.count(7) != 0 && lockOf[7] == 0)
        p.push_back(At("Gun_cs_Config") + ": the weapon-offer gun 7 starts unlocked");

    const int levelCount = static_cast<int>(content.Rows("Level_cs_Config").size());
    const json& abilities = content.Rows("GunAbility_cs_Config");
    // Points into the JSON rows owned by content, which stays unchanged for the whole call. The
    // first row of a gun is the one kept.
    std::map<int, const json*> abilityOf;
    std::set<int> unlockLevels;
    for (int i = 0; i < static_cast<int>(abilities.size()); ++i) {
        const json& a = abilities[i];
        const int id = Int(a, "Gun_cs_ID");
        if (kindOf.count(id) == 0) p.push_back(At("GunAbility_cs_Config", i, "Gun_cs_ID") + ": no such gun");
        if (!abilityOf.emplace(id, &a).second)
            p.push_back(At("GunAbility_cs_Config", i, "Gun_cs_ID") + ": second row for one gun");
        const int obtain = Int(a, "Obtain_cs_Type");
        // What this number means depends on obtain: a price for 0 and 1, a level for 2.
        const int value = Int(a, "CostCount_cs_OrLvOrDate");
        // A row for an unknown gun counts as not locked. It is reported once as having no gun and
        // skips the rules for locked guns.
        const bool locked = lockOf.count(id) != 0 && lockOf[id] != 0;
        if (obtain < 0 || obtain > 5) p.push_back(At("GunAbility_cs_Config", i, "Obtain_cs_Type") + ": 0..5");
        if (locked && (obtain == 0 || obtain == 1) && value <= 0)
            p.push_back(At("GunAbility_cs_Config", i, "CostCount_cs_OrLvOrDate") +
                        ": a locked gun for sale needs a price");
        if (obtain == 2) {
            // This rule and the next hold for unlocked guns too, since only the obtain type is
            // asked.
            if (!unlockLevels.insert(value).second)
                p.push_back(At("GunAbility_cs_Config", i, "CostCount_cs_OrLvOrDate") +
                            ": two guns unlock at one level");
            // The last level is excluded. With 40 levels, 39 is the highest unlock level allowed.
            if (value < 1 || value >= levelCount)
                p.push_back(At("GunAbility_cs_Config", i, "CostCount_cs_OrLvOrDate") +
                            ": the unlock level must be passable (below the level count)");
        }
        if (locked && (obtain == 4 || obtain == 5))
            p.push_back(At("GunAbility_cs_Config", i, "Obtain_cs_Type") +
                        ": push offers and gifts cannot be obtained here");
        if (Num(a, "Attack_cs_Original") <= 0.0)
            p.push_back(At("GunAbility_cs_Config", i, "Attack_cs_Original") + ": no damage");
        // The field is the time between two shots, so each upgrade subtracts from it. Starting at
        // 0.2 with a step of 0.01, ten upgrades leave 0.1, which passes; starting at 0.1 they
        // leave about 0, which is reported.
        const double interval = Num(a, "ShootSpeed_cs_Original");
        const double fastest =
            interval - Num(a, "ShootSpeed_cs_AddedValue") * Int(a, "ShootSpeed_cs_UplvMaxTimes");
        if (interval <= 0.0 || fastest < 0.01)
            p.push_back(At("GunAbility_cs_Config", i, "ShootSpeed_cs_AddedValue") +
                        ": the shot interval must stay at or above 0.01 s at full upgrades");
        if (Int(a, "Magazine_cs_Original") < 1)
            p.push_back(At("GunAbility_cs_Config", i, "Magazine_cs_Original") + ": empty magazine");
        if (Num(a, "SniperLens_cs_Original") <= 0.0)
            p.push_back(At("GunAbility_cs_Config", i, "SniperLens_cs_Original") + ": zoom must be positive");
        // A row without a gun is treated as automatic so that the remaining rules can still run on
        // it.
        const int kind = kindOf.count(id) != 0 ? kindOf[id] : 1;
        // A sniper's lens narrows only with its lens upgrades, any other gun's with its upgrades
        // of every sort. From 40 with a step of 2, 19 steps leave 2 and pass, while 20 steps leave
        // 0 and fail.
        const int zoomSteps = kind == 2 ? Int(a, "SniperLens_cs_UplvMaxTimes") : TotalUpgrades(a, kind);
        if (Num(a, "LensFov_cs_Original") - Num(a, "LensFov_cs_AddedValue") * zoomSteps <= 1.0)
            p.push_back(At("GunAbility_cs_Config", i, "LensFov_cs_AddedValue") +
                        ": the lens field of view closes at full zoom");
        // The sum covers three fields, so the one named in the message stands for all of them.
        if (TotalUpgrades(a, kind) < 1)
            p.push_back(At("GunAbility_cs_Config", i, "AttackUplv_cs_MaxTimes") + ": nothing to upgrade");
    }
    // The loop above finds abilities without a gun; this one finds guns without an ability.
    for (const auto& [id, kind] : kindOf)
        if (abilityOf.count(id) == 0)
            p.push_back(At("GunAbility_cs_Config") + fmt::format(": gun {} has no row", id));

    // Upgrade costs: exactly levels 1..total upgrades per gun, in one currency.
    const json& costs = content.Rows("GunLvConsume_cs_Config");
    // The upgrade levels found for each gun, used to spot repeats here and gaps in the loop after
    // this one.
    std::map<int, std::set<int>> levelsOf;
    std::map<int, int> currencyOf;
    for (int i = 0; i < static_cast<int>(costs.size()); ++i) {
        const json& c = costs[i];
        const int id = Int(c, "Gun_cs_ID");
        // Skipping the row keeps the unknown id out of kindOf, which the lookup below would
        // otherwise add.
        if (kindOf.count(id) == 0) {
            p.push_back(At("GunLvConsume_cs_Config", i, "Gun_cs_ID") + ": no such gun");
            continue;
        }
        const int level = Int(c, "Lev_cs_el");
        // Without the count() test, abilityOf[id] would store a null pointer and the dereference
        // would follow it. A total of 0 puts every cost row of such a gun out of range.
        const int total = abilityOf.count(id) != 0 ? TotalUpgrades(*abilityOf[id], kindOf[id]) : 0;
        if (!levelsOf[id].insert(level).second)
            p.push_back(At("GunLvConsume_cs_Config", i, "Lev_cs_el") + ": second row for one level");
        if (level < 1 || level > total)
            p.push_back(At("GunLvConsume_cs_Config", i, "Lev_cs_el") +
                        fmt::format(": gun {} has upgrade levels 1..{}", id, total));
        const int currency = Int(c, "Consume_cs_Type");
        if (currency != 0 && currency != 1)
            p.push_back(At("GunLvConsume_cs_Config", i, "Consume_cs_Type") + ": 0 gold or 1 diamonds");
        // The first row of a gun sets its currency and each later row is compared with that one.
        if (!currencyOf.emplace(id, currency).second && currencyOf[id] != currency)
            p.push_back(At("GunLvConsume_cs_Config", i, "Consume_cs_Type") +
                        ": one gun upgrades in one currency");
        if (Int(c, "Consume_cs_Count") <= 0)
            p.push_back(At("GunLvConsume_cs_Config", i, "Consume_cs_Count") + ": free upgrade");
    }
    // Looks for gaps in the other direction. If gun 1 has cost rows 1, 2, 3 and 5, the message
    // names upgrade 4. A gun without any cost rows gets one message for each level.
    for (const auto& [id, a] : abilityOf) {
        // An ability row for an unknown gun was reported in its own pass and has no kind to count
        // upgrades with.
        if (kindOf.count(id) == 0) continue;
        const int total = TotalUpgrades(*a, kindOf[id]);
        for (int level = 1; level <= total; ++level)
            if (levelsOf[id].count(level) == 0)
                p.push_back(At("GunLvConsume_cs_Config") +
                            fmt::format(": gun {} has no cost for upgrade {}", id, level));
    }

    const json& trials = content.Rows("GunUse_cs_Config");
    // Sum of the draw weights for each kind of gun, needed after the loop.
    std::map<int, int> weightOfKind;
    for (int i = 0; i < static_cast<int>(trials.size()); ++i) {
        const json& t = trials[i];
        const int id = Int(t, "Gun_cs_ID");
        if (kindOf.count(id) == 0) {
            p.push_back(At("GunUse_cs_Config", i, "Gun_cs_ID") + ": no such gun");
            continue;
        }
        if (Int(t, "Shoot_cs_Type") != kindOf[id])
            p.push_back(At("GunUse_cs_Config", i, "Shoot_cs_Type") + ": differs from the gun's kind");
        if (Int(t, "Use_cs_Rate") < 0)
            p.push_back(At("GunUse_cs_Config", i, "Use_cs_Rate") + ": negative weight");
        // A negative weight counts as 0, so it cannot cancel a good one: 5 and -5 give 5. The kind
        // comes from the gun table, not from the trial row, which may disagree.
        weightOfKind[kindOf[id]] += std::max(0, Int(t, "Use_cs_Rate"));
    }
    // A kind without any trial rows reads as 0 here and is reported in the same way as one whose
    // weights are all 0.
    for (int kind : {1, 2})
        if (weightOfKind[kind] <= 0)
            p.push_back(At("GunUse_cs_Config") + fmt::format(": no trial gun of kind {} can be drawn", kind));
    return p;
}

}  // namespace content_checks
