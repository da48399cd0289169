// battle/flow/game/live_flow_actions.h: the game flow's steps against the running game. Steps served by
// the battle, core and ad services run here; steps of services the battle cannot include (the menus, the
// missions, the weapon shop) and of the enemy side are hooks the composition root installs per step.
//   auto live = std::make_unique<LiveFlowActions>();
//   live->SetStep(FlowStep::ShowMainMenu, [] { ... });
//   GameFlowCommand::SetActions(std::move(live));
#pragma once

#include <array>
#include <functional>

#include "battle/flow/game/game_flow_actions.h"
#include "engine/time/timer_queue.h"

namespace game {

class LiveFlowActions final : public GameFlowActions {
public:
    static constexpr int kStepCount = static_cast<int>(FlowStep::LeaveLevelScene) + 1;

    // Replaces what the step does (an unset hook puts the built-in step back; a step without one does
    // nothing).
    void SetStep(FlowStep step, std::function<void()> action);
    // Unset: EnemyService.CanOfferContinue.
    void SetContinueRule(std::function<bool()> canOfferContinue) { canOffer_ = std::move(canOfferContinue); }

    [[nodiscard]] bool CanOfferContinue() override;
    [[nodiscard]] int BattleInterstitialMode() override;
    [[nodiscard]] bool IsReviewMode() override;
    void Run(FlowStep step) override;
    void ShowPanel(std::string_view panel, std::string_view notification, BodyValue body) override;
    void HidePanel(std::string_view panel) override;
    void RunAfter(float seconds, std::function<void()> action) override;

private:
    static void RunBuiltIn(FlowStep step);

    std::array<std::function<void()>, kStepCount> hooks_{};
    std::function<bool()> canOffer_;
    engine::Timer reviveTimer_;
};

}  // namespace game
