// The progression services started as the game starts them: the shipped tables, the player's saved state
// in a fresh preferences folder, then the start-services step; the wave planner plans from the shop's gun,
// and the game flow's calls reach the shop, the showcase and the talents.
#include <algorithm>

#include <gtest/gtest.h>

#include "battle/enemies/waves/enemy_wave_plan_service.h"
#include "battle/player/service/player_service.h"
#include "core/data/level_config_service.h"
#include "core/data/level_progress_service.h"
#include "engine/platform/prefs.h"
#include "progression/install/progression_install.h"
#include "progression/skins/skin_shop_service.h"
#include "progression/talents/attribute_upgrade_service.h"
#include "progression/weapons/weapon_shop_service.h"
#include "progression/weapons/weapon_showcase.h"
#include "tests/battle/enemies/waves/shipped_tables.h"
#include "tests/support/temp_dir.h"

namespace game::testing {
namespace {

class ProgressionInstallTest : public ::testing::Test {
protected:
    ProgressionInstallTest() {
        engine::SetPreferencesFolder(dir.Path());
        waves_test::LoadShippedTablesIntoTheGame();
        LevelConfigService::Instance().ClearForTests();
        LevelProgressService::Instance().SetReachedLevel(1);
        PlayerService::Instance().LoadData();
        tokens = InstallProgressionServices();
    }
    ~ProgressionInstallTest() override {
        tokens.clear();
        LevelConfigService::Instance().ClearForTests();
    }

    testing_support::TempDir dir;
    std::vector<std::shared_ptr<void>> tokens;
};

TEST_F(ProgressionInstallTest, AfterTheDataLoadTheShopAnswersTheBestGunAndThePlannerUsesIt) {
    ASSERT_TRUE(PlayerService::Instance().HasData());
    EnemyWavePlanService& planner = EnemyWavePlanService::Instance();
    planner.Plan(LevelConfigService::Instance().GetLevelEnemyConfig());
    EXPECT_EQ(planner.GetDps(), 1);  // before the start step the shop is closed: the planner's floor

    StartProgressionServices();
    const WeaponShopService& shop = WeaponShopService::Instance();
    ASSERT_TRUE(shop.IsInitialised());
    const float interval = shop.GetBestMainGunFireRate();
    const float attack = shop.GetBestMainGunAttack();
    EXPECT_GT(interval, 0.0f);
    EXPECT_GT(attack, 0.0f);
    EXPECT_EQ(shop.GetBestMainGunId(), WeaponShopService::kDefaultGunId);  // a new player owns gun 1

    planner.Plan(LevelConfigService::Instance().GetLevelEnemyConfig());
    EXPECT_EQ(planner.GetDps(), std::max(1, EnemyWavePlanService::ComputeDps(interval, attack)));
    EXPECT_GT(planner.GetDps(), 1);
    EXPECT_NE(SkinShopService::Instance().GetSkinData(SkinShopService::Instance().GetSelectedSkinId()),
              nullptr);
}

TEST_F(ProgressionInstallTest, TheGameFlowsCallsReachTheLevelPassTheBattleStartAndTheResult) {
    StartProgressionServices();
    WeaponShopService& shop = WeaponShopService::Instance();
    std::vector<int> presented;
    WeaponShopHooks hooks;
    hooks.showUnlock = [&presented](int gunId) { presented.push_back(gunId); };
    hooks.reachedLevel = [] { return 99; };
    shop.SetHooks(hooks);
    // Back on the main screen far into the campaign: each level-pass gun is unlocked and shown once.
    ProgressionOnMainScreen();
    EXPECT_FALSE(presented.empty());
    for (int gunId : presented) EXPECT_TRUE(shop.IsUnlocked(gunId)) << gunId;
    const std::size_t shown = presented.size();
    ProgressionOnMainScreen();
    EXPECT_EQ(presented.size(), shown);

    // A battle start offers the free talent video again (the showcases, never built here, stay unbuilt).
    AttributeUpgradeService& talents = AttributeUpgradeService::Instance();
    ProgressionOnBattleStart();
    EXPECT_TRUE(talents.FreeAdUpgradeAllowed());
    EXPECT_FALSE(WeaponShowcase::Instance().IsShown());

    // A lost battle on the newest level raises the pity counter, a win lowers it again.
    AttributeUpgradeHooks talentHooks;
    talentHooks.isNewestLevel = [] { return true; };
    talents.SetHooks(talentHooks);
    const int pity = talents.GetPityCounter();
    ProgressionOnBattleResult(false);
    EXPECT_EQ(talents.GetPityCounter(), pity + 1);
    ProgressionOnBattleResult(true);
    EXPECT_EQ(talents.GetPityCounter(), pity);
    talents.SetHooks({});
}

}  // namespace
}  // namespace game::testing
