// battle/player/visuals/bullet_tracer.h: a tracer that flies from the muzzle to the point hit, leaving a
// trail.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "core/framework/template_pool.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/render/line_renderer.h"

namespace game {

class BulletTracer final : public engine::ComponentBase<BulletTracer>, public IPooledTemplateItem {
public:
    // Arrived within this distance of the hit point.
    static constexpr float kArriveDistance = 0.1f;

    BulletTracer() = default;
    // A copy keeps the settings, not the flight or its pool's hook.
    BulletTracer(const BulletTracer& other);
    [[nodiscard]] const char* TypeName() const override { return "BulletTracer"; }

    // Starts the flight toward hit: trail emitting on (when there is a trail).
    void FlyTo(const glm::vec3& hit);
    // Trail emitting off, then hands itself back through the recycle hook.
    void Arrive();

    [[nodiscard]] bool IsMoving() const { return moving_; }
    [[nodiscard]] glm::vec3 TargetHit() const { return targetHit_; }
    [[nodiscard]] engine::TrailRenderer* Trail() const { return trail_.Get(); }

    float speed = 100.0f;  // units per second (the gun's bullet speed)
    std::string poolName;  // the gun's bullet template name; empty until a pool sets it
    std::function<void(BulletTracer&)> onArrived;  // set by the tracer's pool

    // Keys: "speed", "trail" (child path; the first trail below when missing).
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(trail_); }

    void Awake() override;
    void Update(const engine::FrameTime& time) override;

    [[nodiscard]] bool IsRecycled() const override { return recycled_; }
    void SetRecycled(bool recycled) override { recycled_ = recycled; }
    // Parks the tracer far away with its trail cleared.
    void OnRecycle() override;

private:
    engine::Handle<engine::TrailRenderer> trail_;
    glm::vec3 targetHit_{0.0f};
    bool moving_ = false;
    bool recycled_ = false;
};

}  // namespace game
