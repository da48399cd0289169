// The level map over the real templates and the shipped level table: pages and the current node for the
// reached level, the start road (stamina, one GameStart however often it is tapped, the refusal), node taps,
// and LoadCamera once per process.
#include <gtest/gtest.h>

#include "core/data/localized_texts.h"
#include "engine/ui/text.h"
#include "tests/meta/menu/menu_fixture.h"

namespace game::testing_ui {
namespace {

using LevelMapTest = MenuTest;

// One reached level with the list shape it should give. In these cases 30 levels are shown beyond
// the reached one, up to the table's 50, at ten to a page. Pages count from level 1, while
// startIndex counts from the far end: pages - 1 - currentPage. For level 11 that is 41 shown, 5
// pages, current page (11 - 1) / 10 = 1 and start index 5 - 1 - 1 = 3.
struct PagesCase {
    int reached;
    int shown;
    int pages;
    int currentPage;
    int startIndex;
};

TEST_F(LevelMapTest, PagesAndTheCurrentNodeFollowTheReachedLevel) {
    const PagesCase cases[] = {
        {1, 31, 4, 0, 3},
        {10, 40, 4, 0, 3},
        {11, 41, 5, 1, 3},
        {50, 50, 5, 4, 0},  // the table's last row: no levels ahead
    };
    OpenMenu();
    for (const PagesCase& c : cases) {
        SCOPED_TRACE(c.reached);
        LevelProgressService::Instance().SetReachedLevel(c.reached);
        // Setting the level alone is not relied on to redraw the map; the notification asks for
        // the rebuild, and the frames after it let the layout settle before it is read.
        Facade::Instance().SendNotification(UiNotification::LevelMapInit);
        Frames(2);
        LevelMapList& list = Map()->GetMediator()->List();
        EXPECT_EQ(list.ShownCount(), c.shown);
        EXPECT_EQ(list.PageCount(), c.pages);
        EXPECT_EQ(list.CurrentPage(), c.currentPage);
        EXPECT_EQ(list.StartIndex(), c.startIndex);
        engine::GameObject* node = list.GetCurrentNode();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(
            node->GetTransform().Find("Number")->GetGameObject().GetComponent<engine::Text>()->GetText(),
            std::to_string(c.reached));
        // The marker sits on the current node.
        EXPECT_TRUE(MapHost()->currentMarker.Get()->GetTransform().IsChildOf(node->GetTransform()));
        EXPECT_TRUE(MapHost()->currentMarker.Get()->GetGameObject().ActiveSelf());
        // At most a few page cells exist, however many pages there are.
        EXPECT_LE(MapHost()->list.Get()->CellObjectCount(), 4);
    }
}

TEST_F(LevelMapTest, RecordsTakeTheTrialGunAndAClampedStyle) {
    OpenMenu();
    const auto& records = Map()->GetMediator()->List().Records();
    // Fatal, because the next lines index the first two records.
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[1].UnlockGunId, 10);
    EXPECT_EQ(records[0].UnlockGunId, -1);
    for (const LevelMapNodeData& r : records) {
        // Layout numbers start at 1, so LayoutCount itself is a valid value.
        EXPECT_GE(r.LayoutIndex, 1);
        EXPECT_LE(r.LayoutIndex, LevelMapList::LayoutCount);
    }
}

TEST_F(LevelMapTest, PathFillTimesSumToTwoSeconds) {
    const std::vector<float> times = LevelMapList::LineFillTimes({100.0f, 300.0f});
    ASSERT_EQ(times.size(), 2u);
    EXPECT_FLOAT_EQ(times[0] + times[1], 2.0f);
    // Time is shared out by length: 100 of 400 units takes a quarter of the 2 seconds, 0.5, which
    // leaves 1.5 for the longer line.
    EXPECT_FLOAT_EQ(times[0], 0.5f);
    EXPECT_TRUE(LevelMapList::LineFillTimes({0.0f}).front() == 0.0f);  // no length, no division by zero
}

TEST_F(LevelMapTest, TheCurrentPathOverlayShowsOnlyWhileTheNewestWinFillsThePath) {
    struct OverlayCase {
        bool newest;
        bool won;
        bool shown;
    };
    // Both flags are needed: a newest level not won and a win on an older level each leave the
    // overlay hidden.
    const OverlayCase cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    OpenMenu();
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.newest) + " " + std::to_string(c.won));
        LevelProgressService::Instance().SetReachedLevel(3);
        LevelProgressService::Instance().SetChallengingNewestLevel(c.newest);
        GlobalState::IsPass = c.won;
        // The flags have to be set before this, since the rebuild it triggers decides whether the
        // path is animated.
        Facade::Instance().SendNotification(UiNotification::LevelMapInit);
        Frames(2);
        engine::GameObject* node = Map()->GetMediator()->List().GetCurrentNode();
        ASSERT_NE(node, nullptr);
        engine::RectTransform* overlay = MapHost()->pathOverlay.Get();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->GetGameObject().ActiveSelf(), c.shown);
        // Laid under every line of the current node's page, on the node's own two lines (slot 2 of page 0).
        engine::Transform* paths = overlay->GetTransform().Parent();
        ASSERT_NE(paths, nullptr);
        EXPECT_EQ(paths->GetGameObject().Name(), "Paths");
        // The node lies two steps below its page and "Paths" one, so the same ancestor means the
        // same page.
        EXPECT_TRUE(node->GetTransform().Parent()->Parent() == paths->Parent())
            << "on the current node's page";
        EXPECT_EQ(paths->GetChild(0), &overlay->GetTransform());
        for (const char* line : {"H", "V"}) {
            const auto& under =
                engine::RectTransform::Require(overlay->GetTransform().Find(line)->GetGameObject());
            // Level 3 is the third node of the first page, hence slot 2 when counting from zero.
            // The geometry is compared in the hidden cases too.
            const auto& real =
                engine::RectTransform::Require(paths->Find(std::string("Line2") + line)->GetGameObject());
            EXPECT_EQ(under.AnchoredPosition(), real.AnchoredPosition()) << line;
            EXPECT_EQ(under.SizeDelta(), real.SizeDelta()) << line;
        }
        // Without the overlay there is no fill to time.
        if (!c.shown) continue;
        // The fill runs 2 s; when it reaches the node the overlay is parked.
        Run(1.0);
        EXPECT_TRUE(overlay->GetGameObject().ActiveSelf());
        // Together with the second already run this makes 2.2 s, just past the end of the fill.
        Run(1.2);
        EXPECT_FALSE(overlay->GetGameObject().ActiveSelf());
        EXPECT_FLOAT_EQ(paths->Find("Line2V")->GetGameObject().GetComponent<engine::UiImage>()->FillAmount(),
                        1.0f);
    }
}

TEST_F(LevelMapTest, LoadCameraGoesOutOnceAcrossOpenings) {
    OpenMenu();
    EXPECT_EQ(recorder->Count(AppNotification::LoadCamera), 1);
    // Hiding, reopening and a further LevelMapInit each give the camera request another chance to
    // go out; the total must stay at 1.
    service->HidePanel(MainMenuView::kTypeName);
    Frames(2);
    EXPECT_FALSE(Menu()->GetMediator()->IsShown);
    OpenMenu();
    Facade::Instance().SendNotification(UiNotification::LevelMapInit);
    Run(0.3);
    EXPECT_EQ(recorder->Count(AppNotification::LoadCamera), 1);
}

TEST_F(LevelMapTest, StartButtonSpendsTwoStaminaAndStartsOnceHoweverOftenTapped) {
    OpenMenu();
    ASSERT_NE(MapHost(), nullptr);
    engine::GameObject& start = MapHost()->startButton.Get()->GetGameObject();
    Tap(start);
    Tap(start);  // during the cost animation: ignored
    // Stamina is taken on the tap itself, before the animation ends. A second accepted tap would
    // leave 36.
    EXPECT_EQ(StaminaService::Instance().GetStamina(), 38);
    EXPECT_EQ(recorder->Count(LevelMapNotification::MainMenuMask), 1);
    EXPECT_TRUE(MenuHost()->mask.Get()->GetGameObject().ActiveSelf());
    EXPECT_EQ(LevelProgressService::Instance().GetSelectedLevel(), 1);
    EXPECT_TRUE(LevelProgressService::Instance().IsChallengingNewestLevel());
    // Long enough for the cost animation to finish, after which GameStart is sent.
    Run(0.7);
    EXPECT_EQ(recorder->Count(AppNotification::GameStart), 1);
    EXPECT_EQ(starts, 1);
    // Read again after the start to show that GameStart does not charge a second time.
    EXPECT_EQ(StaminaService::Instance().GetStamina(), 38);
}

TEST_F(LevelMapTest, StartFromAFarScrollScrollsBackFirstThenStarts) {
    OpenMenu();
    engine::RectTransform* content = MapHost()->scroll.Get()->content.Get();
    // Taken before the content is moved, as this is the offset the map must return to.
    const float centre = Map()->GetMediator()->List().CenterY();
    content->SetAnchoredPosition({content->AnchoredPosition().x, 0.0f});  // the top page, far from level 1
    Frames(1);
    Tap(MapHost()->startButton.Get()->GetGameObject());
    Run(0.4);
    // The start waits for the scroll, so at 0.4 s the stamina is still untouched.
    EXPECT_EQ(StaminaService::Instance().GetStamina(), 40) << "nothing spent while scrolling";
    Tap(MapHost()->startButton.Get()->GetGameObject());  // during the scroll: ignored
    // Covers the rest of the scroll and the cost animation that follows it.
    Run(1.5);
    EXPECT_NEAR(content->AnchoredPosition().y, centre, 1.0f);
    EXPECT_EQ(StaminaService::Instance().GetStamina(), 38);
    EXPECT_EQ(recorder->Count(AppNotification::GameStart), 1);
}

TEST_F(LevelMapTest, TooLittleStaminaIsRefusedWithoutTheMask) {
    OpenMenu();
    // Spend down to 1 stamina: 19 starts of 2 from 40 leave 2, then the service's own share logic.
    for (int i = 0; i < 19; ++i) ASSERT_TRUE(StaminaService::Instance().TryStartGame());
    // Starts take 2 at a time, so from 40 they never land on 1: 19 of them leave 2, and this
    // negative amount takes off the last one needed to fall below the price.
    StaminaService::Instance().AddStamina(-1);
    ASSERT_EQ(StaminaService::Instance().GetStamina(), 1);
    Tap(MapHost()->startButton.Get()->GetGameObject());
    // Longer than the 0.7 s in which an accepted start completes, so a late GameStart would be
    // caught.
    Run(1.0);
    EXPECT_EQ(StaminaService::Instance().GetStamina(), 1);
    EXPECT_EQ(recorder->Count(LevelMapNotification::MainMenuMask), 0);
    EXPECT_EQ(recorder->Count(AppNotification::GameStart), 0);
    // The refusal leads to the stamina exchange instead, and the mediator must not remain in its
    // starting state.
    EXPECT_EQ(recorder->Count(UiNotification::StaminaExchangeInit), 1);
    EXPECT_FALSE(Map()->GetMediator()->IsStarting());
}

TEST_F(LevelMapTest, NodeTapsReplayPassedLevelsAndRefuseLockedOnes) {
    // Set before the menu opens so that the map is built for level 5: 7 is then ahead of the
    // player and 3 behind.
    LevelProgressService::Instance().SetReachedLevel(5);
    OpenMenu();
    LevelMapMediator* map = Map()->GetMediator();
    // Calls the mediator directly, so the nodes need not be scrolled into view to be tapped.
    map->OnNodeClicked(7);  // locked: a toast, nothing spent
    EXPECT_EQ(StaminaService::Instance().GetStamina(), 40);
    map->OnNodeClicked(3);  // passed: replays level 3
    Run(0.7);
    EXPECT_EQ(StaminaService::Instance().GetStamina(), 38);
    EXPECT_EQ(LevelProgressService::Instance().GetSelectedLevel(), 3);
    // A replay must not count as the newest level, unlike the start button, which picks the
    // reached level and sets this flag.
    EXPECT_FALSE(LevelProgressService::Instance().IsChallengingNewestLevel());
    // One start for both clicks also shows that the locked node sent none.
    EXPECT_EQ(recorder->Count(AppNotification::GameStart), 1);
}

}  // namespace
}  // namespace game::testing_ui
