// battle/player/input/battle_input_stand_in.h: the battle's controls until the battle HUD exists: a
// full-screen fire pad (press, drag, release) and three labelled buttons, Cover, Gun and Reload, on the
// main canvas. They call the player service as the HUD will.
//   game::BattleInputStandIn::Build(*PanelService::Instance().MainCanvas());  // once the player is built
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class BattleInputStandIn {
public:
    // Builds the pad and buttons under parent (a canvas object); the root, which a second call replaces.
    static engine::GameObject& Build(engine::GameObject& parent);
    // The fire pad and the buttons of the last build (empty once destroyed).
    static engine::GameObject* FirePad();
    static engine::GameObject* Button(const char* name);  // "Cover", "Gun", "Reload"
};

}  // namespace game
