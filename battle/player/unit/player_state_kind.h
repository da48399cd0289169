// battle/player/unit/player_state_kind.h: the ids of the player's states, as written into the body animators.
#pragma once

namespace game {

enum class PlayerStateKind : int {
    None = -1,
    RunToCover = 0,
    InCover = 1,
    Fire = 2,
    SwapWeapon = 3,
    Death = 4,
    EnterCover = 5,
    StandUp = 6,
    AimWait = 7,
    Relocate = 8,
};

// A cover move, weapon switch or reload is refused in these.
[[nodiscard]] constexpr bool IsBusyState(PlayerStateKind s) {
    return s == PlayerStateKind::RunToCover || s == PlayerStateKind::SwapWeapon ||
           s == PlayerStateKind::EnterCover || s == PlayerStateKind::Relocate;
}
// The player stands out of cover in these; leaving goes through AimWait with the wanted state queued.
[[nodiscard]] constexpr bool IsExposedState(PlayerStateKind s) {
    return s == PlayerStateKind::Fire || s == PlayerStateKind::StandUp || s == PlayerStateKind::AimWait;
}

[[nodiscard]] const char* PlayerStateName(PlayerStateKind s);

}  // namespace game
