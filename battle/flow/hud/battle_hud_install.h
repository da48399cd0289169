// battle/flow/hud/battle_hud_install.h: puts the battle HUD into the panel table and connects its hooks.
// The composition root calls it once, before the panels register, with the calls battle/ cannot make itself.
//   game::InstallBattleHud({.gunTexture = [](std::string_view name) { return shop.GetGunTexture(name); }});
#pragma once

#include <memory>

#include "battle/flow/hud/battle_hud_view.h"
#include "battle/player/bot/bot_controls.h"

namespace game {

// The HUD's panel classes and hooks; the token puts the hooks back to none when dropped.
[[nodiscard]] std::shared_ptr<void> InstallBattleHud(BattleHudHooks hooks = {});

// The bot's way into the HUD: the fire pad and the cover, weapon and reload buttons as they show now.
[[nodiscard]] std::unique_ptr<IBotControls> MakeBattleHudBotControls();

}  // namespace game
