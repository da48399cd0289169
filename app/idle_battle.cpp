#include "app/idle_battle.h"

#include <optional>
#include <utility>

#include "battle/enemies/service/enemy_service.h"
#include "battle/enemies/service/enemy_service_install.h"
#include "battle/flow/hud/battle_hud_install.h"
#include "battle/player/bot/bot_panel_taps.h"
#include "battle/player/bot/player_bot.h"
#include "battle/player/service/player_service.h"

namespace app {

namespace {

bool PlayerHasShot() {
    return game::EnemyService::HasInstance() && game::EnemyService::Instance().PlayerHasShot();
}

// The enemies as the play bot sees them, until the battle's first shot; none after it.
class UntilFirstShotTargets final : public game::IBotTargetSource {
public:
    explicit UntilFirstShotTargets(std::shared_ptr<game::IBotTargetSource> inner)
        : inner_(std::move(inner)) {}

    void CollectTargets(std::vector<game::BotTarget>& out) const override {
        if (inner_ == nullptr || PlayerHasShot()) {
            out.clear();
            return;
        }
        inner_->CollectTargets(out);
    }

private:
    std::shared_ptr<game::IBotTargetSource> inner_;
};

// The HUD's fire pad for the idle hold, once the opening burst is over and the player is back in cover (a
// press while the player is still out of cover would open no aim).
class AfterFirstShotControls final : public game::IBotControls {
public:
    explicit AfterFirstShotControls(std::unique_ptr<game::IBotControls> inner) : inner_(std::move(inner)) {}

    [[nodiscard]] std::optional<glm::vec2> FirePadPoint() const override {
        if (inner_ == nullptr || !PlayerHasShot() || !game::PlayerService::HasInstance() ||
            game::PlayerService::Instance().AnimState() != game::PlayerStateKind::InCover)
            return std::nullopt;
        return inner_->FirePadPoint();
    }
    [[nodiscard]] bool IsOnFirePad(glm::vec2 at) const override {
        return inner_ != nullptr && inner_->IsOnFirePad(at);
    }
    [[nodiscard]] std::optional<glm::vec2> ButtonPoint(game::BotButton button) const override {
        return inner_ != nullptr ? inner_->ButtonPoint(button) : std::nullopt;
    }

private:
    std::unique_ptr<game::IBotControls> inner_;
};

}  // namespace

std::vector<std::shared_ptr<void>> InstallIdleBattle(engine::Runtime& runtime) {
    std::vector<std::shared_ptr<void>> tokens = game::InstallPlayerBot(
        runtime, {.targets = std::make_shared<UntilFirstShotTargets>(game::MakeEnemyBotTargets()),
                  .controls = game::MakeBattleHudBotControls()});
    for (std::shared_ptr<void>& token : game::InstallBotPanelTaps(
             runtime,
             {.idle = true,
             .controls = std::make_shared<AfterFirstShotControls>(game::MakeBattleHudBotControls())}))
        tokens.push_back(std::move(token));
    return tokens;
}

}  // namespace app
