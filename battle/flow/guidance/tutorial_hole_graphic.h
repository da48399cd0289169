// battle/flow/guidance/tutorial_hole_graphic.h: the shapes of the tutorial's cut-outs. Rectangles and circles
// in units of the graphic's own rectangle (x and y from its lower-left corner, a radius relative to its
// height). Used as the graphic of an inverted mask: the dark overlay under that mask draws and catches
// touches everywhere except inside the holes, so a touch in a hole reaches the widget below.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/graphic.h"

namespace engine {
class Camera;
}

namespace game {

struct HoleRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(const HoleRect&, const HoleRect&) = default;
};

struct HoleCircle {
    float centerX = 0.0f;
    float centerY = 0.0f;
    float radius = 0.0f;  // relative to the graphic's height
};

class TutorialHoleGraphic final : public engine::ComponentBase<TutorialHoleGraphic, engine::MeshGraphic> {
public:
    [[nodiscard]] const char* TypeName() const override { return "TutorialHoleGraphic"; }
    static constexpr int kCircleSegments = 36;

    void Clear();
    void AddRect(float x, float y, float width, float height);
    void AddCircle(float centerX, float centerY, float radius);
    [[nodiscard]] const std::vector<HoleRect>& Rects() const { return rects_; }
    [[nodiscard]] const std::vector<HoleCircle>& Circles() const { return circles_; }

    // False when the screen point (pixels, bottom-left origin) lies inside a hole, so the touch passes
    // through; true otherwise. screenSize: the screen in pixels; the holes are taken as spanning the whole
    // screen.
    [[nodiscard]] bool IsPointBlocked(glm::vec2 screen, glm::vec2 screenSize) const;
    // A world rectangle (lower-left corner and size) in the mask's units, through an orthographic camera
    // that films the whole screen.
    [[nodiscard]] static HoleRect WorldRectToMaskSpace(const HoleRect& world, const engine::Camera& camera,
                                                       glm::vec2 screenSize);

    // The mask asks this for its shape: inside a hole.
    [[nodiscard]] bool IsRaycastLocationValid(glm::vec2 localPoint) const override;
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);

protected:
    // One quad per rectangle, then a centre and 36 rim points per circle, all in the graphic's colour.
    void PopulateMesh(engine::UiMesh& mesh) const override;

private:
    [[nodiscard]] bool InsideHole(glm::vec2 unit, glm::vec2 size) const;

    std::vector<HoleRect> rects_;
    std::vector<HoleCircle> circles_;
};

}  // namespace game
