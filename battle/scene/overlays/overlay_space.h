// battle/scene/overlays/overlay_space.h: what the battle's screen overlays share: the battle camera, the
// mapping from world points to the main canvas, the full-screen "BattleOverlays" rectangle every overlay
// copy lives under, and the hooks the battle installs (the enemy look-ups).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace game {

// The UI layer the overlays draw in, under the battle HUD.
inline constexpr int kOverlayUiLayer = 60;
inline constexpr const char* kOverlayRootName = "BattleOverlays";

// The enabled camera tagged "MainCamera" (the battle camera), or nullptr. The UI camera never counts.
[[nodiscard]] engine::Camera* BattleCamera();

// One frame's view of the screen: the battle camera and the main canvas's screen-to-local matrix, taken
// once so that a pass over many overlays does not re-lay the UI out per point.
class OverlaySpace {
public:
    // Reads the battle camera and the main canvas as they are now.
    [[nodiscard]] static OverlaySpace Capture();

    [[nodiscard]] bool HasCamera() const { return camera_ != nullptr; }
    [[nodiscard]] engine::Camera* Camera() const { return camera_; }
    // Screen pixels of a world point in the battle camera (z: distance in front). Needs a camera.
    [[nodiscard]] glm::vec3 ScreenPoint(const glm::vec3& world) const;
    // A screen point in the main canvas's local units (relative to its centre); the screen point itself
    // without a main canvas.
    [[nodiscard]] glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
    // ScreenToCanvas(ScreenPoint(world)).
    [[nodiscard]] glm::vec2 CanvasPoint(const glm::vec3& world) const;

private:
    engine::Camera* camera_ = nullptr;  // valid for the current call only
    // The camera's matrices and viewport, taken once: the camera builds them afresh on every query.
    glm::mat4 view_{1.0f};
    glm::mat4 projection_{1.0f};
    engine::PixelRect viewport_{};
    glm::mat4 screenToCanvas_{1.0f};
};

// The full-screen rectangle "BattleOverlays", first child of UI layer 60; made on first use. nullptr
// (overlays are then made at the top level of the scene) when the panel service has no such layer.
[[nodiscard]] engine::Transform* OverlayRoot();

// Hooks the battle installs. Without them every enemy reads as gone and never as dead.
namespace OverlayHooks {
// The enemy's transform by unit id, or nullptr when the enemy is gone.
using UnitTransformLookup = std::function<engine::Transform*(std::string_view unitId)>;
// Whether the enemy unit owning the object is dead.
using UnitDeadCheck = std::function<bool(const engine::GameObject& unit)>;

void SetUnitTransformLookup(UnitTransformLookup lookup);
void SetUnitDeadCheck(UnitDeadCheck check);
[[nodiscard]] engine::Transform* GetUnitTransform(std::string_view unitId);
[[nodiscard]] bool IsUnitDead(const engine::GameObject& unit);
// The unit id of an object: its instance id in decimal.
[[nodiscard]] std::string UnitIdOf(const engine::GameObject& unit);
}  // namespace OverlayHooks

}  // namespace game
