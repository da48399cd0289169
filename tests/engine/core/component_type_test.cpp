// Typed component look-ups: through bases and interfaces, after removal and destruction, for classes that
// derive from a component without their own ComponentBase, and for every registered component type.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

// Never added by itself: it is the shared base that the look-ups ask for, and the concrete classes
// reach it through ComponentBase's second argument.
class Shape : public Behaviour {};
class Circle final : public ComponentBase<Circle, Shape> {};
class Square : public ComponentBase<Square, Shape> {};
// Derives from a concrete component and does not use ComponentBase itself.
class RoundedSquare final : public Square {};
// A plain interface that is no component, so a look-up by it has to find the class through its
// second base.
class Tagged {
public:
    virtual ~Tagged() = default;
};
class TaggedCircle final : public ComponentBase<TaggedCircle, Shape>, public Tagged {};
// Derives from Component directly, which makes it the case that must not count as a Behaviour.
class Plain final : public ComponentBase<Plain, Component> {};

TEST(ComponentType, LookUpsFollowBasesInterfacesAndExactClasses) {
    World world;
    GameObject& go = GameObject::Create("shapes");
    // The order of these calls fixes the expected answers: a single look-up returns the first
    // match, and the list form keeps the order of adding.
    Plain& plain = go.AddComponent<Plain>();
    Square& square = go.AddComponent<Square>();
    RoundedSquare& rounded = go.AddComponent<RoundedSquare>();
    Circle& circle = go.AddComponent<Circle>();
    TaggedCircle& tagged = go.AddComponent<TaggedCircle>();
    // Asked twice: the second answer comes from the kept table and must agree with the first.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // The transform is there before any added component, so it is the first match for
        // Component.
        EXPECT_EQ(go.GetComponent<Component>(), &go.GetTransform());
        EXPECT_EQ(go.GetComponent<Transform>(), &go.GetTransform());
        EXPECT_EQ(go.GetComponent<Behaviour>(), &square);
        EXPECT_EQ(go.GetComponent<Shape>(), &square);
        EXPECT_EQ(go.GetComponent<Square>(), &square);
        EXPECT_EQ(go.GetComponent<RoundedSquare>(), &rounded);
        EXPECT_EQ(go.GetComponent<Circle>(), &circle);
        EXPECT_EQ(go.GetComponent<Plain>(), &plain);
        // The Tagged part of a TaggedCircle has its own address, so the look-up must return the
        // converted pointer and not the component's address under another type.
        EXPECT_EQ(go.GetComponent<Tagged>(), static_cast<Tagged*>(&tagged));
        EXPECT_EQ(go.GetComponent<TaggedCircle>(), &tagged);
        EXPECT_EQ(go.GetComponents<Shape>(), (std::vector<Shape*>{&square, &rounded, &circle, &tagged}));
        EXPECT_EQ(go.GetComponents<Square>(), (std::vector<Square*>{&square, &rounded}));
        // Four behaviours are square, rounded, circle and tagged; plain and the transform bring
        // the components to six.
        EXPECT_EQ(go.GetComponents<Behaviour>().size(), 4u);
        EXPECT_EQ(go.GetComponents<Component>().size(), 6u);
    }
    // The derived class gets its own exact type, so a Square never passes for a RoundedSquare.
    ASSERT_NE(square.Type(), nullptr);
    ASSERT_NE(rounded.Type(), nullptr);
    EXPECT_NE(square.Type(), rounded.Type());
    EXPECT_EQ(rounded.Type(), &ComponentType::Of<RoundedSquare>());
    // IsA accepts the exact class and its bases but never a more derived class.
    EXPECT_TRUE(rounded.IsA<Square>());
    EXPECT_FALSE(square.IsA<RoundedSquare>());
    EXPECT_FALSE(plain.IsA<Behaviour>());
}

TEST(ComponentType, RemovedDestroyedAndReAddedComponentsAreSeenAtOnce) {
    World world;
    GameObject& go = GameObject::Create("go");
    Circle& first = go.AddComponent<Circle>();
    Square& square = go.AddComponent<Square>();
    EXPECT_EQ(go.GetComponent<Shape>(), &first);

    Destroy(&first);  // pending until the end of the frame, but look-ups skip it now
    EXPECT_EQ(go.GetComponent<Circle>(), nullptr);
    EXPECT_EQ(go.GetComponent<Shape>(), &square);
    EXPECT_EQ(go.GetComponents<Shape>(), (std::vector<Shape*>{&square}));
    world.EndFrame();
    // The transform and the square remain, so EndFrame has really taken the destroyed circle out
    // of the list.
    EXPECT_EQ(go.Components().size(), 2u);

    Circle& again = go.AddComponent<Circle>();
    EXPECT_EQ(go.GetComponent<Circle>(), &again);
    // The new circle was added behind the square, so the square stays the first Shape until it is
    // destroyed, and no earlier answer may be reused after that.
    EXPECT_EQ(go.GetComponent<Shape>(), &square);
    DestroyImmediate(&square);
    EXPECT_EQ(go.GetComponent<Shape>(), &again);
    EXPECT_EQ(go.GetComponent<Square>(), nullptr);

    // Into a caller's buffer: cleared first, and no allocation once it has room.
    std::vector<Shape*> buffer;
    buffer.reserve(4);
    // Kept to compare after both calls: an unchanged address shows that the buffer was not
    // reallocated.
    const Shape* const* data = buffer.data();
    go.GetComponents<Shape>(buffer);
    EXPECT_EQ(buffer, (std::vector<Shape*>{&again}));
    // Without the clearing, this second call would leave two entries instead of one.
    go.GetComponents<Shape>(buffer);
    EXPECT_EQ(buffer.size(), 1u);
    EXPECT_EQ(buffer.data(), data);
}

TEST(ComponentType, ClonesKeepTheirExactTypes) {
    World world;
    GameObject& go = GameObject::Create("original");
    go.AddComponent<Circle>();
    go.AddComponent<Square>();
    GameObject& copy = Instantiate(go);
    ASSERT_NE(copy.GetComponent<Circle>(), nullptr);
    // Finding the copy by type is not enough, since a look-up also accepts derived classes;
    // comparing Type() pins the exact class.
    EXPECT_EQ(copy.GetComponent<Circle>()->Type(), &ComponentType::Of<Circle>());
    EXPECT_EQ(copy.GetComponents<Shape>().size(), 2u);
    EXPECT_EQ(copy.GetComponent<RoundedSquare>(), nullptr);
}

TEST(ComponentType, EveryRegisteredTypeIsFoundByItsTypedLookUp) {
    // Both registrations have to come before Names() is read, or the loop below would miss those
    // types.
    RegisterUiComponents();
    RegisterRenderComponents();
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    // Guards against a loop that passes because it has next to nothing to check.
    ASSERT_GT(registry.Names().size(), 20u);
    for (const std::string& name : registry.Names()) {
        SCOPED_TRACE(name);
        // A new world for each name, so the holder and its components are gone before the next
        // type is tried.
        World world;
        GameObject& go = GameObject::Create("holder");
        const ComponentRegistry::Entry* entry = registry.Find(name);
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->get);
        Component& added = entry->add(go);
        EXPECT_EQ(entry->get(go), &added);
        ASSERT_NE(added.Type(), nullptr);
        // typeid on a reference to a polymorphic object gives its run-time class, so a type
        // recorded as one of its bases fails here.
        EXPECT_EQ(&added.Type()->Info(), &typeid(added));
        // dynamic_cast gives the answer from the language itself, against which IsA is checked for
        // yes and no alike.
        EXPECT_EQ(added.IsA<Behaviour>(), dynamic_cast<Behaviour*>(&added) != nullptr);
        EXPECT_EQ(added.IsA<Graphic>(), dynamic_cast<Graphic*>(&added) != nullptr);
        EXPECT_EQ(added.IsA<LayoutGroup>(), dynamic_cast<LayoutGroup*>(&added) != nullptr);
    }
}

}  // namespace
