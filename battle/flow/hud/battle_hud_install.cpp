#include "battle/flow/hud/battle_hud_install.h"

#include <utility>

#include "battle/enemies/service/enemy_service.h"

namespace game {

std::shared_ptr<void> InstallBattleHud(BattleHudHooks hooks) {
    InstallBattleHudPanel();
    // The boss bar and the headshot banner ask the enemy service unless told otherwise.
    if (!hooks.bossHpShown) hooks.bossHpShown = [] { EnemyService::Instance().OnBossHpShown(); };
    if (!hooks.headKillCount)
        hooks.headKillCount = [] { return EnemyService::Instance().GetHeadKillCount(); };
    BattleHudMediator::SetHooks(std::move(hooks));
    return std::shared_ptr<void>(nullptr, [](void*) { BattleHudMediator::SetHooks({}); });
}

}  // namespace game
