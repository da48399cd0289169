/*
 * Finds the camera the battle is drawn with and turns world points into main canvas coordinates
 * for the overlays. A caller captures an OverlaySpace, which copies the camera matrices and the
 * inverse canvas matrix, and then converts its points from those copies. The unit hooks live in
 * one function-local static, and the two queries that use them have a fallback for a hook that was
 * not installed.
 */
#include "battle/scene/overlays/overlay_space.h"

#include <utility>

#include "core/ui/panel_service.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera_math.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

struct Hooks {
    OverlayHooks::UnitTransformLookup lookup;
    OverlayHooks::UnitDeadCheck dead;
};

Hooks& TheHooks() {
    static Hooks hooks;
    return hooks;
}

bool IsBattleCamera(const engine::Camera* camera) {
    return camera != nullptr && camera->IsActiveAndEnabled() && camera->GetGameObject().Tag() == "MainCamera";
}

}  // namespace

engine::Camera* BattleCamera() {
    // Cached per world: the camera list is rebuilt on every search, and the rig asks every frame.
    static engine::Handle<engine::Camera> cached;
    static const engine::World* cachedWorld = nullptr;
    engine::World* world = engine::World::Current();
    if (world == nullptr) return nullptr;
    // The cached camera is checked again on each call, so one that was disabled, retagged or
    // destroyed drops out and the search below runs.
    if (cachedWorld == world && IsBattleCamera(cached.Get())) return cached.Get();
    // Cleared before the search: when no camera matches, the handle stays empty and the next call
    // searches again.
    cached.Reset();
    cachedWorld = world;
    for (engine::Camera* c : engine::RenderSystem::Of(*world).ActiveCameras()) {
        if (IsBattleCamera(c)) {
            cached = c;
            return c;
        }
    }
    return nullptr;
}

OverlaySpace OverlaySpace::Capture() {
    OverlaySpace space;
    space.camera_ = BattleCamera();
    if (space.camera_ != nullptr) {
        space.view_ = space.camera_->ViewMatrix();
        space.projection_ = space.camera_->ProjectionMatrix();
        space.viewport_ = space.camera_->PixelViewport();
    }
    // Without a panel service or a main canvas the matrix stays the identity, so ScreenToCanvas
    // hands pixels back unchanged.
    if (!PanelService::HasInstance()) return space;
    if (engine::Canvas* canvas = PanelService::Instance().MainCanvas()) {
        space.screenToCanvas_ = glm::inverse(engine::RectUtil::LocalToScreenMatrix(canvas->GetTransform()));
    }
    return space;
}

// Without a camera it yields zero, which CanvasPoint would still map as the pixel (0, 0);
// HasCamera tells the two cases apart.
glm::vec3 OverlaySpace::ScreenPoint(const glm::vec3& world) const {
    return camera_ != nullptr ? engine::CameraMath::WorldToScreen(view_, projection_, viewport_, world)
                              : glm::vec3(0.0f);
}

glm::vec2 OverlaySpace::ScreenToCanvas(glm::vec2 screen) const {
    const glm::vec4 p = screenToCanvas_ * glm::vec4(screen, 0.0f, 1.0f);
    return {p.x, p.y};
}

glm::vec2 OverlaySpace::CanvasPoint(const glm::vec3& world) const {
    const glm::vec3 screen = ScreenPoint(world);
    return ScreenToCanvas({screen.x, screen.y});
}

engine::Transform* OverlayRoot() {
    if (!PanelService::HasInstance()) return nullptr;
    PanelService& panels = PanelService::Instance();
    if (!panels.HasLayer(kOverlayUiLayer)) return nullptr;
    engine::Transform* layer = panels.GetLayer(kOverlayUiLayer);
    // Looked up by name on each call instead of cached, so an existing rectangle is reused and one
    // that has gone is made again.
    if (engine::Transform* found = layer->Find(kOverlayRootName)) return found;
    engine::GameObject& root = engine::GameObject::Create(kOverlayRootName, layer);
    root.SetLayer(layer->GetGameObject().Layer());
    engine::RectTransform::Require(root).Stretch();
    // First child: the battle HUD and every later panel of the layer draw above the overlays.
    root.GetTransform().SetAsFirstSibling();
    return &root.GetTransform();
}

namespace OverlayHooks {

void SetUnitTransformLookup(UnitTransformLookup lookup) {
    TheHooks().lookup = std::move(lookup);
}
void SetUnitDeadCheck(UnitDeadCheck check) {
    TheHooks().dead = std::move(check);
}

engine::Transform* GetUnitTransform(std::string_view unitId) {
    const Hooks& hooks = TheHooks();
    // Calling an empty std::function throws, hence the test first.
    return hooks.lookup ? hooks.lookup(unitId) : nullptr;
}

bool IsUnitDead(const engine::GameObject& unit) {
    const Hooks& hooks = TheHooks();
    return hooks.dead ? hooks.dead(unit) : false;
}

std::string UnitIdOf(const engine::GameObject& unit) {
    return std::to_string(unit.GetInstanceID());
}

}  // namespace OverlayHooks

}  // namespace game
