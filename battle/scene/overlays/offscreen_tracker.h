// battle/scene/overlays/offscreen_tracker.h: on each enemy: asks for an off-screen arrow while the enemy is
// beyond the left or right edge of the battle camera's view, and gives it back once it is in view again.
// A band of 0.01 of the view's width past each edge keeps the arrow from flickering there.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"

namespace game {

class OffscreenTracker final : public engine::ComponentBase<OffscreenTracker, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "OffscreenTracker"; }

    static constexpr float kBand = 0.01f;

    // Set: ready to ask for an arrow once the enemy leaves the view.
    bool Flag = true;
    // The enemy unit's object ("unit": child path; the root by default). Its instance id is the unit id.
    engine::Handle<engine::GameObject> Unit;

    void Start() override;
    void Update(const engine::FrameTime& time) override;
    // The per-frame check for a viewport x (0 left edge, 1 right edge).
    void Track(float viewportX);

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(Unit); }

private:
    [[nodiscard]] engine::GameObject& UnitObject() const;
    [[nodiscard]] bool ViewportX(float& x) const;
};

}  // namespace game
