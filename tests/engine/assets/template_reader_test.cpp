/*
 * Turns JSON templates into live object trees and checks the result through Probe, a component
 * that records what it saw when it awoke. Parsing gives a reusable asset; Instantiate then builds
 * the objects in the current world, reads component properties, resolves references and wakes the
 * active ones, in that order. Faulty parts of a template are logged under the asset's name and
 * skipped while the rest is still built. The last test takes the longer way, from a bundle through
 * the scene loader.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/template_reader.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// A test component: an int property and a reference to another object of the same template.
class Probe final : public ComponentBase<Probe> {
public:
    [[nodiscard]] const char* TypeName() const override { return "Probe"; }
    // `strict` is read last, so when it throws on a wrong type the value and target have already
    // been set. An absent `value` gives 0.
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
        value = props.value("value", 0);
        // The path is resolved from the root of the instance at once, so the objects it can name
        // must exist before any properties are read.
        if (props.contains("target")) target = ctx.ResolveObject(props["target"].get<std::string>());
        if (props.contains("strict")) value = props.at("strict").get<int>();  // throws on a wrong type
    }
    void Awake() override {
        // Awake must see a finished tree: properties read, references resolved.
        awokeWithTarget = !target.IsEmpty();
        awokeWithValue = value;
        ++awakeCount;
    }
    int value = 0;
    Handle<GameObject> target;
    bool awokeWithTarget = false;
    // Starts at -1 so that an Awake that never ran can be told from one that saw a value of 0.
    int awokeWithValue = -1;
    int awakeCount = 0;
};

// The initialiser runs before the tests start and registers Probe once for the whole process, so
// templates can create it by its type name.
const bool kRegistered = [] {
    ComponentRegistry::Instance().Register<Probe>("Probe");
    return true;
}();

// The name given here is the asset's, which is what log messages quote; it is separate from the
// `name` field inside the JSON.
std::shared_ptr<TemplateAsset> Parse(const char* json) {
    auto asset = TemplateAsset::Parse("Soldier", json);
    EXPECT_NE(asset, nullptr);
    return asset;
}

// The root's Probe points down to a grandchild and the grandchild's Probe points back to the root,
// so no order of building one finished object after another could satisfy both.
constexpr const char* kSoldier = R"({
  "name": "Soldier", "layer": 8, "tag": "Enemy",
  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
  "components": [{"type": "Probe", "value": 7, "target": "Body/Gun"}],
  "children": [
    {"name": "Body", "children": [{"name": "Gun", "components": [{"type": "Probe", "target": ""}]}]},
    {"name": "Shadow", "active": false}
  ]})";

TEST(TemplateReader, InstantiatesTheTreeWithTransformsLayersAndComponents) {
    ASSERT_TRUE(kRegistered);
    World world;
    auto asset = Parse(kSoldier);
    GameObject& root = Instantiate(*asset);
    EXPECT_EQ(root.Name(), "Soldier");
    EXPECT_EQ(root.Layer(), 8);
    EXPECT_EQ(root.Tag(), "Enemy");
    EXPECT_TRUE(root.ActiveInHierarchy());
    EXPECT_FLOAT_EQ(root.GetTransform().LocalPosition().y, 2.0f);
    EXPECT_NEAR(root.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3);
    EXPECT_FLOAT_EQ(root.GetTransform().LocalScale().x, 2.0f);
    Transform* gun = root.GetTransform().Find("Body/Gun");
    ASSERT_NE(gun, nullptr);
    Transform* shadow = root.GetTransform().Find("Shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_FALSE(shadow->GetGameObject().ActiveSelf());

    Probe* probe = root.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->value, 7);
    EXPECT_EQ(probe->target.Get(), &gun->GetGameObject());
    EXPECT_EQ(gun->GetGameObject().GetComponent<Probe>()->target.Get(), &root);  // "" is the root
    // Awake ran once, and the next two checks show that the target and the value were already in
    // place at that moment.
    EXPECT_EQ(probe->awakeCount, 1);
    EXPECT_TRUE(probe->awokeWithTarget);
    EXPECT_EQ(probe->awokeWithValue, 7);
}

// The asset is shared, so a reference resolved once and kept in it would make the second instance
// point at the first one's gun.
TEST(TemplateReader, EachInstanceReferencesItsOwnChildren) {
    World world;
    auto asset = Parse(kSoldier);
    GameObject& a = Instantiate(*asset);
    GameObject& b = Instantiate(*asset);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.GetComponent<Probe>()->target.Get(), &a.GetTransform().Find("Body/Gun")->GetGameObject());
    EXPECT_EQ(b.GetComponent<Probe>()->target.Get(), &b.GetTransform().Find("Body/Gun")->GetGameObject());
}

TEST(TemplateReader, InactiveInstanceAwakesOnlyWhenActivatedUnderItsParentAndPose) {
    World world;
    auto asset = Parse(kSoldier);
    GameObject& parent = GameObject::Create("Parent");
    InstantiateOptions options;
    // The object is built in full but not woken; its properties are read, and Awake waits for the
    // SetActive call below.
    options.active = false;
    // Takes the place of the template's own position, so x ends up as 10 and not 1.
    options.position = glm::vec3(10, 0, 0);
    GameObject& root = Instantiate(*asset, &parent.GetTransform(), options);
    EXPECT_EQ(root.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_FLOAT_EQ(root.GetTransform().Position().x, 10.0f);
    EXPECT_EQ(root.GetComponent<Probe>()->awakeCount, 0);
    root.SetActive(true);
    EXPECT_EQ(root.GetComponent<Probe>()->awakeCount, 1);
}

TEST(TemplateReader, BadPartsAreLoggedWithTheAssetNameAndSkipped) {
    World world;
    // The component list mixes an unknown type, an entry without a type, a bare number, a Probe
    // whose `strict` throws, and a Probe that differs only in a target path that leads nowhere.
    auto asset = Parse(R"({
      "name": "Soldier",
      "transform": {"position": [1, "two", 3]},
      "layer": "NoSuchLayer",
      "components": [{"type": "NoSuchComponent"}, {"value": 1}, 5, {"type": "Probe", "strict": "seven"},
                     {"type": "Probe", "value": 3, "target": "Missing/Path"}],
      "children": [12, {"name": "Ok"}]})");
    LogCapture log;
    GameObject& root = Instantiate(*asset);
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "'Soldier': unknown component type 'NoSuchComponent'"));
    EXPECT_TRUE(log.Contains("'Soldier': a component on '' has no type"));
    EXPECT_TRUE(log.Contains("'Soldier': properties of Probe"));
    EXPECT_TRUE(log.Contains("'Soldier': a child of '' is not an object"));
    EXPECT_TRUE(log.Contains("transform.position"));
    EXPECT_TRUE(log.Contains("unknown layer 'NoSuchLayer'"));
    // The Probe whose properties threw stays attached, so the good one is at index 1. A reading
    // error costs the remaining properties, not the component.
    EXPECT_EQ(root.GetComponents<Probe>().size(), 2u);
    EXPECT_EQ(root.GetComponents<Probe>()[1]->value, 3);
    // A path that finds no object leaves the handle empty, and the value read beside it is kept.
    EXPECT_TRUE(root.GetComponents<Probe>()[1]->target.IsEmpty());
    EXPECT_NE(root.GetTransform().Find("Ok"), nullptr);
    // One bad element discards the whole position: x stays 0 although its own number, 1, was
    // valid.
    EXPECT_FLOAT_EQ(root.GetTransform().LocalPosition().x, 0.0f);
}

TEST(TemplateReader, NamedLayersGoThroughTheInstalledResolver) {
    World world;
    // The resolver is global to the process, hence the reset at the end of the test. Returning
    // nullopt marks a layer name as unknown.
    SetLayerNameResolver([](std::string_view name) -> std::optional<int> {
        if (name == "FoeNpc") return 9;
        return std::nullopt;
    });
    GameObject& root = Instantiate(*Parse(R"({"name": "Soldier", "layer": "FoeNpc"})"));
    EXPECT_EQ(root.Layer(), 9);
    SetLayerNameResolver(nullptr);
}

TEST(TemplateReader, NestingBeyondTheLimitIsCutOff) {
    World world;
    nlohmann::json node = {{"name", "leaf"}};
    // Builds from the inside out: every turn wraps the previous node as the one child of a new
    // parent, ending 10 levels beyond the limit.
    for (int i = 0; i < kMaxTemplateDepth + 10; ++i) node = {{"name", "n"}, {"children", {node}}};
    auto asset = std::make_shared<TemplateAsset>("Deep", node);
    LogCapture log;
    GameObject& root = Instantiate(*asset);
    int depth = 0;
    // Follows the first child down and counts the steps, which is enough because no node here has
    // more than one child.
    for (Transform* t = &root.GetTransform(); t->ChildCount() > 0; t = t->GetChild(0)) ++depth;
    EXPECT_LT(depth, kMaxTemplateDepth);
    EXPECT_TRUE(log.Contains("'Deep'"));
}

TEST(TemplateReader, SceneFromALoadedBundleBuildsItsRootsByNameOrPath) {
    World world;
    BundleContents c;
    c.entries.push_back(
        {AssetKind::Scene, "Assets/Pro_ca_ject/Scenes/Levels/Level07.scene",
         R"({"roots": [{"name": "Area", "children": [{"name": "Cover"}]}, {"name": "ProjectorShadow"}]})"});
    // Reuses the entry's name so the listed path and the stored scene can't drift apart.
    c.scenePaths.push_back(c.entries[0].name);
    const std::string bytes = WriteBundle(c);
    auto bundle =
        AssetBundle::LoadFromMemory({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_NE(bundle, nullptr);
    // The world isn't told about the bundle; it finds the scene among the loaded ones, first by
    // its short name and then by its full path.
    ASSERT_TRUE(world.Scenes().LoadScene("Level07"));
    EXPECT_NE(GameObject::Find("Area/Cover"), nullptr);
    EXPECT_NE(GameObject::Find("ProjectorShadow"), nullptr);
    ASSERT_TRUE(world.Scenes().LoadScene("Assets/Pro_ca_ject/Scenes/Levels/Level07.scene"));
    EXPECT_NE(GameObject::Find("Area"), nullptr);
    // Destroying the bundle removes it from the loaded ones, so the same short name that worked
    // above now fails.
    bundle.reset();
    LogCapture log;
    EXPECT_FALSE(world.Scenes().LoadScene("Level07"));  // its bundle is gone
}

}  // namespace
}  // namespace engine
