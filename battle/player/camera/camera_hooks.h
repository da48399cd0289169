// battle/player/camera/camera_hooks.h: what the battle camera asks of the player and the tutorial. Each
// member reads a neutral value while unset, so the camera runs (and is tested) without a player.
#pragma once

#include <functional>

namespace game {

class WeaponLoadoutData;

// Set by the player service when it builds the player; the camera never includes the player's headers.
struct CameraPlayerHooks {
    std::function<bool()> isSniperGun;          // the gun in hand is a sniper; false while unset
    std::function<bool()> isDead;               // the player is dead (drags turn nothing); false
    std::function<bool()> isExposed;            // standing out of cover; false
    std::function<bool()> sniperFire;           // fires the scoped shot; whether it fired; false
    std::function<bool()> hasEnemyInSights;     // the last aim ray rests on an enemy; false
    std::function<void()> updateAimRay;         // casts the aim ray; nothing while unset
    std::function<void(bool)> setHandsVisible;  // the first-person hands; nothing while unset
    // The loadout with the gun table and the equipped guns; nullptr while unset (no sniper records).
    std::function<const WeaponLoadoutData*()> loadout;
};

// The tutorial's calls on the fire pad's press and release; nothing while unset.
struct CameraTutorialHooks {
    std::function<void()> triggerBattleLesson;
    std::function<void()> closeStageTip;
};

}  // namespace game
