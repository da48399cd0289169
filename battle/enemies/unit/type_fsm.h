// battle/enemies/unit/type_fsm.h: the machine of an enemy unit. Every type keeps the generic machine's nine
// states and order and puts its own move, attack and death states in their places; these helpers build that
// machine once and map a state value onto it. The rifleman's machine is the one with the generic states.
#pragma once

#include <memory>
#include <utility>

#include "battle/enemies/unit/enemy_states.h"
#include "battle/enemies/unit/enemy_unit.h"
#include "core/framework/fsm_manager.h"
#include "engine/core/log.h"

namespace game {

// Registers a machine of these states under the unit's key on the enemy manager and resumes the manager; a
// machine of the same key left from a reset battle goes first, so the new one can register. nullptr (and an
// error line) without a manager. The boss builds its own state list on it too.
inline std::shared_ptr<Fsm<EnemyUnit>> CreateUnitFsm(EnemyUnit& unit, Fsm<EnemyUnit>::StateList states) {
    FsmManager* manager = unit.Host() != nullptr ? unit.Host()->EnemyFsmManager() : nullptr;
    if (manager == nullptr) {
        engine::Log::Error("enemies: no enemy state-machine manager; unit {} stays without a machine",
                           unit.UnitId);
        return nullptr;
    }
    if (manager->Has(unit.FsmKey)) manager->Destroy(unit.FsmKey);
    std::shared_ptr<Fsm<EnemyUnit>> fsm = manager->Create(unit, unit.FsmKey, std::move(states));
    manager->Resume();
    return fsm;
}

// Builds the type's machine under the unit's key, once: it is kept across pool reuse.
template <class Move, class Attack, class Death>
void BuildTypeFsm(EnemyUnit& unit) {
    if (unit.Fsm != nullptr && !unit.Fsm->IsDestroyed()) return;
    Fsm<EnemyUnit>::StateList states;
    states.push_back(std::make_unique<EnemyIdleState>());
    states.push_back(std::make_unique<Move>());
    states.push_back(std::make_unique<EnemyCrouchEnterState>());
    states.push_back(std::make_unique<EnemyCrouchInCoverState>());
    states.push_back(std::make_unique<EnemyStandInCoverState>());
    states.push_back(std::make_unique<Attack>());
    states.push_back(std::make_unique<Death>());
    states.push_back(std::make_unique<EnemyPatrolWalkState>());
    states.push_back(std::make_unique<EnemyPatrolPauseState>());
    unit.Fsm = CreateUnitFsm(unit, std::move(states));
}

// Builds the type's machine (once), shows startValue to the animator and starts in Idle.
template <class Move, class Attack, class Death>
void InitTypeFsm(EnemyUnit& unit, EnemyStateKind startValue) {
    BuildTypeFsm<Move, Attack, Death>(unit);
    unit.SetStateValue(startValue);
    if (unit.Fsm != nullptr) unit.Fsm->template Start<EnemyIdleState>(unit.FsmKey);
}

// Enters the state of a value on the type's machine; an unmapped value (8 and above) changes nothing more.
// The caller has stored the value already.
template <class Move, class Attack, class Death>
void ChangeTypeState(EnemyUnit& unit, EnemyStateKind value) {
    const std::shared_ptr<Fsm<EnemyUnit>>& fsm = unit.Fsm;
    if (fsm == nullptr || fsm->IsDestroyed()) return;
    const std::string& key = unit.FsmKey;
    switch (value) {
        case EnemyStateKind::Idle:
            fsm->template ChangeState<EnemyIdleState>(key);
            break;
        case EnemyStateKind::MoveToCover:
            fsm->template ChangeState<Move>(key);
            break;
        case EnemyStateKind::CrouchEnter:
            fsm->template ChangeState<EnemyCrouchEnterState>(key);
            break;
        case EnemyStateKind::CrouchInCover:
            fsm->template ChangeState<EnemyCrouchInCoverState>(key);
            break;
        case EnemyStateKind::Attack:
            fsm->template ChangeState<Attack>(key);
            break;
        case EnemyStateKind::StandInCover:
            fsm->template ChangeState<EnemyStandInCoverState>(key);
            break;
        case EnemyStateKind::Death:
            fsm->template ChangeState<Death>(key);
            break;
        case EnemyStateKind::PatrolWalk:
            fsm->template ChangeState<EnemyPatrolWalkState>(key);
            break;
        case EnemyStateKind::PatrolPause:
            fsm->template ChangeState<EnemyPatrolPauseState>(key);
            break;
        default:
            break;
    }
}

}  // namespace game
