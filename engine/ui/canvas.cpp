/*
 * Places root canvases on the screen or in front of a camera, and converts between world, screen
 * and rectangle space. Scale and placement come from the root canvas, found by walking up the
 * parents, so nested canvases share its mapping. FitToScreen writes the root's transform and
 * WorldToScreenMatrix inverts that same transform, so conversions are right only after the root
 * has been fitted to the current screen. The RectUtil functions build on that matrix, while
 * ResolveGroups does a separate walk up for group state.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/detail/json_read.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Starts at the parent transform, so a canvas never finds itself. Disabled canvases are skipped,
// which makes a canvas below only disabled ones a root.
Canvas* Canvas::ParentCanvas() const {
    const Transform* parent = GetTransform().Parent();
    for (const Transform* t = parent; t != nullptr; t = t->Parent()) {
        Canvas* found = nullptr;
        t->GetGameObject().ForEachComponent<Canvas>([&](Canvas& c) {
            if (found == nullptr && c.IsEnabled()) found = &c;
        });
        if (found != nullptr) return found;
    }
    return nullptr;
}

Canvas& Canvas::RootCanvas() {
    Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) c = p;
    return *c;
}

// Recurses upwards until a canvas overrides or has no parent: a nested canvas with order 5 and no
// override, under a root with order 2, yields 2.
int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting) return sortingOrder_;
    const Canvas* parent = ParentCanvas();
    return parent != nullptr ? parent->EffectiveSortingOrder() : sortingOrder_;
}

float Canvas::ScaleFactor() const {
    // The cast is needed because RootCanvas is not const; nothing is changed through it. A scaler
    // on a nested canvas has no effect here.
    const Canvas& root = const_cast<Canvas*>(this)->RootCanvas();
    const CanvasScaler* scaler = root.GetGameObject().GetComponent<CanvasScaler>();
    if (scaler == nullptr || !scaler->IsEnabled()) return 1.0f;
    return scaler->ScaleFactorFor(Ui().ScreenSize());
}

void Canvas::FitToScreen(glm::vec2 screen) {
    const float scale = ScaleFactor();
    RectTransform& rt = RectTransform::Require(GetGameObject());
    rt.drivenByCanvas_ = true;
    if (rt.AnchorMin() != glm::vec2(0.5f) || rt.AnchorMax() != glm::vec2(0.5f))
        rt.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    if (rt.Pivot() != glm::vec2(0.5f)) rt.SetPivot(glm::vec2(0.5f));
    // Size in canvas units, so that size times scale covers the screen: 1080 pixels at scale 2
    // give 540 units. With both anchors at one point, the size delta is the full size.
    rt.SetSizeDelta(screen / scale);

    Transform& t = GetTransform();
    const Camera* camera = renderMode == CanvasRenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    const Transform* cam = camera != nullptr ? &camera->GetTransform() : nullptr;
    glm::vec3 position(screen * 0.5f, 0.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    float worldScale = scale;
    if (cam != nullptr) {
        position = cam->Position() + cam->Forward() * planeDistance;
        rotation = cam->Rotation();
        const float halfHeight = camera->orthographic
                                     ? camera->orthographicSize
                                     : std::tan(glm::radians(camera->fieldOfView) * 0.5f) * planeDistance;
        // World units per canvas unit: the view's height in world units, spread over the screen's
        // pixels, times pixels per unit. With orthographicSize 5, height 1000 and scale 2 this is
        // 0.02; the canvas is then 500 units tall and spans 10 world units, the whole view.
        worldScale = 2.0f * halfHeight * scale / std::max(screen.y, 1.0f);
    }
    if (t.Position() != position) t.SetPosition(position);
    if (t.Rotation() != rotation) t.SetRotation(rotation);
    const Transform* parent = t.Parent();
    const glm::vec3 parentScale = parent != nullptr ? parent->LossyScale() : glm::vec3(1.0f);
    // Divides out the parent's scale so the canvas ends up at worldScale: under a parent scaled by
    // 2, a worldScale of 1 needs a local scale of 0.5. The lower bound avoids dividing by zero.
    const glm::vec3 local = glm::vec3(worldScale) / glm::max(glm::abs(parentScale), glm::vec3(1e-6f));
    if (t.LocalScale() != local) t.SetLocalScale(local);
}

glm::mat4 Canvas::WorldToScreenMatrix() const {
    const Canvas& root = const_cast<Canvas*>(this)->RootCanvas();
    const glm::vec2 screen = Ui().ScreenSize();
    const float scale = root.ScaleFactor();
    glm::mat4 canvasToScreen = glm::translate(glm::mat4(1.0f), glm::vec3(screen * 0.5f, 0.0f));
    canvasToScreen = glm::scale(canvasToScreen, glm::vec3(scale, scale, 1.0f));
    // Applied right to left: world to root-local, then scaled to pixels, then shifted by half the
    // screen, because the root's origin is its centre. On a 1080 by 1920 screen that centre maps
    // to (540, 960).
    return canvasToScreen * root.GetTransform().WorldToLocalMatrix();
}

void Canvas::OnEnable() {
    Ui().AddCanvas(*this);
}
void Canvas::OnDisable() {
    Ui().RemoveCanvas(*this);
}

void Canvas::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    static const char* const kModes[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera"};
    detail::ReadEnum(props, "renderMode", renderMode, kModes, ctx);
    detail::ReadInt(props, "sortingOrder", sortingOrder_, ctx);
    detail::ReadBool(props, "overrideSorting", overrideSorting, ctx);
    detail::ReadFloat(props, "planeDistance", planeDistance, ctx);
    std::string camera;
    if (detail::ReadString(props, "worldCamera", camera, ctx))
        worldCamera = ctx.ResolveComponent<Camera>(camera);
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
    // Also the result when the reference resolution or the screen has a side that is not positive,
    // which keeps the logarithms below defined.
    float s = scaleFactor;
    if (scaleMode == CanvasScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 &&
        referenceResolution.y > 0 && screen.x > 0 && screen.y > 0) {
        // Blended in log space so that a match of 0.5 treats doubling one side and halving the other evenly.
        const float logW = std::log2(screen.x / referenceResolution.x);
        const float logH = std::log2(screen.y / referenceResolution.y);
        const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // For a screen twice the reference width at the same height, logW is 1 and logH is 0:
        // match 0 gives 2, match 1 gives 1 and match 0.5 gives about 1.41.
        s = std::exp2(logW + (logH - logW) * match);
    }
    // Callers divide by this factor, so NaN, infinite, tiny and negative results become 1.
    return std::isfinite(s) && s > 1e-4f ? s : 1.0f;
}

void CanvasScaler::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    static const char* const kModes[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
    detail::ReadEnum(props, "scaleMode", scaleMode, kModes, ctx);
    detail::ReadVec2(props, "referenceResolution", referenceResolution, ctx);
    detail::ReadFloat(props, "matchWidthOrHeight", matchWidthOrHeight, ctx);
    detail::ReadFloat(props, "scaleFactor", scaleFactor, ctx);
}

void CanvasGroup::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    detail::ReadFloat(props, "alpha", alpha, ctx);
    detail::ReadBool(props, "interactable", interactable, ctx);
    detail::ReadBool(props, "blocksRaycasts", blocksRaycasts, ctx);
    detail::ReadBool(props, "ignoreParentGroups", ignoreParentGroups, ctx);
}

GroupState ResolveGroups(const GameObject& go) {
    GroupState state;
    for (const Transform* t = &go.GetTransform(); t != nullptr; t = t->Parent()) {
        const CanvasGroup* g = t->GetGameObject().GetComponent<CanvasGroup>();
        // A disabled group is passed over entirely, its ignoreParentGroups included.
        if (g == nullptr || !g->IsEnabled()) continue;
        state.alpha *= g->alpha;
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        // Tested after the group's own values are merged, so the group still counts and only those
        // above it are cut off. Two nested groups of alpha 0.5 give 0.25, or 0.5 if the inner one
        // ignores its parents.
        if (g->ignoreParentGroups) break;
    }
    return state;
}

namespace RectUtil {

glm::mat4 LocalToScreenMatrix(const Transform& t) {
    const Canvas* canvas = t.GetGameObject().GetComponentInParent<Canvas>();
    if (canvas == nullptr) return glm::mat4(1.0f);
    return canvas->WorldToScreenMatrix() * t.LocalToWorldMatrix();
}

std::optional<glm::vec2> ScreenToLocal(const RectTransform& rect, glm::vec2 screen) {
    // Checked first because LocalToScreenMatrix falls back to identity, which would pass screen
    // pixels off as local coordinates.
    if (rect.GetGameObject().GetComponentInParent<Canvas>() == nullptr) return std::nullopt;
    const glm::mat4 inv = glm::inverse(LocalToScreenMatrix(rect.GetTransform()));
    const glm::vec4 p = inv * glm::vec4(screen, 0.0f, 1.0f);
    // No divide by w: the matrices only move, rotate and scale, so it stays 1.
    return glm::vec2(p.x, p.y);
}

glm::vec2 WorldToScreen(const Transform& under, glm::vec3 world) {
    const Canvas* canvas = under.GetGameObject().GetComponentInParent<Canvas>();
    if (canvas == nullptr) return {world.x, world.y};
    const glm::vec4 p = canvas->WorldToScreenMatrix() * glm::vec4(world, 1.0f);
    return {p.x, p.y};
}

bool ContainsScreenPoint(const RectTransform& rect, glm::vec2 screen) {
    const std::optional<glm::vec2> local = ScreenToLocal(rect, screen);
    return local && rect.Rect().Contains(*local);
}

}  // namespace RectUtil

}  // namespace engine
