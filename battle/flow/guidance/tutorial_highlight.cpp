/*
 * Places a cut-out in the tutorial's hole graphic around an anchor, with sizes given in world
 * units. Frame converts the anchor and the graphic's size, and ShowRect and ShowCircle use them to
 * replace the previous hole.
 */
#include "battle/flow/guidance/tutorial_highlight.h"

#include <nlohmann/json.hpp>

namespace game {

// Gives the anchor as a fraction of the graphic's rect, and the rect's world size. With rect min
// (-50, -100), size (100, 200), scale 0.01 and a local anchor of (0, 0), point is (0.5, 0.5) and
// unitWorld (1, 2). On false the outputs must not be used.
bool TutorialHighlight::Frame(glm::vec2& point, glm::vec2& unitWorld) const {
    TutorialHoleGraphic* graphic = hole.Get();
    const engine::Transform* at = anchor.Get() != nullptr ? &anchor.Get()->GetTransform() : &GetTransform();
    if (graphic == nullptr) return false;
    const engine::UiRect rect = graphic->Rect().Rect();
    const glm::vec2 size = rect.Size();
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
    const glm::mat4 toWorld = graphic->GetTransform().LocalToWorldMatrix();
    const glm::vec4 local = glm::inverse(toWorld) * glm::vec4(at->Position(), 1.0f);
    point = (glm::vec2(local) - rect.min) / size;
    unitWorld = size * glm::vec2(glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])));
    return unitWorld.x > 0.0f && unitWorld.y > 0.0f;
}

void TutorialHighlight::ShowRect(float width, float height) {
    glm::vec2 point{};
    glm::vec2 unitWorld{};
    if (!Frame(point, unitWorld)) return;
    TutorialHoleGraphic& graphic = *hole.Get();
    if (!graphic.GetGameObject().ActiveSelf()) graphic.GetGameObject().SetActive(true);
    const glm::vec2 extent = glm::vec2(width, height) / unitWorld;
    // Moves from centre to corner: a 0.5 by 1 hole there has extent (0.5, 0.5) and starts at
    // (0.25, 0.25).
    current = {point.x - extent.x / 2.0f, point.y - extent.y / 2.0f, extent.x, extent.y};
    graphic.Clear();
    graphic.AddRect(current.x, current.y, current.width, current.height);
}

void TutorialHighlight::ShowCircle(float radius) {
    glm::vec2 point{};
    glm::vec2 unitWorld{};
    if (!Frame(point, unitWorld)) return;
    TutorialHoleGraphic& graphic = *hole.Get();
    if (!graphic.GetGameObject().ActiveSelf()) graphic.GetGameObject().SetActive(true);
    graphic.Clear();
    // The radius is a fraction of the graphic's height, not its width.
    graphic.AddCircle(point.x, point.y, radius / unitWorld.y);
}

// A missing or non-string key leaves its reference unchanged; without an anchor, Frame uses this
// object's own transform.
void TutorialHighlight::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    if (const auto it = props.find("hole"); it != props.end() && it->is_string())
        hole = ctx.ResolveComponent<TutorialHoleGraphic>(it->get<std::string>());
    if (const auto it = props.find("anchor"); it != props.end() && it->is_string())
        anchor = ctx.ResolveComponent<engine::RectTransform>(it->get<std::string>());
}

void TutorialHighlight::RemapReferences(const engine::CloneMap& map) {
    map.Remap(hole);
    map.Remap(anchor);
}

}  // namespace game
