/*
 * Reads spawn and cover point markers from scene properties and keeps a cover point's flight path
 * valid when it is cloned. ReadEnum and ReadFlag leave a field unchanged on a missing or bad
 * value. A clone is made in two steps: the copy constructor takes over the handles, then
 * RemapReferences redirects them.
 */
#include "battle/enemies/enemy_markers.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"

namespace game {

namespace {

// An int property that must lie in [lo, hi]; anything else keeps the default with a warning.
template <class Enum>
void ReadEnum(const nlohmann::json& props, const char* key, int lo, int hi, Enum& out,
              const engine::ReadContext& ctx, const char* owner) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    // A range that starts at -1 excludes 0, because CoverSide has only -1 and 1: a "side" of 0 is
    // refused, while a "kind" of 0 passes since its range starts at 0.
    if (it->is_number_integer() && it->get<int>() >= lo && it->get<int>() <= hi &&
        (lo != -1 || it->get<int>() != 0)) {
        out = static_cast<Enum>(it->get<int>());
    } else {
        ctx.Warn(std::string(owner) + "." + key + " is out of range; keeping the default");
    }
}

void ReadFlag(const nlohmann::json& props, const char* key, bool& out, const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
    } else {
        ctx.Warn(std::string("EnemyCoverPoint.") + key + " is not true or false; keeping false");
    }
}

}  // namespace

void EnemySpawnPoint::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    ReadEnum(props, "positionKind", 1, 3, positionKind, ctx, "EnemySpawnPoint");
}

// Copies field by field, so a field added to the class must be added here too, or clones will get
// its default.
EnemyCoverPoint::EnemyCoverPoint(const EnemyCoverPoint& other)
    : ComponentBase(other),
      isOccupied(other.isOccupied),
      kind(other.kind),
      positionKind(other.positionKind),
      side(other.side),
      isPatrolTaken(other.isPatrolTaken),
      bossPath(other.bossPath) {}

void EnemyCoverPoint::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    ReadEnum(props, "kind", 0, 3, kind, ctx, "EnemyCoverPoint");
    ReadEnum(props, "positionKind", 1, 3, positionKind, ctx, "EnemyCoverPoint");
    ReadEnum(props, "side", -1, 1, side, ctx, "EnemyCoverPoint");
    ReadFlag(props, "isOccupied", isOccupied, ctx);
    ReadFlag(props, "isPatrolTaken", isPatrolTaken, ctx);
    const auto it = props.find("bossPath");
    if (it == props.end()) return;
    if (!it->is_array()) {
        ctx.Warn("EnemyCoverPoint.bossPath is not an array of paths; the path stays empty");
        return;
    }
    // Reading replaces the earlier path. The order matters, as the boss's entrance takes its last
    // leg from the final two points.
    bossPath.clear();
    for (const nlohmann::json& item : *it) {
        engine::GameObject* go = item.is_string() ? ctx.ResolveObject(item.get<std::string>()) : nullptr;
        if (go == nullptr) {
            // The remaining points close up: if the last of three is missing, the second becomes
            // the path's end.
            ctx.Warn("EnemyCoverPoint.bossPath names a missing object; that point is skipped");
            continue;
        }
        bossPath.emplace_back(&go->GetTransform());
    }
}

// Right after a copy the handles still name the source's path points; the map exchanges them for
// the cloned ones.
void EnemyCoverPoint::RemapReferences(const engine::CloneMap& map) {
    for (auto& point : bossPath) map.Remap(point);
}

}  // namespace game
