// tests/battle/player/data/weapon_fixture.h: a small gun table and its ability rows with round numbers.
#pragma once

#include <string_view>

namespace game::testing {

// Guns 5 (locked) and 6, 8 automatic; 7 and 9 snipers. The default equipment is 6 and 7.
inline constexpr std::string_view kFixtureGuns = R"([
    {"Gun_cs_ID": 5, "Shoot_cs_Type": 1, "Unl_cs_ock": 1, "Bullet_cs_Speed": 300.0},
    {"Gun_cs_ID": 6, "Shoot_cs_Type": 1, "Unl_cs_ock": 0, "Bullet_cs_Speed": 300.0},
    {"Gun_cs_ID": 7, "Shoot_cs_Type": 2, "Unl_cs_ock": 0, "Bullet_cs_Speed": 600.0},
    {"Gun_cs_ID": 8, "Shoot_cs_Type": 1, "Unl_cs_ock": 0},
    {"Gun_cs_ID": 9, "Shoot_cs_Type": 2, "Unl_cs_ock": 0}
])";

// Gun 6: attack 10 + 2 L (max 5), interval 0.02 - 0.005 L (max 4), magazine 30 + 5 L (max 4).
// Gun 7: attack 100 + 10 L (max 3), interval 1.0, magazine 5 + 1 L (max 2), zoom 2 + 0.5 L (max 4),
// lens 30 - 2 L. Guns 8 and 9 are won by passing levels 12 and 5.
inline constexpr std::string_view kFixtureAbilities = R"([
    {"Gun_cs_ID": 5, "Attack_cs_Original": 1.0, "AttackUplv_cs_MaxTimes": 1, "ShootSpeed_cs_Original": 0.1,
     "Magazine_cs_Original": 10},
    {"Gun_cs_ID": 6, "Attack_cs_Original": 10.0, "Attack_cs_AddedValue": 2.0, "AttackUplv_cs_MaxTimes": 5,
     "ShootSpeed_cs_Original": 0.02, "ShootSpeed_cs_AddedValue": 0.005, "ShootSpeed_cs_UplvMaxTimes": 4,
     "Magazine_cs_Original": 30, "Magazine_cs_AddedValue": 5, "MagazineUplv_cs_MaxTimes": 4,
     "SniperLens_cs_Original": 1.0, "LensFov_cs_Original": 50.0},
    {"Gun_cs_ID": 7, "Attack_cs_Original": 100.0, "Attack_cs_AddedValue": 10.0, "AttackUplv_cs_MaxTimes": 3,
     "ShootSpeed_cs_Original": 1.0, "Magazine_cs_Original": 5, "Magazine_cs_AddedValue": 1,
     "MagazineUplv_cs_MaxTimes": 2, "SniperLens_cs_Original": 2.0, "SniperLens_cs_AddedValue": 0.5,
     "SniperLens_cs_UplvMaxTimes": 4, "LensFov_cs_Original": 30.0, "LensFov_cs_AddedValue": 2.0},
    {"Gun_cs_ID": 8, "Obtain_cs_Type": 2, "CostCount_cs_OrLvOrDate": 12, "Attack_cs_Original": 20.0,
     "ShootSpeed_cs_Original": 0.1, "Magazine_cs_Original": 40},
    {"Gun_cs_ID": 9, "Obtain_cs_Type": 2, "CostCount_cs_OrLvOrDate": 5, "Attack_cs_Original": 200.0,
     "ShootSpeed_cs_Original": 1.5, "Magazine_cs_Original": 4, "SniperLens_cs_Original": 3.0}
])";

}  // namespace game::testing
