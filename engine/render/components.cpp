/*
 * Implements the camera, mesh renderer and light components, plus the lookup of render settings
 * and the registration of component types. Enabling a component enters it in the current world's
 * RenderSystem, and Camera::Main later searches the cameras listed there. The ReadProperties
 * methods overlay JSON values on the fields and warn about names they do not know. Camera's
 * mapping methods pass its transform, projection and pixel viewport to CameraMath.
 */
#include <algorithm>

#include "engine/core/detail/json_read.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/projector.h"
#include "engine/render/render.h"
#include "engine/render/render_system.h"

namespace engine {

// ---- Camera

Camera* Camera::Main() {
    World* world = World::Current();
    if (world == nullptr) return nullptr;
    // Both loops and the final fallback take the first match, so the order in which ActiveCameras
    // lists the cameras decides between equals. The tag is tested before the target, so a tagged
    // camera wins even when it draws to a texture.
    const std::vector<Camera*> cameras = RenderSystem::Of(*world).ActiveCameras();
    for (Camera* c : cameras) {
        if (c->GetGameObject().Tag() == "MainCamera") return c;
    }
    // Offscreen cameras (shadow and preview cameras draw first) are not what the player looks through.
    for (Camera* c : cameras) {
        if (c->targetTexture == nullptr) return c;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::SetReplacementShader(std::string shader, std::string tag) {
    // Each call builds a new material, so a pointer kept from ReplacementMaterial before the call
    // still refers to the old one. White leaves colours unchanged where the shader multiplies by
    // the main colour.
    replacement_ = std::make_shared<Material>(std::move(shader), "Replacement");
    replacement_->SetMainColor(Color(1.0f));
    replacementTag_ = std::move(tag);
}

void Camera::ResetReplacementShader() {
    replacement_.reset();
    replacementTag_.clear();
}

void Camera::OnEnable() {
    // Without a current world the camera is not tracked, and enabling it has no other effect here.
    if (World* world = World::Current()) RenderSystem::Of(*world).Track(*this, slot_);
}

bool Camera::SeesLayer(int layer) const {
    // This test must come before the range check, or layers above 31 would be hidden from a camera
    // that sees everything. The range check in turn keeps the shift below defined. A mask of 5 has
    // bits 0 and 2 set, so it shows layer 2 and hides layer 1.
    if (cullingMask == kEverything) return true;
    if (layer < 0 || layer > 31) return false;
    return (cullingMask & (1u << layer)) != 0;
}

ScreenInfo Camera::TargetSize() const {
    if (targetTexture != nullptr) return {targetTexture->Width(), targetTexture->Height()};
    return RenderSystem::CurrentScreen();
}

PixelRect Camera::PixelViewport() const {
    const ScreenInfo size = TargetSize();
    const glm::vec4 r = glm::clamp(rect, glm::vec4(0.0f), glm::vec4(1.0f));
    PixelRect p;
    // Edges are rounded to the nearest pixel, then the size is cut to what is left of the target.
    // On an 801 pixel wide target, a rect with x 0.5 and width 0.5 rounds to x = 401 and width
    // 401, which is cut to 400 so that it ends at 801. The minimum of 1 keeps Aspect and
    // WorldToViewportPoint from dividing by zero.
    p.x = static_cast<int>(r.x * size.width + 0.5f);
    p.y = static_cast<int>(r.y * size.height + 0.5f);
    p.width = std::max(1, std::min(static_cast<int>(r.z * size.width + 0.5f), size.width - p.x));
    p.height = std::max(1, std::min(static_cast<int>(r.w * size.height + 0.5f), size.height - p.y));
    return p;
}

float Camera::Aspect() const {
    const PixelRect p = PixelViewport();
    return static_cast<float>(p.width) / static_cast<float>(p.height);
}

ProjectionParams Camera::Projection() const {
    return {.orthographic = orthographic,
            .fieldOfViewDegrees = fieldOfView,
            .orthographicSize = orthographicSize,
            .nearClip = nearClipPlane,
            .farClip = farClipPlane};
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    return CameraMath::View(t.Position(), t.Rotation());
}

glm::mat4 Camera::ProjectionMatrix() const {
    return CameraMath::Projection(Projection(), Aspect());
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return CameraMath::WorldToScreen(ViewMatrix(), ProjectionMatrix(), PixelViewport(), world);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return CameraMath::ScreenToWorld(ViewMatrix(), ProjectionMatrix(), PixelViewport(), screen);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return CameraMath::ScreenPointToRay(ViewMatrix(), ProjectionMatrix(), PixelViewport(), screen);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const PixelRect vp = PixelViewport();
    const glm::vec3 s = WorldToScreenPoint(world);
    // The screen point includes the viewport's offset, so that is taken off before scaling. Points
    // outside the viewport give values below 0 or above 1.
    return {(s.x - vp.x) / vp.width, (s.y - vp.y) / vp.height, s.z};
}

void Camera::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    detail::ReadBool(props, "orthographic", orthographic, ctx);
    detail::ReadFloat(props, "fieldOfView", fieldOfView, ctx);
    detail::ReadFloat(props, "orthographicSize", orthographicSize, ctx);
    detail::ReadFloat(props, "nearClipPlane", nearClipPlane, ctx);
    detail::ReadFloat(props, "farClipPlane", farClipPlane, ctx);
    detail::ReadVec4(props, "backgroundColor", backgroundColor, ctx);
    detail::ReadFloat(props, "depth", depth, ctx);
    detail::ReadVec4(props, "rect", rect, ctx);
    // The full mask is presented as -1. The cast back wraps modulo 2^32, so -1 becomes 0xFFFFFFFF,
    // which SeesLayer compares against.
    long long mask = cullingMask == kEverything ? -1 : static_cast<long long>(cullingMask);
    detail::ReadInt(props, "cullingMask", mask, ctx);
    cullingMask = static_cast<std::uint32_t>(mask);
    detail::ReadBool(props, "allowMsaa", allowMsaa, ctx);
    detail::ReadBool(props, "allowHdr", allowHdr, ctx);
    detail::ReadBool(props, "useOcclusionCulling", useOcclusionCulling, ctx);
    std::string replacement;
    detail::ReadString(props, "replacementShader", replacement, ctx);
    // The tag is read only together with a shader name. Without one, a replacement set earlier
    // stays in place.
    if (!replacement.empty()) {
        std::string tag;
        detail::ReadString(props, "replacementTag", tag, ctx);
        SetReplacementShader(replacement, tag);
    }
    std::string clear;
    detail::ReadString(props, "clearFlags", clear, ctx);
    if (clear == "Skybox") {
        clearFlags = ClearFlags::Skybox;
    } else if (clear == "SolidColor") {
        clearFlags = ClearFlags::SolidColor;
    } else if (clear == "Depth" || clear == "DepthOnly") {
        // Two spellings are accepted for this mode.
        clearFlags = ClearFlags::DepthOnly;
    } else if (clear == "Nothing") {
        clearFlags = ClearFlags::Nothing;
    } else if (!clear.empty()) {
        ctx.Warn("camera clearFlags '" + clear + "' is unknown; keeping SolidColor");
    }
}

// ---- MeshRenderer

void MeshRenderer::OnEnable() {
    if (World* world = World::Current()) RenderSystem::Of(*world).Track(*this, slot_);
}

Material& MeshRenderer::OwnMaterial() {
    // Copy on first change: the material may be shared with other renderers, so it is duplicated
    // before anything is written to it. Later calls return the same copy. With no material set,
    // the copy starts from the default lit one.
    if (!ownsMaterial_ || material == nullptr) {
        material = material != nullptr ? std::make_shared<Material>(*material)
                                       : std::make_shared<Material>(*Materials::DefaultLit());
        ownsMaterial_ = true;
    }
    return *material;
}

void MeshRenderer::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    std::string meshName;
    detail::ReadString(props, "mesh", meshName, ctx);
    if (!meshName.empty()) {
        if (std::optional<PrimitiveType> type = Mesh::PrimitiveFromName(meshName)) {
            mesh = Mesh::Primitive(*type);
        } else {
            ctx.Warn("mesh '" + meshName + "' is not a primitive; drawing a box");
            mesh = Mesh::Primitive(PrimitiveType::Box);
        }
    }
    std::string materialName;
    detail::ReadString(props, "material", materialName, ctx);
    if (!materialName.empty()) {
        // A material found by name is shared, so the ownership flag is cleared and the next edit
        // makes a fresh copy. The keys below are applied after this step because they change
        // whichever material was chosen here.
        material = Materials::Find(materialName);
        ownsMaterial_ = false;
        if (material == nullptr) ctx.Warn("material '" + materialName + "' is unknown; drawing magenta");
    } else if (material == nullptr) {
        material = Materials::DefaultLit();
        ownsMaterial_ = false;
    }
    std::string shader;
    detail::ReadString(props, "shader", shader, ctx);
    if (!shader.empty()) OwnMaterial().SetShader(shader);
    if (props.contains("color")) {
        // Starts from the colour in use, or white when there is no material.
        Color c = material != nullptr ? material->MainColor() : Color(1.0f);
        detail::ReadVec4(props, "color", c, ctx);
        OwnMaterial().SetMainColor(c);
    }
    if (auto floats = props.find("floats"); floats != props.end()) {
        if (floats->is_object()) {
            // Entries are checked one by one, so a value that is not a number is skipped with a
            // warning while the numeric ones still apply.
            for (auto it = floats->begin(); it != floats->end(); ++it) {
                if (it->is_number()) {
                    OwnMaterial().SetFloat(it.key(), it->get<float>());
                } else {
                    ctx.Warn("material float '" + it.key() + "' is not a number; ignored");
                }
            }
        } else {
            ctx.Warn("'floats' is not an object of names and numbers; ignored");
        }
    }
    bool transparent = false;
    detail::ReadBool(props, "transparent", transparent, ctx);
    if (transparent) OwnMaterial().MakeTransparent();
    if (props.contains("renderQueue")) {
        // Read after "transparent", so a queue given explicitly has the last word over whatever
        // MakeTransparent does to the material.
        long long queue = material != nullptr ? material->renderQueue : RenderQueue::kGeometry;
        detail::ReadInt(props, "renderQueue", queue, ctx);
        OwnMaterial().renderQueue = static_cast<int>(queue);
    }
}

// ---- Light and settings

void Light::OnEnable() {
    if (World* world = World::Current()) RenderSystem::Of(*world).Track(*this, slot_);
}

void Light::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    std::string kind;
    detail::ReadString(props, "lightType", kind, ctx);  // "type" names the component itself
    // Another type only draws a warning; colour and intensity are still read.
    if (!kind.empty() && kind != "Directional")
        ctx.Warn("light type '" + kind + "' is not supported; directional");
    detail::ReadVec4(props, "color", color, ctx);
    detail::ReadFloat(props, "intensity", intensity, ctx);
}

RenderSettings& CurrentRenderSettings() {
    if (World* world = World::Current()) return world->Service<RenderSettings>();
    // With no current world, callers share this one object for the life of the process. Values
    // written to it are not carried into a world's own settings.
    static RenderSettings fallback;
    return fallback;
}

void RegisterRenderComponents() {
    // The Find checks make a repeated call harmless and leave a type already registered under the
    // same name in place.
    auto& registry = ComponentRegistry::Instance();
    if (registry.Find("Camera") == nullptr) registry.Register<Camera>("Camera");
    if (registry.Find("MeshRenderer") == nullptr) registry.Register<MeshRenderer>("MeshRenderer");
    if (registry.Find("Light") == nullptr) registry.Register<Light>("Light");
    if (registry.Find("ParticleSystem") == nullptr) registry.Register<ParticleSystem>("ParticleSystem");
    if (registry.Find("LineRenderer") == nullptr) registry.Register<LineRenderer>("LineRenderer");
    if (registry.Find("TrailRenderer") == nullptr) registry.Register<TrailRenderer>("TrailRenderer");
    if (registry.Find("Projector") == nullptr) registry.Register<Projector>("Projector");
}

}  // namespace engine
