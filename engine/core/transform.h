// engine/core/transform.h: position, rotation and scale in a parent-child hierarchy.
// Conventions: left-handed, Y up, +Z forward, +X right; Euler angles in degrees applied Z, then X, then Y.
// The transform owns its children's game objects.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;
    [[nodiscard]] const char* TypeName() const override { return "Transform"; }

    // Local space (relative to the parent).
    [[nodiscard]] glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    [[nodiscard]] glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    [[nodiscard]] glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    [[nodiscard]] glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);
    // Local position 0, rotation identity, scale 1.
    void ResetLocal();

    // World space.
    [[nodiscard]] glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    [[nodiscard]] glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    [[nodiscard]] glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    [[nodiscard]] glm::vec3 LossyScale() const;
    [[nodiscard]] glm::vec3 Forward() const;  // +Z of this transform in world space
    [[nodiscard]] glm::vec3 Up() const;
    [[nodiscard]] glm::vec3 Right() const;
    [[nodiscard]] const glm::mat4& LocalToWorldMatrix() const;
    [[nodiscard]] glm::mat4 WorldToLocalMatrix() const;
    [[nodiscard]] glm::vec3 TransformPoint(const glm::vec3& local) const;
    [[nodiscard]] glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    [[nodiscard]] glm::vec3 TransformDirection(const glm::vec3& local) const;
    [[nodiscard]] glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }
    void Rotate(const glm::vec3& localEulerDegrees);
    // Turns +Z toward a world point, keeping +Y as close to worldUp as possible.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    // Hierarchy.
    [[nodiscard]] Transform* Parent() const { return parent_; }
    // Re-parents (nullptr: a root of the object's scene). With worldPositionStays the world pose is kept.
    // Refuses (logs, returns false) to make an object its own ancestor.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] Transform& Root();
    [[nodiscard]] int ChildCount() const { return static_cast<int>(children_.size()); }
    // The i-th child (inactive ones included), or nullptr when out of range.
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // "a/b/c" below this transform (inactive children included); nullptr when any step is missing.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
    // Calls fn on every child in sibling order (inactive ones included). Safe against fn re-parenting.
    void ForEachChild(const std::function<void(Transform&)>& fn) const;

    // Bumped on every change of this transform or an ancestor; lets caches (UI, physics) skip work.
    [[nodiscard]] std::uint64_t Version() const { return version_; }
    // Bumped by every change of any transform; lets a cache (physics) skip its scan when nothing moved.
    [[nodiscard]] static std::uint64_t ChangeCount();

private:
    friend class GameObject;
    friend class Scene;
    friend class World;
    void MarkDirty();
    std::unique_ptr<GameObject> DetachChild(GameObject& child);

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    mutable glm::mat4 localToWorld_{1.0f};
    mutable bool worldDirty_ = true;
    std::uint64_t version_ = 1;
};

// Euler helpers with the transform's convention (degrees, Z then X then Y).
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace engine
