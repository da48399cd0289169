/*
 * Follows a battle through notifications and reports how it ended. GameStart begins the trace,
 * LoadEnemyFinish sets the start time, the flow's result step collects the figures into the result
 * line, and GameMain stops the trace, logs its hash and may quit. The start time must be set
 * before the result step, because the duration is measured from it.
 */
#include "battle/flow/game/battle_result_report.h"

#include <algorithm>
#include <string>

#include "battle/enemies/service/battle_result_line.h"
#include "battle/enemies/service/enemy_service.h"
#include "battle/flow/game/game_flow_command.h"
#include "battle/flow/game/live_flow_actions.h"
#include "battle/player/service/player_service.h"
#include "battle/trace/battle_trace.h"
#include "core/app/game_data_service.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/framework/facade.h"
#include "core/framework/mediator.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {

namespace {

// Only differences of this clock are used: armed at 12.5 and reported at 72.5 gives 60 seconds.
double BattleClock() {
    const engine::World* world = engine::World::Current();
    return world != nullptr ? world->Time().timeSeconds : 0.0;
}

class BattleResultReporter final : public Mediator {
public:
    static constexpr const char* kName = "BattleResultReporter";
    explicit BattleResultReporter(BattleResultReportOptions options)
        : Mediator(kName, nullptr), options_(std::move(options)) {}

    std::vector<std::string> ListNotificationInterests() override {
        return {RegistEvent(std::string(AppNotification::GameStart),
                            [this](INotification&) {
                                BattleTrace::Instance().Start();
                                tracing_ = true;
                            }),
                RegistEvent(std::string(AppNotification::LoadEnemyFinish),
                            [this](INotification&) { line_.Arm(BattleClock()); }),
                RegistEvent(std::string(AppNotification::GameMain), [this](INotification&) { OnMain(); })};
    }

    // The flow's result step: the line, once per battle.
    void Report() {
        // Reads the outcome, kills and health as they stand now, so it must run before they are
        // reset.
        BattleResult result;
        result.level =
            options_.level > 0 ? options_.level : LevelProgressService::Instance().GetSelectedLevel();
        result.won = GlobalState::IsPass;
        result.seconds = BattleClock() - line_.StartSeconds();
        result.kills = EnemyService::Instance().GetKills();
        PlayerService& player = PlayerService::Instance();
        if (player.HasData()) {
            result.hp = std::max(0, player.Data().CurrentHp);
            result.maxHp = player.Data().MaxHp;
        }
        result.seed = options_.seed;
        // The outcome is kept only when the line accepts the report, so a refused repeat can't
        // change what OnMain passes to quit.
        if (line_.Report(result)) {
            reported_ = true;
            won_ = result.won;
        }
    }

private:
    void OnMain() {
        if (!tracing_) return;  // the main screen without a battle before it
        // Cleared first, so another GameMain without a new GameStart does nothing.
        tracing_ = false;
        BattleTrace::Instance().Stop();
        engine::Log::Info("trace: {}", BattleTrace::Instance().HexHash());
        if (!options_.quit || !reported_) return;
        // Saved before quit, which may not return. A win passes 0, a loss 3.
        GameDataService::Instance().Save();
        options_.quit(won_ ? 0 : 3);
    }

    BattleResultReportOptions options_;
    BattleResultLine line_;
    bool tracing_ = false;
    bool reported_ = false;
    bool won_ = false;
};

}  // namespace

// The returned pointer holds no object, but its deleter still runs when the last copy goes, and
// that uninstalls the reporter. The caller must keep it for as long as reports are wanted.
std::shared_ptr<void> InstallBattleResultReport(BattleResultReportOptions options) {
    auto reporter = std::make_shared<BattleResultReporter>(std::move(options));
    Facade::Instance().RegisterMediator(reporter);
    if (auto* live = dynamic_cast<LiveFlowActions*>(GameFlowCommand::Actions())) {
        // The weak pointer keeps the stored step from extending the reporter's life.
        live->SetStep(FlowStep::ReportResult, [weak = std::weak_ptr<BattleResultReporter>(reporter)] {
            if (auto r = weak.lock()) r->Report();
        });
    }
    return std::shared_ptr<void>(nullptr, [](void*) {
        // Looked up again, since the flow's actions may have changed since the install.
        if (auto* live = dynamic_cast<LiveFlowActions*>(GameFlowCommand::Actions()))
            live->SetStep(FlowStep::ReportResult, {});
        Facade::Instance().RemoveMediator(BattleResultReporter::kName);
    });
}

}  // namespace game
