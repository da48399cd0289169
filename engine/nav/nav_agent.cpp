/*
 * Walks an object along a planned list of corners on the nav mesh. SetDestination makes sure the
 * agent is placed, then plans; Step, run by Navigation, picks a speed, advances along the corners,
 * settles the point on the mesh surface and writes it to the transform. position_ and polyRef_
 * describe the same spot and change together, while meshGeneration_ tells which mesh they belong
 * to. A transform that differs from position_ means that other code moved the object, which leads
 * to a new snap and a new plan.
 */
#include "engine/nav/nav_agent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {
namespace {

constexpr float kArriveEpsilon = 1e-3f;  // metres: closer than this to the stop point is there
constexpr float kMovedEpsilon = 1e-3f;   // metres: a larger jump of the object means someone else moved it
constexpr glm::vec3 kPlaceExtents{1.0f, 2.0f,
                                  1.0f};  // how far an enabled or warped agent is pulled onto the mesh

Navigation* CurrentNavigation() {
    World* world = World::Current();
    return world != nullptr ? &Navigation::Of(*world) : nullptr;
}

// A missing key silently leaves the default, and a value of the wrong type does so with a warning.
// Integers are accepted too.
void ReadNumber(const nlohmann::json& j, const char* key, float& out, const ReadContext& ctx) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number()) {
        out = it->get<float>();
    } else {
        ctx.Warn(std::string("NavAgent '") + key + "' is not a number; keeping the default");
    }
}

void ReadFlag(const nlohmann::json& j, const char* key, bool& out, const ReadContext& ctx) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
    } else {
        ctx.Warn(std::string("NavAgent '") + key + "' is not true or false; keeping the default");
    }
}

}  // namespace

// Path, placement and registration are left at their initial values, so the copy registers itself
// when enabled. A new setting has to be added to this list or copies will lose it.
NavAgent::NavAgent(const NavAgent& other)
    : ComponentBase<NavAgent>(other),
      speed(other.speed),
      angularSpeed(other.angularSpeed),
      acceleration(other.acceleration),
      stoppingDistance(other.stoppingDistance),
      autoBraking(other.autoBraking),
      radius(other.radius),
      height(other.height),
      updateRotation(other.updateRotation),
      isStopped(other.isStopped) {}

void NavAgent::OnEnable() {
    Navigation* nav = CurrentNavigation();
    if (nav == nullptr) return;
    // Disabling does not unregister the agent, so listed_ stops a second registration when it is
    // enabled again.
    if (!listed_) {
        nav->Register(*this);
        listed_ = true;
    }
    // Without a mesh yet, placement waits until EnsurePlaced runs.
    if (nav->HasMesh()) Place(*nav, GetTransform().Position());
}

void NavAgent::OnDisable() {
    ResetPath();
    onMesh_ = false;  // enabling again snaps from wherever the object was put meanwhile
}

void NavAgent::OnDestroy() {
    World* world = World::Current();
    if (listed_ && world != nullptr && world->HasService<Navigation>())
        world->Service<Navigation>().Unregister(*this);
    listed_ = false;
}

bool NavAgent::Place(Navigation& nav, const glm::vec3& near) {
    const std::optional<Navigation::Snap> s = nav.Nearest(near, kPlaceExtents);
    // Recorded even when the snap fails; onMesh_ is then false, which makes EnsurePlaced try
    // again.
    meshGeneration_ = nav.MeshGeneration();
    onMesh_ = s.has_value();
    if (!s) {
        Log::Warn("nav: agent '{}' at ({:.2f}, {:.2f}, {:.2f}) is not near the nav mesh",
                  GetGameObject().Name(), near.x, near.y, near.z);
        return false;
    }
    warned_ = false;
    polyRef_ = s->ref;
    position_ = s->point;
    // Keeps the transform equal to position_, so the snap itself is not taken for a move by
    // someone else.
    GetTransform().SetPosition(position_);
    return true;
}

bool NavAgent::EnsurePlaced(Navigation& nav) {
    if (!nav.HasMesh()) {
        onMesh_ = false;
        return false;
    }
    const glm::vec3 at = GetTransform().Position();
    const bool stale = !onMesh_ || meshGeneration_ != nav.MeshGeneration();
    if (!stale && glm::distance(at, position_) <= kMovedEpsilon) return true;
    return Place(nav, at);
}

// Plans from the current placement, so EnsurePlaced must have succeeded first. A successful plan
// leaves currentSpeed_ alone, so a new destination given mid-walk does not restart the
// acceleration.
bool NavAgent::Plan(Navigation& nav, const glm::vec3& target) {
    NavPath path = nav.Plan({polyRef_, position_}, target);
    status_ = path.status;
    if (path.status == NavPathStatus::Invalid) {
        corners_.clear();
        hasPath_ = false;
        velocity_ = glm::vec3(0.0f);
        currentSpeed_ = 0.0f;
        return false;
    }
    corners_ = std::move(path.corners);
    toEnd_.assign(corners_.size(), 0.0f);
    // Sums backwards from the last corner, whose value stays 0. Corners at 0, 3 and 7 m along a
    // line give 7, 4 and 0.
    for (std::size_t i = corners_.size() - 1; i-- > 0;) {
        toEnd_[i] = toEnd_[i + 1] + glm::distance(corners_[i], corners_[i + 1]);
    }
    // Corner 0 is where the path begins, so walking aims at corner 1 when there is one.
    nextCorner_ = corners_.size() > 1 ? 1 : 0;
    hasPath_ = true;
    return true;
}

bool NavAgent::SetDestination(const glm::vec3& target) {
    // Stored before any check because Step plans to it again when the mesh changes or the object
    // is moved.
    destination_ = target;
    Navigation* nav = CurrentNavigation();
    // EnsurePlaced comes last because it can move the object, which must not happen to a disabled
    // agent.
    if (nav == nullptr || !IsActiveAndEnabled() || !EnsurePlaced(*nav)) {
        WarnOnce(fmt::format("nav: agent '{}' cannot plan: it is disabled or not on a nav mesh",
                             GetGameObject().Name()));
        ResetPath();
        return false;
    }
    if (!Plan(*nav, target)) {
        WarnOnce(
            fmt::format("nav: agent '{}' cannot plan to ({:.2f}, {:.2f}, {:.2f}): the point is not near the "
                        "nav mesh",
                        GetGameObject().Name(), target.x, target.y, target.z));
        return false;
    }
    warned_ = false;
    return true;
}

bool NavAgent::Warp(const glm::vec3& position) {
    // The old path is dropped even if the warp then fails.
    ResetPath();
    Navigation* nav = CurrentNavigation();
    if (nav == nullptr || !nav->HasMesh()) return false;
    return Place(*nav, position);
}

void NavAgent::WarnOnce(const std::string& line) {
    // An order repeated every frame for an agent that cannot follow it logs once, until one succeeds.
    if (warned_) return;
    warned_ = true;
    Log::Warn("{}", line);
}

// Leaves destination_ and status_ as they are, so both can still be read after arrival.
void NavAgent::ResetPath() {
    hasPath_ = false;
    corners_.clear();
    toEnd_.clear();
    nextCorner_ = 0;
    currentSpeed_ = 0.0f;
    velocity_ = glm::vec3(0.0f);
}

float NavAgent::RemainingDistance() const {
    if (!hasPath_ || nextCorner_ >= corners_.size()) return 0.0f;
    // The straight stretch to the next corner plus the stored length from there: 1 m to a corner
    // with 4 m behind it gives 5.
    return glm::distance(position_, corners_[nextCorner_]) + toEnd_[nextCorner_];
}

std::vector<glm::vec3> NavAgent::PathCorners() const {
    if (!hasPath_ || nextCorner_ >= corners_.size()) return {};
    return {corners_.begin() + static_cast<std::ptrdiff_t>(nextCorner_), corners_.end()};
}

void NavAgent::Arrive() {
    ResetPath();
}

// dt must be above zero, as the velocity is the distance moved divided by it.
void NavAgent::Step(Navigation& nav, float dt) {
    // The path stays, but the speed drops to zero, so the agent accelerates from rest when
    // released.
    if (isStopped) {
        velocity_ = glm::vec3(0.0f);
        currentSpeed_ = 0.0f;
        return;
    }
    // A new mesh or a move by someone else: snap from where the object is now and plan again.
    const bool stale = meshGeneration_ != nav.MeshGeneration();
    if (stale || glm::distance(GetTransform().Position(), position_) > kMovedEpsilon) {
        if (!EnsurePlaced(nav) || !Plan(nav, destination_)) {
            ResetPath();
            return;
        }
    }
    const float stopAt = std::max(0.0f, stoppingDistance);
    float remaining = RemainingDistance();
    if (remaining <= stopAt + kArriveEpsilon) {
        Arrive();
        return;
    }

    float desired = std::max(0.0f, speed);
    // The speed from which this deceleration stops exactly at stopAt, v = sqrt(2ad). At 8 m/s²
    // with 0.25 m left that is 2 m/s; with 1 m left it is 4, so a top speed of 3.5 still applies.
    if (autoBraking && acceleration > 0.0f)
        desired = std::min(desired, std::sqrt(2.0f * acceleration * (remaining - stopAt)));
    if (acceleration <= 0.0f) {
        currentSpeed_ = desired;
    } else if (currentSpeed_ < desired) {
        currentSpeed_ = std::min(desired, currentSpeed_ + acceleration * dt);
    } else {
        currentSpeed_ = std::max(desired, currentSpeed_ - acceleration * dt);
    }

    // Walk the corner line; it lies on the mesh, so the surface move below only settles the height.
    float advance = std::min(currentSpeed_ * dt, remaining - stopAt);
    glm::vec3 p = position_;
    glm::vec3 heading(0.0f);
    // One step may pass several corners: with 1 m to go and a corner 0.4 m away, the remaining 0.6
    // m is spent on the next segment.
    while (advance > 0.0f && nextCorner_ < corners_.size()) {
        const glm::vec3 seg = corners_[nextCorner_] - p;
        const float len = glm::length(seg);
        // Coinciding corners give a length near zero; the earlier heading is kept instead of
        // dividing by it.
        if (len > 1e-6f) heading = seg / len;
        if (len <= advance) {
            p = corners_[nextCorner_];
            advance -= len;
            ++nextCorner_;
        } else {
            p += heading * advance;
            advance = 0.0f;
        }
    }
    const Navigation::Snap moved = nav.MoveOnSurface(polyRef_, position_, p);
    // Has to be computed before position_ takes the new point.
    velocity_ = (moved.point - position_) / dt;
    polyRef_ = moved.ref;
    position_ = moved.point;
    GetTransform().SetPosition(position_);

    remaining = RemainingDistance();
    // Checked again after the move, so the path ends in the frame of arrival and not one later.
    if (nextCorner_ >= corners_.size() || remaining <= stopAt + kArriveEpsilon) {
        Arrive();
        return;
    }
    if (updateRotation) TurnToward(heading, dt);
}

void NavAgent::TurnToward(const glm::vec3& heading, float dt) {
    const glm::vec2 flat(heading.x, heading.z);
    if (glm::dot(flat, flat) < 1e-8f) return;
    Transform& t = GetTransform();
    // Yaw about +Y that turns the object's +Z toward the heading: a heading along +X gives 90
    // degrees. Height is ignored, so slopes do not tilt the object.
    const glm::quat goal = glm::angleAxis(std::atan2(flat.x, flat.y), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat now = t.Rotation();
    // A quaternion and its negative are the same rotation, so abs measures the shorter way round.
    // The cap at 1 keeps rounding from pushing acos out of its domain.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(now, goal)));
    const float angleDegrees = glm::degrees(2.0f * std::acos(cosHalf));
    const float stepDegrees = std::max(0.0f, angularSpeed) * dt;
    if (angleDegrees <= 1e-4f) return;
    // At 120 degrees per second and a dt of 0.1 the step is 12 degrees; with 90 left, slerp covers
    // 12/90 of the turn. The last step lands on the goal exactly.
    t.SetRotation(angleDegrees <= stepDegrees ? goal : glm::slerp(now, goal, stepDegrees / angleDegrees));
}

// isStopped is not read here, so a template cannot set it.
void NavAgent::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    ReadNumber(props, "speed", speed, ctx);
    ReadNumber(props, "angularSpeed", angularSpeed, ctx);
    ReadNumber(props, "acceleration", acceleration, ctx);
    ReadNumber(props, "stoppingDistance", stoppingDistance, ctx);
    ReadFlag(props, "autoBraking", autoBraking, ctx);
    ReadNumber(props, "radius", radius, ctx);
    ReadNumber(props, "height", height, ctx);
    ReadFlag(props, "updateRotation", updateRotation, ctx);
}

void RegisterNavComponents() {
    auto& registry = ComponentRegistry::Instance();
    // The lookup makes a repeated call do nothing.
    if (registry.Find("NavAgent") == nullptr) registry.Register<NavAgent>("NavAgent");
}

}  // namespace engine
