/*
 * Keeps each object's local position, rotation and scale, derives world values through the chain
 * of parents, and manages the hierarchy itself. Local setters end in MarkDirty, which flags the
 * whole subtree, and LocalToWorldMatrix rebuilds a flagged matrix when it is next read. World
 * setters convert into the parent's space and then use the local ones. A GameObject is owned by
 * its parent's children_ or, as a root, by its scene's roots_; SetParent moves that ownership, and
 * sibling order is the order in those vectors.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Maps any finite angle into [0, 360). fmod keeps the sign, hence the added turn: -90 becomes 270,
// and 725 becomes 5.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 359.9999f) d = 0.0f;  // keeps -0.00001 from reading as 360
    return d;
}

}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;  // applied Z first, then X, then Y
}

// Inverse of QuatFromEuler up to equivalent angles. Since asin covers only -90 to 90, a pitch of
// 100 with no yaw or roll comes back as (80, 180, 180), which is the same rotation.
glm::vec3 EulerFromQuat(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; for R = Ry Rx Rz: row1,col2 = -sin x; row0,col2 = sy cx; row2,col2 = cy cx.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    // The clamp above keeps rounding from pushing the sine past 1, where asin gives NaN.
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With pitch 90, yaw 30 and roll 10, this gives yaw 20 and leaves roll 0.
        y = std::atan2(-m[0][2], m[0][0]);  // gimbal lock: fold the roll into the yaw
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform::~Transform() = default;

namespace {
std::uint64_t g_changeCount = 0;  // only ever compared for equality: wrap-around is harmless
}  // namespace

std::uint64_t Transform::ChangeCount() {
    return g_changeCount;
}

// Visits every descendant even if it is already dirty, because each version_ has to advance on
// each change. Moving an object with three childless children raises the global count by 4.
void Transform::MarkDirty() {
    ++g_changeCount;
    worldDirty_ = true;
    ++version_;
    for (auto& child : children_) child->GetTransform().MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    // The matrix and direction code expects a unit quaternion, so the length is fixed on the way
    // in.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
glm::vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuat(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(QuatFromEuler(degrees));
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::ResetLocal() {
    localPosition_ = glm::vec3(0.0f);
    localRotation_ = glm::quat(1, 0, 0, 0);
    localScale_ = glm::vec3(1.0f);
    MarkDirty();
}

// Scale applies first, then rotation, then translation: at position (5, 0, 0) with scale 2 and no
// rotation or parent, local (1, 0, 0) maps to (7, 0, 0). The recursion refreshes stale ancestors
// on the way. The reference points at the cached matrix, so copy it to keep a value across later
// changes.
const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (worldDirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        localToWorld_ = parent_ != nullptr ? parent_->LocalToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return localToWorld_;
}
// Needs a non-zero scale on each axis up the chain; otherwise the matrix has no inverse.
glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}
void Transform::SetPosition(const glm::vec3& p) {
    // Under an unrotated, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) is stored
    // as (2, 0, 0).
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(p) : p);
}
// Combines quaternions instead of reading the matrix, so scale cannot distort the result.
glm::quat Transform::Rotation() const {
    return parent_ != nullptr ? parent_->Rotation() * localRotation_ : localRotation_;
}
void Transform::SetRotation(const glm::quat& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->Rotation()) * q : q);
}
glm::vec3 Transform::EulerAngles() const {
    return EulerFromQuat(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(QuatFromEuler(degrees));
}
// Multiplies axis by axis and ignores rotation, so it is only approximate below a rotated child of
// a non-uniformly scaled parent.
glm::vec3 Transform::LossyScale() const {
    return parent_ != nullptr ? parent_->LossyScale() * localScale_ : localScale_;
}
glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}
// Uses rotation alone: position and scale have no effect, and the vector keeps its length.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
    // Multiplying on the right turns about the object's own axes, not the parent's.
    SetLocalRotation(localRotation_ * QuatFromEuler(localEulerDegrees));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 delta = worldTarget - Position();
    // Compares squared length: a target closer than about 0.000001 units gives no usable
    // direction, so the rotation stays.
    if (glm::dot(delta, delta) < 1e-12f) return;
    const glm::vec3 forward = glm::normalize(delta);
    glm::vec3 right = glm::cross(worldUp, forward);
    if (glm::dot(right, right) < 1e-12f)
        right = glm::cross(glm::vec3(0, 0, 1), forward);  // looking straight up
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(forward, right);
    // The columns are the images of local X, Y and Z, matching Right, Up and Forward.
    SetRotation(glm::quat_cast(glm::mat3(right, up, forward)));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return &children_[static_cast<std::size_t>(index)]->GetTransform();
}

// Also returns 0 when the object is in no list, so 0 alone does not prove it comes first.
int Transform::GetSiblingIndex() const {
    const GameObject& self = GetGameObject();
    if (parent_ != nullptr) {
        const auto& list = parent_->children_;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == &self) return static_cast<int>(i);
        return 0;
    }
    if (Scene* scene = self.GetScene()) {
        const auto& list = scene->roots_;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == &self) return static_cast<int>(i);
    }
    return 0;
}

namespace {

// The index counts positions after the item is taken out: moving A to 1 in [A, B, C] gives [B, A,
// C]. Ownership is moved to a local first, so erasing the slot does not destroy the object.
void MoveWithin(std::vector<std::unique_ptr<GameObject>>& list, const GameObject& item, int index) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &item; });
    if (it == list.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, std::move(owned));
}

}  // namespace

void Transform::SetSiblingIndex(int index) {
    GameObject& self = GetGameObject();
    if (parent_ != nullptr) {
        MoveWithin(parent_->children_, self, index);
        // Order affects no matrix, so the parent's version advances without marking anything
        // dirty.
        ++parent_->version_;
    } else if (Scene* scene = self.GetScene()) {
        MoveWithin(scene->roots_, self, index);
    }
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in MoveWithin to bring this down to the end of the list.
    SetSiblingIndex(1 << 30);
}

// Walks down one name per segment. Empty segments are skipped, so "/a//b/" equals "a/b", and an
// empty path returns this transform. The first child with a matching name is followed without
// backtracking.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->Name() == name) {
                next = &child->GetTransform();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, which is how SetParent also refuses to parent an object
// to itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Iterates over handles taken beforehand, so fn may destroy, add or move children. Destroyed ones
// are skipped and added ones are not visited.
void Transform::ForEachChild(const std::function<void(Transform&)>& fn) const {
    std::vector<Handle<Transform>> snapshot;
    snapshot.reserve(children_.size());
    for (const auto& child : children_) snapshot.emplace_back(&child->GetTransform());
    for (const auto& h : snapshot)
        if (Transform* t = h.Get()) fn(*t);
}

// Hands ownership to the caller, or nullptr if this is not a direct child. The child's parent_ is
// left as it was, for the caller to update.
std::unique_ptr<GameObject> Transform::DetachChild(GameObject& child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    ++version_;
    return owned;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject& self = GetGameObject();
    if (parent == parent_) return true;
    if (self.destroying_ || (parent != nullptr && parent->GetGameObject().destroying_)) {
        // Moving out of (or into) a subtree mid-teardown would leave an object marked dead but alive.
        Log::Warn("transform: '{}' is being destroyed; its parent stays as it is", self.Name());
        return false;
    }
    // A cycle would make objects own each other and keep the loop in Root from ending.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("transform: cannot parent '{}' under its own descendant '{}'", self.Name(),
                   parent->GetGameObject().Name());
        return false;
    }
    // Read before any link changes, since these values are computed through the old parent.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();

    std::unique_ptr<GameObject> owned;
    if (parent_ != nullptr) {
        owned = parent_->DetachChild(self);
    } else if (Scene* scene = self.GetScene()) {
        auto& roots = scene->roots_;
        auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &self; });
        if (it != roots.end()) {
            owned = std::move(*it);
            roots.erase(it);
        }
    }
    if (!owned) {
        Log::Error("transform: '{}' has no owner to move from", self.Name());
        return false;
    }

    Scene* newScene = nullptr;
    bool parentActive = true;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(owned));
        ++parent->version_;
        newScene = parent->GetGameObject().GetScene();
        // A root has no parent to switch it off, so parentActive stays true in the other branch.
        parentActive = parent->GetGameObject().ActiveInHierarchy();
    } else {
        newScene = self.GetScene();
        if (newScene == nullptr) newScene = &World::Current()->Scenes().ActiveScene();
        newScene->roots_.push_back(std::move(owned));
    }
    parent_ = parent;
    if (newScene != self.GetScene()) self.SetSceneRecursive(newScene);

    if (worldPositionStays) {
        if (parent != nullptr) {
            // The fields are written directly, and the single MarkDirty below covers all three.
            localPosition_ = parent->InverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(glm::inverse(parent->Rotation()) * worldRot);
            const glm::vec3 ps = parent->LossyScale();
            // A world scale of 6 under a parent scale of 2 becomes 3. An axis where the parent's
            // scale is 0 gets 0 instead of a division by zero.
            localScale_ =
                glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0.0f, ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                          ps.z != 0 ? worldScale.z / ps.z : 0.0f);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even when local values are kept, because under a new parent they give a different
    // world matrix.
    MarkDirty();
    self.RefreshActive(parentActive);
    return true;
}

}  // namespace engine
