/*
 * Answers path and position queries on the world's active mesh and moves its registered agents.
 * SetMesh and ClearMesh change the mesh and its query as a pair, and without a query the lookups
 * find nothing. Paths run from FindPath through Nearest, which snaps a point to a polygon, to
 * Plan, which searches the polygons and then straightens the route into corners. Of ties Step to
 * the runtime's update phase, where agents with a path are advanced.
 */
#include "engine/nav/navigation.h"

#include <algorithm>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// Polygon refs travel as 64-bit integers outside the Detour calls, so a wider dtPolyRef would be
// cut.
static_assert(sizeof(dtPolyRef) <= sizeof(std::uint64_t));

constexpr int kMaxNodes = 4096;     // search nodes of one path query
constexpr int kMaxPathPolys = 512;  // polygons of one path
constexpr int kMaxCorners = 256;    // corners of one straight path
constexpr int kMaxVisited = 16;     // polygons one frame's move may cross
constexpr unsigned short kWalkableFlag = 1;

void FreeQuery(dtNavMeshQuery* q) {
    dtFreeNavMeshQuery(q);
}

// Detour takes float[3]; this relies on x, y and z lying next to each other. The pointer lasts no
// longer than `v`.
const float* F(const glm::vec3& v) {
    return &v.x;
}

}  // namespace

// Starting at 1 makes paths with no corner or one corner 0 long. Corners (0,0,0), (3,0,0), (3,0,4)
// give 3 + 4 = 7.
float NavPath::Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

Navigation::Navigation() : query_(nullptr, &FreeQuery), filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(kWalkableFlag);
    filter_->setExcludeFlags(0);
}

Navigation::~Navigation() = default;

Navigation& Navigation::Of(World& world) {
    Navigation& nav = world.Service<Navigation>();
    // The check runs once per service. If the first call finds no current runtime, or one with
    // another world, no hook is added later either, and Step has to be called by other means.
    if (!nav.hookChecked_) {
        nav.hookChecked_ = true;
        Runtime* runtime = Runtime::Current();
        if (runtime != nullptr && &runtime->GetWorld() == &world) {
            World* w = &world;
            nav.frameHook_ =
                runtime->AddHook(FramePhase::Update, [&nav, w] { nav.Step(w->Time().deltaSeconds); });
        }
    }
    return nav;
}

void Navigation::SetMesh(NavMesh mesh) {
    // The query is built on the incoming mesh before anything is replaced, so a failure leaves the
    // current pair and generation as they were. It stays valid after the move below because moving
    // a NavMesh hands over the pointer and the dtNavMesh keeps its address.
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(), &FreeQuery);
    if (!query || dtStatusFailed(query->init(&mesh.Detour(), kMaxNodes))) {
        Log::Warn("nav: cannot make a query for the new mesh; keeping the current one");
        return;
    }
    query_ = std::move(query);  // the old query goes before the mesh it points into
    mesh_ = std::move(mesh);
    // Refs from the old mesh mean nothing in the new one; a generation value kept from earlier
    // shows that the mesh has changed.
    ++generation_;
}

bool Navigation::LoadMesh(std::span<const std::uint8_t> bytes, std::string_view source) {
    std::optional<NavMesh> mesh = NavMesh::LoadFromBytes(bytes, source);
    if (!mesh) return false;
    SetMesh(std::move(*mesh));
    return mesh_.has_value();
}

void Navigation::ClearMesh() {
    // The query points into the mesh, so it is released first.
    query_.reset();
    mesh_.reset();
    ++generation_;
}

std::optional<Navigation::Snap> Navigation::Nearest(const glm::vec3& p, const glm::vec3& halfExtents) {
    if (!query_) return std::nullopt;
    dtPolyRef ref = 0;
    Snap s;
    // Detour reports success with ref 0 when no polygon lies within the box, so both are tested.
    // The nearest point is written straight into s.point.
    if (dtStatusFailed(query_->findNearestPoly(F(p), F(halfExtents), filter_.get(), &ref, &s.point.x)) ||
        ref == 0) {
        return std::nullopt;
    }
    s.ref = ref;
    return s;
}

std::optional<glm::vec3> Navigation::SamplePosition(const glm::vec3& p, float maxDistance) {
    // The search box reaches further at its corners than maxDistance. With a limit of 1, a point
    // offset by (0.9, 0, 0.9) is inside the box but 1.27 away, and the distance test rejects it.
    const std::optional<Snap> s = Nearest(p, glm::vec3(maxDistance));
    if (!s || glm::distance(s->point, p) > maxDistance) return std::nullopt;
    return s->point;
}

NavPath Navigation::Plan(const Snap& start, const glm::vec3& to) {
    NavPath path;
    const std::optional<Snap> end = Nearest(to, kSnapExtents);
    // Until the corners are copied at the end, each early return gives a path without corners.
    if (!query_ || !end) return path;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    const dtStatus found =
        query_->findPath(static_cast<dtPolyRef>(start.ref), static_cast<dtPolyRef>(end->ref), F(start.point),
                         F(end->point), filter_.get(), polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(found) || npolys == 0) return path;
    glm::vec3 goal = end->point;
    // Comparing the last polygon as well as the status means that a route cut off at kMaxPathPolys
    // counts as partial too.
    const bool partial = polys[npolys - 1] != end->ref || dtStatusDetail(found, DT_PARTIAL_RESULT);
    if (polys[npolys - 1] != end->ref) {
        // The end cannot be reached: head for the point of the last reached polygon nearest to it.
        query_->closestPointOnPoly(polys[npolys - 1], F(end->point), &goal.x, nullptr);
    }
    float points[kMaxCorners * 3];
    int ncorners = 0;
    // Pulls the polygon route tight into corner points. The null arguments skip the per-corner
    // flags and refs, which are not used here.
    if (dtStatusFailed(query_->findStraightPath(F(start.point), F(goal), polys, npolys, points, nullptr,
                                                nullptr, &ncorners, kMaxCorners)) ||
        ncorners == 0) {
        return path;
    }
    path.corners.reserve(static_cast<std::size_t>(ncorners));
    for (int i = 0; i < ncorners; ++i)
        path.corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path;
}

NavPath Navigation::FindPath(const glm::vec3& from, const glm::vec3& to) {
    const std::optional<Snap> start = Nearest(from, kSnapExtents);
    if (!start) return {};
    return Plan(*start, to);
}

bool Navigation::IsReachable(const glm::vec3& from, const glm::vec3& to, float tolerance) {
    const NavPath path = FindPath(from, to);
    // The status is tested first because Plan sets Complete only after adding a corner, which
    // back() needs. The distance is measured to the unsnapped target: with a tolerance of 0.5, a
    // path ending 0.8 from `to` gives false.
    return path.status == NavPathStatus::Complete && glm::distance(path.corners.back(), to) <= tolerance;
}

Navigation::Snap Navigation::MoveOnSurface(std::uint64_t ref, const glm::vec3& from, const glm::vec3& to) {
    // Starts out as the requested move, so without a mesh the target is returned unchanged.
    Snap s{ref, to};
    if (!query_) return s;
    dtPolyRef visited[kMaxVisited];
    int nvisited = 0;
    if (dtStatusFailed(query_->moveAlongSurface(static_cast<dtPolyRef>(ref), F(from), F(to), filter_.get(),
                                                &s.point.x, visited, &nvisited, kMaxVisited)) ||
        nvisited == 0) {
        return s;
    }
    // The last polygon visited is the one the move ended on.
    s.ref = visited[nvisited - 1];
    float h = s.point.y;
    // moveAlongSurface does not fit the result to the surface height, so y is looked up separately
    // and kept as it was if that fails.
    if (dtStatusSucceed(query_->getPolyHeight(visited[nvisited - 1], F(s.point), &h))) s.point.y = h;
    return s;
}

void Navigation::Register(NavAgent& agent) {
    const Handle<NavAgent> h(&agent);
    // Instance ids grow with creation, so keeping the list sorted by them steps agents in creation order.
    const auto at = std::upper_bound(agents_.begin(), agents_.end(), h.InstanceId(),
                                     [](int id, const Handle<NavAgent>& a) { return id < a.InstanceId(); });
    // Step iterates this list directly, so agents must not be registered or unregistered during a
    // step: inserting or erasing invalidates its iterators.
    agents_.insert(at, h);
}

void Navigation::Unregister(NavAgent& agent) {
    const Handle<NavAgent> h(&agent);
    // Does nothing when the agent is not in the list.
    std::erase(agents_, h);
}

std::size_t Navigation::AgentCount() const {
    // A handle can outlive its agent in the list, so those that resolve to null are left out of
    // the count.
    return static_cast<std::size_t>(std::count_if(
        agents_.begin(), agents_.end(), [](const Handle<NavAgent>& a) { return a.Get() != nullptr; }));
}

void Navigation::Step(float deltaSeconds) {
    if (deltaSeconds <= 0.0f || agents_.empty()) return;  // paused time: nothing moves
    for (const Handle<NavAgent>& h : agents_) {
        NavAgent* agent = h.Get();
        if (agent != nullptr && agent->hasPath_) agent->Step(*this, deltaSeconds);
    }
}

}  // namespace engine
