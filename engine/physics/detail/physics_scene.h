// engine/physics/detail/physics_scene.h: the Bullet side of the physics module (private to engine/physics).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/handle.h"

namespace engine {
class Collider;
class Transform;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// What the filter and the queries know about a Bullet object (its user pointer).
struct ProxyInfo {
    Collider* collider = nullptr;  // null for ragdoll part bodies, which queries never report
    int objectId = 0;              // pairs on one object never collide
    int layer = 0;
    const Transform* transform = nullptr;  // a body never collides with the colliders below it
    int group = 0;      // a nonzero group (one ragdoll and its object's colliders) never collides with itself
    bool body = false;  // has a rigid body, kinematic or simulated
    bool simulated = false;  // moved by the solver (kinematic bodies and plain colliders are not)
    bool trigger = false;
};

// The scaled shape of a collider, for the start-inside test and shape building.
struct ShapeDims {
    int kind = 0;  // ColliderShape
    glm::vec3 half{0.5f};
    float radius = 0.5f;
    float halfHeight = 0.5f;  // capsule: half of the straight part; cylinder: half of the height
    int axis = 1;
};

class PhysicsScene;

// One collider's Bullet body. Owned by the collider while it is enabled; listed in its scene for syncing.
struct ColliderBody {
    ColliderBody(PhysicsScene& scene, Collider& owner);
    ~ColliderBody();
    ColliderBody(const ColliderBody&) = delete;
    ColliderBody& operator=(const ColliderBody&) = delete;

    // Rebuilds the shape and the body settings (mass, flags) from the collider and its rigid body.
    void Rebuild();
    // Pushes the transform's pose when it moved; returns whether it did.
    bool Sync();
    // Whether a sphere of the radius at the world point overlaps the shape (radius 0: point inside).
    [[nodiscard]] bool Overlaps(const btVector3& point, float radius) const;
    enum class SweepResult { Miss, Hit, Unsupported };
    // Exact sweep of a sphere of the radius (0: a ray) against a box, sphere, capsule or cylinder, from
    // outside: distance along the unit direction, the surface point and the outward normal. A sphere that
    // first meets a cylinder's rounded rim answers Unsupported and goes through Bullet's convex cast.
    [[nodiscard]] SweepResult Sweep(const btVector3& from, const btVector3& unit, float length, float radius,
                                    float& distance, btVector3& point, btVector3& normal) const;
    // Writes a simulated body's pose back to the transform.
    void WriteBack();

    PhysicsScene& scene;
    Collider& owner;
    const Transform* transform;
    ProxyInfo info;
    ShapeDims dims;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
    glm::vec3 scale{1.0f};
    glm::vec3 scaledCenter{0.0f};
    std::uint64_t version = 0;
    void MarkShapeDirty();
    bool shapeDirty = true;
    bool simulated = false;  // a non-kinematic rigid body: the step owns its pose
    int liveIndex = -1;
};

// Something stepped with the world that writes poses afterwards (ragdolls).
class StepClient {
public:
    virtual ~StepClient() = default;
    virtual void AfterStep() = 0;
};

struct ContactPair {
    int idA = 0;
    int idB = 0;
    bool trigger = false;
    Handle<Collider> a;
    Handle<Collider> b;
    friend bool operator<(const ContactPair& l, const ContactPair& r) {
        return l.idA != r.idA ? l.idA < r.idA : l.idB < r.idB;
    }
    friend bool operator==(const ContactPair& l, const ContactPair& r) {
        return l.idA == r.idA && l.idB == r.idB;
    }
};

// A broadphase tree node a cast still has to visit, with the distance at which the cast enters it.
struct TraversalItem {
    float entry;
    const btDbvtNode* node;
};

class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    [[nodiscard]] btDiscreteDynamicsWorld& World() { return *world_; }
    void List(ColliderBody& body);
    void Unlist(ColliderBody& body);
    void AddBody(btRigidBody& body, bool simulated, bool trigger);
    void RemoveBody(btRigidBody& body);
    void AddClient(StepClient& client);
    void RemoveClient(StepClient& client);

    // Moved transforms to Bullet; checkLayers also refreshes layers (once per step, for the filter).
    void Sync(bool checkLayers);
    // One Bullet step, write-back and contact events.
    void Step(float dt);

    [[nodiscard]] bool LayersCollide(int a, int b) const {
        return a < 0 || b < 0 || a >= 32 || b >= 32 || ((matrix_[a] >> b) & 1u) != 0;
    }
    void SetLayersCollide(int a, int b, bool collide);
    [[nodiscard]] const std::vector<ColliderBody*>& Live() const { return live_; }
    // A collider's shape or settings changed: the next sync visits every collider.
    void MarkDirty() { dirty_ = true; }
    [[nodiscard]] btDbvtBroadphase& Broadphase() { return *broadphase_; }
    std::vector<TraversalItem> traversal;  // reused by every query: no allocation per cast

private:
    void GatherContacts();
    void SendContactEvents();

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<ColliderBody*> live_;
    std::vector<StepClient*> clients_;
    std::vector<ContactPair> previous_;
    std::vector<ContactPair> current_;
    std::array<std::uint32_t, 32> matrix_{};
    std::uint64_t syncedChanges_ = ~std::uint64_t{0};  // Transform::AnyVersion() at the last full sync
    bool dirty_ = true;
    int restingLeaves_ = 0;  // leaves of the broadphase's static tree at its last rebuild
};

}  // namespace engine::detail
