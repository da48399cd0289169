// battle/player/data/weapon_kinds.h: the kinds of gun, the two loadout slots and the four gun attributes.
#pragma once

namespace game {

// A gun row's Kind column: which slot the gun belongs to.
enum class GunKind { Automatic = 1, Sniper = 2 };

// The two guns a player carries into battle.
enum class GunSlot { Main = 0, Secondary = 1 };

// The upgradeable attributes of a gun; the values are part of the saved upgrade-count keys.
enum class WeaponAttributeKind { Attack = 0, FireRate = 1, Magazine = 2, ScopeZoom = 3 };

inline constexpr int kGunKindAutomatic = static_cast<int>(GunKind::Automatic);
inline constexpr int kGunKindSniper = static_cast<int>(GunKind::Sniper);

}  // namespace game
