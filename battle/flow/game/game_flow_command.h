// battle/flow/game/game_flow_command.h: the game's state machine between the main screen and a battle. A new
// command runs each of the ten game-flow notifications: it writes the notification's name as the game state
// first, then runs that notification's steps through the installed GameFlowActions.
//   GameFlowCommand::SetActions(std::make_unique<LiveFlowActions>());
//   BindGameFlowCommand();  // before the facade is built
#pragma once

#include <memory>
#include <string_view>

#include "battle/flow/game/game_flow_actions.h"
#include "core/framework/simple_command.h"

namespace game {

class GameFlowCommand final : public SimpleCommand {
public:
    static constexpr std::string_view kMenuBgm = "bgm_sound_Rp_main1";
    static constexpr float kReviveDelaySeconds = 1.0f;
    static constexpr int kMaxContinues = 1;

    void Execute(INotification& notification) override;

    // The battle's tear-down, shared by GameMain and GameRestart: time scale, audio, named timers and battle
    // gold are reset here too, so a replay starts as clean as a battle after the main screen.
    static void ResetBattle(GameFlowActions& actions);
    static void PauseBattle(GameFlowActions& actions);
    static void ContinueBattle(GameFlowActions& actions);
    static void FinishBattle(GameFlowActions& actions);

    // The steps every command runs through; unset, the flow changes the game state and does nothing else.
    static void SetActions(std::unique_ptr<GameFlowActions> actions);
    [[nodiscard]] static GameFlowActions* Actions();
};

// Binds the command to the ten game-flow names (AppFacade::BindCommand) and answers a failed level-scene
// load (one log line, then GameMain: no result, no reward). Call before the facade is built; the token
// undoes the hooks.
[[nodiscard]] std::shared_ptr<void> BindGameFlowCommand();

}  // namespace game
