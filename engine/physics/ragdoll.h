// engine/physics/ragdoll.h: a ragdoll over a character's bones. While animated, its parts are kinematic
// (out of the simulation) and the bones follow the animation; StartRagdoll turns the parts into simulated
// Bullet bodies joined by cone-twist or hinge joints, starting from the current pose; BlendToAnimation
// takes the bones back to the animated pose over blendSeconds. Disabling the component (or its object) ends
// a ragdoll or a blend and puts the bones back into the pose the ragdoll started from at once.
// Template key "Ragdoll" {parts: [{bone, shape "Capsule"|"Sphere"|"Box", center, size, axis, mass, parent,
// joint "ConeTwist"|"Hinge", jointAxis, swing1, swing2, twist, low, high}], blendSeconds,
// hitIntervalSeconds}.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Collider;
class ReadContext;
namespace detail {
class RagdollBodies;
}

enum class RagdollShape { Capsule, Sphere, Box };
enum class RagdollJoint { ConeTwist, Hinge };

struct RagdollPart {
    std::string bone;  // path below the ragdoll's object ("Hips/Spine/Head"); "" is the object itself
    RagdollShape shape = RagdollShape::Capsule;
    glm::vec3 center{0.0f};  // in the bone's local space
    glm::vec3 size{0.1f, 0.4f,
                   0.1f};  // box: size; capsule: x radius, y height (caps included); sphere: x radius
    int axis = 1;          // the capsule's axis in the bone's space (0 X, 1 Y, 2 Z)
    float mass = 1.0f;
    int parent = -1;  // index of an earlier part it hangs from; -1 for the root part
    RagdollJoint joint = RagdollJoint::ConeTwist;
    glm::vec3 jointAxis{1.0f, 0.0f, 0.0f};  // in the bone's space: the hinge axis, or the twist axis
    float swing1Degrees = 30.0f;
    float swing2Degrees = 30.0f;
    float twistDegrees = 20.0f;
    float lowDegrees = -60.0f;  // hinge limits
    float highDegrees = 10.0f;
};

class Ragdoll final : public ComponentBase<Ragdoll> {
public:
    Ragdoll();
    Ragdoll(const Ragdoll& other);
    ~Ragdoll() override;
    [[nodiscard]] const char* TypeName() const override { return "Ragdoll"; }

    std::vector<RagdollPart> parts;
    float blendSeconds = 0.25f;
    float hitIntervalSeconds = 0.1f;

    // Simulates the parts from the current pose, pushing the hit parts by partForce and every part by its
    // share of bodyForce (impulses, N·s). While already ragdolling it only pushes, and with hitIntervalCheck
    // a push within hitIntervalSeconds of the previous one is ignored.
    void StartRagdoll(std::span<const int> hitParts, const glm::vec3& partForce, const glm::vec3& bodyForce,
                      bool hitIntervalCheck = true);
    // Parts kinematic again; the bones blend from where they lie back to the animated pose.
    void BlendToAnimation();
    [[nodiscard]] bool IsRagdolling() const { return ragdolling_; }
    [[nodiscard]] bool IsBlending() const { return blendLeft_ > 0.0f; }
    // Whether every simulated part has come to rest (true while not ragdolling).
    [[nodiscard]] bool IsSettled() const;

    // The part a collider belongs to: the part whose bone is the collider's object or its nearest ancestor.
    [[nodiscard]] std::optional<int> PartIndexOf(const Collider& collider) const;
    // The ragdoll a collider belongs to and its part, or nullopt.
    [[nodiscard]] static std::optional<std::pair<Ragdoll*, int>> FindPart(const Collider& collider);
    [[nodiscard]] Transform* PartBone(int index) const;

    void Start() override;
    void OnDisable() override;
    void LateUpdate(const FrameTime& time) override;
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

private:
    friend class detail::RagdollBodies;
    struct BonePose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    void ResolveBones();
    void SetGroupOnColliders(int group);

    std::vector<Handle<Transform>> bones_;
    std::vector<BonePose> animated_;  // local poses when the ragdoll started: the blend's fallback target
    std::vector<BonePose> from_;      // local poses where the ragdoll lay when the blend began
    std::vector<BonePose> written_;   // what the blend wrote last frame, to notice an animator's writes
    std::unique_ptr<detail::RagdollBodies> bodies_;  // not copied: a clone builds its own
    bool ragdolling_ = false;
    float blendLeft_ = 0.0f;
    double lastPushSeconds_ = -1.0e9;
};

}  // namespace engine
