/*
 * Turns template and scene JSON into live objects in two passes. The first walks the nodes through
 * a queue, creating objects, setting layer, tag and transform, and adding components while noting
 * which have properties to read. The second reads those properties, once every object and
 * component exists. Instantiate builds one tree and BuildSceneRoots one per root node, both
 * through BuildTree, which keeps the root inactive until the end. The queued work points into the
 * JSON, so the asset must stay alive and unchanged during a build.
 */
#include "engine/assets/template_reader.h"

#include "engine/core/world.h"

#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

using nlohmann::json;

std::function<std::optional<int>(std::string_view)>& LayerResolver() {
    static std::function<std::optional<int>(std::string_view)> resolver;
    return resolver;
}

// Reads [x, y, z]; anything else keeps the fallback and warns.
glm::vec3 ReadVec3(const json& node, const char* key, glm::vec3 fallback, std::string_view asset,
                   std::string_view object) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    // One bad part drops the whole vector: [1, "2", 3] gives the fallback, not a mix.
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
        Log::Warn("assets: '{}': '{}' transform.{} is not [x, y, z]; using the default", asset, object, key);
        return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// One postponed property read. The pointers are borrowed: props points into the asset's JSON and
// entry at the registry's record.
struct PendingRead {
    Component* component;
    const json* props;
    const ComponentRegistry::Entry* entry;
    std::string objectPath;
};

// Serves one build: jobs_ and reads_ are filled and never cleared, and asset_ is only a view of
// the name, which must outlive the builder.
class TreeBuilder {
public:
    explicit TreeBuilder(std::string_view asset) : asset_(asset) {}

    // Fills go (already created, inactive root or a child) from node, then queues its children.
    void Fill(GameObject& go, const json& node, const std::string& path, int depth) {
        if (auto it = node.find("layer"); it != node.end()) {
            if (it->is_number_integer()) {
                go.SetLayer(it->get<int>());
            } else if (it->is_string()) {
                const std::string name = it->get<std::string>();
                // The resolver is tested first, because calling an empty std::function throws.
                std::optional<int> layer = LayerResolver() ? LayerResolver()(name) : std::nullopt;
                if (!layer)
                    Log::Warn("assets: '{}': '{}' has unknown layer '{}'; using 0", asset_, path, name);
                go.SetLayer(layer.value_or(0));
            }
        }
        if (auto it = node.find("tag"); it != node.end() && it->is_string())
            go.SetTag(it->get<std::string>());
        if (auto it = node.find("transform"); it != node.end() && it->is_object()) {
            Transform& t = go.GetTransform();
            // Missing keys are still set, so a transform with only a position resets rotation to 0
            // and scale to 1.
            t.SetLocalPosition(ReadVec3(*it, "position", glm::vec3(0.0f), asset_, path));
            t.SetLocalEulerAngles(ReadVec3(*it, "rotation", glm::vec3(0.0f), asset_, path));
            t.SetLocalScale(ReadVec3(*it, "scale", glm::vec3(1.0f), asset_, path));
        }
        if (auto it = node.find("components"); it != node.end() && it->is_array()) {
            for (const json& c : *it) AddComponent(go, c, path);
        }
        if (auto it = node.find("children"); it != node.end() && it->is_array()) {
            // The root has depth 0, so objects reach depth 63 at most: there 63 + 1 >= 64 holds
            // and the children are dropped.
            if (depth + 1 >= kMaxTemplateDepth) {
                Log::Warn("assets: '{}': '{}' nests deeper than {} levels; its children are skipped", asset_,
                          path, kMaxTemplateDepth);
                return;
            }
            for (const json& child : *it) {
                if (!child.is_object()) {
                    Log::Warn("assets: '{}': a child of '{}' is not an object; skipped", asset_, path);
                    continue;
                }
                const std::string name = NameOf(child);
                GameObject& c = GameObject::Create(name, &go.GetTransform());
                if (!IsActive(child)) c.SetActive(false);
                // The root's path is empty and its name is left out: a child Arm gets "Arm", and
                // its child Hand gets "Arm/Hand".
                jobs_.push_back({&c, &child, path.empty() ? name : path + "/" + name, depth + 1});
            }
        }
    }

    void Run(GameObject& root, const json& node) {
        jobs_.push_back({&root, &node, "", 0});
        // The list grows during the loop, so its size is read afresh each time. Parents come
        // before children, level by level, without recursion.
        for (std::size_t i = 0; i < jobs_.size(); ++i) {
            // Copied, not referenced: Fill appends to jobs_, which may reallocate while the job is
            // in use.
            const Job job = jobs_[i];
            Fill(*job.go, *job.node, job.path, job.depth);
        }
        ReadContext ctx(root, std::string(asset_));
        for (const PendingRead& r : reads_) {
            // A property reader that trips over a wrong type must not take the whole load with it.
            try {
                r.entry->read(*r.component, *r.props, ctx);
            } catch (const std::exception& e) {
                Log::Warn("assets: '{}': properties of {} on '{}' unreadable ({}); left at defaults", asset_,
                          r.entry->name, r.objectPath, e.what());
            }
        }
    }

    static std::string NameOf(const json& node) {
        auto it = node.find("name");
        return it != node.end() && it->is_string() ? it->get<std::string>() : std::string("GameObject");
    }
    // Active unless the node says false outright; a value such as 0 or "false" counts as active.
    static bool IsActive(const json& node) {
        auto it = node.find("active");
        return it == node.end() || !it->is_boolean() || it->get<bool>();
    }

private:
    void AddComponent(GameObject& go, const json& c, const std::string& path) {
        // For a non-object, type is a placeholder that the check below never compares, since
        // is_object is tested first.
        auto type = c.is_object() ? c.find("type") : c.end();
        if (!c.is_object() || type == c.end() || !type->is_string()) {
            Log::Warn("assets: '{}': a component on '{}' has no type; skipped", asset_, path);
            return;
        }
        const std::string name = type->get<std::string>();
        const ComponentRegistry::Entry* entry = ComponentRegistry::Instance().Find(name);
        if (entry == nullptr) {
            Log::Warn("assets: '{}': unknown component type '{}' on '{}'; skipped", asset_, name, path);
            return;
        }
        Component& added = entry->add(go);
        // A component whose entry has no reader is still added; its properties are ignored.
        if (entry->read) reads_.push_back({&added, &c, entry, path});
    }

    struct Job {
        GameObject* go;
        const json* node;
        std::string path;
        int depth;
    };
    std::string_view asset_;
    std::vector<Job> jobs_;
    std::vector<PendingRead> reads_;
};

GameObject& BuildTree(const json& node, std::string_view asset, Transform* parent,
                      const InstantiateOptions& options) {
    // Built inactive so no Awake runs on a half-made tree; activated once every property is read.
    GameObject& root = GameObject::Create(TreeBuilder::NameOf(node), parent);
    root.SetActive(false);
    TreeBuilder(asset).Run(root, node);
    // Applied after Run, because filling the root sets its local transform and would overwrite
    // these.
    if (options.position) root.GetTransform().SetPosition(*options.position);
    if (options.rotation) root.GetTransform().SetRotation(*options.rotation);
    // The caller's choice wins over the JSON: active = false keeps the root inactive even if the
    // node says true.
    if (options.active.value_or(TreeBuilder::IsActive(node))) root.SetActive(true);
    return root;
}

}  // namespace

GameObject& Instantiate(const TemplateAsset& asset, Transform* parent, const InstantiateOptions& options) {
    return BuildTree(asset.Root(), asset.Name(), parent, options);
}

int BuildSceneRoots(const SceneAsset& asset, Scene& scene) {
    auto roots = asset.Root().find("roots");
    if (roots == asset.Root().end() || !roots->is_array()) {
        Log::Warn("assets: scene '{}' has no \"roots\" array; it loads empty", asset.Name());
        return 0;
    }
    int built = 0;
    // Entries that are not objects are not counted: [{}, 3, {}] builds two roots and returns 2.
    for (const json& node : *roots) {
        if (!node.is_object()) {
            Log::Warn("assets: scene '{}': a root is not an object; skipped", asset.Name());
            continue;
        }
        GameObject& root = BuildTree(node, asset.Name(), nullptr, {});
        // A root that keeps itself across loads (DontDestroyOnLoad in Awake) has moved on; that is fine.
        World* world = World::Current();
        const bool kept = world != nullptr && root.GetScene() == &world->Scenes().KeptScene();
        // Only a warning: the root stays where it is and still counts.
        if (root.GetScene() != &scene && !kept)
            Log::Warn("assets: scene '{}' was built while another scene was active", asset.Name());
        ++built;
    }
    return built;
}

// Replaces the resolver for later lookups; an empty function takes named layers back to 0.
void SetLayerNameResolver(std::function<std::optional<int>(std::string_view)> resolver) {
    LayerResolver() = std::move(resolver);
}

}  // namespace engine
