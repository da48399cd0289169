// The sign-in panel over the real template: the week's tiles from the table, one claim a day through the
// claim button, the claimed-today look afterwards, and its own close button.
#include <gtest/gtest.h>

#include "meta/signin/sign_in_service.h"
#include "meta/signin/sign_in_view.h"
#include "tests/meta/menu/menu_fixture.h"

namespace game::testing_ui {
namespace {

class SignInPanelTest : public MenuTest {
protected:
    SignInPanelTest() {
        SignInService::ResetForTests();
        UseShippedTable("SignIn_cs_Config");
    }
    ~SignInPanelTest() override { SignInService::ResetForTests(); }

    SignInViewHost* Open() {
        service->ShowPanelWithBody(SignInView::kTypeName, UiNotification::SignInInit);
        Frames(3);
        SignInView* view = service->Find<SignInView>();
        return view != nullptr ? view->GetHost() : nullptr;
    }
};

TEST_F(SignInPanelTest, ClaimPaysOncePerDayAndShowsTheClaimedLook) {
    SignInViewHost* host = Open();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->title.Get()->GetText(), "Daily Sign-in");
    EXPECT_EQ(host->dayTexts[0].Get()->GetText(), "Day 1");
    EXPECT_TRUE(host->claimButton.Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(host->claimedToday.Get()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(host->claimHere[0].Get()->GetGameObject().ActiveSelf());

    Tap(host->claimButton.Get()->GetGameObject());
    EXPECT_EQ(SignInService::Instance().GetSignedDays(), 1);
    EXPECT_EQ(recorder->Count(AppNotification::DiamondGainAnim), 1);
    EXPECT_FALSE(host->claimButton.Get()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(host->claimedToday.Get()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(host->claimed[0].Get()->GetGameObject().ActiveSelf());
    EXPECT_EQ(host->claimedToday.Get()->GetText(), "Come back tomorrow");

    // A second claim the same day pays nothing.
    host->claimButton.Get()->onClick.Invoke();
    EXPECT_EQ(SignInService::Instance().GetSignedDays(), 1);
    EXPECT_EQ(recorder->Count(AppNotification::DiamondGainAnim), 1);
}

TEST_F(SignInPanelTest, OwnCloseButtonHidesThePanel) {
    SignInViewHost* host = Open();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->closeButton.Get(), nullptr);  // the base view's close binding stays off
    Tap(host->close.Get()->GetGameObject());
    Frames(1);
    EXPECT_FALSE(service->Find<SignInView>()->IsShown());
    EXPECT_FALSE(service->Find<SignInView>()->GetMediator()->IsOpen);
}

}  // namespace
}  // namespace game::testing_ui
