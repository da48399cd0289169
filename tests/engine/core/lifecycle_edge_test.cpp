// Lifecycle edge cases: callbacks that add, destroy, activate or re-parent while the world walks its objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::World;

// The log shared by all Hooked components, with entries such as "a.enable". It outlives each test,
// so SetUp empties it, and tests empty it again to drop the events of their own preparation.
std::vector<std::string> g_events;

// Records its hooks and runs an optional action inside any one of them.
class Hooked final : public engine::ComponentBase<Hooked> {
public:
    std::string tag = "h";
    // An empty function means that the hook is only recorded. Start has no action of its own.
    std::function<void(Hooked&)> onAwake, onEnable, onUpdate, onDisable, onDestroy;
    void Awake() override { Note("awake", onAwake); }
    void OnEnable() override { Note("enable", onEnable); }
    void Start() override { g_events.push_back(tag + ".start"); }
    void Update(const engine::FrameTime&) override { Note("update", onUpdate); }
    void OnDisable() override { Note("disable", onDisable); }
    void OnDestroy() override { Note("destroy", onDestroy); }

private:
    // Records before it acts, so whatever the action causes is logged after the hook that caused
    // it. The action may destroy this very component, so nothing here may touch a member after the
    // call.
    void Note(const char* hook, const std::function<void(Hooked&)>& action) {
        g_events.push_back(tag + "." + hook);
        if (action) action(*this);
    }
};

// Tagged (and set up) before it is attached, so even the Awake inside AddComponent carries the tag.
Hooked& AddHooked(GameObject& go, std::string tag, const std::function<void(Hooked&)>& setup = {}) {
    // Ownership passes to the object in AddComponent; the returned reference is good only until
    // the component is destroyed. On an active object Awake and OnEnable run inside that call, so
    // actions for them must be given through setup. Assigning them to the returned reference works
    // only while the object is inactive.
    auto h = std::make_unique<Hooked>();
    h->tag = std::move(tag);
    if (setup) setup(*h);
    return static_cast<Hooked&>(go.AddComponent(std::move(h)));
}

// Runs one whole frame of 1/60 s. Objects passed to Destroy are pending until EndFrame, so their
// OnDestroy is seen only after this returns.
void Frame(World& world) {
    world.BeginFrame(1.0 / 60.0);
    world.RunUpdate();
    world.RunLateUpdate();
    world.EndFrame();
}

int Count(const std::string& event) {
    return static_cast<int>(std::count(g_events.begin(), g_events.end(), event));
}

class LifecycleEdgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        // The world member is built before SetUp runs, so this is the count with an empty world in
        // place. Tests compare against it to show that nothing they made is left.
        liveBefore_ = engine::Object::LiveCount();
    }
    // Built inactive, so the hooks only run on SetActive(true), where the object walks its components.
    GameObject& Dormant(const char* name) {
        GameObject& go = GameObject::Create(name);
        go.SetActive(false);
        return go;
    }
    std::size_t liveBefore_ = 0;
    // GameObject::Create takes no world and uses the current one, so a world must exist before a
    // test makes objects. It is held by pointer so that a test can end or replace it midway.
    std::unique_ptr<World> world = std::make_unique<World>();
};

TEST_F(LifecycleEdgeTest, AwakeThatDestroysAnEarlierSiblingAtOnceStillEnablesItself) {
    GameObject& go = Dormant("A");
    Hooked& first = AddHooked(go, "first");
    // The walk wakes and enables one component before it goes on to the next, so first is already
    // live when second wakes. Destroying it shortens the list under the walk, yet second must
    // still get its OnEnable.
    AddHooked(go, "second").onAwake = [&first](Hooked&) { engine::DestroyImmediate(&first); };
    go.SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"first.awake", "first.enable", "second.awake",
                                                  "first.disable", "first.destroy", "second.enable"}));
    EXPECT_EQ(world->LiveBehaviourCount(), 1u);
}

TEST_F(LifecycleEdgeTest, ActivityFlippedInsideCallbacksLeavesAConsistentState) {
    struct Case {
        const char* name;
        bool flipWhileActivating;  // OnEnable deactivates, or OnDisable reactivates
    };
    for (const Case c : {Case{"OnEnable deactivates", true}, Case{"OnDisable reactivates", false}}) {
        SCOPED_TRACE(c.name);
        GameObject& go = Dormant(c.name);
        GameObject& child = GameObject::Create("Child", &go.GetTransform());
        Hooked& flipper = AddHooked(go, "a");
        AddHooked(go, "b");
        AddHooked(child, "child");
        // Both cases use the same tags and Count reads the whole log, so the events of the
        // previous case have to go.
        g_events.clear();
        if (c.flipWhileActivating) {
            flipper.onEnable = [](Hooked& self) {
                // Cleared before the flip so that it happens once; otherwise the later plain
                // activation would be undone again.
                self.onEnable = nullptr;
                self.GetGameObject().SetActive(false);
            };
            go.SetActive(true);
        } else {
            go.SetActive(true);
            // The mirror case: the object is fully active first, and the flip comes from inside
            // its deactivation.
            flipper.onDisable = [](Hooked& self) {
                self.onDisable = nullptr;
                self.GetGameObject().SetActive(true);
            };
            go.SetActive(false);
        }
        // Whatever the flips, each behaviour is live exactly when its object is active.
        const bool active = go.ActiveInHierarchy();
        // The inner SetActive wins over the outer call still in progress: the first case ends
        // inactive, the second active.
        EXPECT_EQ(active, !c.flipWhileActivating);
        EXPECT_EQ(child.ActiveInHierarchy(), active);
        for (const char* tag : {"a", "b", "child"}) {
            const std::string t = tag;
            // Checks a balance, not exact counts, because the hooks that b and child see depend on
            // how far the walk had come. In the second case a is enabled, disabled and enabled
            // again: 2 - 1 = 1.
            EXPECT_EQ(Count(t + ".enable") - Count(t + ".disable"), active ? 1 : 0) << tag;
        }
        EXPECT_EQ(world->LiveBehaviourCount(), active ? 3u : 0u);
        go.SetActive(true);  // a later plain activation still works
        EXPECT_EQ(world->LiveBehaviourCount(), 3u);
        // Awake belongs to a component's first activation only, however often the object is
        // switched.
        EXPECT_EQ(Count("b.awake"), 1);
        // Removed at once so that the next case starts with no live behaviours; it expects exactly
        // 3 or 0.
        engine::DestroyImmediate(&go);
    }
}

TEST_F(LifecycleEdgeTest, SiblingEnabledBeforeItsAwakeIsAwakenedFirst) {
    GameObject& go = Dormant("A");
    Hooked& later = AddHooked(go, "later");
    AddHooked(go, "early");  // added after, so it runs first only if we reorder: enable "later" from "early"
    later.SetEnabled(false);
    GameObject& go2 = Dormant("B");
    Hooked& enabler = AddHooked(go2, "enabler");
    Hooked& target = AddHooked(go2, "target");
    target.SetEnabled(false);
    // The enabler comes first in the walk, so it enables target before the walk has reached it.
    // Target must then wake on the spot, and the walk must not wake or enable it a second time.
    enabler.onEnable = [&target](Hooked&) { target.SetEnabled(true); };
    go2.SetActive(true);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"enabler.awake", "enabler.enable", "target.awake", "target.enable"}));
    EXPECT_EQ(Count("target.awake"), 1);
}

TEST_F(LifecycleEdgeTest, ObjectsMadeInsideCallbacksGetTheirOwnLifecycle) {
    // The object is active from the start, so its Awake and OnEnable run inside AddComponent and
    // the actions must be set beforehand.
    AddHooked(GameObject::Create("Spawner"), "spawner", [](Hooked& spawner) {
        spawner.onAwake = [](Hooked&) { AddHooked(GameObject::Create("FromAwake"), "fromAwake"); };
        // Adds to the object that is being enabled at this moment, so the component list grows
        // during the work on it.
        spawner.onEnable = [](Hooked& self) { AddHooked(self.GetGameObject(), "fromEnable"); };
        spawner.onUpdate = [](Hooked& self) {
            // Makes this a one-time action; without it the second frame would create another
            // object and the counts of 1 would fail.
            self.onUpdate = nullptr;
            AddHooked(GameObject::Create("FromUpdate"), "fromUpdate");
        };
    });
    EXPECT_EQ(Count("fromAwake.enable"), 1);
    EXPECT_EQ(Count("fromEnable.enable"), 1);
    // The first frame creates FromUpdate in the middle of its update pass; the second one gives it
    // Start and its single Update.
    Frame(*world);
    Frame(*world);
    EXPECT_EQ(Count("fromAwake.start"), 1);
    EXPECT_EQ(Count("fromEnable.start"), 1);
    EXPECT_EQ(Count("fromUpdate.awake"), 1);
    EXPECT_EQ(Count("fromUpdate.start"), 1) << "made during Update: starts on the next frame";
    EXPECT_EQ(Count("fromUpdate.update"), 1);
}

TEST_F(LifecycleEdgeTest, ComponentAddedDuringTeardownGetsNoLifecycle) {
    GameObject& go = GameObject::Create("A");
    // Setting the action after attaching is early enough here, since OnDestroy runs only at
    // teardown. The object is already on its way out when "late" joins it.
    AddHooked(go, "a").onDestroy = [](Hooked& self) { AddHooked(self.GetGameObject(), "late"); };
    engine::Destroy(&go);
    Frame(*world);
    EXPECT_EQ(Count("late.awake"), 0);
    EXPECT_EQ(Count("late.enable"), 0);
    EXPECT_EQ(world->LiveBehaviourCount(), 0u);
    // The late component gets no hooks but must still be freed with its object.
    EXPECT_EQ(engine::Object::LiveCount(), liveBefore_);
}

TEST_F(LifecycleEdgeTest, DestroyImmediateOfALaterBehaviourDuringUpdateSkipsIt) {
    GameObject& killer = GameObject::Create("Killer");
    GameObject& victim = GameObject::Create("Victim");
    AddHooked(victim, "victim");
    // A handle and not a reference, because the victim is gone after the first frame and a handle
    // then reads as nullptr.
    Handle<GameObject> victimHandle(&victim);
    AddHooked(killer, "killer").onUpdate = [victimHandle](Hooked&) {
        engine::DestroyImmediate(victimHandle.Get());
    };
    // The killer must come first in the update list: re-enable the victim so it moves behind.
    victim.SetActive(false);
    victim.SetActive(true);
    g_events.clear();
    Frame(*world);
    // The victim was still due in the same pass when it was destroyed, so the pass has to notice
    // and skip it.
    EXPECT_EQ(Count("victim.update"), 0);
    EXPECT_EQ(Count("victim.destroy"), 1);
    EXPECT_EQ(victimHandle.Get(), nullptr);
    Frame(*world);
    // In the second frame the handle is empty and the action passes nullptr to DestroyImmediate;
    // the killer must still be updated.
    EXPECT_EQ(Count("killer.update"), 2);
}

TEST_F(LifecycleEdgeTest, DestroyingTwiceOrWithItsComponentRunsOnDestroyOnce) {
    GameObject& go = GameObject::Create("A");
    GameObject& child = GameObject::Create("Child", &go.GetTransform());
    Hooked& h = AddHooked(go, "a");
    AddHooked(child, "child");
    Handle<Hooked> component(&h);
    // Four overlapping requests in one frame: the object twice, its component, and its child. Each
    // OnDestroy must still run once.
    engine::Destroy(&go);
    engine::Destroy(&go);
    engine::Destroy(&h);
    engine::Destroy(&child.GetTransform());  // the transform stands for its object
    Frame(*world);
    EXPECT_EQ(Count("a.destroy"), 1);
    EXPECT_EQ(Count("child.destroy"), 1);
    EXPECT_EQ(component.Get(), nullptr) << "a component's handle empties with its object";
    EXPECT_EQ(engine::Object::LiveCount(), liveBefore_);
}

TEST_F(LifecycleEdgeTest, OnDestroyThatDestroysAnotherRootAtOnceIsSafe) {
    // Each teardown path walks the roots while OnDestroy removes one of them under its feet.
    enum class Path { SingleLoad, Unload, WorldEnd };
    for (Path path : {Path::SingleLoad, Path::Unload, Path::WorldEnd}) {
        SCOPED_TRACE(static_cast<int>(path));
        g_events.clear();
        // Registered anew in each round, because the world that held the builders is replaced at
        // the end of the round.
        world->Scenes().RegisterBuilder("Level", [](engine::Scene&) {
            GameObject& first = GameObject::Create("First");
            GameObject& second = GameObject::Create("Second");
            Handle<GameObject> other(&second);
            // The handle keeps the action usable if second has already been destroyed by the time
            // first is torn down.
            AddHooked(first, "first").onDestroy = [other](Hooked&) { engine::DestroyImmediate(other.Get()); };
            AddHooked(second, "second");
            return true;
        });
        world->Scenes().RegisterBuilder("Empty", [](engine::Scene&) { return true; });
        ASSERT_TRUE(world->Scenes().LoadScene("Level", engine::LoadSceneMode::Additive));
        switch (path) {
            case Path::SingleLoad:
                // Loads without the additive mode, so the scene loaded before it has to make way.
                ASSERT_TRUE(world->Scenes().LoadScene("Empty"));
                break;
            case Path::Unload:
                ASSERT_TRUE(world->Scenes().UnloadScene("Level"));
                break;
            case Path::WorldEnd:
                // The new world is built before the assignment deletes the old one, so the old
                // objects are torn down while a second world exists.
                world = std::make_unique<World>();
                break;  // the old world goes first
        }
        EXPECT_EQ(Count("first.destroy"), 1);
        EXPECT_EQ(Count("second.destroy"), 1);
        EXPECT_EQ(engine::Object::LiveCount(), liveBefore_);
        world = std::make_unique<World>();
    }
}

TEST_F(LifecycleEdgeTest, WorldTeardownRunsOnDestroyBeforeServicesAndLeavesNothing) {
    struct Registry {
        std::vector<std::string> seen;
        bool alive = true;
        ~Registry() { alive = false; }
    };
    bool serviceAliveAtDestroy = false;
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.GetTransform());
    AddHooked(child, "child").onDestroy = [&serviceAliveAtDestroy](Hooked&) {
        // Runs within the world's own teardown, so World::Current() must still return a world here
        // and its services must still be there.
        serviceAliveAtDestroy = World::Current()->Service<Registry>().alive;
        // Made during teardown: it must go too, not leak past the world.
        AddHooked(GameObject::Create("Straggler"), "straggler");
    };
    (void)world->Service<Registry>();
    world.reset();
    EXPECT_TRUE(serviceAliveAtDestroy);
    EXPECT_EQ(Count("straggler.destroy"), 1);
    // No world exists at this point, yet the number must equal the one taken with an empty world:
    // a world adds nothing to the count by itself.
    EXPECT_EQ(engine::Object::LiveCount(), liveBefore_);
    world = std::make_unique<World>();
}

TEST_F(LifecycleEdgeTest, ReparentingUnderAnInactiveParentDisablesWithoutASecondAwake) {
    GameObject& hidden = GameObject::Create("Hidden");
    hidden.SetActive(false);
    GameObject& go = GameObject::Create("A");
    AddHooked(go, "a");
    ASSERT_TRUE(go.GetTransform().SetParent(&hidden.GetTransform()));
    EXPECT_FALSE(go.ActiveInHierarchy());
    // Only the state in the hierarchy follows the parent; the object's own flag stays on, which is
    // why moving it back to the root enables it again.
    EXPECT_TRUE(go.ActiveSelf());
    ASSERT_TRUE(go.GetTransform().SetParent(nullptr));
    EXPECT_TRUE(go.ActiveInHierarchy());
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.awake", "a.enable", "a.disable", "a.enable"}));
}

TEST_F(LifecycleEdgeTest, ChildCannotBeMovedOutOfASubtreeBeingDestroyed) {
    GameObject& go = GameObject::Create("A");
    GameObject& child = GameObject::Create("Child", &go.GetTransform());
    // OnDisable runs during the teardown, when the child tries to become a root. The move must be
    // refused, or the child would outlive the parent it is being destroyed with.
    AddHooked(go, "a").onDisable = [&child](Hooked&) { (void)child.GetTransform().SetParent(nullptr); };
    engine::LogCapture log;
    engine::Destroy(&go);
    Frame(*world);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "being destroyed"));
    // A bare name is looked up among the roots, so this would find the child if it had escaped.
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    EXPECT_EQ(engine::Object::LiveCount(), liveBefore_);
}

TEST_F(LifecycleEdgeTest, InstantiateKeepsInactivityAndLeavesOutUncopyableComponents) {
    struct Plain final : engine::Behaviour {};  // no ComponentBase: Clone gives nullptr
    GameObject& original = GameObject::Create("Tpl");
    GameObject& off = GameObject::Create("Off", &original.GetTransform());
    AddHooked(off, "off");
    off.SetActive(false);
    original.AddComponent<Plain>();
    original.SetActive(false);
    // Off was active when its component was added and has already logged events; from here on the
    // log should show the copy alone.
    g_events.clear();
    engine::LogCapture log;
    GameObject& copy = engine::Instantiate(original);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "cannot be copied"));
    EXPECT_EQ(copy.GetComponent<Plain>(), nullptr);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_TRUE(g_events.empty()) << "nothing in an inactive copy wakes";
    copy.SetActive(true);
    engine::Transform* copiedOff = copy.GetTransform().Find("Off");
    ASSERT_NE(copiedOff, nullptr);
    EXPECT_FALSE(copiedOff->GetGameObject().ActiveSelf());
    EXPECT_TRUE(g_events.empty()) << "the inactive child stays asleep";
    // The copied component has never been awake, so it gets a full Awake and OnEnable now. The
    // events read "off." because the tag was copied too.
    copiedOff->GetGameObject().SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"off.awake", "off.enable"}));
}

TEST_F(LifecycleEdgeTest, FindSkipsPendingObjectsAndToleratesExtraSlashes) {
    GameObject& root = GameObject::Create("Root");
    GameObject& mid = GameObject::Create("Mid", &root.GetTransform());
    GameObject& leaf = GameObject::Create("Leaf", &mid.GetTransform());
    mid.SetActive(false);
    struct Case {
        const char* path;
        GameObject* found;
    };
    // A path starts at a root and names each level: "Mid" fails because it is no root, and
    // "Root/Leaf" because Leaf is not a direct child. Extra slashes are ignored, but a path of
    // nothing else finds nothing.
    const Case cases[] = {
        {"Root/Mid/Leaf", &leaf},
        {"/Root/Mid/Leaf", &leaf},
        {"//Root//Mid/Leaf/", &leaf},
        {"Root/Mid", &mid},  // inactive objects are found
        {"Root", &root},
        {"", nullptr},
        {"/", nullptr},
        {"Root/Leaf", nullptr},
        {"Mid", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GameObject::Find(c.path), c.found);
    }
    engine::Destroy(&leaf);
    EXPECT_EQ(GameObject::Find("Root/Mid/Leaf"), nullptr) << "pending a destroy reads as gone";
}

}  // namespace

namespace {

TEST(WorldStack, AWorldDestroyedOutOfOrderLeavesTheNewerOneCurrent) {
    // The world that was current before the test, which may be none; the test compares with it
    // instead of assuming nullptr.
    World* outside = World::Current();
    auto older = std::make_unique<World>();
    auto newer = std::make_unique<World>();
    engine::GameObject::Create("InOlder");  // made in the newer, current world
    // The older world is not the current one, so ending it must leave both the current world and
    // its objects alone.
    older.reset();
    EXPECT_EQ(World::Current(), newer.get());
    EXPECT_NE(GameObject::Find("InOlder"), nullptr);
    // With worlds outside, older and newer, removing older and then newer must lead back to
    // outside, so the newer one may not hold on to the world it followed.
    newer.reset();
    EXPECT_EQ(World::Current(), outside) << "never the destroyed older world";
}

}  // namespace
