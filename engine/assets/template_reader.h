// engine/assets/template_reader.h: builds real object trees from template and scene JSON.
// Object JSON: {"name", "active", "layer", "tag", "transform": {"position": [x,y,z], "rotation": [euler deg],
// "scale": [x,y,z]}, "components": [{"type": "Name", ...properties}], "children": [...]}.
// Bad parts (a non-object child, an unknown component type, a property reader that fails) are logged with the
// asset's name and skipped; the rest of the tree is still built.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/asset.h"
#include "engine/core/game_object.h"

namespace engine {

class Scene;

struct InstantiateOptions {
    std::optional<bool> active;         // overrides the root's "active"
    std::optional<glm::vec3> position;  // world position of the root
    std::optional<glm::quat> rotation;  // world rotation of the root
};

// Builds the template's tree under parent (or as a root of the active scene). Properties are read once the
// whole tree exists, so child paths resolve; Awake/OnEnable run after that, when the root is activated.
GameObject& Instantiate(const TemplateAsset& asset, Transform* parent = nullptr,
                        const InstantiateOptions& options = {});
// Builds a scene asset's "roots" into scene (which must be the active scene while it loads, as
// SceneManager arranges). Returns the number of roots built.
int BuildSceneRoots(const SceneAsset& asset, Scene& scene);

// Maps a layer written as a name ("FoeNpc") to its number; the physics module installs the real table.
// Without one, named layers read as 0 with a warning.
void SetLayerNameResolver(std::function<std::optional<int>(std::string_view)> resolver);

// Nesting deeper than this is cut off (logged): a hostile file cannot overflow the stack or build forever.
inline constexpr int kMaxTemplateDepth = 64;

}  // namespace engine
