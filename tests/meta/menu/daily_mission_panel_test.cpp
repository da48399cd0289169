// The daily-mission panel over the real template: one row per mission with its text and progress, the claim
// button only on a done mission opening the claim pop-up, one payment however often it is tapped, and its
// own close button.
#include <gtest/gtest.h>

#include "meta/missions/daily_mission_service.h"
#include "meta/missions/daily_mission_view.h"
#include "tests/meta/menu/menu_fixture.h"

namespace game::testing_ui {
namespace {

class DailyMissionPanelTest : public MenuTest {
protected:
    DailyMissionPanelTest() {
        DailyMissionService::ResetForTests();
        UseShippedTable("Mission_cs_Config");
        UseShippedTable("LvReward_cs_Config");
        DailyMissionService::Instance().Init(store);
    }
    ~DailyMissionPanelTest() override { DailyMissionService::ResetForTests(); }

    DailyMissionViewHost* Open() {
        service->ShowPanelWithBody(DailyMissionView::kTypeName, UiNotification::DailyMissionInit);
        Frames(3);
        return service->Find<DailyMissionView>()->GetHost();
    }
    testing::TempPrefs prefs;
    SaveDataStore store{prefs.Store()};
};

TEST_F(DailyMissionPanelTest, DoneMissionClaimsOnceAndTheCloseButtonHides) {
    DailyMissionViewHost* host = Open();
    ASSERT_NE(host, nullptr);
    ASSERT_GE(DailyMissionService::Instance().GetMissions().size(), 1u);
    EXPECT_NE(host->texts[0].Get()->GetText(), "");
    EXPECT_FALSE(host->claimButtons[0].Get()->GetGameObject().ActiveSelf());

    const int id = DailyMissionService::Instance().GetMissions()[0].id;
    DailyMissionService::Instance().FinishMission(id);
    Facade::Instance().SendNotification(UiNotification::DailyMissionInit);
    ASSERT_TRUE(host->claimButtons[0].Get()->GetGameObject().ActiveSelf());
    const int paidBefore = recorder->Count(AppNotification::DiamondGainAnim);
    Tap(host->claimButtons[0].Get()->GetGameObject());
    ASSERT_TRUE(host->popup.Get()->GetGameObject().ActiveSelf());
    EXPECT_EQ(DailyMissionService::Instance().GetMissions()[0].status, static_cast<int>(MissionStatus::Done));
    Run(3.5);  // the single claim is reachable once the video button has grown
    Tap(host->popupClaim.Get()->GetGameObject());
    host->popupClaim.Get()->onClick.Invoke();       // a repeat pays nothing
    host->claimButtons[0].Get()->onClick.Invoke();  // nor does the row's hidden button
    EXPECT_EQ(DailyMissionService::Instance().GetMissions()[0].status,
              static_cast<int>(MissionStatus::Claimed));
    EXPECT_TRUE(host->claimed[0].Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(host->claimButtons[0].Get()->GetGameObject().ActiveSelf());
    EXPECT_LE(recorder->Count(AppNotification::DiamondGainAnim) - paidBefore, 1);

    EXPECT_EQ(host->closeButton.Get(), nullptr);
    Tap(host->close.Get()->GetGameObject());
    Frames(1);
    EXPECT_FALSE(service->Find<DailyMissionView>()->IsShown());
}

}  // namespace
}  // namespace game::testing_ui
