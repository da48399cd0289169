// battle/scene/overlays/offscreen_indicator_service.h: arrows 100 units inside the left or right screen
// edge, at mid-height, pointing toward enemies beyond that edge. Fed by each enemy's OffscreenTracker;
// placed once per frame by Tick, after the camera has moved.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/framework/singleton.h"
#include "core/ui/widgets/small_widgets.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"

namespace game {

class OffscreenIndicatorService final : public Singleton<OffscreenIndicatorService> {
public:
    static constexpr int kPoolSize = 6;
    static constexpr glm::vec2 LeftAnchor{0.0f, 0.5f};
    static constexpr glm::vec2 RightAnchor{1.0f, 0.5f};
    static constexpr float EdgeInset = 100.0f;  // canvas units between the arrow and the edge

    // The parent of arrows made from now on; without one they go under the "BattleOverlays" rectangle,
    // which spans the whole screen.
    void SetParent(engine::Transform* parent);
    // The arrow template (its object must carry an OffscreenIndicatorArrow); makes six hidden arrows.
    void SetArrowTemplate(engine::GameObject* templateObject);
    void CreatePool();
    // A hidden arrow under the parent; nullptr without a usable template.
    OffscreenIndicatorArrow* CreateArrow();

    // Registers an arrow for the enemy; it appears at the next Tick.
    void Show(std::string_view enemyId);
    // Hides and frees the enemy's arrow, if any.
    void Recycle(std::string_view enemyId);
    // Places every shown arrow; an arrow whose enemy is gone is reclaimed (and the pass ends there).
    void Tick(float frameSeconds);
    // Hides and frees every arrow.
    void ResetAll();

    [[nodiscard]] OffscreenIndicatorArrow* ArrowOf(std::string_view enemyId) const;
    [[nodiscard]] int FreeCount() const { return static_cast<int>(free_.size()); }
    [[nodiscard]] int ShownCount() const { return static_cast<int>(shown_.size()); }

private:
    friend class Singleton<OffscreenIndicatorService>;
    OffscreenIndicatorService() = default;

    struct Shown {
        std::string enemyId;
        engine::Handle<OffscreenIndicatorArrow> arrow;
        engine::Handle<engine::RectTransform> rect;
        engine::Handle<engine::GameObject> object;
    };
    [[nodiscard]] engine::Transform* Parent();
    void Free(engine::Handle<OffscreenIndicatorArrow> arrow);
    [[nodiscard]] std::vector<Shown>::iterator FindShown(std::string_view enemyId);

    engine::Handle<engine::Transform> parent_;
    bool hasParent_ = false;
    engine::Handle<engine::RectTransform> template_;
    std::deque<engine::Handle<OffscreenIndicatorArrow>> free_;
    std::vector<Shown> shown_;  // few at once: a flat list keyed by enemy id
};

}  // namespace game
