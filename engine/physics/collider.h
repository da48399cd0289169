// engine/physics/collider.h: box, sphere, capsule and cylinder colliders. Sizes are in the object's local
// space, scaled by its lossy scale; the pose follows the transform (synced before every query and step).
// Template keys: "BoxCollider" {center, size, isTrigger, enabled}, "SphereCollider" {center, radius, ...},
// "CapsuleCollider" {center, radius, height, direction 0|1|2}, "CylinderCollider" {center, radius, height}.
#pragma once

#include <memory>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"

namespace engine {

class ReadContext;
class Rigidbody;
namespace detail {
struct ColliderBody;
}

enum class ColliderShape { Box, Sphere, Capsule, Cylinder };

// A world-space axis-aligned box.
struct WorldBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

class Collider : public Behaviour {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    [[nodiscard]] virtual ColliderShape Shape() const = 0;
    [[nodiscard]] glm::vec3 Center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    [[nodiscard]] bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);
    // The rigid body on the same object, or nullptr for a static (transform-driven) collider.
    [[nodiscard]] Rigidbody* AttachedRigidbody() const;
    // The centre in world space.
    [[nodiscard]] glm::vec3 WorldCenter() const;
    // The world box around the shape as it stands now (synced first); a zero box at the object while the
    // collider is disabled.
    [[nodiscard]] WorldBounds Bounds() const;

    void OnEnable() override;
    void OnDisable() override;

    // For the physics module: the Bullet side of this collider (null while disabled).
    [[nodiscard]] detail::ColliderBody* Body() const { return body_.get(); }
    void ReadCommon(const nlohmann::json& props, const ReadContext& ctx);

protected:
    // Shape parameters changed: the Bullet shape is rebuilt at the next sync.
    void MarkShapeDirty();

private:
    friend struct detail::ColliderBody;
    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
    std::unique_ptr<detail::ColliderBody> body_;  // not copied: a clone makes its own on enable
};

class BoxCollider final : public ComponentBase<BoxCollider, Collider> {
public:
    [[nodiscard]] const char* TypeName() const override { return "BoxCollider"; }
    [[nodiscard]] ColliderShape Shape() const override { return ColliderShape::Box; }
    [[nodiscard]] glm::vec3 Size() const { return size_; }
    void SetSize(const glm::vec3& size);
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

private:
    glm::vec3 size_{1.0f};
};

class SphereCollider final : public ComponentBase<SphereCollider, Collider> {
public:
    [[nodiscard]] const char* TypeName() const override { return "SphereCollider"; }
    [[nodiscard]] ColliderShape Shape() const override { return ColliderShape::Sphere; }
    [[nodiscard]] float Radius() const { return radius_; }
    void SetRadius(float radius);
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

private:
    float radius_ = 0.5f;
};

// Height is the whole length, caps included; direction is the axis (0 X, 1 Y, 2 Z).
class CapsuleCollider final : public ComponentBase<CapsuleCollider, Collider> {
public:
    [[nodiscard]] const char* TypeName() const override { return "CapsuleCollider"; }
    [[nodiscard]] ColliderShape Shape() const override { return ColliderShape::Capsule; }
    [[nodiscard]] float Radius() const { return radius_; }
    void SetRadius(float radius);
    [[nodiscard]] float Height() const { return height_; }
    void SetHeight(float height);
    [[nodiscard]] int Direction() const { return direction_; }
    void SetDirection(int axis);  // out-of-range axes read as 1 (Y)
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// Upright along the local Y axis.
class CylinderCollider final : public ComponentBase<CylinderCollider, Collider> {
public:
    [[nodiscard]] const char* TypeName() const override { return "CylinderCollider"; }
    [[nodiscard]] ColliderShape Shape() const override { return ColliderShape::Cylinder; }
    [[nodiscard]] float Radius() const { return radius_; }
    void SetRadius(float radius);
    [[nodiscard]] float Height() const { return height_; }
    void SetHeight(float height);
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
