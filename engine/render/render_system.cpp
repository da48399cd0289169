/*
 * Keeps per-world lists of cameras, renderers, lights, procedural renderers and projectors, and
 * turns them into one FrameSubmission for a back end. Components join through Track when enabled;
 * they leave lazily, when a frame build or a sweep walks the lists. BuildFrame filters the lists
 * once, fills a pass per camera in depth order, then runs the overlay passes. Draw items borrow
 * raw mesh and material pointers and own nothing, so those objects must outlive the use of the
 * submission.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/projector.h"

namespace engine {
namespace {

// What a renderer without a material draws: flat magenta, so it is easy to spot.
const Material& MissingMaterial() {
    // Built on first use and kept for the whole run, so draw items can hold its address.
    static const Material m = [] {
        Material mat(Shaders::kUnlit, "Missing");
        mat.SetMainColor({1.0f, 0.0f, 1.0f, 1.0f});
        return mat;
    }();
    return m;
}

// The live entries of a list, in the order they joined; the rest leave it (and may join again on OnEnable).
template <class T>
std::vector<T*> Live(std::vector<Handle<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    std::erase_if(list, [&out](const Handle<T>& handle) {
        T* t = handle.Get();
        if (t == nullptr) return true;
        if (t->IsDestroyPending() || !t->IsActiveAndEnabled()) {
            // The slot must be released along with the entry: Add turns away an item whose slot
            // still reads as listed, so it could not come back when enabled again.
            RenderSystem::Unlist(*t);
            return true;
        }
        out.push_back(t);
        return false;
    });
    return out;
}

template <class T>
void Add(std::vector<Handle<T>>& list, T& item, RenderListSlot& slot) {
    // An item disabled and enabled again between two frames is still in the list; this keeps it
    // from being entered, and drawn, twice.
    if (slot.listed) return;
    slot.listed = true;
    list.emplace_back(&item);
}

// The camera's replacement material for items whose material carries its tag; the others leave the pass.
void Replace(const Camera& camera, std::vector<DrawItem>& items) {
    const Material* replacement = camera.ReplacementMaterial().get();
    const std::string& tag = camera.ReplacementTag();
    std::erase_if(items, [&](DrawItem& item) {
        // An empty tag keeps every item, whatever its material.
        if (!tag.empty() && item.material->Tag(tag).empty()) return true;
        item.material = replacement;
        return false;
    });
}

// Whether a mesh's bounds, placed by model, may reach into clip space of viewProjection: false only when
// all eight corners lie beyond one clip plane.
bool TouchesVolume(const Mesh& mesh, const glm::mat4& model, const glm::mat4& viewProjection) {
    // The bits of i choose the corner: i = 5 (binary 101) takes hi.x, lo.y and hi.z. Comparing
    // with w instead of dividing by it keeps the test valid for corners behind a perspective
    // projector, where w is not positive. The answer errs towards true: a box past a corner of the
    // volume, with no single plane having all eight points outside, still counts as touching.
    const glm::mat4 toClip = viewProjection * model;
    const glm::vec3 lo = mesh.BoundsMin();
    const glm::vec3 hi = mesh.BoundsMax();
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 c =
            toClip * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1);
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    for (const int n : outside) {
        if (n == 8) return false;
    }
    return true;
}

// Each projector redraws the pass's mesh items that it reaches and does not ignore, with its material.
void AddProjected(const std::vector<Projector*>& projectors, CameraPass& pass) {
    // Fixes the range to the items present before any projection, so the ones appended below are
    // not projected onto in turn.
    const std::size_t drawn = pass.items.size();
    for (const Projector* projector : projectors) {
        if (projector->material == nullptr) continue;
        const glm::mat4 viewProjection = projector->ViewProjectionMatrix();
        // The index this projector will have if it reaches anything. One that reaches nothing is
        // not stored and its index goes to the next: if the first of two misses and the second
        // hits, the second gets 0.
        const int index = static_cast<int>(pass.projectors.size());
        bool used = false;
        for (std::size_t i = 0; i < drawn; ++i) {
            // A copy, not a reference: the push_back below may reallocate pass.items while the
            // item's fields are still being read.
            const DrawItem item = pass.items[i];
            // Blended and dissolving receivers leave gaps the projection would darken the scene through.
            if (item.projector >= 0 || projector->IgnoresLayer(item.layer) ||
                item.material->EffectiveBlend() != BlendMode::Opaque ||
                item.material->GetFloat("_Threshold") > 0.0f) {
                continue;
            }
            if (!TouchesVolume(*item.mesh, item.model, viewProjection)) continue;
            pass.items.push_back({.mesh = item.mesh,
                                  .material = projector->material.get(),
                                  .model = item.model,
                                  .layer = item.layer,
                                  .projector = index});
            used = true;
        }
        if (used) pass.projectors.push_back({viewProjection, projector->GetTransform().Forward()});
    }
}

}  // namespace

void RenderSystem::Track(Camera& camera, RenderListSlot& slot) {
    Add(cameras_, camera, slot);
}
void RenderSystem::Track(MeshRenderer& renderer, RenderListSlot& slot) {
    Add(renderers_, renderer, slot);
}
void RenderSystem::Track(Light& light, RenderListSlot& slot) {
    Add(lights_, light, slot);
}
void RenderSystem::Track(ProceduralRenderer& renderer, RenderListSlot& slot) {
    Add(procedural_, renderer, slot);
}
void RenderSystem::Track(Projector& projector, RenderListSlot& slot) {
    Add(projectors_, projector, slot);
}

void ProceduralRenderer::OnEnable() {
    if (World* world = World::Current()) RenderSystem::Of(*world).Track(*this, slot_);
}

std::vector<Camera*> RenderSystem::ActiveCameras() {
    std::vector<Camera*> cameras = Live(cameras_);
    // Lower depth draws first; the stable sort keeps cameras of equal depth in the order they
    // joined.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

RenderSystem& RenderSystem::Of(World& world) {
    return world.Service<RenderSystem>();
}

ScreenInfo RenderSystem::CurrentScreen() {
    World* world = World::Current();
    return world != nullptr ? Of(*world).Screen() : ScreenInfo{};
}

// The list holds only a weak pointer, so the returned token is the pass's sole owner. A caller
// that discards it loses the pass at once.
std::shared_ptr<void> RenderSystem::AddOverlayPass(OverlayPass pass) {
    auto owned = std::make_shared<OverlayPass>(std::move(pass));
    overlays_.push_back(owned);
    return owned;
}

void RenderSystem::Render(World& world, RenderBackend& backend) {
    RenderSystem& system = Of(world);
    system.SetScreen(backend.Screen());
    backend.Render(system.BuildFrame(world, system.Screen()));
}

// Stands in for Render when a frame is not drawn. The screen size still updates, and since no
// frame build filters the lists, destroyed entries would pile up. Sweeping only once the total has
// doubled plus 64 keeps the cost per skipped frame small: after a sweep that left 100 entries, the
// next runs at 264.
void RenderSystem::SkipFrame(World& world, const RenderBackend& backend) {
    RenderSystem& system = Of(world);
    system.SetScreen(backend.Screen());
    const std::size_t listed = system.cameras_.size() + system.renderers_.size() + system.lights_.size() +
                               system.procedural_.size() + system.projectors_.size();
    if (listed >= 2 * system.listedAfterForget_ + 64) system.ForgetDestroyed();
}

void RenderSystem::ForgetDestroyed() {
    // Only the destroyed ones: a disabled entry stays listed (its slot says so) and is skipped when drawn.
    const auto gone = [](const auto& handle) { return handle.Get() == nullptr; };
    std::erase_if(cameras_, gone);
    std::erase_if(renderers_, gone);
    std::erase_if(lights_, gone);
    std::erase_if(procedural_, gone);
    std::erase_if(projectors_, gone);
    listedAfterForget_ =
        cameras_.size() + renderers_.size() + lights_.size() + procedural_.size() + projectors_.size();
}

FrameSubmission RenderSystem::BuildFrame(World& world, ScreenInfo screen) {
    screen_ = screen;
    FrameSubmission frame;
    frame.screen = screen;

    const std::vector<Camera*> cameras = ActiveCameras();
    const std::vector<MeshRenderer*> renderers = Live(renderers_);
    const std::vector<Light*> lights = Live(lights_);
    const std::vector<ProceduralRenderer*> procedural = Live(procedural_);
    const std::vector<Projector*> projectors = Live(projectors_);
    std::size_t proceduralItems = 0;
    for (const ProceduralRenderer* r : procedural) proceduralItems += r->MaxItems();
    // One light serves the whole frame: the first live one in joining order. Without any, the
    // light fields of LightingInfo keep their defaults.
    const Light* light = lights.empty() ? nullptr : lights.front();

    const RenderSettings& settings = world.Service<RenderSettings>();
    LightingInfo lighting;
    lighting.ambient = settings.ambientLight * settings.ambientIntensity;
    // Alpha is set back to 1 so that intensity affects only the colour.
    lighting.ambient.a = 1.0f;
    if (light != nullptr) {
        lighting.lightDirection = light->GetTransform().Forward();
        lighting.lightColor = light->color * light->intensity;
        lighting.lightColor.a = 1.0f;
    }

    for (const Camera* camera : cameras) {
        CameraPass pass;
        pass.view = camera->ViewMatrix();
        pass.projection = camera->ProjectionMatrix();
        pass.position = camera->GetTransform().Position();
        pass.clear = camera->clearFlags;
        pass.clearColor = camera->backgroundColor;
        pass.viewport = camera->PixelViewport();
        pass.target = camera->targetTexture.get();
        pass.cameraId = camera->GetInstanceID();
        pass.lighting = lighting;
        // Room for every renderer and effect, and for one projection of each renderer: most receivers lie
        // inside one projector at a time.
        const bool projects = !projectors.empty() && !camera->HasReplacementShader();
        pass.items.reserve(renderers.size() * (projects ? 2 : 1) + proceduralItems);
        for (const MeshRenderer* r : renderers) {
            if (r->mesh == nullptr) continue;
            const int layer = r->GetGameObject().Layer();
            if (!camera->SeesLayer(layer)) continue;
            pass.items.push_back({.mesh = r->mesh.get(),
                                  .material = r->material != nullptr ? r->material.get() : &MissingMaterial(),
                                  .model = r->GetTransform().LocalToWorldMatrix(),
                                  .layer = layer});
        }
        for (const ProceduralRenderer* r : procedural) {
            if (camera->SeesLayer(r->GetGameObject().Layer())) r->AppendItems(*camera, pass.items);
        }
        // Replacement comes after both kinds of renderer have added their items, so it covers them
        // all. Such a camera gets no projections.
        if (camera->HasReplacementShader()) {
            Replace(*camera, pass.items);
        } else if (!projectors.empty()) {
            AddProjected(projectors, pass);
        }
        frame.cameras.push_back(std::move(pass));
    }

    // Passes whose token was dropped are forgotten here.
    std::erase_if(overlays_, [](const std::weak_ptr<OverlayPass>& w) { return w.expired(); });
    const auto passes = overlays_;  // a pass may add another pass while it runs
    for (const std::weak_ptr<OverlayPass>& weak : passes) {
        // Locking keeps the pass alive until its call returns, even if it drops its own token, and
        // skips one whose token an earlier pass has just released. A pass added during this loop
        // first runs next frame.
        if (std::shared_ptr<OverlayPass> pass = weak.lock()) (*pass)(frame.overlays, screen);
    }
    // Lists with equal sortingOrder stay in the order the passes appended them.
    std::stable_sort(
        frame.overlays.begin(), frame.overlays.end(),
        [](const DrawList2D& a, const DrawList2D& b) { return a.sortingOrder < b.sortingOrder; });
    return frame;
}

}  // namespace engine
