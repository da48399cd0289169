#include "battle/flow/hud/battle_hud_install.h"

#include <utility>

namespace game {

std::shared_ptr<void> InstallBattleHud(BattleHudHooks hooks) {
    InstallBattleHudPanel();
    BattleHudMediator::SetHooks(std::move(hooks));
    return std::shared_ptr<void>(nullptr, [](void*) { BattleHudMediator::SetHooks({}); });
}

}  // namespace game
