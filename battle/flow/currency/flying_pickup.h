// battle/flow/currency/flying_pickup.h: the pooled icons that burst out of a point and fly to a counter.
// Each icon runs one motion chain per flight; cleaning it (on arrival, or by its owner) kills the chain's
// tweens and timers and hands it back to its pool, so a reused icon carries nothing of its last flight.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "battle/flow/currency/flying_pickup_args.h"
#include "core/framework/pooled_scene_item.h"
#include "core/framework/template_pool.h"
#include "core/services/sprite_frame_animator.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/timer_queue.h"

namespace game {

class FlyingPickup : public PooledSceneItem, public IPooledTemplateItem {
public:
    // Ends the flight (tweens, timers, completion), hides the icon and returns it to its pool.
    virtual void Clean();

    [[nodiscard]] bool IsRecycled() const override { return recycled_; }
    void SetRecycled(bool recycled) override { recycled_ = recycled; }
    // The pool's hook: ends whatever flight is running and hides the icon (the pool keeps it).
    void OnRecycle() override;

    // Local position (x, y, 0), then a Catmull-Rom path through the points over duration; then cleans.
    virtual void MoveAlongPath(glm::vec2 position, float duration, std::vector<glm::vec3> path);
    // Out by direction x preMoveRadius, then to (target, 0) at 20 units/s; then cleans (no completion).
    virtual void MoveWithPreMove(float angle, glm::vec2 target, float preMoveRadius, float preMoveDuration);
    // Scatter within CircleRadius, then on to End; runs OnComplete and cleans.
    virtual void ScatterMove(float angle, const FlyingPickupArgs& args);
    // A quick scatter, then a straight line to End at 7 units/s; runs OnComplete and cleans.
    virtual void CollectMove(float angle, const FlyingPickupArgs& args);
    // Nothing in the base.
    virtual void CollectMoveScaled(float angle, const FlyingPickupArgs& args, float scale);

    // The 2D direction of an angle: the up vector turned by angle degrees about the screen axis.
    [[nodiscard]] static glm::vec3 Direction2D(float angleDegrees);
    // Whether a motion chain is running (spawned and not yet cleaned).
    [[nodiscard]] bool IsFlying() const { return flying_; }
    // Counts flights started on this icon; a callback of an older flight sees another number and stops.
    [[nodiscard]] std::uint32_t Flight() const { return flight_; }

protected:
    // Starts a new flight: ends the old one's leftovers and returns the new flight's number.
    std::uint32_t BeginFlight();
    [[nodiscard]] bool IsCurrent(std::uint32_t flight) const { return flying_ && flight == flight_; }
    // Stops the subclass's own timers and animation; the base stops the tweens.
    virtual void StopOwnMotion() {}
    // Hands the icon to its class's pool.
    virtual void ReturnSelf() = 0;
    // Places the icon at a world point (the pickups' layer may not be the identity).
    void PlaceAt(const glm::vec3& world);
    // Moves toward a world point through the parent's space, as a local move.
    [[nodiscard]] glm::vec3 ToLocal(const glm::vec3& world) const;
    // Arrival: completion, clean, pulse (the first-reward effect changes the order).
    virtual void Arrive(const FlyingPickupArgs& args);
    // The diamond-style scaled collect shared by the diamond, the stamina and the first-reward glow.
    void ScaledCollect(float angle, const FlyingPickupArgs& args);
    // The coin-style scatter shared by the coin, the diamond and the stamina.
    void CoinScatter(float angle, const FlyingPickupArgs& args);

private:
    void StopFlight();
    bool recycled_ = false;
    bool flying_ = false;
    std::uint32_t flight_ = 0;
};

// Icons with a frame timer (one tick per unscaled frame) started at every move.
class FramedPickup : public FlyingPickup {
protected:
    void StartFrameTimer();
    void StopOwnMotion() override { frameTimer_.Cancel(); }
    virtual void OnFrameTick() {}

private:
    engine::Timer frameTimer_;
};

class FlyingCoin final : public engine::ComponentBase<FlyingCoin, FramedPickup> {
public:
    [[nodiscard]] const char* TypeName() const override { return "FlyingCoin"; }
    void ScatterMove(float angle, const FlyingPickupArgs& args) override;
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(animator_); }
    void Awake() override;
    [[nodiscard]] SpriteFrameAnimator* Animator() const { return animator_.Get(); }

protected:
    void StopOwnMotion() override;
    void OnFrameTick() override;
    void ReturnSelf() override;

private:
    engine::Handle<SpriteFrameAnimator> animator_;
};

class FlyingDiamond final : public engine::ComponentBase<FlyingDiamond, FramedPickup> {
public:
    [[nodiscard]] const char* TypeName() const override { return "FlyingDiamond"; }
    void ScatterMove(float angle, const FlyingPickupArgs& args) override;
    void CollectMoveScaled(float angle, const FlyingPickupArgs& args, float scale) override;
    void ReadProperties(const nlohmann::json&, const engine::ReadContext&) {}

protected:
    void ReturnSelf() override;
};

class FlyingStamina final : public engine::ComponentBase<FlyingStamina, FramedPickup> {
public:
    [[nodiscard]] const char* TypeName() const override { return "FlyingStamina"; }
    void ScatterMove(float angle, const FlyingPickupArgs& args) override;
    void CollectMoveScaled(float angle, const FlyingPickupArgs& args, float scale) override;
    void ReadProperties(const nlohmann::json&, const engine::ReadContext&) {}

protected:
    void ReturnSelf() override;
};

class FlyingFirstRewardEffect final : public engine::ComponentBase<FlyingFirstRewardEffect, FramedPickup> {
public:
    [[nodiscard]] const char* TypeName() const override { return "FlyingFirstRewardEffect"; }
    // Straight to End in 0.5 s; the angle is not used.
    void ScatterMove(float angle, const FlyingPickupArgs& args) override;
    void CollectMoveScaled(float angle, const FlyingPickupArgs& args, float scale) override;
    void ReadProperties(const nlohmann::json&, const engine::ReadContext&) {}

protected:
    void ReturnSelf() override;
    // Clean, pulse, then the completion.
    void Arrive(const FlyingPickupArgs& args) override;
};

// The 3D battle coin: pops out under physics for 2 s, then follows the HUD counter's depth-25 point.
class FlyingBattleCoin final : public engine::ComponentBase<FlyingBattleCoin, FlyingPickup> {
public:
    static constexpr float kPopSeconds = 2.0f;
    static constexpr float kTargetDepth = 25.0f;

    [[nodiscard]] const char* TypeName() const override { return "FlyingBattleCoin"; }
    void ScatterMove(float angle, const FlyingPickupArgs& args) override;
    void ReadProperties(const nlohmann::json&, const engine::ReadContext&) {}
    void Awake() override;
    [[nodiscard]] engine::Rigidbody* Body() const { return body_.Get(); }
    // Whether the 2 s pop is still running.
    [[nodiscard]] bool IsPopping() const { return popTimer_.IsValid() && !popTimer_.IsDone(); }

protected:
    void StopOwnMotion() override;
    void ReturnSelf() override;
    // Completion and clean, no pulse.
    void Arrive(const FlyingPickupArgs& args) override;

private:
    void StartFollow(std::uint32_t flight, FlyingPickupArgs args);
    engine::Handle<engine::Rigidbody> body_;
    engine::Timer popTimer_;
};

// Registers the five pickup classes with the component registry, so templates can name them. Safe to repeat.
void RegisterFlyingPickupComponents();

}  // namespace game
