// Toasts and the ad-loading overlay on the stepped clock: fade in a quarter, hold half, fade out a quarter,
// queued texts one after another, clearing, and the overlay's 3 s spin.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/notifications/ui_notifications.h"
#include "core/ui/panels/overlay/ad_loading_view.h"
#include "core/ui/panels/overlay/toast_view.h"
#include "engine/core/log.h"
#include "tests/core/ui/panel_fixture.h"

namespace game::testing_ui {
namespace {

constexpr float kStep = 1.0f / 100.0f;  // a step that divides every toast phase exactly

class ToastTest : public PanelFixture {
protected:
    ToastTest() {
        service->ShowPanel<ToastView>();  // as the main menu does once
        Frames(3, kStep);
        host = service->Find<ToastView>()->GetHost();
    }
    void Send(BodyValue body) {
        Facade::Instance().SendNotification(UiNotification::ToastShow, std::move(body));
    }
    void SendArgs(BodyArray args) {
        Facade::Instance().SendNotification(UiNotification::ToastShow, std::move(args));
    }
    [[nodiscard]] float Alpha() const { return host->Group.Get()->alpha; }
    [[nodiscard]] bool Visible() const { return host->Rect.Get()->GetGameObject().ActiveSelf(); }
    [[nodiscard]] std::string Shown() const { return host->Text.Get()->GetText(); }
    void Advance(double seconds) { Run(seconds, kStep); }

    ToastViewHost* host = nullptr;
};

TEST_F(ToastTest, IdleToastIsHiddenAndEmptyTextsAreIgnored) {
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(Visible());
    Send("");
    Send(BodyValue());
    SendArgs({});
    SendArgs({BodyValue(3)});  // not a text
    Frames(5, kStep);
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(service->Find<ToastView>()->GetMediator()->Queue.empty());
}

TEST_F(ToastTest, TwoSecondToastFadesInHoldsAndFadesOut) {
    Send("Saved");
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Shown(), "Saved");
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    Advance(0.25);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    Advance(0.26);  // past 0.5 s: fully in
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    Advance(0.98);  // 1.49 s: still held
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    Advance(0.05);  // 1.54 s: fading out
    EXPECT_LT(Alpha(), 1.0f);
    Advance(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(Visible());
}

TEST_F(ToastTest, QueuedTextsFollowInOrderWithTheFirstToastsDuration) {
    // The first sets 4 s for the whole cycle: 1 s in, 2 s held, 1 s out, for each text.
    SendArgs({BodyValue("one"), BodyValue(4.0f)});
    Send("two");
    SendArgs({BodyValue("three"), BodyValue(1.0f)});
    EXPECT_EQ(Shown(), "one");
    Advance(1.0);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    Advance(2.9);
    EXPECT_EQ(Shown(), "one");
    Advance(0.2);  // 4.1 s
    EXPECT_EQ(Shown(), "two");
    Advance(3.8);
    EXPECT_EQ(Shown(), "two");  // 7.9 s: two keeps the screen for its full 4 s
    Advance(0.3);
    EXPECT_EQ(Shown(), "three");
    Advance(4.1);
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(service->Find<ToastView>()->GetMediator()->Queue.empty());
}

TEST_F(ToastTest, ClearDuringFadeInHidesAtOnceAndDropsTheQueue) {
    Send("one");
    Send("two");
    Advance(0.2);
    Facade::Instance().SendNotification(UiNotification::ToastClear);
    EXPECT_FALSE(Visible());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    Advance(5.0);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(Shown(), "one");  // nothing came after the clear
    Send("three");              // a new cycle
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Shown(), "three");
    Advance(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(ToastTest, ABadDurationFallsBackToTwoSecondsWithAWarning) {
    engine::LogCapture log;
    SendArgs({BodyValue("oops"), BodyValue(-1.0f)});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "toast"));
    Advance(1.9);
    EXPECT_TRUE(Visible());
    Advance(0.2);
    EXPECT_FALSE(Visible());
}

TEST_F(ToastTest, AZeroOrNotANumberDurationAlsoFallsBackToTwoSeconds) {
    for (const float seconds : {0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(seconds);
        engine::LogCapture log;
        SendArgs({BodyValue("oops"), BodyValue(seconds)});
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "toast"));
        Advance(1.9);
        EXPECT_TRUE(Visible());
        Advance(0.2);
        EXPECT_FALSE(Visible());
    }
}

class AdLoadingTest : public PanelFixture {
protected:
    AdLoadingView& View() { return *service->Find<AdLoadingView>(); }
    float SymbolZ() { return View().GetHost()->Symbol.Get()->GetTransform().LocalEulerAngles().z; }
    // The turn since the start, in degrees clockwise, for turns below a full circle.
    float Turned(float startZ) {
        float d = startZ - SymbolZ();
        while (d < 0.0f) d += 360.0f;
        return d;
    }
};

TEST_F(AdLoadingTest, SpinsOneTurnPerSecondAndClosesAfterThreeSeconds) {
    service->ShowPanelWithBody<AdLoadingView>(UiNotification::AdLoadingShow);
    Frames(3, kStep);
    ASSERT_TRUE(View().IsShown());
    const float start = SymbolZ();
    Run(0.25, kStep);
    EXPECT_NEAR(Turned(start), 90.0f, 4.0f);
    Run(2.6, kStep);
    EXPECT_TRUE(View().IsShown());
    Run(0.2, kStep);
    EXPECT_FALSE(View().IsShown());
    EXPECT_TRUE(View().SpinTimer().IsDone());
}

TEST_F(AdLoadingTest, SecondShowRestartsTheSpinFromTheCurrentAngle) {
    service->ShowPanelWithBody<AdLoadingView>(UiNotification::AdLoadingShow);
    Frames(3, kStep);
    Run(2.0, kStep);
    const float before = SymbolZ();
    Facade::Instance().SendNotification(UiNotification::AdLoadingShow);
    EXPECT_FLOAT_EQ(SymbolZ(), before);  // no jump back to the start angle
    Run(2.5, kStep);
    EXPECT_TRUE(View().IsShown());  // 4.5 s after the first show: the second one's 3 s still run
    Run(0.6, kStep);
    EXPECT_FALSE(View().IsShown());
}

TEST_F(AdLoadingTest, HidingStopsTheSpin) {
    service->ShowPanelWithBody<AdLoadingView>(UiNotification::AdLoadingShow);
    Frames(3, kStep);
    service->HidePanel<AdLoadingView>();
    EXPECT_TRUE(View().SpinTimer().IsDone());
    const float z = SymbolZ();
    Run(0.5, kStep);
    EXPECT_FLOAT_EQ(SymbolZ(), z);
}

}  // namespace
}  // namespace game::testing_ui
