// battle/scene/shadows/projector_shadow_renderer.h: on a projector object, draws the casters' silhouettes
// with an orthographic shadow camera into a small one-channel texture and has the object's projector cast
// it onto floors and cover. Optionally follows an object from 50 units behind along its own forward axis.
#pragma once

#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/projector.h"
#include "engine/render/texture.h"

namespace game {

// The shader every caster is drawn with by the shadow camera (a silhouette in the red channel).
inline constexpr const char* kShadowCasterShader = "ProjectorShadow/ShadowCaster";
inline constexpr const char* kShadowTextureName = "ShadowRT";
inline constexpr float kFollowDistance = 50.0f;

class ProjectorShadowRenderer final
    : public engine::ComponentBase<ProjectorShadowRenderer, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "ProjectorShadowRenderer"; }

    // The shadow camera draws the caster layers with the caster shader, matched by "RenderType".
    void SetupShadowCamera();

    float projectorSize = 23.0f;     // set at start: 2 for the player's projector, 9 for others
    int textureSize = 512;           // width and height of the shadow texture
    std::uint32_t receiverMask = 0;  // set at start: every layer but the floors and cover (ignored layers)
    engine::Handle<engine::Transform> followObject;
    engine::Handle<engine::Projector> projector;  // the object's projector (added at start if missing)
    engine::Handle<engine::Camera> shadowCamera;  // added at start
    std::shared_ptr<engine::RenderTexture> shadowTexture;
    // TODO: the explicit drawing path (a command buffer and a replacement material drawing the registered
    // casters) is not built; the caster layers give the complete shadows.
    bool isPlayerProjector = false;

    // Keys: "textureSize", "isPlayerProjector", "followObject" (path from the template root).
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;

    void Start() override;
    void LateUpdate(const engine::FrameTime& time) override;
    void OnDestroy() override;
};

}  // namespace game
