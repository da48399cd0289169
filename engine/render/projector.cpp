/*
 * Turns a projector's fields and transform into what a frame needs from it: a material to cast, a
 * layer test and a matrix. Nothing is drawn here; enabling lists the projector with the current
 * world's render system, which queries it while building each camera's pass. The matrix is
 * computed afresh on every call, so a moved or edited projector needs no notification.
 */
#include "engine/render/projector.h"

#include "engine/core/detail/json_read.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera_math.h"

namespace engine {

Projector::Projector() : material(MakeShadowMaterial()) {}

// A copy casts its own copy of the material, so tinting one projector leaves the other alone.
Projector::Projector(const Projector& other)
    : ComponentBase(other),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      fieldOfView(other.fieldOfView),
      aspectRatio(other.aspectRatio),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      ignoreLayers(other.ignoreLayers),
      material(other.material != nullptr ? std::make_shared<Material>(*other.material) : nullptr) {}

std::shared_ptr<Material> Projector::MakeShadowMaterial() {
    auto m = std::make_shared<Material>(Shaders::kProjectorMultiply, "Projector/Shadow");
    m->blend = BlendMode::Multiply;
    m->depthWrite = false;
    m->renderQueue = RenderQueue::kGeometry + 500;  // over the opaque receivers, under anything blended
    m->SetFloat("_ShadowStrength", 0.6f);
    return m;
}

// The range test comes first because shifting a 32-bit value by a negative count or by 32 and more
// is undefined. With ignoreLayers 5 (binary 101), layers 0 and 2 are ignored and layer 1 receives.
bool Projector::IgnoresLayer(int layer) const {
    if (layer < 0 || layer > 31) return false;
    return (ignoreLayers & (1u << layer)) != 0;
}

glm::mat4 Projector::ViewProjectionMatrix() const {
    const Transform& t = GetTransform();
    const ProjectionParams params{.orthographic = orthographic,
                                  .fieldOfViewDegrees = fieldOfView,
                                  .orthographicSize = orthographicSize,
                                  .nearClip = nearClipPlane,
                                  .farClip = farClipPlane};
    return CameraMath::Projection(params, aspectRatio) * CameraMath::View(t.Position(), t.Rotation());
}

// The copy constructor leaves slot_ out, so a copy joins the list through a slot of its own.
void Projector::OnEnable() {
    if (World* world = World::Current()) RenderSystem::Of(*world).Track(*this, slot_);
}

void Projector::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    detail::ReadBool(props, "orthographic", orthographic, ctx);
    detail::ReadFloat(props, "orthographicSize", orthographicSize, ctx);
    detail::ReadFloat(props, "fieldOfView", fieldOfView, ctx);
    detail::ReadFloat(props, "aspectRatio", aspectRatio, ctx);
    detail::ReadFloat(props, "nearClipPlane", nearClipPlane, ctx);
    detail::ReadFloat(props, "farClipPlane", farClipPlane, ctx);
    long long mask = static_cast<long long>(ignoreLayers);
    detail::ReadInt(props, "ignoreLayers", mask, ctx);
    ignoreLayers = static_cast<std::uint32_t>(mask);
    // Writes into the material in place, so any other holder of the same pointer sees the new
    // strength too.
    if (props.contains("shadowStrength") && material != nullptr) {
        float strength = material->GetFloat("_ShadowStrength", 0.6f);
        detail::ReadFloat(props, "shadowStrength", strength, ctx);
        material->SetFloat("_ShadowStrength", strength);
    }
}

}  // namespace engine
