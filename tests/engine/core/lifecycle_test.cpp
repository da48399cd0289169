/*
 * Drives a world through hand-made frames and checks which component hooks fire, and in what
 * order, as objects are created, switched on and off, cloned and destroyed. Recorder components
 * append one string per hook to the shared list g_events, and a test compares that list with the
 * expected sequence. The fixture empties the list before each test, and many tests clear it again
 * midway so that the next comparison covers just the steps since then. Destruction is requested
 * first and carried out in EndFrame, so the checks fall on both sides of that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Handle;
using engine::Transform;
using engine::World;

// Global because components are made by AddComponent without arguments, which leaves no way to
// hand them a list. Behaviours declared inside the tests write here too.
std::vector<std::string> g_events;

class Recorder final : public engine::ComponentBase<Recorder> {
public:
    // Awake and OnEnable run inside AddComponent on an active object, so a tag assigned to the
    // returned reference comes too late for them. Those two are logged as "r.awake" and
    // "r.enable", and later hooks use the new tag.
    std::string tag = "r";
    void Awake() override { g_events.push_back(tag + ".awake"); }
    void OnEnable() override { g_events.push_back(tag + ".enable"); }
    void Start() override { g_events.push_back(tag + ".start"); }
    void Update(const engine::FrameTime&) override { g_events.push_back(tag + ".update"); }
    void LateUpdate(const engine::FrameTime&) override { g_events.push_back(tag + ".late"); }
    void OnDisable() override { g_events.push_back(tag + ".disable"); }
    void OnDestroy() override { g_events.push_back(tag + ".destroy"); }
    void OnApplicationPause(bool p) override { g_events.push_back(tag + (p ? ".pause" : ".resume")); }
    void OnApplicationQuit() override { g_events.push_back(tag + ".quit"); }
};

// Runs one complete frame with a step of a sixtieth of a second. EndFrame must come last: it
// carries out pending destruction, which is why disable and destroy events follow the update and
// late events of the same frame.
void Frame(World& world) {
    world.BeginFrame(1.0 / 60.0);
    world.RunUpdate();
    world.RunLateUpdate();
    world.EndFrame();
}

class LifecycleTest : public ::testing::Test {
protected:
    // The list outlives each test, so leftovers would break the exact comparisons.
    void SetUp() override { g_events.clear(); }
    World world;
};

// Start belongs to the first frame, not to AddComponent, and runs once: two frames give one start
// but two update and late pairs.
TEST_F(LifecycleTest, HooksRunInOrderFromCreationToDestruction) {
    GameObject& go = GameObject::Create("A");
    go.AddComponent<Recorder>();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.awake", "r.enable"}));
    Frame(world);
    Frame(world);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.update", "r.late",
                                                  "r.update", "r.late"}));
    g_events.clear();
    go.SetActive(false);
    Frame(world);  // inactive: no updates
    // Switching the object back on logs enable alone, with no second awake or start. Destroy logs
    // nothing at the call, so the list holds just the disable and enable pair.
    go.SetActive(true);
    engine::Destroy(&go);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.disable", "r.enable"}));
    g_events.clear();
    // A pending object still gets its update and late passes in this frame. Disable and destroy
    // follow when the frame ends.
    Frame(world);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.update", "r.late", "r.disable", "r.destroy"}));
}

// A component created in the middle of the update pass gets neither start, update nor late in that
// frame, so its first frame is the next one in full.
TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
    struct Spawner final : engine::ComponentBase<Spawner> {
        bool done = false;
        void Update(const engine::FrameTime&) override {
            // Without this guard the second frame would add another Recorder and put an extra
            // awake and enable into the list.
            if (done) return;
            done = true;
            GetGameObject().AddComponent<Recorder>().tag = "late";
        }
    };
    GameObject& go = GameObject::Create("S");
    go.AddComponent<Spawner>();
    Frame(world);  // Awake and OnEnable ran inside AddComponent, before the tag was set
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.awake", "r.enable"}));
    Frame(world);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"r.awake", "r.enable", "late.start", "late.update", "late.late"}));
}

// The child's own flag stays true while its parent is off, so ActiveSelf and ActiveInHierarchy
// differ. Awake depends on the hierarchy state, which is why AddComponent logs nothing here and
// activating the parent logs awake and then enable.
TEST_F(LifecycleTest, InactiveObjectsAwakeOnlyWhenFirstActivated) {
    GameObject& parent = GameObject::Create("P");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("C", &parent.GetTransform());
    child.AddComponent<Recorder>();
    EXPECT_TRUE(g_events.empty());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.awake", "r.enable"}));
}

// Destroying the parent also takes the child and the child's component, so one request has to
// empty three handles of two types.
TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesReadEmptyAfterwards) {
    GameObject& go = GameObject::Create("Doomed");
    GameObject& child = GameObject::Create("Child", &go.GetTransform());
    Recorder& r = child.AddComponent<Recorder>();
    Handle<GameObject> hGo(&go);
    Handle<GameObject> hChild(&child);
    Handle<Recorder> hRec(&r);
    // Read now because go is a plain reference and must not be used once EndFrame has destroyed
    // the object.
    const int id = go.GetInstanceID();
    engine::Destroy(&go);
    EXPECT_EQ(hGo.Get(), &go) << "still alive until the end of the frame";
    EXPECT_TRUE(go.IsDestroyPending());
    world.EndFrame();
    EXPECT_EQ(hGo.Get(), nullptr);
    EXPECT_EQ(hChild.Get(), nullptr);
    EXPECT_EQ(hRec.Get(), nullptr);
    // The handle still reports the id of its dead target, so it can be empty and yet tell which
    // object it meant.
    EXPECT_EQ(hGo.InstanceId(), id);
    // A new object reusing the slot is not reachable through the old handle.
    GameObject& other = GameObject::Create("Other");
    EXPECT_EQ(hGo.Get(), nullptr);
    EXPECT_NE(other.GetInstanceID(), id);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    GameObject& go = GameObject::Create("A");
    Recorder& r = go.AddComponent<Recorder>();
    engine::Destroy(&r);
    // The lookup skips a component as soon as its destruction is requested, although OnDestroy
    // runs later, in EndFrame.
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr) << "pending components are no longer found";
    world.EndFrame();
    EXPECT_EQ(g_events.back(), "r.destroy");
    // The one component left came with the object; the test added just the Recorder.
    EXPECT_EQ(go.Components().size(), 1u);
}

// Broadcasts reach the active object at once, without a frame. The deactivated one gets none of
// the three, or "off" entries would appear in the list.
TEST_F(LifecycleTest, ApplicationHooksReachLiveBehaviours) {
    GameObject& go = GameObject::Create("A");
    go.AddComponent<Recorder>();
    GameObject& off = GameObject::Create("B");
    off.AddComponent<Recorder>().tag = "off";
    off.SetActive(false);
    // Cleared after the deactivation, because that step logs "off.disable".
    g_events.clear();
    world.BroadcastPause(true);
    world.BroadcastPause(false);
    world.BroadcastQuit();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.pause", "r.resume", "r.quit"}));
}

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndDisablesOnlyThatBehaviour) {
    struct Thrower final : engine::ComponentBase<Thrower> {
        void Update(const engine::FrameTime&) override { throw std::runtime_error("boom"); }
    };
    GameObject& go = GameObject::Create("A");
    Thrower& t = go.AddComponent<Thrower>();
    // Added after the Thrower on the same object, so its update is due after the throw. Finding
    // "r.update" shows that the pass went on past the exception.
    go.AddComponent<Recorder>();
    // Has to exist before the frame runs in order to catch the error logged there.
    engine::LogCapture log;
    Frame(world);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    EXPECT_FALSE(t.IsEnabled());
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "r.update"), g_events.end());
}

TEST_F(LifecycleTest, InstantiateCopiesTheSubtreeAndRemapsInnerReferences) {
    struct Link final : engine::ComponentBase<Link> {
        Handle<GameObject> target;
        int value = 0;
        // Remap redirects a handle whose target lies inside the cloned subtree and leaves other
        // handles alone. Here the copy of a ends up pointing at the copied Inner, while the copy
        // of b still points at Outside.
        void RemapReferences(const engine::CloneMap& map) override { map.Remap(target); }
    };
    GameObject& original = GameObject::Create("Tpl");
    GameObject& inner = GameObject::Create("Inner", &original.GetTransform());
    GameObject& outside = GameObject::Create("Outside");
    inner.GetTransform().SetLocalPosition({1, 2, 3});
    Link& a = original.AddComponent<Link>();
    a.target = &inner;
    a.value = 7;
    Link& b = inner.AddComponent<Link>();
    b.target = &outside;
    original.AddComponent<Recorder>();
    g_events.clear();

    GameObject& copy = engine::Instantiate(original);
    // The copy is awake and enabled before Instantiate returns, with no frame in between. The Link
    // components log nothing, so both entries come from the copied Recorder.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.awake", "r.enable"}));
    Link* ca = copy.GetComponent<Link>();
    ASSERT_NE(ca, nullptr);
    EXPECT_EQ(ca->value, 7);
    Transform* copiedInner = copy.GetTransform().Find("Inner");
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_EQ(ca->target.Get(), &copiedInner->GetGameObject()) << "inner references point at the copy";
    EXPECT_EQ(copiedInner->GetGameObject().GetComponent<Link>()->target.Get(), &outside);
    EXPECT_EQ(copiedInner->LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_NE(copy.GetInstanceID(), original.GetInstanceID());
}

// Behaviours that keep one of the default hooks drop out of that pass only: the others still run in enable
// order while earlier entries leave the list and come back.
TEST_F(LifecycleTest, DefaultHooksDropOutWhileTheOthersKeepTheirOrder) {
    struct LateOnly final : public engine::ComponentBase<LateOnly> {
        std::string tag;
        void LateUpdate(const engine::FrameTime&) override { g_events.push_back(tag + ".late"); }
    };
    struct UpdateOnly final : public engine::ComponentBase<UpdateOnly> {
        std::string tag;
        void Update(const engine::FrameTime&) override { g_events.push_back(tag + ".update"); }
    };
    GameObject& a = GameObject::Create("A");
    a.AddComponent<LateOnly>().tag = "a";
    GameObject& b = GameObject::Create("B");
    b.AddComponent<UpdateOnly>().tag = "b";
    GameObject& c = GameObject::Create("C");
    c.AddComponent<Recorder>().tag = "c";
    GameObject& d = GameObject::Create("D");
    d.AddComponent<LateOnly>().tag = "d";
    // The update pass finishes for all objects before the late pass begins. Within a pass the
    // enable order a, b, c, d holds, with those lacking the hook left out: b, c for update, then
    // a, c, d for late.
    const std::vector<std::string> all{"b.update", "c.update", "a.late", "c.late", "d.late"};
    Frame(world);  // starts and learns which defaults each one keeps
    g_events.clear();
    Frame(world);
    EXPECT_EQ(g_events, all);

    g_events.clear();
    a.SetActive(false);  // the list closes up over a's slot
    Frame(world);
    EXPECT_EQ(g_events, (std::vector<std::string>{"b.update", "c.update", "c.late", "d.late"}));

    g_events.clear();
    a.SetActive(true);  // back at the end of the list
    b.SetActive(false);
    // The enable order is now c, d, a, with b switched off. Running two frames checks that this
    // order also holds after the first frame following the change.
    Frame(world);
    Frame(world);
    const std::vector<std::string> once{"c.update", "c.late", "d.late", "a.late"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(g_events, twice);

    g_events.clear();
    // Puts b behind a, so once c has gone the order is d, a, b: one update from b, then late from
    // d and a.
    b.SetActive(true);
    engine::Destroy(&c);
    Frame(world);  // c leaves at the end of this frame
    g_events.clear();
    Frame(world);
    EXPECT_EQ(g_events, (std::vector<std::string>{"b.update", "d.late", "a.late"}));
    // Counts a, b and d; the destroyed c has left the total.
    EXPECT_EQ(world.LiveBehaviourCount(), 3u);
}

}  // namespace
