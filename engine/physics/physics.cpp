/*
 * Answers ray and sphere queries against the world's colliders and turns frame time into fixed
 * simulation steps. A query normalises its input, syncs moved transforms, then walks Bullet's two
 * broadphase trees. A leaf that passes the filter is swept exactly, or handed to Bullet's own cast
 * when its shape has no exact sweep, and hits from both routes are kept by CastHits::Take. A
 * nearest hit shrinks the range still worth visiting, so callback and traversal share the closest
 * hit fraction. Advance collects scaled time and spends it through Step, which syncs the scene
 * before it simulates.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spring_bone.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

constexpr float kLongestQuery = 1.0e6f;  // an unbounded query stops here, far past any level

// What a query accepts: its mask, its trigger rule, and not the colliders it starts inside.
struct QueryFilter {
    std::uint32_t mask;
    bool triggers;
    btVector3 origin;
    float radius;

    // Also the guard for later steps: MakeHit and SweepExactly between them dereference the
    // ProxyInfo, its collider and its body unchecked, so an object must pass here first.
    [[nodiscard]] bool Accepts(const btCollisionObject* object) const {
        const auto* info = static_cast<const detail::ProxyInfo*>(object->getUserPointer());
        if (info == nullptr || info->collider == nullptr) return false;
        if (info->trigger && !triggers) return false;
        const int layer = info->collider->GetGameObject().Layer();
        if ((mask & LayerBit(layer)) == 0) return false;
        // A ray passes radius 0, so only a collider holding the origin itself is dropped; a sphere
        // cast passes its own radius and drops what the sphere already overlaps at the start.
        const detail::ColliderBody* body = info->collider->Body();
        return body != nullptr && !body->Overlaps(origin, radius);
    }
};

RaycastHit MakeHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal,
                   float distance) {
    const auto* info = static_cast<const detail::ProxyInfo*>(object->getUserPointer());
    RaycastHit hit;
    hit.point = detail::ToGlm(point);
    // Dividing by a zero length would give NaN, so a degenerate normal becomes the zero vector;
    // users of a hit cannot count on unit length.
    const float len = normal.length();
    hit.normal = len > 0.0f ? detail::ToGlm(normal / len) : glm::vec3(0.0f);
    hit.distance = distance;
    hit.collider = info->collider;
    hit.layer = info->collider->GetGameObject().Layer();
    return hit;
}

// Where a cast's hits go: every one into `all` when a list is wanted, otherwise only the nearest.
struct CastHits {
    CastHits(float length, std::vector<RaycastHit>* all) : length(length), all(all) {}
    // A hit at `fraction` of the cast that Bullet found nearer than `closest`: true when it is now the
    // nearest (and `closest` moved to it); a list leaves `closest` alone to keep the whole cast.
    bool Take(const RaycastHit& hit, btScalar fraction, btScalar& closest) {
        // The list form returns false although the hit was kept, so callers skip their nearest-hit
        // bookkeeping and `closest` stays where it started.
        if (all != nullptr) {
            all->push_back(hit);
            return false;
        }
        closest = fraction;
        nearest = hit;
        return true;
    }
    // A hit from the exact sweep of a box, sphere or capsule: kept like one Bullet reports, when nearer.
    bool Report(const btCollisionObject* object, const btVector3& point, const btVector3& normal,
                float distance, btScalar& closest) {
        // Distances become fractions to compare with Bullet's: with length 10 and a hit held at 4
        // (closest 0.4), a new hit at 6 gives 0.6 and is dropped. Bullet makes this check itself
        // before addSingleResult; the exact sweep does not. A tie keeps the earlier hit.
        if (all == nullptr && distance / length >= closest) return false;
        return Take(MakeHit(object, point, normal, distance), distance / length, closest);
    }
    float length;
    std::vector<RaycastHit>* all;
    RaycastHit nearest;
};

// Bullet's m_collisionObject doubles as the found flag that Raycast tests, so addSingleResult and
// Report both set it with the nearest hit. In the list form it stays null and the list is the
// result.
struct RayCallback final : btCollisionWorld::RayResultCallback, CastHits {
    RayCallback(const QueryFilter& f, const btVector3& from, const btVector3& to, float length,
                std::vector<RaycastHit>* all)
        : CastHits(length, all), filter(f), from(from), to(to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // A normal given in the object's own frame is turned by the basis alone; the full
        // transform would add the translation, which a direction must not take.
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const btVector3 point = from.lerp(to, r.m_hitFraction);
        const RaycastHit hit = MakeHit(r.m_collisionObject, point, normal, r.m_hitFraction * length);
        // A list keeps the whole ray: every collider along it is wanted.
        if (!Take(hit, r.m_hitFraction, m_closestHitFraction)) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }
    // Hides CastHits::Report, so that SweepExactly, which works with either callback type, also
    // records the object.
    void Report(const btCollisionObject* object, const btVector3& point, const btVector3& normal,
                float distance) {
        if (CastHits::Report(object, point, normal, distance, m_closestHitFraction))
            m_collisionObject = object;
    }
    QueryFilter filter;
    btVector3 from;
    btVector3 to;
};

// Carries its own found flag, because ConvexResultCallback has no hit object to test as the ray
// callback has.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback, CastHits {
    SweepCallback(const QueryFilter& f, float length, std::vector<RaycastHit>* all)
        : CastHits(length, all), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const RaycastHit hit =
            MakeHit(r.m_hitCollisionObject, r.m_hitPointLocal, normal, r.m_hitFraction * length);
        if (!Take(hit, r.m_hitFraction, m_closestHitFraction)) return m_closestHitFraction;
        found = true;
        return r.m_hitFraction;
    }
    void Report(const btCollisionObject* object, const btVector3& point, const btVector3& normal,
                float distance) {
        if (CastHits::Report(object, point, normal, distance, m_closestHitFraction)) found = true;
    }
    QueryFilter filter;
    bool found = false;
};

// Normalises the direction and bounds the length; false for a query that can hit nothing.
bool PrepareQuery(const glm::vec3& direction, float& maxDistance, glm::vec3& unit) {
    const float len = glm::length(direction);
    // The negated comparisons also turn away NaN, since a comparison with NaN is false. A
    // direction of (0, 0, 2) with an infinite maxDistance passes and leaves unit (0, 0, 1) and
    // maxDistance 1000000; a distance of 0 or below fails. On false, `unit` is not written.
    if (!(len > 1e-8f) || !std::isfinite(len) || !(maxDistance > 0.0f)) return false;
    unit = direction / len;
    if (!std::isfinite(maxDistance) || maxDistance > kLongestQuery) maxDistance = kLongestQuery;
    return true;
}

// Needed because the traversal goes by where boxes are entered, not by where shapes are hit. Equal
// distances come out in no fixed order.
void SortByDistance(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace

// Needs a hit that a query filled in: a default RaycastHit has a null collider.
GameObject& RaycastHit::GetGameObject() const {
    return collider->GetGameObject();
}

Physics::Physics() : scene_(std::make_unique<detail::PhysicsScene>()) {}

// Defaulted here, where PhysicsScene is a complete type that the unique_ptr can delete.
Physics::~Physics() = default;

Physics& Physics::Of(World& world) {
    // Asked before Service, which adds the service when it is missing and would make the answer
    // true for a new one too.
    const bool fresh = !world.HasService<Physics>();
    Physics& physics = world.Service<Physics>();
    Runtime* runtime = Runtime::Current();
    // Only the call that creates the service can install the hook. Physics of another world, or
    // made before a runtime was current, gets none here and has to be advanced by its owner.
    if (fresh && runtime != nullptr && &runtime->GetWorld() == &world) {
        World* w = &world;
        // The lambda holds a raw world pointer and a reference to this service, so it must not run
        // once either is gone; the handle it is registered under is kept in the service itself.
        physics.frameHook_ = runtime->AddHook(FramePhase::FixedUpdate,
                                              [w, &physics] { physics.Advance(w->Time().deltaSeconds); });
    }
    return physics;
}

void Physics::SetSettings(const PhysicsSettings& settings) {
    settings_ = settings;
    // The negated test catches zero, negatives and NaN. With a step of 0 the accumulator would
    // never shrink and each running frame would use up its whole step allowance; with a cap below
    // 1, Advance would run no step at all.
    if (!(settings_.fixedDeltaSeconds > 0.0f)) settings_.fixedDeltaSeconds = 0.02f;
    if (settings_.maxStepsPerFrame < 1) settings_.maxStepsPerFrame = 1;
    // Bullet holds its own copy of gravity, so changing settings_ alone would not reach the
    // simulation.
    scene_->World().setGravity(detail::ToBt(settings_.gravity));
}

int Physics::Advance(float scaledDeltaSeconds) {
    if (!(scaledDeltaSeconds > 0.0f)) return 0;  // time scale 0: the world stands still
    // With 0.02 s steps, a 0.05 s delta runs two steps and carries about 0.01 s into the next
    // frame.
    accumulator_ += scaledDeltaSeconds;
    const float dt = settings_.fixedDeltaSeconds;
    int steps = 0;
    // A tiny slack so 0.02 s frames step every frame despite float rounding.
    while (accumulator_ >= dt * (1.0f - 1e-4f) && steps < settings_.maxStepsPerFrame) {
        accumulator_ -= dt;
        Step();
        ++steps;
    }
    // At the default settings a 1 s stall runs 17 steps, 0.34 s, and the other 0.66 s is dropped;
    // carried over, it would push the following frames to the cap as well. A remainder of one step
    // or less is kept.
    if (steps == settings_.maxStepsPerFrame && accumulator_ > dt)
        accumulator_ = 0.0f;  // drop a stall's backlog
    // The slack lets a step run slightly early, which can leave a tiny negative remainder.
    if (accumulator_ < 0.0f) accumulator_ = 0.0f;
    return steps;
}

// Leaves accumulator_ alone, so a direct call adds a step on top of those Advance runs. steps_
// rises last: code run from inside the scene's step still reads the previous count.
void Physics::Step() {
    scene_->Sync(true);
    scene_->Step(settings_.fixedDeltaSeconds);
    ++steps_;
}

void Physics::SyncTransforms() {
    scene_->Sync(false);
}

int Physics::ColliderCount() const {
    return static_cast<int>(scene_->Live().size());
}

// The scene stores the opposite sense, which layers do collide, so this setter and the getter
// below both negate.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    scene_->SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !scene_->LayersCollide(layerA, layerB);
}

namespace {

// The smaller of length and infinity is length, so a list query is limited by its range alone.
constexpr float kEverything = std::numeric_limits<float>::infinity();

// The exact sweep for boxes, spheres and capsules; false when the shape needs Bullet's cast.
template <class Callback>
bool SweepExactly(const btCollisionObject* o, const btVector3& from, const btVector3& unit, float length,
                  float radius, Callback& cb) {
    const auto* info = static_cast<const detail::ProxyInfo*>(o->getUserPointer());
    const detail::ColliderBody* body = info->collider->Body();
    float distance = 0.0f;
    btVector3 point;
    btVector3 normal;
    // Miss and Hit both return true: the shape is settled, and a further Bullet cast could add a
    // second hit for the same collider. Unsupported is what asks for that cast.
    switch (body->Sweep(from, unit, length, radius, distance, point, normal)) {
        case detail::ColliderBody::SweepResult::Miss:
            return true;
        case detail::ColliderBody::SweepResult::Hit:
            cb.Report(o, point, normal, distance);
            return true;
        case detail::ColliderBody::SweepResult::Unsupported:
            return false;
    }
    return false;
}

// Walks the broadphase trees, skipping every node that starts beyond the best hit so far: a 5000 m shot
// then visits little past the first wall it meets. best() is the
// distance of the nearest hit so far (infinite for the all-hits forms, which visit everything).
template <class Visit, class Best>
void TraverseNearestFirst(detail::PhysicsScene& scene, const btVector3& from, const btVector3& unit,
                          float length, float radius, Visit&& visit, Best&& best) {
    // Slab test against a node's box grown by the radius, without branches: the sign of each direction
    // component picks which face is met first.
    float inv[3];
    bool negative[3];
    float nearOffset[3];  // from - radius on the near side
    float farOffset[3];
    for (int i = 0; i < 3; ++i) {
        // A zero component gets a huge finite inverse, because infinity times 0 is NaN when the
        // origin lies exactly on a face plane. Outside the slab the huge products force enter past
        // leave; inside they leave the interval as it was.
        inv[i] = unit[i] == 0.0f ? float(BT_LARGE_FLOAT) : 1.0f / unit[i];
        negative[i] = inv[i] < 0.0f;
        // The box is grown by shifting the origin, once per query instead of once per node. Going
        // along +x from 0 with radius 1, a face at 5 gives (5 - (0 + 1)) * 1 = 4: where the
        // sphere's centre is when it first touches that plane.
        nearOffset[i] = negative[i] ? from[i] - radius : from[i] + radius;
        farOffset[i] = negative[i] ? from[i] + radius : from[i] - radius;
    }
    const auto entryOf = [&](const btDbvtVolume& v, float limit, float& t) {
        const btVector3& lo = v.Mins();
        const btVector3& hi = v.Maxs();
        // Starting from 0 and limit makes boxes behind the origin or past the range fail the final
        // test, and gives an origin inside the box an entry of 0.
        float enter = 0.0f;
        float leave = limit;
        for (int i = 0; i < 3; ++i) {
            const float nearFace = negative[i] ? hi[i] : lo[i];
            const float farFace = negative[i] ? lo[i] : hi[i];
            enter = std::max(enter, (nearFace - nearOffset[i]) * inv[i]);
            leave = std::min(leave, (farFace - farOffset[i]) * inv[i]);
        }
        t = enter;
        return enter <= leave;
    };
    // Depth first with the nearer child on top: cheaper than a heap for these small trees, and it still
    // reaches the nearest hits early, so the far subtrees are cut.
    std::vector<detail::TraversalItem>& stack = scene.traversal;
    stack.clear();
    btDbvtBroadphase& broadphase = scene.Broadphase();
    float t = 0.0f;
    // Bullet moves proxies between a tree for recently moved objects (set 0) and one for settled
    // objects (set 1), so both must be walked. Set 0 is pushed last and therefore searched first.
    for (const btDbvtNode* root : {broadphase.m_sets[1].m_root, broadphase.m_sets[0].m_root}) {
        if (root != nullptr && entryOf(root->volume, length, t)) stack.push_back({t, root});
    }
    while (!stack.empty()) {
        const detail::TraversalItem item = stack.back();
        stack.pop_back();
        // Read again for each item, since a hit found after the push may have made it pointless:
        // with a hit now at 12, a node entered at 30 is skipped with its whole subtree.
        const float limit = std::min(length, best());
        if (item.entry > limit) continue;
        if (item.node->isleaf()) {
            const auto* proxy = static_cast<const btDbvtProxy*>(item.node->data);
            // A leaf's box can be looser than its shape, so reaching it is not yet a hit, and the
            // first leaf that gives a hit need not hold the nearest one.
            visit(static_cast<btCollisionObject*>(proxy->m_clientObject));
            continue;
        }
        const btDbvtNode* a = item.node->childs[0];
        const btDbvtNode* b = item.node->childs[1];
        float ta = 0.0f;
        float tb = 0.0f;
        const bool hitA = entryOf(a->volume, limit, ta);
        const bool hitB = entryOf(b->volume, limit, tb);
        if (hitA && hitB) {
            if (ta < tb) {
                stack.push_back({tb, b});
                stack.push_back({ta, a});
            } else {
                stack.push_back({ta, a});
                stack.push_back({tb, b});
            }
        } else if (hitA) {
            stack.push_back({ta, a});
        } else if (hitB) {
            stack.push_back({tb, b});
        }
    }
}

void CastRay(detail::PhysicsScene& scene, const QueryFilter& filter, const btVector3& from,
             const btVector3& unit, float length, RayCallback& cb) {
    const btTransform fromT(btQuaternion::getIdentity(), from);
    const btTransform toT(btQuaternion::getIdentity(), from + unit * length);
    TraverseNearestFirst(
        scene, from, unit, length, 0.0f,
        [&](btCollisionObject* o) {
            // The order matters: Accepts vouches for the pointers SweepExactly reads, and Bullet's
            // cast runs only when the exact sweep declines. Both report into the same cb and so
            // compare against one closest fraction.
            if (!filter.Accepts(o) || SweepExactly(o, from, unit, length, 0.0f, cb)) return;
            btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(), o->getWorldTransform(),
                                            cb);
        },
        [&] { return cb.all != nullptr ? kEverything : cb.m_closestHitFraction * length; });
}

void CastSphere(detail::PhysicsScene& scene, const QueryFilter& filter, const btVector3& from,
                const btVector3& unit, float length, float radius, SweepCallback& cb) {
    // Used by Bullet's fallback only; the exact sweep takes the plain radius. The traversal needs
    // the radius too, or it would cut objects that the sphere touches beside its centre line.
    const btSphereShape sphere(radius);
    const btTransform fromT(btQuaternion::getIdentity(), from);
    const btTransform toT(btQuaternion::getIdentity(), from + unit * length);
    TraverseNearestFirst(
        scene, from, unit, length, radius,
        [&](btCollisionObject* o) {
            if (!filter.Accepts(o) || SweepExactly(o, from, unit, length, radius, cb)) return;
            btCollisionWorld::objectQuerySingle(&sphere, fromT, toT, o, o->getCollisionShape(),
                                                o->getWorldTransform(), cb, 0.0f);
        },
        [&] { return cb.all != nullptr ? kEverything : cb.m_closestHitFraction * length; });
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, std::uint32_t mask, TriggerHits triggers) {
    glm::vec3 unit;
    // A query that can hit nothing leaves before paying for the sync.
    if (!PrepareQuery(direction, maxDistance, unit)) return std::nullopt;
    SyncTransforms();
    const btVector3 from = detail::ToBt(origin);
    const QueryFilter filter{mask, triggers == TriggerHits::Hit, from, 0.0f};
    RayCallback cb(filter, from, from + detail::ToBt(unit) * maxDistance, maxDistance, nullptr);
    CastRay(*scene_, filter, from, detail::ToBt(unit), maxDistance, cb);
    if (cb.m_collisionObject == nullptr) return std::nullopt;
    return cb.nearest;
}

void Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         std::uint32_t mask, TriggerHits triggers, std::vector<RaycastHit>& out) {
    // Cleared before the input check, so a rejected query leaves an empty list and not the
    // previous query's hits.
    out.clear();
    glm::vec3 unit;
    if (!PrepareQuery(direction, maxDistance, unit)) return;
    SyncTransforms();
    const btVector3 from = detail::ToBt(origin);
    const QueryFilter filter{mask, triggers == TriggerHits::Hit, from, 0.0f};
    RayCallback cb(filter, from, from + detail::ToBt(unit) * maxDistance, maxDistance, &out);
    CastRay(*scene_, filter, from, detail::ToBt(unit), maxDistance, cb);
    SortByDistance(out);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, std::uint32_t mask, TriggerHits triggers) {
    std::vector<RaycastHit> out;
    RaycastAll(origin, direction, maxDistance, mask, triggers, out);
    return out;
}

std::optional<RaycastHit> Physics::SphereCast(const glm::vec3& origin, float radius,
                                              const glm::vec3& direction, float maxDistance,
                                              std::uint32_t mask, TriggerHits triggers) {
    glm::vec3 unit;
    if (!PrepareQuery(direction, maxDistance, unit)) return std::nullopt;
    // A radius of 0, below 0 or NaN becomes a ray. Raycast does its own sync and accepts the unit
    // direction and bounded distance as they are.
    if (!(radius > 0.0f)) return Raycast(origin, unit, maxDistance, mask, triggers);
    SyncTransforms();
    const btVector3 from = detail::ToBt(origin);
    const QueryFilter filter{mask, triggers == TriggerHits::Hit, from, radius};
    SweepCallback cb(filter, maxDistance, nullptr);
    CastSphere(*scene_, filter, from, detail::ToBt(unit), maxDistance, radius, cb);
    if (!cb.found) return std::nullopt;
    return cb.nearest;
}

void Physics::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                            float maxDistance, std::uint32_t mask, TriggerHits triggers,
                            std::vector<RaycastHit>& out) {
    out.clear();
    glm::vec3 unit;
    if (!PrepareQuery(direction, maxDistance, unit)) return;
    // RaycastAll syncs and sorts for itself, so nothing more is needed here.
    if (!(radius > 0.0f)) {
        RaycastAll(origin, unit, maxDistance, mask, triggers, out);
        return;
    }
    SyncTransforms();
    const btVector3 from = detail::ToBt(origin);
    const QueryFilter filter{mask, triggers == TriggerHits::Hit, from, radius};
    SweepCallback cb(filter, maxDistance, &out);
    CastSphere(*scene_, filter, from, detail::ToBt(unit), maxDistance, radius, cb);
    SortByDistance(out);
}

std::vector<RaycastHit> Physics::SphereCastAll(const glm::vec3& origin, float radius,
                                               const glm::vec3& direction, float maxDistance,
                                               std::uint32_t mask, TriggerHits triggers) {
    std::vector<RaycastHit> out;
    SphereCastAll(origin, radius, direction, maxDistance, mask, triggers, out);
    return out;
}

void RegisterPhysicsComponents() {
    static bool done = false;
    if (done) return;
    // The flag and the registry are both shared by the whole process, so one call serves any
    // number of worlds.
    done = true;
    ComponentRegistry& r = ComponentRegistry::Instance();
    r.Register<BoxCollider>("BoxCollider");
    r.Register<SphereCollider>("SphereCollider");
    r.Register<CapsuleCollider>("CapsuleCollider");
    r.Register<CylinderCollider>("CylinderCollider");
    r.Register<Rigidbody>("Rigidbody");
    r.Register<Ragdoll>("Ragdoll");
    r.Register<SpringBone>("SpringBone");
    InstallLayerNames();
}

}  // namespace engine
