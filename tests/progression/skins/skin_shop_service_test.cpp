/*
 * Checks the skin shop's rules on a three-row table: which phase a skin is in, what a purchase
 * charges and saves, how browsing wraps and when the badge lights. The shop is a singleton that
 * the fixture rebuilds for each test, while the player and the saved bought flags share one
 * preferences file. Tests set the reached level, wallet and flags first, then ask the shop,
 * because its answers depend on all three.
 */
#include "progression/skins/skin_shop_service.h"

#include <gtest/gtest.h>

#include "battle/player/data/player_data.h"
#include "engine/core/log.h"
#include "tests/progression/progression_fixture.h"

namespace game::testing {
namespace {

// The starter skin, a skin unlocked after level 10 for 100 diamonds, one after level 25 for 300.
constexpr std::string_view kSkins = R"([
    {"I_cs_D": 1, "Skin_cs_Name": "Recruit", "Unlock_cs_Lv": 0, "Cost_cs_Coin": 0},
    {"I_cs_D": 2, "Skin_cs_Name": "Ranger", "Unlock_cs_Lv": 10, "Cost_cs_Coin": 100},
    {"I_cs_D": 3, "Skin_cs_Name": "Warden", "Unlock_cs_Lv": 25, "Cost_cs_Coin": 300}
])";

class SkinTest : public ProgressionTest {
protected:
    // The reset comes first so that no table or hook from an earlier test remains. The
    // reachedLevel hook stays unset; tests steer the level through SetReached instead.
    SkinTest() {
        SkinShopService::ResetForTests();
        player.Init(*tables, prefs.Store());
        SkinShopService& shop = SkinShopService::Instance();
        shop.BuildSkinTable(*tables, saveData);
        SkinShopHooks hooks;
        hooks.commitSave = [this] { return Commit(); };
        shop.SetHooks(hooks);
    }
    // The commitSave hook captures this fixture, so the singleton is reset before the fixture goes
    // away.
    ~SkinTest() override { SkinShopService::ResetForTests(); }

    std::unique_ptr<ConfigLoader> tables = FixtureTables({{"Player_cs_Config", kSkins}});
    PlayerData player;
};

// The reached level must exceed the unlock level: for skin 2, 10 is still Locked and 11 is
// Buyable. The level is judged before ownership, so a bought and worn skin at level 3 is Locked
// too.
TEST_F(SkinTest, PhasesFollowTheUnlockLevelOwnershipAndTheEquippedSkin) {
    struct Case {
        const char* name;
        int reached;
        int skin;
        bool bought;
        int equipped;
        SkinPhase phase;
    };
    const Case cases[] = {
        {"unlock level equal to the reached level", 10, 2, false, 1, SkinPhase::Locked},
        {"one level above", 11, 2, false, 1, SkinPhase::Buyable},
        {"bought", 11, 2, true, 1, SkinPhase::Owned},
        {"bought and worn", 11, 2, true, 2, SkinPhase::Equipped},
        {"bought but locked again by the table", 3, 2, true, 2, SkinPhase::Locked},
        {"the starter, worn", 1, 1, false, 1, SkinPhase::Equipped},
        {"the starter, not worn", 1, 1, false, 2, SkinPhase::Owned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetReached(c.reached);
        // The cases share one fixture, so the flag is written each time, also when false. The
        // starter's cases store false and must still come out as owned.
        saveData.SetSkinBought(c.skin, c.bought);
        player.SetSkinId(c.equipped);
        EXPECT_EQ(SkinShopService::Instance().GetPhase(c.skin, player), c.phase);
    }
}

TEST_F(SkinTest, TheStarterSkinIsOwnedFromItsFirstQueryAndItsFlagIsStored) {
    EXPECT_FALSE(saveData.GetSkinBought(1));
    SetReached(1);
    // The query itself stores the flag, which was false just before. Level 1 exceeds the starter's
    // unlock level 0, and a fresh player wears skin 1.
    EXPECT_EQ(SkinShopService::Instance().GetPhase(1, player), SkinPhase::Equipped);
    EXPECT_TRUE(saveData.GetSkinBought(1));
}

TEST_F(SkinTest, BuyingWithDiamondsEqualToThePriceBuysAndEquipsOnceInOneSavedStep) {
    SkinShopService& shop = SkinShopService::Instance();
    SetReached(11);
    SetWallet(0, 100);
    shop.SelectSkin(2);
    ASSERT_EQ(shop.BuySelectedSkin(player), SkinBuyResult::Bought);
    EXPECT_EQ(GlobalState::Diamonds, 0);
    EXPECT_EQ(player.GetChosenSkinId(), 2);
    // A second reader of the file sees only what was saved. The test never commits by itself, so
    // the charge, the bought flag and the worn skin must have been written during the purchase.
    const auto disk = OnDisk();
    EXPECT_EQ(disk->GetInt("UserWealth_Diamond"), 0);
    EXPECT_EQ(disk->GetInt("SkinToGameBuy2"), 1);
    EXPECT_EQ(disk->GetInt("GameUserId_Skin"), 2);

    // Skin 2 is now owned and no longer Buyable, so the refusal comes before any charge, although
    // 500 would cover the price.
    SetWallet(0, 500);  // a second tap, or a stale event
    EXPECT_EQ(shop.BuySelectedSkin(player), SkinBuyResult::NotBuyable);
    EXPECT_EQ(GlobalState::Diamonds, 500);
}

TEST_F(SkinTest, AShortBalanceOrALockedSkinIsNeverCharged) {
    SkinShopService& shop = SkinShopService::Instance();
    SetReached(11);
    // One diamond below the price of 100, the closest balance that must be refused.
    SetWallet(0, 99);
    shop.SelectSkin(2);
    EXPECT_EQ(shop.BuySelectedSkin(player), SkinBuyResult::NotEnough);
    EXPECT_EQ(GlobalState::Diamonds, 99);
    EXPECT_FALSE(saveData.GetSkinBought(2));
    // 1000 covers the price of 300, so the refusal comes from the level alone: 11 does not exceed
    // 25.
    SetWallet(0, 1000);
    shop.SelectSkin(3);  // unlocks after level 25
    EXPECT_EQ(shop.BuySelectedSkin(player), SkinBuyResult::NotBuyable);
    EXPECT_EQ(GlobalState::Diamonds, 1000);
    EXPECT_FALSE(shop.EquipSelectedSkin(player));
}

TEST_F(SkinTest, BrowsingWrapsAtBothEnds) {
    SkinShopService& shop = SkinShopService::Instance();
    shop.SelectSkin(1);
    // Both queries only report a neighbour. Had the first one moved the selection to 3, the next
    // id would be 1, not 2.
    EXPECT_EQ(shop.GetPreviousSkinId(), 3);
    EXPECT_EQ(shop.GetNextSkinId(), 2);
    shop.SelectSkin(3);
    EXPECT_EQ(shop.GetNextSkinId(), 1);
    EXPECT_EQ(shop.GetPreviousSkinId(), 2);
}

TEST_F(SkinTest, TheBadgeNeedsAnUnboughtUnlockedSkinWithinTheDiamonds) {
    SkinShopService& shop = SkinShopService::Instance();
    struct Case {
        int reached;
        int diamonds;
        bool bought2;
        bool expected;
    };
    // Skin 2 needs level 11 and 100 diamonds. Once it is bought, skin 3 is the one left, locked at
    // 11 and buyable at 26 with exactly 300. The starter costs nothing, yet must not light the
    // badge, as the first row shows.
    const Case cases[] = {{10, 1000, false, false},
                          {11, 100, false, true},
                          {11, 99, false, false},
                          {11, 1000, true, false},
                          {26, 300, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.reached << " " << c.diamonds << " " << c.bought2);
        SetReached(c.reached);
        SetWallet(0, c.diamonds);
        saveData.SetSkinBought(2, c.bought2);
        EXPECT_EQ(shop.CanBuyAnySkin(), c.expected);
    }
}

TEST_F(SkinTest, AMissingSelectedRowLogsAndUsesTheFirstRow) {
    SkinShopService& shop = SkinShopService::Instance();
    // Selecting an unknown id is accepted; the fallback happens when the row is read. The capture
    // starts after the selection, so the message must come from that read.
    shop.SelectSkin(9);
    engine::LogCapture log;
    EXPECT_EQ(shop.GetSelectedSkinConfig().Id, 1);
    EXPECT_TRUE(log.Contains("皮肤id:9"));
}

TEST_F(SkinTest, TheShippedSkinTableHoldsExactlyTheThreeKinds) {
    SkinShopService::ResetForTests();
    // The capture opens before the table is built, so that messages from the build itself are
    // caught.
    engine::LogCapture log;
    SkinShopService::Instance().BuildSkinTable(ShippedTables(), saveData);
    for (int id : {1, 2, 3}) EXPECT_NE(SkinShopService::Instance().GetSkinData(id), nullptr) << id;
    EXPECT_EQ(ShippedTables().SkinRows().size(), 3u);
    EXPECT_FALSE(log.Contains("skins:"));
}

}  // namespace
}  // namespace game::testing
