// The template widgets: paged snapping, the recycling list's cell budget and placement, the spin on the game
// clock, the relay, and greying.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "core/framework/transform_util.h"
#include "core/ui/ui_components.h"
#include "core/ui/ui_extensions.h"
#include "core/ui/widgets/paged_scroll_snap.h"
#include "core/ui/widgets/pointer_event_relay.h"
#include "core/ui/widgets/recycling_scroll_list.h"
#include "core/ui/widgets/small_widgets.h"
#include "core/ui/widgets/weapon_attribute_bar.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;

// The widgets run on a bare world with one canvas, without the panel service or any bundle. Tests
// build their own objects under that canvas and step time by hand through Frame.
class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        // The component types are registered before a test adds one of them.
        RegisterCoreUiComponents();
        // At this size one canvas unit is one screen pixel, so tests can mix rectangle sizes with
        // pointer positions; the canvas centre is at (540, 960).
        engine::Ui().SetScreen({1080, 1920});
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::CanvasScaler>();
        canvas.AddComponent<engine::GraphicRaycaster>();
    }
    // Creates a child centred on its parent by default. The size passed is the size delta, which
    // equals the real size as long as the anchors are a single point.
    static GameObject& Rect(const char* name, GameObject& parent, glm::vec2 size,
                            glm::vec2 pivot = {0.5f, 0.5f}) {
        GameObject& go = GameObject::Create(name, &parent.GetTransform());
        RectTransform& r = RectTransform::Require(go);
        r.SetPivot(pivot);
        r.SetSizeDelta(size);
        return go;
    }
    // A scroll view of the viewport size with a content rectangle pinned to its top-left.
    engine::ScrollRect& ScrollView(glm::vec2 viewport, glm::vec2 contentSize, bool horizontal) {
        GameObject& view = Rect("View", canvas, viewport);
        view.AddComponent<engine::RaycastGraphic>();
        GameObject& content = Rect("Content", view, contentSize, {0.0f, 1.0f});
        // With pivot and anchors both at the top-left, the content's anchored y is the distance
        // scrolled down: 4000 puts the row 4000 units below the top at the viewport's edge.
        // ScrollTo relies on this.
        RectTransform::Require(content).SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        scroll.content = &RectTransform::Require(content);
        scroll.horizontal = horizontal;
        scroll.vertical = !horizontal;
        return scroll;
    }
    // One game frame by hand. Tweens tick between the update and the late update, so late updates
    // see the moved values, and the UI is refreshed last so that layout and raycasts match what
    // the frame changed.
    void Frame(float dt = 1.0f / 60.0f) {
        world.BeginFrame(dt);
        world.RunUpdate();
        engine::Tweens().Tick(world.Time());
        world.RunLateUpdate();
        engine::Ui().Refresh();
        world.EndFrame();
    }

    // The world is declared before the canvas because members are built in that order, and the
    // canvas initialiser already creates a game object.
    engine::World world;
    GameObject& canvas = []() -> GameObject& {
        GameObject& go = GameObject::Create("MainCanvas");
        RectTransform::Require(go);
        return go;
    }();
};

// The snap here is a plain object with no game object or scroll view, so InitPages and SetPage
// have to work without either.
TEST_F(WidgetTest, PagedSnapSpacesPagesEvenlyAndOnePageSitsAtZero) {
    PagedScrollSnap snap;
    struct Case {
        int n;
        std::vector<float> positions;
    };
    // Page i of n sits at i / (n - 1): five pages are 0.25 apart. One page would divide by zero,
    // so it is placed at 0, and no pages give an empty list.
    const Case cases[] = {{5, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}}, {2, {0.0f, 1.0f}}, {1, {0.0f}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        snap.InitPages(c.n);
        EXPECT_EQ(snap.PagePositions, c.positions);
        snap.SetPage(7);  // clamped, never out of range
        EXPECT_FALSE(std::isnan(snap.TargetPosition));
    }
}

// With five pages, half a page is 0.25 / 2 = 0.125. A release shifts the position by that much in
// the drag's direction and takes the nearest page, so a short drag past the halfway mark of half a
// page is enough to turn it.
TEST_F(WidgetTest, PagedSnapTurnsHalfAPageTowardTheDragAndEasesThere) {
    engine::ScrollRect& scroll = ScrollView({200, 100}, {1000, 100}, true);
    auto& snap = scroll.GetGameObject().AddComponent<PagedScrollSnap>();
    snap.InitPages(5);
    int ended = 0;
    snap.OnDragEnd = [&] { ++ended; };
    struct Case {
        float releasedAt;
        float fromX, toX;
        int page;
    };
    const Case cases[] = {
        {0.4f, 300, 200, 2},  // dragged left: 0.4 + 0.125 = 0.525, nearest 0.5
        {0.4f, 200, 300, 1},  // dragged right: 0.275, nearest 0.25
        {0.6f, 200, 200, 2},  // no step moved: counts as right, 0.475
        {0.9f, 300, 200, 4},  // 1.025: the last page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.releasedAt);
        // The frame comes before the position is set. None runs between setting it and the
        // release, so easing toward the previous case's page cannot shift the starting value.
        Frame();
        scroll.SetHorizontalNormalizedPosition(c.releasedAt);
        ASSERT_NEAR(scroll.HorizontalNormalizedPosition(), c.releasedAt, 1e-4f);
        engine::PointerEventData e;
        e.position = {c.fromX, 500};
        snap.OnBeginDrag(e);
        e.position = {c.toX, 500};
        snap.OnDrag(e);
        snap.OnEndDrag(e);
        EXPECT_EQ(snap.CurrentPage, c.page);
        EXPECT_FLOAT_EQ(snap.TargetPosition, snap.PagePositions[static_cast<std::size_t>(c.page)]);
    }
    // One callback for each of the four releases above.
    EXPECT_EQ(ended, 4);
    // Two seconds of frames let the view ease from 0.9 to the last case's target, page 4 at 1.0.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 1.0f, 1e-3f);

    snap.InitPages(1);  // one page: a release never divides by zero
    engine::PointerEventData e;
    snap.OnBeginDrag(e);
    snap.OnEndDrag(e);
    EXPECT_EQ(snap.CurrentPage, 0);
    EXPECT_FLOAT_EQ(snap.TargetPosition, 0.0f);
}

// The viewport is 300 high and a cell 100, so three cells fill it. The expected counts and start
// indices in these tests follow from those two sizes.
class RecyclingListTest : public WidgetTest {
protected:
    // The list is added to the scroll view's own object, so scroll has to be initialised first;
    // the order in which the members are declared guarantees it.
    RecyclingListTest()
        : scroll(ScrollView({400, 300}, {400, 300}, false)),
          cell(Rect("Cell", canvas, {400, 100})),
          list(scroll.GetGameObject().AddComponent<RecyclingScrollList>()) {
        // The template is switched off so that it does not show beside the list's cells.
        cell.SetActive(false);
    }
    void Show(int count, int start = 0) {
        list.Show(
            count, cell,
            [this](GameObject& c, int i) {
                ++fills;
                // Cells are reused, so the entry for an object is overwritten on every fill and
                // holds the index it was last filled with.
                filled[c.GetInstanceID()] = i;
            },
            0.0f, start);
        Frame();
    }
    // Scrolls the content so the given pixel offset from the top is at the viewport's top.
    void ScrollTo(float offset) {
        // The x position is kept and only y is replaced. The frame that follows lets the list
        // react to the new offset.
        RectTransform& content = *scroll.content.Get();
        content.SetAnchoredPosition({content.AnchoredPosition().x, offset});
        Frame();
    }
    // Every shown cell sits where its index says, and no index is shown twice.
    void ExpectCellsPlaced() {
        // Three things have to agree for a cell: the index the list reports, the position for that
        // index, and the index its data was last filled with. The ASSERT leaves only this helper,
        // so the calling test carries on after it fails.
        std::set<int> seen;
        for (const auto& h : list.ActiveCells()) {
            GameObject* c = h.Get();
            ASSERT_NE(c, nullptr);
            const int index = list.IndexOf(*c);
            EXPECT_TRUE(seen.insert(index).second) << index;
            EXPECT_EQ(RectTransform::Require(*c).AnchoredPosition(), list.PositionOf(index));
            EXPECT_EQ(filled[c->GetInstanceID()], index);
            EXPECT_FALSE(TransformUtil::IsParked(*c));
        }
    }

    engine::ScrollRect& scroll;
    GameObject& cell;
    RecyclingScrollList& list;
    int fills = 0;
    std::map<int, int> filled;
};

// The budget is the three visible cells plus two spare objects, however long the list is.
TEST_F(RecyclingListTest, HundredCellsNeverUseMoreThanFiveObjects) {
    Show(100);
    EXPECT_EQ(list.MaxCount, 3);
    EXPECT_EQ(list.CreateCount, 3);
    EXPECT_FLOAT_EQ(scroll.content.Get()->Size().y, 10000.0f);
    ExpectCellsPlaced();
    // The content is 10000 high and the viewport 300, so 9700 is the furthest offset. Steps of 37
    // cross cell borders at uneven places; the last one, 9694, starts at cell 96.
    for (float offset = 0.0f; offset <= 9700.0f; offset += 37.0f) {
        ScrollTo(offset);
        EXPECT_LE(list.CellObjectCount(), 5);
    }
    EXPECT_GE(list.StartIndex, 96);
    ExpectCellsPlaced();
    // Going back up makes the list recycle in the other direction, from the bottom end to the top;
    // the steps of 53 finish at offset 1.
    for (float offset = 9700.0f; offset >= 0.0f; offset -= 53.0f) ScrollTo(offset);
    EXPECT_LE(list.CellObjectCount(), 5);
    ExpectCellsPlaced();
}

// Offsets 250, 260 and 299 all lie in the third cell, so the start index stays 2 and no cell may
// be filled again. At 300 it would become 3.
TEST_F(RecyclingListTest, ScrollWithinTheSameStartTouchesNoCell) {
    Show(100);
    ScrollTo(250.0f);
    const int before = fills;
    const int start = list.StartIndex;
    ScrollTo(260.0f);
    ScrollTo(299.0f);
    EXPECT_EQ(list.StartIndex, start);
    EXPECT_EQ(fills, before);
}

// Opening at index 40 scrolls the content by 40 x 100 = 4000.
TEST_F(RecyclingListTest, StartIndexOpensTheListThereAndShortListsMakeFewerCells) {
    Show(100, 40);
    EXPECT_EQ(list.StartIndex, 40);
    EXPECT_FLOAT_EQ(scroll.content.Get()->AnchoredPosition().y, 4000.0f);
    ExpectCellsPlaced();
    // The start index defaults to 0 here, so the list also leaves row 40. Two items need only two
    // cells, though the objects made earlier still count toward the budget.
    Show(2);  // reshown with fewer items: the cells are reused, two of them show data
    EXPECT_EQ(list.CreateCount, 2);
    EXPECT_EQ(list.ActiveCells().size(), 2u);
    EXPECT_LE(list.CellObjectCount(), 5);
    ExpectCellsPlaced();
}

TEST_F(RecyclingListTest, CellsDestroyedFromOutsideDoNotDerailLaterScrolls) {
    Show(100);
    ASSERT_EQ(list.ActiveCells().size(), 3u);
    // Two shown cells go away behind the list's back (a panel clearing its content, say).
    engine::Destroy(list.ActiveCells()[0].Get());
    engine::Destroy(list.ActiveCells()[1].Get());
    Frame();
    // The offsets jump forward, back and far ahead, so both scroll directions meet the gaps left
    // by the lost cells.
    for (float offset : {500.0f, 1200.0f, 300.0f, 4000.0f}) {
        SCOPED_TRACE(offset);
        ScrollTo(offset);
        ExpectCellsPlaced();
        const int start = list.StartIndex;
        std::set<int> shown;
        for (const auto& h : list.ActiveCells())
            if (h.Get() != nullptr) shown.insert(list.IndexOf(*h.Get()));
        // The whole window must be filled again: offset 500 starts at 5 and needs cells 5, 6 and
        // 7.
        for (int i = start; i < start + 3; ++i) EXPECT_TRUE(shown.contains(i)) << i;
    }
}

TEST_F(WidgetTest, SpriteClipMaskClipsItsUiChildrenLikeAPlainMask) {
    GameObject& window = Rect("Window", canvas, {200, 200});
    window.AddComponent<engine::UiImage>();
    window.AddComponent<SpriteClipMask>();
    GameObject& child = Rect("Wide", window, {1000, 200});
    child.AddComponent<engine::UiImage>();
    Frame();
    Frame();
    // The test never adds a Mask itself, so it has to come from the SpriteClipMask.
    EXPECT_NE(window.GetComponent<engine::Mask>(), nullptr);
    engine::Ui().Refresh();
    // The child covers x from 40 to 1040 and the window only 440 to 640. The centre hits the
    // child; x = 840 is inside the child but outside the window, so nothing is hit there.
    EXPECT_EQ(engine::Ui().Raycast({540, 960}).gameObject, &child);
    // Outside the mask's 200 units the child's own rectangle no longer catches the pointer.
    EXPECT_EQ(engine::Ui().Raycast({540 + 300, 960}).gameObject, nullptr);
    // The rectangle holds its minimum in x and y and its maximum in z and w; this checks that it
    // is not empty.
    const glm::vec4 clip = window.GetComponent<SpriteClipMask>()->ClipRect();
    EXPECT_LT(clip.x, clip.z);
    EXPECT_LT(clip.y, clip.w);
}

// The angle comes from the world's clock and not from each spinner's own start. Summed per object,
// the second one would lag by 30 frames, about 0.55 radians.
TEST_F(WidgetTest, SpinnersOfOneSpeedShowTheSameAngleWhenTheyStartedApart) {
    GameObject& a = Rect("A", canvas, {10, 10});
    a.AddComponent<SpinRotator>();
    for (int i = 0; i < 30; ++i) Frame();
    GameObject& b = Rect("B", canvas, {10, 10});
    b.AddComponent<SpinRotator>();
    for (int i = 0; i < 30; ++i) Frame();
    // The speed is 1.1 radians a second, wrapped at a full turn: after about one second the angle
    // is 1.1.
    const float expected = std::fmod(static_cast<float>(world.Time().timeSeconds) * 1.1f, 6.2831853f);
    const glm::quat qa = a.GetTransform().LocalRotation();
    const glm::quat qb = b.GetTransform().LocalRotation();
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared; 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(qa, qb)), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(qa, glm::angleAxis(expected, glm::vec3(0, 0, 1)))), 1.0f, 1e-4f);
}

TEST_F(WidgetTest, RelayPassesPointerEventsToItsCallbacksAndTicksEachFrame) {
    GameObject& pad = Rect("Pad", canvas, {400, 400});
    // The pad has no image, so this graphic is what gives the pointer something to hit.
    pad.AddComponent<InvisibleRaycastGraphic>();
    auto& relay = pad.AddComponent<PointerEventRelay>();
    std::vector<std::string> log;
    relay.OnDownAction = [&](engine::PointerEventData&) { log.push_back("down"); };
    relay.OnUpAction = [&](engine::PointerEventData&) { log.push_back("up"); };
    relay.OnClickAction = [&](engine::PointerEventData&) { log.push_back("click"); };
    int frames = 0;
    relay.OnFrameAction = [&] { ++frames; };
    Frame();
    // Press and release at one point arrive in a single batch; the release is reported before the
    // click that it completes.
    engine::Events().Process(
        {{0, engine::PointerPhase::Down, {540, 960}}, {0, engine::PointerPhase::Up, {540, 960}}});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
    Frame();
    EXPECT_GE(frames, 1);
    // It catches touches but draws nothing.
    engine::Ui().Refresh();
    EXPECT_EQ(engine::Ui().Raycast({540, 960}).gameObject, &pad);
}

// The direction need not have unit length: (-3, 4) has to turn the marker's up axis to (-0.6,
// 0.8).
TEST_F(WidgetTest, ArrowPointsItsMarkerUpAlongTheDirection) {
    GameObject& arrow = Rect("Arrow", canvas, {10, 10});
    GameObject& marker = Rect("Marker", arrow, {10, 10});
    auto& a = arrow.AddComponent<OffscreenIndicatorArrow>();
    a.Marker = &marker.GetTransform();
    for (glm::vec2 d : {glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(-3, 4)}) {
        a.SetDirection(d.x, d.y);
        const glm::vec3 up = marker.GetTransform().Up();
        EXPECT_NEAR(up.x, glm::normalize(d).x, 1e-5f);
        EXPECT_NEAR(up.y, glm::normalize(d).y, 1e-5f);
    }
}

TEST_F(WidgetTest, GreyingReachesInactiveChildrenAndNormalRestoresTheDefault) {
    GameObject& root = Rect("Root", canvas, {10, 10});
    auto& shown = root.AddComponent<engine::UiImage>();
    GameObject& hidden = Rect("Hidden", root, {10, 10});
    auto& later = hidden.AddComponent<engine::UiImage>();
    hidden.SetActive(false);
    // The flag means "normal", so false greys the graphics and true restores them.
    UiExtensions::SetGraphicsGray(root, false);
    EXPECT_EQ(shown.GetMaterial(), engine::Materials::GreyUi());
    EXPECT_EQ(later.GetMaterial(), engine::Materials::GreyUi());  // grey when it is shown later
    UiExtensions::SetGraphicsGray(root, true);
    // A null material stands for the graphic's default one, so restoring clears the override.
    EXPECT_EQ(later.GetMaterial(), nullptr);
}

// A gun's stat row: caption, value text and a fill that never reads NaN or leaves 0..1.
TEST_F(WidgetTest, TheWeaponAttributeBarShowsValueAndAGuardedFill) {
    GameObject& row = Rect("Row", canvas, {600, 60});
    auto& bar = row.AddComponent<WeaponAttributeBar>();
    // The three parts are wired by hand, as the row is built in code and not loaded from a
    // template.
    bar.label = &Rect("Label", row, {200, 60}).AddComponent<engine::Text>();
    bar.value = &Rect("Value", row, {100, 60}).AddComponent<engine::Text>();
    bar.fill = &Rect("Fill", row, {300, 20}).AddComponent<engine::UiImage>();
    bar.Show(nullptr, "Damage", 20.0f, 80.0f);
    EXPECT_EQ(bar.label.Get()->GetText(), "Damage");
    EXPECT_EQ(bar.value.Get()->GetText(), "20");
    // 20 of 80 fills a quarter. The value text drops needless decimals: "20" here, "0.12" below.
    EXPECT_FLOAT_EQ(bar.fill.Get()->FillAmount(), 0.25f);
    bar.Show(nullptr, "Fire rate", 0.12f, 0.0f);  // a kind with no maximum
    EXPECT_EQ(bar.value.Get()->GetText(), "0.12");
    EXPECT_EQ(bar.fill.Get()->FillAmount(), 0.0f);
    const struct {
        // The fill is value / maximum held to 0..1: 9 of 5 would be 1.8 and becomes 1, and -1
        // becomes 0. A NaN value or an infinite maximum gives an empty bar.
        float value, maximum, fill;
    } cases[] = {{5.0f, 5.0f, 1.0f},
                 {9.0f, 5.0f, 1.0f},
                 {-1.0f, 5.0f, 0.0f},
                 {NAN, 5.0f, 0.0f},
                 {1.0f, INFINITY, 0.0f}};
    // NaN compares unequal to everything, so a NaN that slipped through FillOf would fail this
    // exact comparison.
    for (const auto& c : cases) EXPECT_EQ(WeaponAttributeBar::FillOf(c.value, c.maximum), c.fill) << c.value;
}

}  // namespace
}  // namespace game
