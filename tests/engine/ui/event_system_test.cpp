// Pointer events through the event system: clicks, drags shared by a scroll view and a second handler, and
// the scroll view's normalized position.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/input/input.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

// Records the drag events it gets, like a paged snap beside a scroll view.
struct DragRecorder final : ComponentBase<DragRecorder, Behaviour>,
                            IBeginDragHandler,
                            IDragHandler,
                            IEndDragHandler {
    std::vector<std::string> log;
    glm::vec2 lastPosition{0.0f};
    void OnBeginDrag(PointerEventData& e) override { log.push_back("begin"), lastPosition = e.position; }
    void OnDrag(PointerEventData& e) override { log.push_back("drag"), lastPosition = e.position; }
    void OnEndDrag(PointerEventData& e) override { log.push_back("end"), lastPosition = e.position; }
};

struct PointerRecorder final : ComponentBase<PointerRecorder, Behaviour>,
                               IPointerDownHandler,
                               IPointerUpHandler,
                               IPointerEnterHandler,
                               IPointerExitHandler {
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
};

class Events : public UiFixture {
protected:
    void SetUp() override { Ui().SetScreen({1080, 1920}); }
    // One frame of input, as the runtime feeds it.
    void Frame() {
        input.BeginFrame();
        engine::Events().Process(input);
    }
    Input input;
};

TEST_F(Events, TapClicksTheButtonUnderItAndNothingElse) {
    GameObject& canvas = MakeCanvas("canvas");
    GameObject& buttonGo = MakeRect("button", canvas, {.size = {300, 120}});
    buttonGo.AddComponent<UiImage>();
    Button& button = buttonGo.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    input.InjectTap({540, 960});
    Frame();
    EXPECT_EQ(clicks, 1);
    input.InjectTap({540 + 200, 960});  // beside it
    Frame();
    EXPECT_EQ(clicks, 1);

    // Pressed on the button, released elsewhere: no click.
    input.Inject({0, PointerPhase::Down, {540, 960}});
    input.Inject({0, PointerPhase::Up, {900, 200}});
    Frame();
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    input.InjectTap({540, 960});
    Frame();
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);
    buttonGo.AddComponent<CanvasGroup>().interactable = false;  // a group above turns it off too
    input.InjectTap({540, 960});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, PointerEventsArriveInOrderWithEnterAndExitForTouches) {
    GameObject& canvas = MakeCanvas("canvas");
    GameObject& target = MakeRect("target", canvas, {.size = {200, 200}});
    target.AddComponent<UiImage>();
    PointerRecorder& rec = target.AddComponent<PointerRecorder>();
    input.InjectTap({540, 960}, 1);  // a finger
    Frame();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"enter", "down", "up", "exit"}));
}

class ScrollFixture : public Events {
protected:
    // A 400 x 400 scroll view (its own rect is the viewport) with 1200-wide content and a button inside.
    void Build() {
        GameObject& canvas = MakeCanvas("canvas");
        view = &MakeRect("scroll", canvas, {.size = {400, 400}});
        view->AddComponent<UiImage>();
        view->AddComponent<RectMask2D>();
        scroll = &view->AddComponent<ScrollRect>();
        scroll->vertical = false;
        GameObject& content = MakeRect("content", *view, {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1200, 0}});
        scroll->content = &RectTransform::Require(content);
        GameObject& b = MakeRect("button", content, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {50, 0}, {100, 100}});
        b.AddComponent<UiImage>();
        button = &b.AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        snap = &view->AddComponent<DragRecorder>();
        scroll->onValueChanged.AddListener([this](glm::vec2 p) { changes.push_back(p); });
        Ui().Refresh();
    }
    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    Button* button = nullptr;
    DragRecorder* snap = nullptr;
    int clicks = 0;
    std::vector<glm::vec2> changes;
};

TEST_F(ScrollFixture, DragReachesTheScrollViewAndTheHandlerBesideItAndCancelsTheClick) {
    Build();
    // The view spans x 340..740; the button sits at 390..490. Drag left by 200 pixels from the button.
    input.InjectDrag({440, 960}, {240, 960}, 10);
    Frame();
    EXPECT_EQ(clicks, 0);  // the drag took the pointer
    ASSERT_FALSE(snap->log.empty());
    EXPECT_EQ(snap->log.front(), "begin");
    EXPECT_EQ(snap->log.back(), "end");
    EXPECT_GE(std::count(snap->log.begin(), snap->log.end(), "drag"), 5);
    EXPECT_EQ(snap->lastPosition, glm::vec2(240, 960));
    // Content 1200 wide in a 400 view: 800 hidden. The drag began one 20-pixel step in (past the threshold),
    // so the content moved the remaining 180 without jumping: 180 / 800.
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.225f, 1e-3f);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().x, 0.225f, 1e-3f);

    // Back at the start, a short wobble below the drag threshold is still a click.
    scroll->SetHorizontalNormalizedPosition(0.0f);
    input.Inject({0, PointerPhase::Down, {440, 960}});
    input.Inject({0, PointerPhase::Move, {443, 961}});
    input.Inject({0, PointerPhase::Up, {443, 961}});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollFixture, NormalizedPositionSetsAndClampsTheContent) {
    Build();
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.0f, 1e-4f);
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_NEAR(scroll->content->AnchoredPosition().x, -800.0f, 1e-3f);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(scroll->content->AnchoredPosition().x, -400.0f, 1e-3f);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().x, 0.5f, 1e-4f);
    // Dragging far right cannot pull the content's left edge into the view.
    input.InjectDrag({540, 960}, {1040, 960}, 5);
    Frame();
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.0f, 1e-4f);
    // Vertical is off: a vertical drag moves nothing.
    input.InjectDrag({540, 960}, {540, 1100}, 5);
    Frame();
    EXPECT_NEAR(scroll->content->AnchoredPosition().y, 0.0f, 1e-4f);
}

// A scroll view at rest reports nothing frame after frame, yet every way its content can move under it is
// reported on the next frame, once, with the position it now has.
TEST_F(ScrollFixture, AStillViewReportsEachChangeUnderItOnce) {
    Build();
    FrameTime time;
    time.unscaledDeltaSeconds = 1.0f / 60.0f;
    scroll->LateUpdate(time);
    changes.clear();
    GameObject& other = MakeRect("other", *view, {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {2000, 0}});
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"content moved by hand",
         [&] {
             scroll->content->SetAnchoredPosition({-400.0f, 0.0f});
         }},
        {"content widened",
         [&] {
             scroll->content->SetSizeDelta({1600.0f, 0.0f});
         }},
        {"view narrowed",
         [&] {
             RectTransform::Require(*view).SetSizeDelta({200.0f, 400.0f});
         }},
        {"content swapped", [&] { scroll->content = &RectTransform::Require(other); }},
        {"content's transform moved",
         [&] {
             other.GetTransform().SetLocalPosition({-360.0f, 0.0f, 0.0f});
         }},
    };
    float before = scroll->HorizontalNormalizedPosition();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const float now = scroll->HorizontalNormalizedPosition();
        ASSERT_GT(std::abs(now - before), 1e-3f) << "the case moves the content in the view";
        scroll->LateUpdate(time);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_NEAR(changes.back().x, now, 1e-5f);
        for (int i = 0; i < 3; ++i) scroll->LateUpdate(time);
        EXPECT_EQ(changes.size(), 1u) << "still again";
        changes.clear();
        before = now;
    }
}

}  // namespace
}  // namespace engine::testing_ui
