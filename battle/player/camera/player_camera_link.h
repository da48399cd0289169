// battle/player/camera/player_camera_link.h: joins the player service and the battle camera. The player's
// camera hooks call the camera service, the camera's player hooks read the player service, and the
// player's loadout, once loaded, spends no ammunition while the battle skill's unlimited ammunition is on.
//   for (auto& token : game::InstallPlayerCameraLink()) tokens.push_back(std::move(token));  // after
//   InstallPlayer
#pragma once

#include <memory>
#include <vector>

namespace game {

// Connects both directions; the tokens put the neutral hooks (and the plain player load step) back.
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallPlayerCameraLink();

// The two directions on their own (tests).
void ConnectPlayerToCamera();
void ConnectCameraToPlayer();

}  // namespace game
