#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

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

    [[nodiscard]] bool Accepts(const btCollisionObject* object) const {
        const auto* info = static_cast<const detail::ProxyInfo*>(object->getUserPointer());
        if (info == nullptr || info->collider == nullptr) return false;
        if (info->trigger && !triggers) return false;
        const int layer = info->collider->GetGameObject().Layer();
        if ((mask & LayerBit(layer)) == 0) return false;
        const detail::ColliderBody* body = info->collider->Body();
        return body != nullptr && !body->Overlaps(origin, radius);
    }
};

RaycastHit MakeHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal,
                   float distance) {
    const auto* info = static_cast<const detail::ProxyInfo*>(object->getUserPointer());
    RaycastHit hit;
    hit.point = detail::ToGlm(point);
    const float len = normal.length();
    hit.normal = len > 0.0f ? detail::ToGlm(normal / len) : glm::vec3(0.0f);
    hit.distance = distance;
    hit.collider = info->collider;
    hit.layer = info->collider->GetGameObject().Layer();
    return hit;
}

struct RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(const QueryFilter& f, const btVector3& from, const btVector3& to, float length,
                std::vector<RaycastHit>* all)
        : filter(f), from(from), to(to), length(length), all(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const btVector3 point = from.lerp(to, r.m_hitFraction);
        const RaycastHit hit = MakeHit(r.m_collisionObject, point, normal, r.m_hitFraction * length);
        if (all != nullptr) {
            all->push_back(hit);
            return m_closestHitFraction;  // keep the whole ray: every collider along it is wanted
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        nearest = hit;
        return r.m_hitFraction;
    }
    QueryFilter filter;
    btVector3 from;
    btVector3 to;
    float length;
    std::vector<RaycastHit>* all;
    RaycastHit nearest;
};

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const QueryFilter& f, float length, std::vector<RaycastHit>* all)
        : filter(f), length(length), all(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const RaycastHit hit =
            MakeHit(r.m_hitCollisionObject, r.m_hitPointLocal, normal, r.m_hitFraction * length);
        if (all != nullptr) {
            all->push_back(hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        found = true;
        nearest = hit;
        return r.m_hitFraction;
    }
    QueryFilter filter;
    float length;
    std::vector<RaycastHit>* all;
    bool found = false;
    RaycastHit nearest;
};

// Normalises the direction and bounds the length; false for a query that can hit nothing.
bool PrepareQuery(const glm::vec3& direction, float& maxDistance, glm::vec3& unit) {
    const float len = glm::length(direction);
    if (!(len > 1e-8f) || !std::isfinite(len) || !(maxDistance > 0.0f)) return false;
    unit = direction / len;
    if (!std::isfinite(maxDistance) || maxDistance > kLongestQuery) maxDistance = kLongestQuery;
    return true;
}

void SortByDistance(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace

GameObject& RaycastHit::GetGameObject() const {
    return collider->GetGameObject();
}

Physics::Physics() : scene_(std::make_unique<detail::PhysicsScene>()) {}

Physics::~Physics() = default;

Physics& Physics::Of(World& world) {
    const bool fresh = !world.HasService<Physics>();
    Physics& physics = world.Service<Physics>();
    Runtime* runtime = Runtime::Current();
    if (fresh && runtime != nullptr && &runtime->GetWorld() == &world) {
        World* w = &world;
        physics.frameHook_ = runtime->AddHook(FramePhase::FixedUpdate,
                                              [w, &physics] { physics.Advance(w->Time().deltaSeconds); });
    }
    return physics;
}

void Physics::SetSettings(const PhysicsSettings& settings) {
    settings_ = settings;
    if (!(settings_.fixedDeltaSeconds > 0.0f)) settings_.fixedDeltaSeconds = 0.02f;
    if (settings_.maxStepsPerFrame < 1) settings_.maxStepsPerFrame = 1;
    scene_->World().setGravity(detail::ToBt(settings_.gravity));
}

int Physics::Advance(float scaledDeltaSeconds) {
    if (!(scaledDeltaSeconds > 0.0f)) return 0;  // time scale 0: the world stands still
    accumulator_ += scaledDeltaSeconds;
    const float dt = settings_.fixedDeltaSeconds;
    int steps = 0;
    // A tiny slack so 0.02 s frames step every frame despite float rounding.
    while (accumulator_ >= dt * (1.0f - 1e-4f) && steps < settings_.maxStepsPerFrame) {
        accumulator_ -= dt;
        Step();
        ++steps;
    }
    if (steps == settings_.maxStepsPerFrame && accumulator_ > dt)
        accumulator_ = 0.0f;  // drop a stall's backlog
    if (accumulator_ < 0.0f) accumulator_ = 0.0f;
    return steps;
}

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

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    scene_->SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !scene_->LayersCollide(layerA, layerB);
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, std::uint32_t mask, TriggerHits triggers) {
    glm::vec3 unit;
    if (!PrepareQuery(direction, maxDistance, unit)) return std::nullopt;
    SyncTransforms();
    const btVector3 from = detail::ToBt(origin);
    const btVector3 to = detail::ToBt(origin + unit * maxDistance);
    RayCallback cb({mask, triggers == TriggerHits::Hit, from, 0.0f}, from, to, maxDistance, nullptr);
    scene_->World().rayTest(from, to, cb);
    if (cb.m_collisionObject == nullptr) return std::nullopt;
    return cb.nearest;
}

void Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         std::uint32_t mask, TriggerHits triggers, std::vector<RaycastHit>& out) {
    out.clear();
    glm::vec3 unit;
    if (!PrepareQuery(direction, maxDistance, unit)) return;
    SyncTransforms();
    const btVector3 from = detail::ToBt(origin);
    const btVector3 to = detail::ToBt(origin + unit * maxDistance);
    RayCallback cb({mask, triggers == TriggerHits::Hit, from, 0.0f}, from, to, maxDistance, &out);
    scene_->World().rayTest(from, to, cb);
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
    if (!(radius > 0.0f)) return Raycast(origin, unit, maxDistance, mask, triggers);
    SyncTransforms();
    const btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), detail::ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), detail::ToBt(origin + unit * maxDistance));
    SweepCallback cb({mask, triggers == TriggerHits::Hit, from.getOrigin(), radius}, maxDistance, nullptr);
    scene_->World().convexSweepTest(&sphere, from, to, cb);
    if (!cb.found) return std::nullopt;
    return cb.nearest;
}

void Physics::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                            float maxDistance, std::uint32_t mask, TriggerHits triggers,
                            std::vector<RaycastHit>& out) {
    out.clear();
    glm::vec3 unit;
    if (!PrepareQuery(direction, maxDistance, unit)) return;
    if (!(radius > 0.0f)) {
        RaycastAll(origin, unit, maxDistance, mask, triggers, out);
        return;
    }
    SyncTransforms();
    const btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), detail::ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), detail::ToBt(origin + unit * maxDistance));
    SweepCallback cb({mask, triggers == TriggerHits::Hit, from.getOrigin(), radius}, maxDistance, &out);
    scene_->World().convexSweepTest(&sphere, from, to, cb);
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
