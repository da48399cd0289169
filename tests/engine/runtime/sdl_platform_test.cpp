/*
 * Pushes events into SDL's own queue, lets an SdlEventPump drain them, and checks what reaches the
 * Runtime: pause and focus callbacks, pointer events and quit requests. The queue belongs to the
 * process and not to the fixture, so SetUp starts SDL's event subsystem and flushes what is
 * waiting before a test pushes anything. Component callbacks are recorded in g_app, while the rest
 * is read from the runtime.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/sdl_platform.h"

namespace {

using engine::Runtime;

std::vector<std::string> g_app;

class AppEvents final : public engine::ComponentBase<AppEvents> {
public:
    void OnApplicationPause(bool paused) override { g_app.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { g_app.push_back(focused ? "focus" : "blur"); }
};

// Only SDL's event queue: no window and no display are needed to feed the pump.
class SdlEventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        g_app.clear();
        engine::GameObject::Create("App").AddComponent<AppEvents>();
    }
    void TearDown() override { SDL_Quit(); }

    static void PushWindow(SDL_WindowEventID id) {
        // Zero initialisation leaves windowID at 0, so these tests depend on the pump accepting
        // window events with no real window behind them.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&e);
    }

    Runtime runtime{{.headless = true, .width = 200, .height = 100}};
    // Declared after the runtime it refers to, so it is constructed later and destroyed first.
    engine::SdlEventPump pump{runtime};
};

TEST_F(SdlEventPumpTest, WindowEventsMapToPauseAndFocusWithoutAResumeAtLaunch) {
    struct Step {
        std::vector<SDL_WindowEventID> events;
        std::vector<std::string> expected;
        bool paused;
    };
    // The rows form one sequence: each starts from the pause and focus state left by the row
    // before, so they cannot be reordered. Minimising pauses, and the resume waits until the
    // window is both restored and focused, whichever comes last.
    const Step steps[] = {
        {{SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED}, {}, false},  // the first launch
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}, {"blur", "pause"}, true},
        {{SDL_WINDOWEVENT_RESTORED}, {}, true},  // back on screen but still without focus
        {{SDL_WINDOWEVENT_FOCUS_GAINED}, {"focus", "resume"}, false},
        {{SDL_WINDOWEVENT_MINIMIZED}, {"pause"}, true},
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
         {"blur", "focus"},
         true},  // still minimised
        {{SDL_WINDOWEVENT_RESTORED}, {"resume"}, false},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        g_app.clear();
        for (SDL_WindowEventID id : steps[i].events) PushWindow(id);
        pump.Pump();
        EXPECT_EQ(g_app, steps[i].expected);
        EXPECT_EQ(runtime.IsPaused(), steps[i].paused);
    }
    EXPECT_FALSE(runtime.IsQuitRequested());
}

TEST_F(SdlEventPumpTest, MouseAndTouchBecomePointersWithABottomLeftOrigin) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 20;
    down.button.y = 30;
    SDL_PushEvent(&down);
    SDL_Event synthetic = down;  // SDL's mouse copy of a touch: the finger event below already covers it
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    SDL_PushEvent(&synthetic);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 4;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SDL_PushEvent(&finger);
    pump.Pump();
    // Starting an input frame makes the pointers delivered by the pump readable through
    // FrameEvents.
    runtime.GetInput().BeginFrame();
    const auto& events = runtime.GetInput().FrameEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].pointerId, 0);
    // SDL counts y downwards from the top, so y = 30 in a window 100 high becomes 100 - 30 = 70.
    EXPECT_EQ(events[0].position, glm::vec2(20, 70));
    // Finger 4 becomes pointer 5: touch ids are shifted up by one, which leaves 0 to the mouse.
    EXPECT_EQ(events[1].pointerId, 5);
    // Finger coordinates are fractions of the window: 0.5 * 200 = 100 across, and (1 - 0.25) * 100
    // = 75 up.
    EXPECT_EQ(events[1].position, glm::vec2(100, 75));
}

TEST_F(SdlEventPumpTest, CloseRequestsAQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    pump.Pump();
    EXPECT_TRUE(runtime.IsQuitRequested());
}

}  // namespace
