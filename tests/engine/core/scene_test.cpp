/*
 * Checks how scenes are loaded, replaced, kept and unloaded, and how frame time is scaled and
 * clamped. The fixture registers builder functions under scene names, and a load runs the matching
 * builder to create that scene's objects. Tests then look objects up by path, or hold handles
 * across a load to see whether an object survived. Synchronous loads take effect before LoadScene
 * returns, whereas asynchronous ones wait for the next BeginFrame.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::World;

class SceneTest : public ::testing::Test {
protected:
    // Registration creates no objects; a builder runs when its scene is loaded. The third argument
    // is the path later reported in the loaded event, and a builder returning false makes its load
    // fail.
    void SetUp() override {
        world.Scenes().RegisterBuilder(
            "First",
            [](engine::Scene&) {
                GameObject& root = GameObject::Create("GameManager");
                GameObject& cams = GameObject::Create("UICamAndCanvas", &root.GetTransform());
                GameObject::Create("UICamera", &cams.GetTransform());
                GameObject::Create("Temporary");
                return true;
            },
            "Scenes/First");
        world.Scenes().RegisterBuilder("Second", [](engine::Scene&) {
            GameObject::Create("Level");
            return true;
        });
        world.Scenes().RegisterBuilder("Broken", [](engine::Scene&) { return false; });
    }
    World world;
};

// A path starts at a root and names one child per slash. The lookup covers more than the active
// scene, so after the additive load it finds objects of both scenes.
TEST_F(SceneTest, FindByPathAcrossLoadedScenes) {
    ASSERT_TRUE(world.Scenes().LoadScene("First"));
    GameObject* cam = GameObject::Find("GameManager/UICamAndCanvas/UICamera");
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->Name(), "UICamera");
    EXPECT_EQ(GameObject::Find("GameManager/Nope"), nullptr);
    ASSERT_TRUE(world.Scenes().LoadScene("Second", LoadSceneMode::Additive));
    EXPECT_NE(GameObject::Find("Level"), nullptr);
    EXPECT_NE(GameObject::Find("Temporary"), nullptr);
}

// Keeping a root keeps its whole subtree, so the camera two levels down is still found. Temporary
// was not kept and is gone as soon as LoadScene returns, with no EndFrame needed.
TEST_F(SceneTest, SingleLoadDestroysEverythingExceptKeptRoots) {
    ASSERT_TRUE(world.Scenes().LoadScene("First"));
    GameObject* manager = GameObject::Find("GameManager");
    ASSERT_NE(manager, nullptr);
    engine::DontDestroyOnLoad(*manager);
    // Handles are taken before the load because a raw pointer to a destroyed object could not be
    // checked afterwards.
    engine::Handle<GameObject> kept(manager);
    engine::Handle<GameObject> temp(GameObject::Find("Temporary"));
    ASSERT_TRUE(world.Scenes().LoadScene("Second"));
    EXPECT_NE(kept.Get(), nullptr);
    EXPECT_EQ(temp.Get(), nullptr);
    EXPECT_NE(GameObject::Find("GameManager/UICamAndCanvas/UICamera"), nullptr);
    EXPECT_EQ(world.Scenes().ActiveScene().Name(), "Second");
}

// Covers two kinds of failure: a builder that reports false and a name that was never registered.
// In both cases First stays active with its objects intact.
TEST_F(SceneTest, FailedLoadIsLoggedAndKeepsTheCurrentScene) {
    ASSERT_TRUE(world.Scenes().LoadScene("First"));
    engine::LogCapture log;
    EXPECT_FALSE(world.Scenes().LoadScene("Broken"));
    EXPECT_FALSE(world.Scenes().LoadScene("Missing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing"));
    EXPECT_NE(GameObject::Find("Temporary"), nullptr);
    EXPECT_EQ(world.Scenes().ActiveScene().Name(), "First");
}

TEST_F(SceneTest, AsyncLoadFinishesOnALaterFrameAndAnnouncesItself) {
    // Declared before the token, so it is destroyed after the subscription whose callback writes
    // into it.
    std::vector<engine::SceneLoadedEvent> events;
    auto token =
        world.Scenes().SubscribeLoaded([&](const engine::SceneLoadedEvent& e) { events.push_back(e); });
    auto op = world.Scenes().LoadSceneAsync("First");
    bool completed = false;
    op->OnCompleted([&](engine::SceneLoadOperation& o) { completed = o.Succeeded(); });
    // The request alone builds nothing. BeginFrame runs the load, the completion callback and the
    // loaded event, so all three can be checked straight after it.
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(GameObject::Find("GameManager"), nullptr);
    world.BeginFrame(1.0 / 60);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "First");
    EXPECT_EQ(events[0].path, "Scenes/First");
    EXPECT_EQ(events[0].mode, LoadSceneMode::Single);
    token.reset();  // unsubscribed: no more events
    ASSERT_TRUE(world.Scenes().LoadScene("Second", LoadSceneMode::Additive));
    EXPECT_EQ(events.size(), 1u);
}

// A step of 0.5 s is cut to a third of a second for the unscaled delta, while the realtime clock
// advances by the full 0.5. A scale of zero affects just the scaled delta, and the frame is still
// counted.
TEST_F(SceneTest, TimeScaleZeroStopsScaledTimeOnly) {
    world.Clock().SetTimeScale(0.0f);
    world.BeginFrame(0.5);
    EXPECT_EQ(world.Time().deltaSeconds, 0.0f);
    EXPECT_FLOAT_EQ(world.Time().unscaledDeltaSeconds, 1.0f / 3.0f) << "one frame's step is clamped";
    EXPECT_DOUBLE_EQ(world.Time().realtimeSinceStartup, 0.5);
    EXPECT_EQ(world.Time().frameCount, 1);
}

// Counts updates to show that no frame was missed, and disables to reveal whether a load switched
// the object off even briefly.
struct Ticker final : engine::ComponentBase<Ticker> {
    int updates = 0;
    int disables = 0;
    void Update(const engine::FrameTime&) override { ++updates; }
    void OnDisable() override { ++disables; }
};

TEST_F(SceneTest, KeptObjectsRunOnThroughSyncAndAsyncSingleLoads) {
    ASSERT_TRUE(world.Scenes().LoadScene("First"));
    GameObject* manager = GameObject::Find("GameManager");
    ASSERT_NE(manager, nullptr);
    Ticker& ticker = manager->AddComponent<Ticker>();
    engine::DontDestroyOnLoad(*manager);
    engine::LogCapture log;
    // The canvas object is a child, so the request is answered with a warning.
    engine::DontDestroyOnLoad(*GameObject::Find("GameManager/UICamAndCanvas"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "roots only"));
    auto frame = [this] {
        world.BeginFrame(1.0 / 60);
        world.RunUpdate();
        world.RunLateUpdate();
        world.EndFrame();
    };
    frame();
    ASSERT_TRUE(world.Scenes().LoadScene("Second"));
    // Queued after Second is already loaded, so the next frame begins by replacing Second with a
    // new First. The ticker still updates in that frame, which gives three updates for three
    // frames.
    auto op = world.Scenes().LoadSceneAsync("First");
    frame();
    EXPECT_TRUE(op->Succeeded());
    frame();
    ASSERT_EQ(engine::Handle<Ticker>(&ticker).Get(), &ticker);
    EXPECT_EQ(ticker.updates, 3);
    EXPECT_EQ(ticker.disables, 0) << "a kept object never notices the loads";
    // The scene holding the kept objects is listed after the ordinary ones.
    EXPECT_EQ(world.Scenes().LoadedScenes().back(), &world.Scenes().KeptScene());
    EXPECT_EQ(world.Scenes().FindScene("Second"), nullptr);
    EXPECT_EQ(GameObject::Find("Level"), nullptr);
    // This Temporary comes from the second build of First; the earlier one went when Second was
    // loaded.
    EXPECT_NE(GameObject::Find("Temporary"), nullptr);
}

TEST_F(SceneTest, UnloadingAnAdditiveSceneDestroysOnlyItsRoots) {
    ASSERT_TRUE(world.Scenes().LoadScene("First"));
    ASSERT_TRUE(world.Scenes().LoadScene("Second", LoadSceneMode::Additive));
    EXPECT_EQ(world.Scenes().ActiveScene().Name(), "First") << "an additive load leaves the active scene";
    engine::Handle<GameObject> level(GameObject::Find("Level"));
    ASSERT_FALSE(level.IsEmpty());
    EXPECT_TRUE(world.Scenes().UnloadScene("Second"));
    // The level is gone when UnloadScene returns, without waiting for the end of a frame.
    EXPECT_TRUE(level.IsEmpty());
    EXPECT_NE(GameObject::Find("Temporary"), nullptr);
    EXPECT_EQ(world.Scenes().ActiveScene().Name(), "First");
    // Unloading fails for a scene that is no longer loaded, just as for an unknown name.
    EXPECT_FALSE(world.Scenes().UnloadScene("Second"));
    EXPECT_FALSE(world.Scenes().UnloadScene("Nowhere"));
}

}  // namespace
