// The weapon trial pop-up over its real template: the offered gun drawn by the trial camera into the shared
// trial texture, a video completion lending it once (a duplicate does nothing), and every close releasing
// the texture and starting the battle once.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "progression/trial/try_weapon_views.h"
#include "progression/trial/weapon_trial_service.h"
#include "tests/progression/weapons/shop_panel_fixture.h"

namespace game::testing {
namespace {

// Shows the real pop-up with hooks that record instead of act: lent collects the guns handed out,
// battles counts the battle starts, and pending keeps the video's completion until a test calls
// it.
class TrialPanelTest : public ShopPanelTest {
protected:
    TrialPanelTest() {
        StartFixture();
        WeaponTrialService::ResetForTests();
        WeaponTrialService& trial = WeaponTrialService::Instance();
        trial.Load(ShippedTables(), saveData);
        WeaponTrialHooks hooks;
        hooks.lendGun = [this](int id) { lent.push_back(id); };
        // This interval sets no limit on how often the trial may show.
        hooks.intervals = [] { return std::string("-1:1"); };
        trial.SetHooks(hooks);
        // The service gets a pointer to the member, which outlives the reset in the destructor
        // body.
        trial.SetRandom(&random);
        TryWeaponPanelHooks panel;
        panel.videoLoaded = [] { return true; };
        // The completion is kept and not called, so the test decides when the video ends, how it
        // ends and how often it reports.
        panel.showVideo = [this](std::function<void(bool)> done) { pending = std::move(done); };
        panel.startBattle = [this] { ++battles; };
        TryWeaponMediator::SetHooks(panel);
    }
    // The panel hooks capture this fixture and are held statically, so they are emptied before it
    // goes away.
    ~TrialPanelTest() override {
        TryWeaponMediator::SetHooks({});
        WeaponTrialService::ResetForTests();
    }
    // Opens the pop-up for one gun and runs three frames, so the tests look at a panel that has
    // had time to show.
    void Offer(int gunId) {
        PanelService::Instance().ShowPanelWithBody(TryWeaponView::kTypeName, UiNotification::TryWeaponInit,
                                                   BodyValue(gunId));
        Frames(3);
    }
    // Needs an earlier Offer, since the found pointer is used directly. It still works after a
    // close, which hides the view but leaves it findable.
    [[nodiscard]] TryWeaponView& View() const { return *PanelService::Instance().Find<TryWeaponView>(); }

    std::vector<int> lent;
    std::function<void(bool)> pending;
    int battles = 0;
    engine::Random random{5};
};

TEST_F(TrialPanelTest, TheOfferShowsTheTrialTextureAndADuplicateVideoCompletionLendsOnce) {
    Offer(3);
    ASSERT_TRUE(View().IsShown());
    TryWeaponViewHost& host = *View().GetHost();
    WeaponShopService& shop = WeaponShopService::Instance();
    ASSERT_TRUE(shop.HoldsTrialTexture());
    // Holds a share of the texture, so the comparisons below are against a live object.
    const std::shared_ptr<engine::RenderTexture> texture = shop.GetTrialRenderTexture();
    EXPECT_EQ(texture->Width(), 1024);
    EXPECT_EQ(texture->DepthBits(), 16);
    EXPECT_EQ(host.trialPicture.Get()->GetTexture(), texture);
    EXPECT_EQ(WeaponShowcase::Instance().TrialCamera()->targetTexture, texture);
    EXPECT_TRUE(WeaponShowcase::Instance().TrialCamera()->IsEnabled());
    EXPECT_EQ(host.trialName.Get()->GetText(), "Lark");
    EXPECT_EQ(host.equippedName.Get()->GetText(), "Rook");

    // The pop-up offers the gun either for a video or for free, and the test follows whichever
    // button is active. Both branches complete the offer twice, so the same checks hold after
    // either.
    if (Active(host.videoButton)) {
        Tap(host.videoButton);
        ASSERT_TRUE(pending);
        // A copy, so the callback stays alive through both calls even if pending is changed
        // meanwhile.
        const std::function<void(bool)> done = pending;
        done(true);
        done(true);  // a duplicate completion
    } else {
        Tap(host.freeButton);
        View().GetMediator()->ClickFreeUse();
    }
    EXPECT_EQ(lent, std::vector<int>{3});
    EXPECT_EQ(battles, 1);
    EXPECT_FALSE(View().IsShown());
    // Closing must undo both ends: the shop lets go of the texture, and the camera stops drawing
    // into it.
    EXPECT_FALSE(shop.HoldsTrialTexture());
    EXPECT_EQ(WeaponShowcase::Instance().TrialCamera()->targetTexture, nullptr);
}

TEST_F(TrialPanelTest, GivingUpStartsTheBattleWithoutTheGunAndReusesOneTexture) {
    Offer(3);
    // A plain pointer, so the test takes no share of its own and the texture can go back to the
    // pool on close. It is only compared later, not followed.
    const engine::RenderTexture* first = WeaponShopService::Instance().GetTrialRenderTexture().get();
    View().GetMediator()->ClickClose();
    EXPECT_TRUE(lent.empty());
    EXPECT_EQ(battles, 1);
    EXPECT_FALSE(WeaponShopService::Instance().HoldsTrialTexture());
    View().GetMediator()->ClickClose();  // a second close of a closed offer does nothing
    EXPECT_EQ(battles, 1);
    // A different gun gets the same texture, because the texture belongs to the trial view and not
    // to the gun.
    Offer(4);
    EXPECT_EQ(WeaponShopService::Instance().GetTrialRenderTexture().get(), first);  // back from the pool
}

}  // namespace
}  // namespace game::testing
