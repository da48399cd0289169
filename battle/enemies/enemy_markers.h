// battle/enemies/enemy_markers.h: the enemies' scene markers (spawn points and cover points) and the small
// enumerations every enemy part shares. Values are fixed: they are stored in scenes and tables as ints.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "battle/enemies/waves/cover_kind.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace game {

// Which units may use a point; also the kind of an enemy.
enum class EnemyPositionKind : int { LowerLevel = 1, UpperLevel = 2, Boss = 3 };
enum class BodyPartKind : int { None = -1, Main = 0, Left = 1, Right = 2, Upper = 3, Lower = 4 };
// Lean side at a cover point.
enum class CoverSide : int { Left = -1, Right = 1 };

class EnemySpawnPoint final : public engine::ComponentBase<EnemySpawnPoint, engine::Component> {
public:
    [[nodiscard]] const char* TypeName() const override { return "EnemySpawnPoint"; }

    EnemyPositionKind positionKind = EnemyPositionKind::UpperLevel;

    // Keys: "positionKind" (1, 2 or 3).
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
};

class EnemyCoverPoint final : public engine::ComponentBase<EnemyCoverPoint, engine::Component> {
public:
    [[nodiscard]] const char* TypeName() const override { return "EnemyCoverPoint"; }
    EnemyCoverPoint() = default;
    EnemyCoverPoint(const EnemyCoverPoint& other);

    bool isOccupied = false;  // a unit holds the point
    CoverKind kind = CoverKind::Open;
    EnemyPositionKind positionKind = EnemyPositionKind::UpperLevel;
    CoverSide side = CoverSide::Left;
    bool isPatrolTaken = false;                               // home or far end of a patrol
    std::vector<engine::Handle<engine::Transform>> bossPath;  // the boss's flight from this point

    // Keys: "kind" (0..3), "positionKind" (1..3), "side" (-1 or 1), "isOccupied", "isPatrolTaken",
    // "bossPath" (child paths from the scene root, in flight order). Bad values keep the default.
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
