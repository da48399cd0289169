// battle/scene/obstacle_kind.h: kinds of destructible cover; also the key of the obstacle table and the id
// of the crush effect each kind spawns.
#pragma once

namespace game {

enum class ObstacleKind : int { RoadSign = 5, Crate = 6, Fence = 7 };

}  // namespace game
