/*
 * Start builds one square texture and links it to both ends of the effect: a new orthographic
 * camera draws the casters into it, and the object's projector material reads it as "_ShadowTex".
 * LateUpdate then only moves the object, so camera and projector travel together. ReadProperties
 * has to run before Start, because the texture size and the player flag are used only there.
 * OnDestroy unhooks the camera and hands the texture back.
 */
#include "battle/scene/shadows/projector_shadow_renderer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/scene/shadows/shadow_layers.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"

namespace game {

void ProjectorShadowRenderer::Start() {
    engine::Shaders::AddAlias(kShadowCasterShader,
                              engine::Shaders::kSilhouette);  // also without registration
    projectorSize = isPlayerProjector ? 2.0f : 9.0f;
    receiverMask = ShadowLayers::kReceiverMask;
    // Guards sizes set in code as well as those read from properties: 8 becomes 16 and 10000
    // becomes 4096. The textureSize member itself keeps the unclamped value.
    const int size = std::clamp(textureSize, 16, 4096);
    shadowTexture = engine::RenderTexture::GetTemporary({.width = size,
                                                         .height = size,
                                                         .depthBits = 0,
                                                         .format = engine::TextureFormat::R8,
                                                         .name = kShadowTextureName});
    shadowTexture->filter = engine::TextureFilter::Linear;
    // With Clamp, lookups past the border repeat the edge texels; a wrapping mode would bring in
    // silhouettes from the opposite side.
    shadowTexture->wrap = engine::TextureWrap::Clamp;

    engine::GameObject& go = GetGameObject();
    engine::Projector* p = go.GetComponent<engine::Projector>();
    if (p == nullptr) {
        engine::Log::Warn("shadows: '{}' has no projector; adding one", go.Name());
        p = &go.AddComponent<engine::Projector>();
    }
    // A material that is already set is kept; only its "_ShadowTex" is replaced below.
    if (p->material == nullptr) p->material = engine::Projector::MakeShadowMaterial();
    p->orthographic = true;
    p->orthographicSize = projectorSize;
    // Despite its name, receiverMask holds the layers to skip: all bits but 9 and 11, which is
    // 0xFFFFF5FF.
    p->ignoreLayers = receiverMask;
    p->material->SetTexture("_ShadowTex", shadowTexture);
    projector = p;

    engine::Camera& camera = go.AddComponent<engine::Camera>();
    camera.clearFlags = engine::ClearFlags::SolidColor;
    // Casters show up as red, so a black clear leaves zero wherever no caster was drawn.
    camera.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    camera.orthographic = true;
    // Size and clip planes must equal the projector's, or the silhouettes would land scaled or cut
    // off against their casters. They are copied once, so a later change to the projector does not
    // reach the camera.
    camera.orthographicSize = projectorSize;
    camera.depth = -100.0f;  // before the battle camera, which reads the texture in the same frame
    camera.nearClipPlane = p->nearClipPlane;
    camera.farClipPlane = p->farClipPlane;
    camera.targetTexture = shadowTexture;
    camera.allowMsaa = false;
    camera.allowHdr = false;
    camera.useOcclusionCulling = false;
    shadowCamera = &camera;
    SetupShadowCamera();
}

// Does nothing until Start has stored the camera. The culling mask is bits 14 and 19, or 0x84000.
void ProjectorShadowRenderer::SetupShadowCamera() {
    engine::Camera* camera = shadowCamera.Get();
    if (camera == nullptr) return;
    camera->cullingMask = ShadowLayers::kCasterMask;
    camera->SetReplacementShader(kShadowCasterShader, "RenderType");
}

void ProjectorShadowRenderer::LateUpdate(const engine::FrameTime& /*time*/) {
    const engine::Transform* target = followObject.Get();
    if (target == nullptr) return;
    engine::Transform& t = GetTransform();
    // Only the position changes; the rotation stays as placed. For a target at (0, 0, 0) and a
    // forward axis of (0, -1, 0) the object moves to (0, 50, 0). Late update lets the target's
    // ordinary update movement of this frame count.
    t.SetPosition(target->Position() - kFollowDistance * t.Forward());
}

void ProjectorShadowRenderer::OnDestroy() {
    // The shadow camera has no command buffers: the explicit drawing path is not built.
    if (shadowTexture != nullptr) {
        // The camera stays with the object; switched off, it cannot draw into a texture now back in the pool.
        if (engine::Camera* camera = shadowCamera.Get()) {
            camera->targetTexture.reset();
            camera->SetEnabled(false);
        }
        engine::RenderTexture::ReleaseTemporary(shadowTexture);
        shadowTexture.reset();
    }
}

void ProjectorShadowRenderer::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    if (auto it = props.find("textureSize"); it != props.end()) {
        // The range is tested on the wide type before narrowing to int, so a huge number is
        // rejected instead of wrapping into range. A missing key changes nothing.
        if (it->is_number_integer() && it->get<long long>() >= 16 && it->get<long long>() <= 4096) {
            textureSize = it->get<int>();
        } else {
            ctx.Warn("'textureSize' is not an integer in 16..4096; keeping 512");
        }
    }
    if (auto it = props.find("isPlayerProjector"); it != props.end()) {
        if (it->is_boolean()) {
            isPlayerProjector = it->get<bool>();
        } else {
            ctx.Warn("'isPlayerProjector' is not true or false; keeping false");
        }
    }
    if (auto it = props.find("followObject"); it != props.end()) {
        // A value that is not a string and a path that resolves to nothing both end as null and
        // share one warning.
        engine::GameObject* go = it->is_string() ? ctx.ResolveObject(it->get<std::string>()) : nullptr;
        if (go != nullptr) {
            followObject = &go->GetTransform();
        } else {
            ctx.Warn("'followObject' names no object; the projector stays where it is placed");
        }
    }
}

// Passes the stored handles through the clone map, so that those pointing into the copied
// hierarchy can lead to the copy's own objects.
void ProjectorShadowRenderer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(followObject);
    map.Remap(projector);
    map.Remap(shadowCamera);
}

}  // namespace game
