/*
 * Steps a headless Runtime and checks the order in which hooks, input, timers, routines and
 * component callbacks run, along with quitting, pause and focus, teardown and background work.
 * Most checks go through g_log: callbacks append a word, and the test compares the whole list or
 * counts one word. Step runs a single frame, while Run repeats frames until its count is reached
 * or a quit is requested. Timers, routines and objects are reached without naming a runtime, so
 * one must already exist when they are used.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"
#include "engine/time/worker_pool.h"

namespace {

using engine::FramePhase;
using engine::GameObject;
using engine::Runtime;

// This is global because the component callbacks and the routine have no link to the fixture.
// SetUp clears it, or words from an earlier test would show up in the next comparison.
std::vector<std::string> g_log;

class Probe final : public engine::ComponentBase<Probe> {
public:
    std::function<void()> onFirstUpdate;
    void Update(const engine::FrameTime&) override {
        // std::exchange empties the member before the callback runs, so it fires once. Returning
        // here also means that this frame logs no "update".
        if (onFirstUpdate) return std::exchange(onFirstUpdate, nullptr)();
        g_log.push_back("update");
    }
    void LateUpdate(const engine::FrameTime&) override { g_log.push_back("late update"); }
    void OnDestroy() override { g_log.push_back("destroy"); }
    void OnApplicationPause(bool paused) override { g_log.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { g_log.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { g_log.push_back("quit"); }
};

// Both words fall within one frame: the first wait resumes between the timers and the tick hook,
// and the second resumes later in that same frame, after the render hook.
engine::Routine TwoWaits() {
    co_await engine::NextFrame();
    g_log.push_back("routine");
    co_await engine::EndOfFrame();
    g_log.push_back("end-of-frame routine");
}

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    Runtime runtime{{.headless = true}};
};

TEST_F(RuntimeTest, OneFrameRunsItsPhasesInTheFixedOrder) {
    GameObject& go = GameObject::Create("Probe");
    // A routine started inside a frame waits for the next one, like any game routine.
    go.AddComponent<Probe>().onFirstUpdate = [] { (void)engine::Routines().Start(TwoWaits()); };
    // This warm-up frame starts the routine, which then waits for the next frame. Clearing the log
    // afterwards leaves the second frame alone to be compared.
    runtime.Step();
    g_log.clear();

    std::vector<std::shared_ptr<void>> hooks;
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::Dispatch, "dispatch hook"}, {FramePhase::Input, "input hook"},
        {FramePhase::FixedUpdate, "fixed hook"}, {FramePhase::Update, "update hook"},
        {FramePhase::Tick, "tick hook"},         {FramePhase::LateUpdate, "late hook"},
        {FramePhase::Render, "render hook"},     {FramePhase::EndOfFrame, "end hook"},
    };
    for (const auto& [phase, name] : phases) {
        hooks.push_back(runtime.AddHook(phase, [label = std::string(name)] { g_log.push_back(label); }));
    }
    engine::MainThread().Post([] { g_log.push_back("posted"); });
    auto inputToken =
        runtime.GetInput().Subscribe([](const engine::PointerEvent&) { g_log.push_back("pointer"); });
    // One tap arrives as two pointer events, hence the two "pointer" entries in the expected list.
    runtime.GetInput().InjectTap({5, 5});
    (void)engine::Timers().Once(0.0f, [] { g_log.push_back("timer"); });
    runtime.GetWorld().AtEndOfFrame([] { g_log.push_back("world end of frame"); });
    // Although requested before the step, destruction comes at the very end of it: the probe still
    // logs both of its updates first.
    engine::Destroy(&go);

    runtime.Step();
    // Within a phase the engine's own work comes before the hook: posted tasks before the dispatch
    // hook, component updates before the update hook, timers and routines before the tick hook.
    // Probe does not override a fixed update, so that phase logs its hook alone.
    const std::vector<std::string> expected = {
        "posted",    "dispatch hook",      "pointer",
        "pointer",   "input hook",         "fixed hook",
        "update",    "update hook",        "timer",
        "routine",   "tick hook",          "late update",
        "late hook", "render hook",        "end-of-frame routine",
        "end hook",  "world end of frame", "destroy",
    };
    EXPECT_EQ(g_log, expected);
}

TEST_F(RuntimeTest, RunStepsTheFrameCountAndSendsQuitOnce) {
    GameObject::Create("Probe").AddComponent<Probe>();
    EXPECT_EQ(runtime.Run(5), 5);
    EXPECT_EQ(runtime.GetWorld().Time().frameCount, 5);
    EXPECT_NEAR(runtime.GetWorld().Time().timeSeconds, 5.0 / 60.0, 1e-6)
        << "headless frames step the fixed delta";
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "quit"), 1);
    // Reaching the frame count sends the quit callback but does not leave the runtime quitting, so
    // a second Run still steps its two frames.
    EXPECT_EQ(runtime.Run(2), 2);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "quit"), 1) << "the quit hooks run once per runtime";
}

TEST_F(RuntimeTest, QuitRequestedInsideAFrameEndsTheRunAfterThatFrame) {
    struct Quitter final : engine::ComponentBase<Quitter> {
        int frames = 0;
        void Update(const engine::FrameTime&) override {
            if (++frames == 3) Runtime::Current()->RequestQuit();
        }
    };
    GameObject::Create("Q").AddComponent<Quitter>();
    GameObject::Create("Probe").AddComponent<Probe>();
    // Zero means no frame limit, so the run ends through the request made in the third update.
    // That frame is completed and counted.
    EXPECT_EQ(runtime.Run(0), 3);
    EXPECT_EQ(g_log.back(), "quit");
    EXPECT_EQ(runtime.Run(0), 0) << "a quitting runtime steps no more";
}

TEST_F(RuntimeTest, PauseAndFocusReachBehavioursOnlyWhenTheyChange) {
    GameObject::Create("Probe").AddComponent<Probe>();
    runtime.SetPaused(false);  // the first launch is no resume
    runtime.SetFocused(true);
    runtime.SetPaused(true);
    runtime.SetPaused(true);
    runtime.SetFocused(false);
    runtime.SetFocused(true);
    runtime.SetPaused(false);
    // Seven calls give four words: the first two match the starting state and the second
    // SetPaused(true) repeats the one before it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"pause", "blur", "focus", "resume"}));
    EXPECT_FALSE(runtime.IsPaused());
}

TEST(RuntimeTeardown, ObjectsAreDestroyedWhileTheRuntimeIsStillCurrent) {
    struct NeedsRuntime final : engine::ComponentBase<NeedsRuntime> {
        bool* sawRuntime = nullptr;
        void OnDestroy() override { *sawRuntime = Runtime::Current() != nullptr; }
    };
    // The flag is declared outside the inner block because the component writes to it while the
    // runtime is being torn down.
    bool sawRuntime = false;
    // Taken before the runtime exists, so the later comparison also covers objects that the
    // runtime itself creates.
    const std::size_t before = engine::Object::LiveCount();
    {
        Runtime runtime({.headless = true});
        GameObject::Create("A").AddComponent<NeedsRuntime>().sawRuntime = &sawRuntime;
        runtime.Step();
    }
    EXPECT_TRUE(sawRuntime);
    EXPECT_EQ(engine::Object::LiveCount(), before);
    EXPECT_EQ(Runtime::Current(), nullptr);
}

}  // namespace

namespace {

// Headless, a frame's dispatcher step sees every background result started on an earlier frame, however
// long the work took; that is what makes a headless run frame-exact.
TEST(RuntimeBackgroundWork, HeadlessFramesWaitForWorkStartedEarlier) {
    engine::Runtime runtime({.headless = true});
    engine::WorkerPool pool(2);
    std::atomic<bool> done{false};
    // -1 means not seen yet. The hook stores the first frame that finds the work done and then
    // leaves the value alone.
    int seenAtFrame = -1;
    int frame = 0;
    auto hook = runtime.AddHook(engine::FramePhase::Dispatch, [&] {
        ++frame;
        if (seenAtFrame < 0 && done.load()) seenAtFrame = frame;
    });
    // The work is submitted after this frame, so it counts as started earlier when frame 2 begins.
    // If that step did not wait out the 80 ms sleep, its hook would most likely find done still
    // false and seenAtFrame would stay -1.
    runtime.Step();  // frame 1
    (void)pool.Submit([&done] {
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        done.store(true);
    });
    runtime.Step();  // frame 2 waits for it before its dispatcher step
    EXPECT_EQ(seenAtFrame, 2);
    EXPECT_EQ(engine::BackgroundWork::Running(), 0u);
}

}  // namespace
