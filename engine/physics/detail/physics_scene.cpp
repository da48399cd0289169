/*
 * Keeps a Bullet world in step with the engine's transforms and reports touches back to
 * behaviours. Each ColliderBody owns one shape and body: Sync pushes transform moves into Bullet,
 * Step simulates, and WriteBack returns the poses of simulated bodies. Version numbers tell an
 * outside move from the scene's own write, so unmoved colliders cost little. The pair filter reads
 * the ProxyInfo behind each body; contacts are gathered into sorted lists, and the difference
 * between two steps gives the enter and exit calls. Sweep and Overlaps answer queries from stored
 * dimensions instead of Bullet's shapes.
 */
#include "engine/physics/detail/physics_scene.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {
namespace {

// The cast is unchecked: a collision object put into this world must carry either a ProxyInfo or
// null as its user pointer, and the ProxyInfo must live as long as the object.
ProxyInfo* InfoOf(const btCollisionObject* object) {
    return object != nullptr ? static_cast<ProxyInfo*>(object->getUserPointer()) : nullptr;
}

// Strictly below: a transform is not below itself, and a null on either side is simply "no".
bool IsBelow(const Transform* t, const Transform* ancestor) {
    if (t == nullptr || ancestor == nullptr) return false;
    for (const Transform* p = t->Parent(); p != nullptr; p = p->Parent()) {
        if (p == ancestor) return true;
    }
    return false;
}

// Decides which pairs Bullet looks at: the layer matrix; never two parts of one object or ragdoll, nor a
// body and the colliders below it (an enemy's capsule and its hitboxes); never two colliders that neither
// simulate nor trigger (scenery against moved hitboxes or kinematic bodies).
class LayerFilter final : public btOverlapFilterCallback {
public:
    explicit LayerFilter(const PhysicsScene& scene) : scene_(scene) {}
    // Reads the ProxyInfo at the moment Bullet asks, so its fields must be right before a body is
    // added. The cheap comparisons come first and the walks up the hierarchy last. Pairs already
    // accepted are not asked about again, which is why Sync drops them when a layer changes.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ProxyInfo* a = InfoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ProxyInfo* b = InfoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (a == nullptr || b == nullptr) return true;
        if (a->objectId == b->objectId) return false;
        // Group 0 means "in no group", so two ungrouped objects are not taken for parts of one
        // ragdoll.
        if (a->group != 0 && a->group == b->group) return false;
        if (!a->simulated && !b->simulated && !a->trigger && !b->trigger) return false;
        if (a->body && IsBelow(b->transform, a->transform)) return false;
        if (b->body && IsBelow(a->transform, b->transform)) return false;
        return scene_.LayersCollide(a->layer, b->layer);
    }

private:
    const PhysicsScene& scene_;
};

// Replaces zero, negative, infinite and NaN sizes, which would give Bullet a degenerate shape.
float SafePositive(float v, float fallback) {
    return std::isfinite(v) && v > 0.0f ? v : fallback;
}

}  // namespace

ColliderBody::ColliderBody(PhysicsScene& s, Collider& c) : scene(s), owner(c), transform(&c.GetTransform()) {
    // The info is filled before Rebuild, which hands its address to the body and adds that body to
    // the world.
    info.collider = &c;
    info.objectId = c.GetGameObject().GetInstanceID();
    info.transform = transform;
    info.layer = c.GetGameObject().Layer();
    Rebuild();
    scene.List(*this);
}

ColliderBody::~ColliderBody() {
    scene.Unlist(*this);
    if (body) scene.RemoveBody(*body);
}

// Makes shape and body anew from the collider, the transform's scale and the Rigidbody, and adds
// the result to the world. The old body leaves the world first, because its shape is destroyed as
// soon as the new one is assigned. The sizes are also kept in dims, which Sweep and Overlaps use.
void ColliderBody::Rebuild() {
    if (body) scene.RemoveBody(*body);
    scale = transform->LossyScale();
    // Sizes use the absolute scale, but the centre keeps its sign so that mirrored objects stay
    // mirrored. With scale (-2, 1, 1), centre (0.5, 0, 0) and size 1, the offset becomes (-1, 0,
    // 0) and the half-extent along X is 1.
    const glm::vec3 s = glm::abs(scale);
    const float maxScale = std::max({s.x, s.y, s.z});
    scaledCenter = owner.Center() * scale;
    dims = {};
    dims.kind = static_cast<int>(owner.Shape());
    switch (owner.Shape()) {
        case ColliderShape::Box: {
            const glm::vec3 half = glm::max(static_cast<const BoxCollider&>(owner).Size() * s * 0.5f, 0.001f);
            dims.half = half;
            shape = std::make_unique<btBoxShape>(ToBt(half));
            break;
        }
        case ColliderShape::Sphere: {
            dims.radius = SafePositive(static_cast<const SphereCollider&>(owner).Radius() * maxScale, 0.001f);
            shape = std::make_unique<btSphereShape>(dims.radius);
            break;
        }
        case ColliderShape::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(owner);
            dims.axis = cap.Direction();
            const int a = dims.axis;
            // The radius follows the larger scale of the two axes across the capsule, the height
            // the scale along it.
            const float radial =
                a == 0 ? std::max(s.y, s.z) : (a == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            dims.radius = SafePositive(cap.Radius() * radial, 0.001f);
            // A capsule cannot be shorter than its two caps. Bullet wants only the straight part:
            // radius 0.5 and height 2 give halfHeight 0.5 and a straight part of 1, while height
            // 0.6 is raised to 1 and leaves a plain sphere.
            const float height = std::max(cap.Height() * s[a], 2.0f * dims.radius);
            dims.halfHeight = 0.5f * height - dims.radius;
            const float straight = 2.0f * dims.halfHeight;
            if (a == 0) {
                shape = std::make_unique<btCapsuleShapeX>(dims.radius, straight);
            } else if (a == 2) {
                shape = std::make_unique<btCapsuleShapeZ>(dims.radius, straight);
            } else {
                shape = std::make_unique<btCapsuleShape>(dims.radius, straight);
            }
            break;
        }
        case ColliderShape::Cylinder: {
            const auto& cyl = static_cast<const CylinderCollider&>(owner);
            dims.radius = SafePositive(cyl.Radius() * std::max(s.x, s.z), 0.001f);
            dims.halfHeight = SafePositive(cyl.Height() * s.y * 0.5f, 0.001f);
            shape = std::make_unique<btCylinderShape>(btVector3(dims.radius, dims.halfHeight, dims.radius));
            break;
        }
    }

    Rigidbody* rb = owner.AttachedRigidbody();
    // A disabled Rigidbody counts as none, so the collider then becomes static.
    const bool hasBody = rb != nullptr && rb->IsActiveAndEnabled();
    simulated = hasBody && !rb->IsKinematic();
    info.body = hasBody;
    info.simulated = simulated;
    info.trigger = owner.IsTrigger();
    // Bullet takes mass 0 as "not moved by the solver", which suits both static and kinematic
    // colliders.
    const float mass = simulated ? rb->Mass() : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (simulated) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape.get(), inertia);
    const glm::quat rot = transform->Rotation();
    ci.m_startWorldTransform = btTransform(ToBt(rot), ToBt(transform->Position() + rot * scaledCenter));
    ci.m_friction = 0.6f;
    // A rebuild in mid-flight, after a radius change for example, must not stop the object, so the
    // velocities are carried over from the old body before it is replaced.
    glm::vec3 keepV(0.0f), keepW(0.0f);
    if (body) {
        keepV = ToGlm(body->getLinearVelocity());
        keepW = ToGlm(body->getAngularVelocity());
    }
    body = std::make_unique<btRigidBody>(ci);
    body->setUserPointer(&info);
    int flags = body->getCollisionFlags();
    if (hasBody && rb->IsKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!hasBody) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (info.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // The flags must be set before AddBody, since Bullet sorts bodies into static and moving ones
    // as they are added.
    body->setCollisionFlags(flags);
    if (simulated) {
        body->setLinearVelocity(ToBt(keepV));
        body->setAngularVelocity(ToBt(keepW));
        body->setAngularFactor(rb->FreezeRotation() ? 0.0f : 1.0f);
        // Also needed before AddBody: Bullet gives the world's gravity to an added dynamic body
        // unless this flag is set.
        if (!rb->UseGravity()) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    scene.AddBody(*body, simulated, info.trigger || (hasBody && rb->IsKinematic()));
    if (simulated && !rb->UseGravity()) body->setGravity(btVector3(0, 0, 0));
    version = transform->Version();
    shapeDirty = false;
}

// Sets the scene's flag as well; otherwise PhysicsScene::Sync could return early when no transform
// has changed.
void ColliderBody::MarkShapeDirty() {
    shapeDirty = true;
    scene.MarkDirty();
}

// Brings the body up to date by the cheapest way that will do: nothing when the version is
// unchanged, a new pose when the object only moved or turned, a full rebuild when the shape or the
// scale changed. True means the body was touched, which PhysicsScene::Sync counts.
bool ColliderBody::Sync() {
    if (shapeDirty) {
        Rebuild();
        return true;
    }
    const std::uint64_t v = transform->Version();
    if (v == version) return false;
    version = v;
    const glm::vec3 s = transform->LossyScale();
    if (s != scale) {
        Rebuild();
        return true;
    }
    const glm::quat rot = transform->Rotation();
    const btTransform pose(ToBt(rot), ToBt(transform->Position() + rot * scaledCenter));
    // Both poses are set, so Bullet sees a jump and derives no velocity from the distance covered.
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    // A sleeping body would otherwise hang at its new place, even in mid-air.
    if (simulated) body->activate(true);
    // The world is told not to refresh all boxes by itself, so a moved collider must update its
    // own or queries would look in the old place.
    scene.World().updateSingleAabb(body.get());
    return true;
}

void ColliderBody::WriteBack() {
    // A sleeping body has not moved, and static or kinematic ones take their pose from the
    // transform, never the reverse.
    if (!simulated || !body->isActive()) return;
    const btTransform& pose = body->getWorldTransform();
    const glm::quat rot = ToGlm(pose.getRotation());
    Transform& t = owner.GetTransform();
    t.SetRotation(rot);
    // Undoes the offset that Sync adds: with no rotation, a body at (3, 1, 0) and a scaled centre
    // of (0, 1, 0) put the object at (3, 0, 0).
    t.SetPosition(ToGlm(pose.getOrigin()) - rot * scaledCenter);
    // Remembers the version made by this very write, so the next Sync does not take it for an
    // outside move and push the pose back.
    version = t.Version();
}

namespace {

// Ray against a sphere; t is the entry distance (0 when the origin is inside).
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
    // Solves t*t + 2*b*t + cc = 0, which holds only for a unit d. From (-5, 0, 0) along +X to a
    // unit sphere at the origin: b = -5, cc = 24, disc = 1, so t = 4.
    const glm::vec3 oc = o - c;
    const float b = glm::dot(oc, d);
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc <= 0.0f) {
        t = 0.0f;
        return true;
    }
    // The origin is outside here, so a ray heading away from the centre can never enter.
    if (b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return true;
}

// Ray against a capsule (segment a-b, radius r).
bool RayCapsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b, float r,
                float& t) {
    const glm::vec3 ab = b - a;
    const float abab = glm::dot(ab, ab);
    float best = std::numeric_limits<float>::infinity();
    // With both ends in one place there is no barrel, and the end spheres below decide alone.
    if (abab > 1e-12f) {
        const glm::vec3 ao = o - a;
        const float m = glm::dot(ao, ab) / abab;
        const float n = glm::dot(d, ab) / abab;
        // Taking the part along the axis out of the ray leaves a circle test in the plane across
        // it. For a = (0, -0.5, 0), b = (0, 0.5, 0), r = 0.5 and a ray from (-3, 0, 0) along +X:
        // qa = 1, qb = -6, qc = 8.75, disc = 1 and t0 = 2.5.
        const glm::vec3 q = d - ab * n;
        const glm::vec3 rr = ao - ab * m;
        const float qa = glm::dot(q, q);
        const float qb = 2.0f * glm::dot(q, rr);
        const float qc = glm::dot(rr, rr) - r * r;
        // A ray parallel to the axis cannot enter through the barrel, only through an end sphere.
        if (qa > 1e-12f) {
            const float disc = qb * qb - 4.0f * qa * qc;
            if (disc >= 0.0f) {
                const float t0 = (-qb - std::sqrt(disc)) / (2.0f * qa);
                // s is the hit's place along the segment, 0 at a and 1 at b; outside that range
                // the infinite cylinder was hit, not the capsule.
                const float s = m + n * t0;
                if (t0 >= 0.0f && s >= 0.0f && s <= 1.0f) best = t0;
            }
        }
    }
    float ts = 0.0f;
    if (RaySphere(o, d, a, r, ts)) best = std::min(best, ts);
    if (RaySphere(o, d, b, r, ts)) best = std::min(best, ts);
    if (!std::isfinite(best)) return false;
    t = best;
    return true;
}

}  // namespace

// Casts a sphere of the given radius (a plain ray when it is 0) by growing the shape and casting
// its centre. unitWorld must have length 1, so that t is a distance. The outputs are written only
// on Hit; Unsupported means the answer has to come from another cast.
ColliderBody::SweepResult ColliderBody::Sweep(const btVector3& fromWorld, const btVector3& unitWorld,
                                              float length, float radius, float& distance, btVector3& point,
                                              btVector3& normal) const {
    const auto kind = static_cast<ColliderShape>(dims.kind);
    const btTransform& pose = body->getWorldTransform();
    // The work is done in the body's own frame, where the shape is centred on the origin. The pose
    // holds no scale, so distances found there are also world distances.
    const glm::vec3 o = ToGlm(pose.invXform(fromWorld));
    const glm::vec3 d = ToGlm(pose.getBasis().transpose() * unitWorld);
    float t = 0.0f;
    glm::vec3 n(0.0f);
    switch (kind) {
        case ColliderShape::Sphere:
            if (!RaySphere(o, d, glm::vec3(0.0f), dims.radius + radius, t)) return SweepResult::Miss;
            n = o + d * t;
            break;
        case ColliderShape::Capsule: {
            glm::vec3 a(0.0f);
            a[dims.axis] = -dims.halfHeight;
            if (!RayCapsule(o, d, a, -a, dims.radius + radius, t)) return SweepResult::Miss;
            const glm::vec3 c = o + d * t;
            glm::vec3 onAxis(0.0f);
            onAxis[dims.axis] = std::clamp(c[dims.axis], -dims.halfHeight, dims.halfHeight);
            // The normal points from the nearest point on the capsule's axis to the centre of the
            // swept sphere.
            n = c - onAxis;
            break;
        }
        case ColliderShape::Box: {
            // The box grown by the radius first; a hit in an edge or corner region of the grown box is then
            // tested against the rounded edges (capsules along the box's edges).
            const glm::vec3 e = dims.half;
            // The sweep is inside the box while it is inside all three slabs: from the latest
            // entry to the earliest exit. Starting at 0 makes a sweep that begins inside hit at
            // once with axis -1, and makes a box behind the start a miss. For half-extent 1,
            // radius 0.5 and a start at x = -5 going +X, the X slab spans 3.5 to 6.5.
            float enter = 0.0f;
            float leave = std::numeric_limits<float>::infinity();
            int axis = -1;
            for (int i = 0; i < 3; ++i) {
                const float lo = -e[i] - radius;
                const float hi = e[i] + radius;
                // Parallel to this slab: dividing by d[i] is no use, and the start is either
                // between its faces all the way or never.
                if (std::abs(d[i]) < 1e-12f) {
                    if (o[i] < lo || o[i] > hi) return SweepResult::Miss;
                    continue;
                }
                float t0 = (lo - o[i]) / d[i];
                float t1 = (hi - o[i]) / d[i];
                if (t0 > t1) std::swap(t0, t1);
                if (t0 > enter) {
                    enter = t0;
                    axis = i;
                }
                leave = std::min(leave, t1);
                if (enter > leave) return SweepResult::Miss;
            }
            t = enter;
            const glm::vec3 c = o + d * t;
            // Counts the axes on which the hit lies beyond the ungrown box: one is a face, two an
            // edge, three a corner. Only the last two need rounding.
            int outside = 0;
            glm::vec3 corner(0.0f);
            for (int i = 0; i < 3; ++i) {
                if (c[i] < -e[i] || c[i] > e[i]) ++outside;
                corner[i] = c[i] < 0.0f ? -e[i] : e[i];
            }
            if (radius > 0.0f && outside >= 2) {
                float best = std::numeric_limits<float>::infinity();
                for (int i = 0; i < 3; ++i) {
                    // Edges along axis i through the corner region; with two axes outside, only the edge
                    // along the axis that is inside matters.
                    if (outside == 2 && (c[i] < -e[i] || c[i] > e[i])) continue;
                    glm::vec3 a = corner;
                    glm::vec3 b = corner;
                    a[i] = -e[i];
                    b[i] = e[i];
                    float te = 0.0f;
                    if (RayCapsule(o, d, a, b, radius, te)) best = std::min(best, te);
                }
                if (!std::isfinite(best)) return SweepResult::Miss;
                t = best;
            }
            const glm::vec3 hitCentre = o + d * t;
            n = hitCentre - glm::clamp(hitCentre, -e, e);
            // The centre lies on or in the ungrown box, as for a plain ray, so the offset gives no
            // direction. The face crossed last supplies it: moving along +X gives normal -X. A
            // start inside leaves n at zero for the fallback further down.
            if (glm::dot(n, n) < 1e-12f) {
                n = glm::vec3(0.0f);
                if (axis >= 0) n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
            }
            break;
        }
        case ColliderShape::Cylinder: {
            // The cylinder grown by the radius is a capped cylinder (radius R + r, half-height h + r) with
            // its rims rounded. Where the sweep enters that capped cylinder on its side band or inside a
            // cap's disc, it meets the grown shape exactly; a miss of it is a miss. Only an entry in a rim's
            // corner region (or from inside it) needs the rounded rim, which Bullet's cast answers.
            const float rr = dims.radius;
            const float h = dims.halfHeight;
            const float outer = rr + radius;
            const float top = h + radius;
            float enter = 0.0f;
            float leave = std::numeric_limits<float>::infinity();
            int from = -1;  // 0: the side, 1: a cap
            // Quadratic for the circle in the XZ plane, with the factor 2 left out of qb, hence
            // disc without the 4. With dims.radius 0.5, radius 0.25 and a start at x = -3 going
            // +X: outer = 0.75, disc = 0.5625 and t0 = 2.25.
            const float qa = d.x * d.x + d.z * d.z;
            const float qb = o.x * d.x + o.z * d.z;
            const float qc = o.x * o.x + o.z * o.z - outer * outer;
            if (qa < 1e-12f) {
                if (qc > 0.0f) return SweepResult::Miss;
            } else {
                const float disc = qb * qb - qa * qc;
                if (disc < 0.0f) return SweepResult::Miss;
                const float root = std::sqrt(disc);
                const float t0 = (-qb - root) / qa;
                if (t0 > enter) {
                    enter = t0;
                    from = 0;
                }
                leave = (-qb + root) / qa;
            }
            if (std::abs(d.y) < 1e-12f) {
                if (std::abs(o.y) > top) return SweepResult::Miss;
            } else {
                float t0 = (-top - o.y) / d.y;
                float t1 = (top - o.y) / d.y;
                if (t0 > t1) std::swap(t0, t1);
                if (t0 > enter) {
                    enter = t0;
                    from = 1;
                }
                leave = std::min(leave, t1);
            }
            if (enter > leave || leave < 0.0f) return SweepResult::Miss;
            // Tested before the rim cases, so a sweep that ends short of the cylinder is a plain
            // miss and never Unsupported.
            if (enter > length) return SweepResult::Miss;
            t = enter;
            const glm::vec3 c = o + d * t;
            constexpr float kEdge = 1e-5f;
            // With half-height 1 and radius 0.25, entering the side at height 0.5 is exact, while
            // height 1.1 is within the grown band but beside the rim. kEdge absorbs rounding right
            // at the border.
            if (from == 0 && std::abs(c.y) <= h + kEdge) {
                n = glm::vec3(c.x, 0.0f, c.z);
            } else if (from == 1 && c.x * c.x + c.z * c.z <= (rr + kEdge) * (rr + kEdge)) {
                n = glm::vec3(0.0f, c.y > 0.0f ? 1.0f : -1.0f, 0.0f);
            } else if (radius > 0.0f || from < 0) {
                // When `from` is still -1 the sweep began inside the grown cylinder and crossed no
                // face; that holds for plain rays as well.
                return SweepResult::Unsupported;
            } else {
                // A ray (no rim rounding) entering exactly on a rim: either face's normal will do.
                n = from == 0 ? glm::vec3(c.x, 0.0f, c.z) : glm::vec3(0.0f, c.y > 0.0f ? 1.0f : -1.0f, 0.0f);
            }
            break;
        }
    }
    if (t > length) return SweepResult::Miss;
    const float len = glm::length(n);
    // Without a usable direction the normal simply faces the sweep.
    n = len > 1e-12f ? n / len : -d;
    // t is where the centre of the swept sphere stops; the touching point lies one radius back
    // along the normal.
    const glm::vec3 surface = o + d * t - n * radius;
    distance = t;
    point = pose * ToBt(surface);
    normal = pose.getBasis() * ToBt(n);
    return SweepResult::Hit;
}

// Compares the distance from the sphere's centre to the nearest point of the shape with the
// radius. kSkin lets an exact touch count despite rounding.
bool ColliderBody::Overlaps(const btVector3& point, float radius) const {
    const btVector3 local = body->getWorldTransform().invXform(point);
    const glm::vec3 p = ToGlm(local);
    constexpr float kSkin = 1e-4f;
    switch (static_cast<ColliderShape>(dims.kind)) {
        case ColliderShape::Box: {
            // Distance beyond each face, 0 where the point is within it. For half-extents of 1,
            // the point (1.3, 1.4, 0) gives (0.3, 0.4, 0), so a radius of 0.5 just touches.
            const glm::vec3 d = glm::max(glm::abs(p) - dims.half, 0.0f);
            return glm::dot(d, d) <= (radius + kSkin) * (radius + kSkin);
        }
        case ColliderShape::Sphere:
            return glm::length(p) <= dims.radius + radius + kSkin;
        case ColliderShape::Capsule: {
            glm::vec3 onAxis(0.0f);
            onAxis[dims.axis] = std::clamp(p[dims.axis], -dims.halfHeight, dims.halfHeight);
            return glm::length(p - onAxis) <= dims.radius + radius + kSkin;
        }
        case ColliderShape::Cylinder: {
            // Same idea as the box, in two dimensions: how far out from the side, and how far past
            // a cap.
            const float radial = std::max(std::sqrt(p.x * p.x + p.z * p.z) - dims.radius, 0.0f);
            const float axial = std::max(std::abs(p.y) - dims.halfHeight, 0.0f);
            return radial * radial + axial * axial <= (radius + kSkin) * (radius + kSkin);
        }
    }
    return false;
}

PhysicsScene::PhysicsScene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<LayerFilter>(*this)),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
    // One row of 32 bits per layer, all set: every layer meets every other until SetLayersCollide
    // clears a bit.
    matrix_.fill(0xFFFFFFFFu);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static colliders are pushed by Sync when their transform moves; Bullet need not refresh them all.
    world_->setForceUpdateAllAabbs(false);
    // A collider moved between steps (hitboxes before a shot) only updates the tree; its new pairs are
    // found by the next step, which is the only place pairs are used.
    broadphase_->m_deferedcollide = true;
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

PhysicsScene::~PhysicsScene() {
    // Bodies still in the world belong to components that outlive this scene only in a broken teardown.
    for (int i = world_->getNumConstraints() - 1; i >= 0; --i)
        world_->removeConstraint(world_->getConstraint(i));
    // Constraints go first because they refer to bodies. Both loops count down, since each removal
    // shrinks the array.
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* object = world_->getCollisionObjectArray()[i];
        world_->removeCollisionObject(object);
    }
    for (ColliderBody* b : live_) b->liveIndex = -1;
}

void PhysicsScene::List(ColliderBody& body) {
    // A new collider must be visited by the next Sync even if no transform has changed since the
    // last.
    dirty_ = true;
    body.liveIndex = static_cast<int>(live_.size());
    live_.push_back(&body);
}

void PhysicsScene::Unlist(ColliderBody& body) {
    if (body.liveIndex < 0) return;
    const int i = body.liveIndex;
    // Fills the gap with the last entry, so removal is quick but live_ keeps no order. Removing
    // index 1 of 5 moves entry 4 to 1 and updates its liveIndex. The -1 is written last because
    // the removed body may itself be that last entry.
    live_[static_cast<std::size_t>(i)] = live_.back();
    live_[static_cast<std::size_t>(i)]->liveIndex = i;
    live_.pop_back();
    body.liveIndex = -1;
}

void PhysicsScene::AddBody(btRigidBody& body, bool simulated, bool alwaysAwake) {
    // The activation state is set after adding, since Bullet puts static bodies to sleep as it
    // adds them.
    world_->addRigidBody(&body);
    // Triggers and kinematic bodies move without the solver; kept awake so their pairs stay checked.
    if (alwaysAwake || simulated) body.setActivationState(alwaysAwake ? DISABLE_DEACTIVATION : ACTIVE_TAG);
}

void PhysicsScene::RemoveBody(btRigidBody& body) {
    if (body.isInWorld()) world_->removeRigidBody(&body);
}

void PhysicsScene::AddClient(StepClient& client) {
    clients_.push_back(&client);
}

void PhysicsScene::RemoveClient(StepClient& client) {
    std::erase(clients_, &client);
}

// Pushes moved transforms and changed shapes into Bullet. Layer changes raise no flag of their
// own, so they are noticed only with checkLayers, which also skips the early return.
void PhysicsScene::Sync(bool checkLayers) {
    const std::uint64_t changes = Transform::AnyVersion();
    if (!checkLayers && !dirty_ && changes == syncedChanges_) return;  // nothing moved since the last sync
    syncedChanges_ = changes;
    dirty_ = false;
    int moved = 0;
    for (ColliderBody* b : live_) {
        if (checkLayers) {
            const int layer = b->owner.GetGameObject().Layer();
            if (layer != b->info.layer) {
                b->info.layer = layer;
                // Pairs were filtered with the old layer: let the broadphase decide again.
                world_->getPairCache()->cleanProxyFromPairs(b->body->getBroadphaseHandle(),
                                                            dispatcher_.get());
            }
        }
        moved += b->Sync() ? 1 : 0;
    }
    // Moved leaves are re-inserted into the broadphase's tree; without the rebalancing a step does, frames
    // that only query would make every cast walk a worse and worse tree.
    if (moved > 0 && !checkLayers) broadphase_->m_sets[0].optimizeIncremental(1);
}

void PhysicsScene::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= 32 || b >= 32) return;
    // Both rows are written to keep the matrix symmetric: parting layers 2 and 5 clears bit 5 of
    // row 2 and bit 2 of row 5.
    const auto set = [&](int x, int y) {
        if (collide) {
            matrix_[x] |= 1u << y;
        } else {
            matrix_[x] &= ~(1u << y);
        }
    };
    set(a, b);
    set(b, a);
}

// Does not sync by itself, so moved transforms must be pushed in beforehand. Poses are written
// back before the clients and the contact callbacks run, so both see the state after the step.
void PhysicsScene::Step(float dt) {
    // With 0 substeps Bullet takes one step of exactly dt, with no splitting and no interpolation
    // between steps.
    world_->stepSimulation(dt, 0, dt);
    // Resting colliders settle into the broadphase's static tree one by one, and a tree grown by insertion
    // makes casts slow: rebuild it whole once it has grown by a quarter (after a level load, say).
    btDbvt& resting = broadphase_->m_sets[1];
    // Trees of 8 leaves or fewer are left alone. From 100 leaves at the last rebuild, 125 is not
    // enough (25 * 4 = 100) but 126 is; shrinking by as much counts too.
    if (resting.m_leaves > 8 && std::abs(resting.m_leaves - restingLeaves_) * 4 > restingLeaves_) {
        resting.optimizeTopDown();
        restingLeaves_ = resting.m_leaves;
    }
    for (ColliderBody* b : live_) b->WriteBack();
    // Runs over a copy, so a client that adds or removes clients cannot upset the loop.
    for (StepClient* c : std::vector<StepClient*>(clients_)) c->AfterStep();
    GatherContacts();
    SendContactEvents();
}

void PhysicsScene::GatherContacts() {
    current_.clear();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const ProxyInfo* a = InfoOf(m->getBody0());
        const ProxyInfo* b = InfoOf(m->getBody1());
        if (a == nullptr || b == nullptr || a->collider == nullptr || b->collider == nullptr) continue;
        const bool trigger = a->trigger || b->trigger;
        if (!trigger && !a->simulated && !b->simulated) continue;
        ContactPair pair;
        pair.trigger = trigger;
        pair.idA = a->collider->GetInstanceID();
        pair.idB = b->collider->GetInstanceID();
        pair.a = a->collider;
        pair.b = b->collider;
        // The lower id goes first, so Bullet swapping the two bodies between steps does not look
        // like a new pair.
        if (pair.idB < pair.idA) {
            std::swap(pair.idA, pair.idB);
            std::swap(pair.a, pair.b);
        }
        // A pair that touched stays in contact while Bullet keeps its points (inside the breaking distance),
        // so a body resting on the floor does not enter again on every jitter.
        const bool known = std::binary_search(previous_.begin(), previous_.end(), pair);
        bool touching = known;
        for (int p = 0; p < points && !touching; ++p) {
            const float d = m->getContactPoint(p).getDistance();
            // A new trigger pair must really overlap, while a solid one may still be 0.001 apart,
            // as resting contacts hover around zero.
            touching = trigger ? d < 0.0f : d < 0.001f;
        }
        if (touching) current_.push_back(pair);
    }
    // Two bodies may share several manifolds, so duplicates are dropped. The order is required by
    // the binary search above and by the set differences in SendContactEvents.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
}

namespace {

// One contact callback, guarded like the frame's own: a throwing behaviour is logged and switched off.
template <class Fn>
void Guarded(Behaviour& b, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("physics: {} of '{}' on '{}' threw: {}; behaviour disabled", hook, b.TypeName(),
                   b.GetGameObject().Name(), e.what());
        // Once disabled, the behaviour is also passed over by SendTo for the events that follow.
        b.SetEnabled(false);
    } catch (...) {
        Log::Error("physics: {} of '{}' on '{}' threw; behaviour disabled", hook, b.TypeName(),
                   b.GetGameObject().Name());
        b.SetEnabled(false);
    }
}

void SendTo(Collider& self, const Handle<Collider>& otherHandle, bool trigger, bool enter) {
    // Handles, not pointers: a callback may destroy its own object or the other one.
    std::vector<Handle<Behaviour>> receivers;
    for (Behaviour* b : self.GetGameObject().GetComponents<Behaviour>()) receivers.emplace_back(b);
    // Each handle is resolved again on every turn, because the callback before may have destroyed
    // or disabled the next receiver.
    for (const Handle<Behaviour>& h : receivers) {
        Behaviour* b = h.Get();
        Collider* other = otherHandle.Get();
        if (b == nullptr || other == nullptr) continue;
        if (!b->IsActiveAndEnabled()) continue;
        if (trigger) {
            Guarded(*b, enter ? "OnTriggerEnter" : "OnTriggerExit",
                    [&] { enter ? b->OnTriggerEnter(*other) : b->OnTriggerExit(*other); });
        } else {
            Guarded(*b, enter ? "OnCollisionEnter" : "OnCollisionExit",
                    [&] { enter ? b->OnCollisionEnter(*other) : b->OnCollisionExit(*other); });
        }
    }
}

void SendPair(const ContactPair& pair, bool enter) {
    Collider* a = pair.a.Get();
    Collider* b = pair.b.Get();
    if (a == nullptr || b == nullptr) return;  // one side is gone: nobody left to tell both
    SendTo(*a, pair.b, pair.trigger, enter);
    // Looked up again since the callbacks on the first object may have destroyed either side; then
    // the second object is not told.
    b = pair.b.Get();
    if (b != nullptr && pair.a.Get() != nullptr) SendTo(*b, pair.a, pair.trigger, enter);
}

}  // namespace

void PhysicsScene::SendContactEvents() {
    // Callbacks may move, disable or destroy colliders: both lists are settled before any is sent.
    std::vector<ContactPair> entered;
    std::vector<ContactPair> exited;
    // With {A, B} before and {B, C} now, C has entered and A has exited, while B stays silent.
    std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(entered));
    std::set_difference(previous_.begin(), previous_.end(), current_.begin(), current_.end(),
                        std::back_inserter(exited));
    // Swapped before any callback runs, so the new contacts are already the base for the next
    // step. Exits are sent ahead of enters.
    std::swap(previous_, current_);
    for (const ContactPair& p : exited) SendPair(p, false);
    for (const ContactPair& p : entered) SendPair(p, true);
}

}  // namespace engine::detail
