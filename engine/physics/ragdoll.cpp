/*
 * Turns a character's bones into jointed Bullet bodies and later blends the bones back to an
 * animated pose. StartRagdoll saves the local poses, builds the bodies and pushes them; AfterStep
 * then copies each body's pose to its bone. BlendToAnimation removes the bodies, and LateUpdate
 * moves the bones from where they lay to their target over blendSeconds. parts, bones_, animated_,
 * from_ and written_ share one index, so a bone that was not found still takes a slot. The two
 * writers must not overlap: bodies drive the bones only while ragdolling_ is set, and the blend
 * runs only when it is not.
 */
#include "engine/physics/ragdoll.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/detail/json_read.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/physics.h"

namespace engine::detail {

// The simulated side of a ragdoll: one Bullet body per part and one joint per child part.
class RagdollBodies final : public StepClient {
public:
    // Keeps references only. The scene and the owner must outlive this object, whose destructor
    // still takes its bodies out of the scene.
    RagdollBodies(PhysicsScene& scene, Ragdoll& owner) : scene_(scene), owner_(owner) {}
    ~RagdollBodies() override { Remove(); }
    RagdollBodies(const RagdollBodies&) = delete;
    RagdollBodies& operator=(const RagdollBodies&) = delete;

    // Builds every part at its bone's current world pose and adds parts and joints to the world.
    void Add(int group) {
        // Makes a second Add rebuild the ragdoll instead of doubling its bodies.
        Remove();
        const std::size_t n = owner_.parts.size();
        // Sized once, before any part is built: BuildPart gives Bullet the address of the part's
        // info, and a later growth of the vector would move it.
        parts_.resize(n);
        for (std::size_t i = 0; i < n; ++i) BuildPart(i, group);
        // Bodies enter the world before the joints that refer to them. A part whose bone was
        // missing has no body and is passed over.
        for (std::size_t i = 0; i < n; ++i) {
            if (parts_[i].body) scene_.AddBody(*parts_[i].body, true, false);
        }
        for (std::size_t i = 0; i < n; ++i) BuildJoint(i);
        scene_.AddClient(*this);
        added_ = true;
    }

    void Remove() {
        if (!added_) return;
        scene_.RemoveClient(*this);
        // Constraints leave before the bodies, because removeConstraint still touches the two
        // bodies it joined.
        for (auto& j : joints_) scene_.World().removeConstraint(j.get());
        joints_.clear();
        for (auto& p : parts_) {
            if (p.body) scene_.RemoveBody(*p.body);
        }
        parts_.clear();
        added_ = false;
    }

    void Push(int part, const glm::vec3& impulse) {
        if (part < 0 || part >= static_cast<int>(parts_.size()) ||
            !parts_[static_cast<std::size_t>(part)].body)
            return;
        btRigidBody& b = *parts_[static_cast<std::size_t>(part)].body;
        // A central impulse changes velocity by impulse / mass and adds no spin. The body is then
        // woken, as a sleeping one would not move.
        b.applyCentralImpulse(ToBt(impulse));
        b.activate(true);
    }

    [[nodiscard]] float TotalMass() const {
        float m = 0.0f;
        // The 0.01 floor matches the one in BuildPart and StartRagdoll; all three must agree for
        // the shares of a body force to fit the simulated masses. It also keeps the total above 0
        // for the division there.
        for (const RagdollPart& p : owner_.parts) m += std::max(p.mass, 0.01f);
        return m;
    }

    [[nodiscard]] bool IsSettled() const {
        for (const Part& p : parts_) {
            if (!p.body) continue;
            // The limits are squared: 0.01 is a speed of 0.1, and 0.04 a spin of 0.2 radians a
            // second. A body that Bullet has put to sleep counts as settled whatever its velocity.
            if (p.body->isActive() && (p.body->getLinearVelocity().length2() > 0.01f ||
                                       p.body->getAngularVelocity().length2() > 0.04f))
                return false;
        }
        return true;
    }

    // Bones follow their bodies, parents first (parts are listed parents first).
    void AfterStep() override {
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            Transform* bone = owner_.bones_[i].Get();
            if (bone == nullptr || !parts_[i].body) continue;
            const btTransform& pose = parts_[i].body->getWorldTransform();
            const glm::quat rot = ToGlm(pose.getRotation());
            // These are world poses, so a parent must be placed before its child; moving it
            // afterwards would carry the child off the pose just written.
            bone->SetRotation(rot);
            // The body sits at the part's centre, not at the bone's origin. A centre at height 2
            // with offset (0, 0.5, 0) and no rotation puts the bone at 1.5. BuildPart adds the
            // same term the other way.
            bone->SetPosition(ToGlm(pose.getOrigin()) - rot * parts_[i].offset);
        }
    }

private:
    // Member order matters when a part is destroyed: the body goes first, then the shape and info
    // it points to.
    struct Part {
        ProxyInfo info;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btRigidBody> body;
        glm::vec3 offset{0.0f};  // the body's centre from the bone's origin, in the bone's rotated frame
    };

    void BuildPart(std::size_t i, int group) {
        const RagdollPart& def = owner_.parts[i];
        Transform* bone = owner_.bones_[i].Get();
        if (bone == nullptr) return;
        // A mirrored bone has a negative scale, which would give negative sizes. A box scales per
        // axis; spheres and capsules cannot stretch unevenly and take the largest scale.
        const glm::vec3 s = glm::abs(bone->LossyScale());
        const float maxScale = std::max({s.x, s.y, s.z});
        Part& p = parts_[i];
        p.offset = def.center * s;
        switch (def.shape) {
            case RagdollShape::Box:
                p.shape = std::make_unique<btBoxShape>(ToBt(glm::max(def.size * s * 0.5f, 0.01f)));
                break;
            case RagdollShape::Sphere:
                p.shape = std::make_unique<btSphereShape>(std::max(def.size.x * maxScale, 0.01f));
                break;
            case RagdollShape::Capsule: {
                const float r = std::max(def.size.x * maxScale, 0.01f);
                // size.y is the whole height, while Bullet wants the part between the two cap
                // centres. Radius 0.1 and height 0.5 leave 0.3; a height below twice the radius
                // leaves 0, which is a sphere.
                const float straight = std::max(def.size.y * maxScale - 2.0f * r, 0.0f);
                if (def.axis == 0) {
                    p.shape = std::make_unique<btCapsuleShapeX>(r, straight);
                } else if (def.axis == 2) {
                    p.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
                } else {
                    p.shape = std::make_unique<btCapsuleShape>(r, straight);
                }
                break;
            }
        }
        // Bullet treats mass 0 as a static body, which would hang in place, so the floor keeps
        // each part dynamic.
        const float mass = std::max(def.mass, 0.01f);
        btVector3 inertia(0, 0, 0);
        p.shape->calculateLocalInertia(mass, inertia);
        // No motion state is given: the start pose comes from m_startWorldTransform, and AfterStep
        // reads the body directly.
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, p.shape.get(), inertia);
        const glm::quat rot = bone->Rotation();
        ci.m_startWorldTransform = btTransform(ToBt(rot), ToBt(bone->Position() + rot * p.offset));
        ci.m_linearDamping = 0.05f;
        ci.m_angularDamping = 0.2f;
        ci.m_friction = 0.8f;
        p.body = std::make_unique<btRigidBody>(ci);
        p.info.objectId = -owner_.GetInstanceID();  // no collider object shares it
        p.info.layer = bone->GetGameObject().Layer();
        // The same number that SetGroupOnColliders put on the character's own colliders.
        p.info.group = group;
        p.info.simulated = true;
        p.body->setUserPointer(&p.info);
        // Looser than the limits in IsSettled, so a body creeping at 0.2 can still settle by
        // falling asleep.
        p.body->setSleepingThresholds(0.3f, 0.5f);
        // Thin limbs at speed would pass through the floor in one step.
        p.body->setCcdMotionThreshold(0.05f);
        // Bullet sweeps this small sphere once a step moves the body more than 0.05, which at the
        // default 0.02 s step means faster than 2.5 units a second.
        p.body->setCcdSweptSphereRadius(0.03f);
    }

    void BuildJoint(std::size_t i) {
        const RagdollPart& def = owner_.parts[i];
        // A part joins only to an earlier one. A parent of -1 marks a root, and a part naming
        // itself or a later part stays unjoined.
        if (def.parent < 0 || def.parent >= static_cast<int>(i)) return;
        Part& child = parts_[i];
        Part& parent = parts_[static_cast<std::size_t>(def.parent)];
        Transform* bone = owner_.bones_[i].Get();
        if (!child.body || !parent.body || bone == nullptr) return;
        // The joint sits at the child bone's origin; its axis comes from the bone's space.
        const glm::vec3 axisWorld = glm::normalize(bone->TransformDirection(
            glm::length(def.jointAxis) > 1e-6f ? def.jointAxis : glm::vec3(1.0f, 0.0f, 0.0f)));
        const btVector3 pivot = ToBt(bone->Position());
        const btVector3 a = ToBt(axisWorld);
        // Builds two axes at right angles to a. When a is vertical the cross product with Y
        // vanishes, so X is used: a = (0, 1, 0) gives b = (0, 0, 1) and c = (1, 0, 0).
        btVector3 b = btVector3(0, 1, 0).cross(a);
        if (b.length2() < 1e-6f) b = btVector3(1, 0, 0).cross(a);
        b.normalize();
        const btVector3 c = a.cross(b);
        btMatrix3x3 basis;
        std::unique_ptr<btTypedConstraint> joint;
        const float deg = SIMD_PI / 180.0f;
        if (def.joint == RagdollJoint::Hinge) {
            // setValue takes rows, so each axis reads down a column. The order b, c, a is a
            // rotation of a, b, c, which keeps the frame right-handed.
            basis.setValue(b.x(), c.x(), a.x(), b.y(), c.y(), a.y(), b.z(), c.z(), a.z());  // Z = hinge axis
            const btTransform frame(basis, pivot);
            // Both bodies get the same world frame, each in its own space. The two coincide now,
            // so the pose at build time is the joint's zero and the limits are measured from it: a
            // highDegrees of 90 allows 90 degrees from here.
            auto hinge = std::make_unique<btHingeConstraint>(
                *parent.body, *child.body, parent.body->getWorldTransform().inverse() * frame,
                child.body->getWorldTransform().inverse() * frame);
            hinge->setLimit(def.lowDegrees * deg, def.highDegrees * deg);
            joint = std::move(hinge);
        } else {
            basis.setValue(a.x(), b.x(), c.x(), a.y(), b.y(), c.y(), a.z(), b.z(), c.z());  // X = twist axis
            const btTransform frame(basis, pivot);
            auto cone = std::make_unique<btConeTwistConstraint>(
                *parent.body, *child.body, parent.body->getWorldTransform().inverse() * frame,
                child.body->getWorldTransform().inverse() * frame);
            cone->setLimit(def.swing1Degrees * deg, def.swing2Degrees * deg, def.twistDegrees * deg);
            joint = std::move(cone);
        }
        // The flag stops the two joined bodies from colliding with each other; shapes that overlap
        // at the joint would otherwise push against it.
        scene_.World().addConstraint(joint.get(), true);
        joints_.push_back(std::move(joint));
    }

    PhysicsScene& scene_;
    Ragdoll& owner_;
    std::vector<Part> parts_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
    bool added_ = false;
};

}  // namespace engine::detail

namespace engine {

// Copies the setup only. Bones, bodies and blend state belong to the other object's tree, so the
// copy starts idle and resolves its own bones.
Ragdoll::Ragdoll(const Ragdoll& other)
    : ComponentBase<Ragdoll>(other),
      parts(other.parts),
      blendSeconds(other.blendSeconds),
      hitIntervalSeconds(other.hitIntervalSeconds) {}

Ragdoll::Ragdoll() = default;
Ragdoll::~Ragdoll() = default;

void Ragdoll::Start() {
    // A ragdoll begun before Start has already resolved the bones its bodies drive, so they are
    // left as they are.
    if (!ragdolling_) ResolveBones();  // the whole tree exists by now, templates included
}

void Ragdoll::ResolveBones() {
    bones_.clear();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // An empty name stands for the ragdoll's own transform. A bone that is not found is still
        // added, as an empty handle, to keep the indexes in line with parts.
        Transform* bone = parts[i].bone.empty() ? &GetTransform() : GetTransform().Find(parts[i].bone);
        if (bone == nullptr)
            Log::Warn("physics: ragdoll on '{}': bone '{}' not found", GetGameObject().Name(), parts[i].bone);
        if (parts[i].parent >= static_cast<int>(i)) {
            Log::Warn("physics: ragdoll on '{}': part {} names a later parent; left unjoined",
                      GetGameObject().Name(), i);
            parts[i].parent = -1;
        }
        bones_.emplace_back(bone);
    }
}

void Ragdoll::SetGroupOnColliders(int group) {
    for (Collider* c : GetGameObject().GetComponentsInChildren<Collider>(true)) {
        if (c->Body() != nullptr) c->Body()->info.group = group;
    }
}

void Ragdoll::StartRagdoll(std::span<const int> hitParts, const glm::vec3& partForce,
                           const glm::vec3& bodyForce, bool hitIntervalCheck) {
    World* world = World::Current();
    if (world == nullptr || parts.empty()) return;
    const double now = world->Time().timeSeconds;
    // Only repeated hits are throttled; the one that starts the ragdoll goes through. With an
    // interval of 0.3, a hit 0.1 s after the last accepted push is dropped whole and does not
    // restart the wait.
    if (ragdolling_ && hitIntervalCheck && now - lastPushSeconds_ < hitIntervalSeconds) return;
    if (!ragdolling_) {
        ResolveBones();
        Physics& physics = Physics::Of(*world);
        physics.SyncTransforms();
        animated_.clear();
        // Saved before the bodies exist, as their first step overwrites the bones. These poses are
        // the blend's fallback target and what OnDisable restores.
        for (const Handle<Transform>& h : bones_) {
            const Transform* t = h.Get();
            animated_.push_back(t != nullptr ? BonePose{t->LocalPosition(), t->LocalRotation()} : BonePose{});
        }
        if (!bodies_) bodies_ = std::make_unique<detail::RagdollBodies>(physics.Scene(), *this);
        const int group = GetInstanceID();
        SetGroupOnColliders(group);
        bodies_->Add(group);
        ragdolling_ = true;
        // Ends a blend still under way, or LateUpdate would keep writing bones that the bodies now
        // drive.
        blendLeft_ = 0.0f;
    }
    lastPushSeconds_ = now;
    // Each listed part gets the full partForce, and a part listed twice is pushed twice.
    for (int part : hitParts) bodies_->Push(part, partForce);
    const float total = bodies_->TotalMass();
    // Sharing by mass gives the parts an equal change of velocity. A bodyForce of 100 over masses
    // 10 and 40 splits into 20 and 80, and both parts gain 2.
    for (std::size_t i = 0; i < parts.size(); ++i)
        bodies_->Push(static_cast<int>(i), bodyForce * (std::max(parts[i].mass, 0.01f) / total));
}

void Ragdoll::BlendToAnimation() {
    if (!ragdolling_) return;
    if (bodies_) bodies_->Remove();
    SetGroupOnColliders(0);
    ragdolling_ = false;
    from_.clear();
    for (const Handle<Transform>& h : bones_) {
        const Transform* t = h.Get();
        from_.push_back(t != nullptr ? BonePose{t->LocalPosition(), t->LocalRotation()} : BonePose{});
    }
    // Starting from the same poses means a bone left untouched until the first LateUpdate is not
    // taken for one that an animator wrote.
    written_ = from_;
    blendLeft_ = blendSeconds > 0.0f ? blendSeconds : 0.0f;
    // LateUpdate returns at once when blendLeft_ is 0, so without a blend time the saved pose has
    // to be restored here.
    if (blendLeft_ == 0.0f) {
        for (std::size_t i = 0; i < bones_.size(); ++i) {
            if (Transform* t = bones_[i].Get()) {
                t->SetLocalPosition(animated_[i].position);
                t->SetLocalRotation(animated_[i].rotation);
            }
        }
    }
}

bool Ragdoll::IsSettled() const {
    return !ragdolling_ || bodies_ == nullptr || bodies_->IsSettled();
}

void Ragdoll::LateUpdate(const FrameTime& time) {
    if (blendLeft_ <= 0.0f) return;
    blendLeft_ = std::max(blendLeft_ - time.deltaSeconds, 0.0f);
    // With blendSeconds 0.5, a first frame of 0.1 s leaves 0.4 and gives t = 0.2. The last frame
    // clamps blendLeft_ to 0, so t ends at exactly 1 and the bone reaches its target.
    const float t = blendSeconds > 0.0f ? 1.0f - blendLeft_ / blendSeconds : 1.0f;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Transform* bone = bones_[i].Get();
        if (bone == nullptr) continue;
        // An animator that wrote this frame gives the target; otherwise the pose the ragdoll started from.
        BonePose target = animated_[i];
        const glm::vec3 lp = bone->LocalPosition();
        const glm::quat lr = bone->LocalRotation();
        // A pose that differs from the one written here last frame must come from someone else.
        // That only works for writers that run before this LateUpdate.
        if (lp != written_[i].position || lr != written_[i].rotation) target = {lp, lr};
        const BonePose out{glm::mix(from_[i].position, target.position, t),
                           glm::slerp(from_[i].rotation, target.rotation, t)};
        bone->SetLocalPosition(out.position);
        bone->SetLocalRotation(out.rotation);
        // Read back instead of copied from `out`: if a setter altered the value even slightly, the
        // exact comparison would see a foreign write next frame.
        written_[i] = {bone->LocalPosition(), bone->LocalRotation()};
    }
}

void Ragdoll::OnDisable() {
    if (bodies_) bodies_->Remove();
    // During a blend the group is already 0, since BlendToAnimation reset it.
    if (ragdolling_) SetGroupOnColliders(0);
    // A hidden body cannot blend: it goes back to its pose at once, so a pooled character that comes
    // back stands up instead of keeping the bones (and their hitboxes) where the ragdoll let them lie.
    if ((ragdolling_ || blendLeft_ > 0.0f) && animated_.size() == bones_.size()) {
        for (std::size_t i = 0; i < bones_.size(); ++i) {
            if (Transform* t = bones_[i].Get()) {
                t->SetLocalPosition(animated_[i].position);
                t->SetLocalRotation(animated_[i].rotation);
            }
        }
    }
    ragdolling_ = false;
    blendLeft_ = 0.0f;
}

std::optional<int> Ragdoll::PartIndexOf(const Collider& collider) const {
    // Covers a call made before Start or after ReadProperties emptied bones_. Resolving can also
    // rewrite a bad parent index in parts.
    if (bones_.size() != parts.size()) const_cast<Ragdoll*>(this)->ResolveBones();
    // Climbs from the collider, so the closest bone above it wins: a hitbox under a forearm gives
    // the forearm, not the upper arm. The ragdoll's own transform is compared before the loop
    // stops there, and empty handles match nothing.
    for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent()) {
        for (std::size_t i = 0; i < bones_.size(); ++i) {
            if (bones_[i].Get() == t) return static_cast<int>(i);
        }
        if (t == &GetTransform()) break;
    }
    return std::nullopt;
}

std::optional<std::pair<Ragdoll*, int>> Ragdoll::FindPart(const Collider& collider) {
    // Asks this one ragdoll only; if it has no part for the collider, none further up is tried.
    Ragdoll* ragdoll = collider.GetGameObject().GetComponentInParent<Ragdoll>();
    if (ragdoll == nullptr) return std::nullopt;
    if (std::optional<int> part = ragdoll->PartIndexOf(collider)) return std::make_pair(ragdoll, *part);
    return std::nullopt;
}

Transform* Ragdoll::PartBone(int index) const {
    // Unlike PartIndexOf this does not resolve bones, so it gives null before they are resolved as
    // well as for a bad index or a missing bone.
    return index >= 0 && index < static_cast<int>(bones_.size())
               ? bones_[static_cast<std::size_t>(index)].Get()
               : nullptr;
}

void Ragdoll::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    detail::ReadFloat(props, "blendSeconds", blendSeconds, ctx);
    detail::ReadFloat(props, "hitIntervalSeconds", hitIntervalSeconds, ctx);
    auto it = props.find("parts");
    // Without a "parts" key the current parts and resolved bones stay as they are.
    if (it == props.end()) return;
    if (!it->is_array()) {
        ctx.Warn("ragdoll 'parts' is not an array; no parts");
        return;
    }
    parts.clear();
    for (const nlohmann::json& j : *it) {
        if (!j.is_object()) {
            ctx.Warn("ragdoll part is not an object; skipped");
            continue;
        }
        RagdollPart p;
        if (auto b = j.find("bone"); b != j.end() && b->is_string()) p.bone = b->get<std::string>();
        if (auto s = j.find("shape"); s != j.end() && s->is_string()) {
            const std::string name = s->get<std::string>();
            if (name == "Sphere") {
                p.shape = RagdollShape::Sphere;
            } else if (name == "Box") {
                p.shape = RagdollShape::Box;
            } else if (name != "Capsule") {
                ctx.Warn("ragdoll part shape '" + name + "' is unknown; using Capsule");
            }
        }
        if (auto s = j.find("joint"); s != j.end() && s->is_string()) {
            const std::string name = s->get<std::string>();
            if (name == "Hinge") {
                p.joint = RagdollJoint::Hinge;
            } else if (name != "ConeTwist") {
                ctx.Warn("ragdoll joint '" + name + "' is unknown; using ConeTwist");
            }
        }
        // Whole numbers pass through the float reader, starting from the part's defaults. The cast
        // cuts fractions, and an axis of 5 is clamped to 2.
        float axis = static_cast<float>(p.axis);
        float parent = static_cast<float>(p.parent);
        detail::ReadVec3(j, "center", p.center, ctx);
        detail::ReadVec3(j, "size", p.size, ctx);
        detail::ReadFloat(j, "axis", axis, ctx);
        detail::ReadFloat(j, "mass", p.mass, ctx);
        detail::ReadFloat(j, "parent", parent, ctx);
        detail::ReadVec3(j, "jointAxis", p.jointAxis, ctx);
        detail::ReadFloat(j, "swing1", p.swing1Degrees, ctx);
        detail::ReadFloat(j, "swing2", p.swing2Degrees, ctx);
        detail::ReadFloat(j, "twist", p.twistDegrees, ctx);
        detail::ReadFloat(j, "low", p.lowDegrees, ctx);
        detail::ReadFloat(j, "high", p.highDegrees, ctx);
        p.axis = std::clamp(static_cast<int>(axis), 0, 2);
        // Not checked here; ResolveBones turns an index that is not an earlier part into -1.
        p.parent = static_cast<int>(parent);
        parts.push_back(std::move(p));
    }
    // Emptying the list also makes its size differ from parts, which lets PartIndexOf resolve if
    // it is asked sooner.
    bones_.clear();  // resolved again at Start, once the tree is complete
}

}  // namespace engine
