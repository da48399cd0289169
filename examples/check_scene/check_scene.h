// examples/check_scene/check_scene.h: the engine check scene, a fixture for the screenshot test: a red box,
// a green sphere and a blue capsule on a grey plane under a directional light, and a line of text.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/scene.h"

namespace engine_examples {

// Where things are, so a screenshot check can project them instead of guessing pixels.
struct CheckSceneLayout {
    static constexpr glm::vec3 kCameraPosition{0.0f, 3.0f, -7.0f};
    static constexpr glm::vec3 kCameraTarget{0.0f, 0.7f, 0.0f};
    static constexpr float kFieldOfView = 60.0f;
    static constexpr glm::vec3 kBox{-1.35f, 0.5f, 0.0f};
    static constexpr glm::vec3 kSphere{0.0f, 0.6f, 0.0f};
    static constexpr glm::vec3 kCapsule{1.35f, 1.0f, 0.0f};
    static constexpr glm::vec3 kPlaneSpot{0.0f, 0.0f, -2.5f};  // open floor in front of the shapes
    static constexpr glm::vec4 kSky{0.08f, 0.10f, 0.22f, 1.0f};
    // The text line: pen start in pixels from the top-left of the screen, and its pixel size.
    static constexpr float kTextLeft = 24.0f;
    static constexpr float kTextBaselineFromTop = 96.0f;
    static constexpr int kTextSize = 34;
};

inline constexpr const char* kCheckSceneText =
    "Bulwark engine check \xE5\xBC\x95\xE6\x93\x8E\xE6\xA3\x80\xE6\x9F\xA5";

// Fills scene with the check scene's objects (a builder for SceneManager::RegisterBuilder). Registers nothing
// global; the text is drawn by a component on the scene's own label object.
void BuildCheckScene(engine::Scene& scene);

}  // namespace engine_examples
