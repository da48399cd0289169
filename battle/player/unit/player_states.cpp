/*
 * Moves the player's body through cover, standing up, shooting, weapon swaps and death, one state
 * at a time. A state sets animator values and timers in OnEnter, advances them in OnUpdate and
 * hands on from Finish. A run to cover passes through EnterCover into InCover, while Fire falls
 * back to AimWait, which holds the aim until a state is queued. Two-step moves travel in the
 * unit's QueuedState, which EnterCover, StandUp and AimWait read as they end. Sounds, reloads, gun
 * swaps and HUD messages leave through the unit and its Link, whose hooks must be connected before
 * the states run, except the few tested here.
 */
#include "battle/player/unit/player_states.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "battle/player/data/player_notifications.h"
#include "battle/scene/scene_area_data.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/services/audio_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

namespace {

// Started as a loop on entering the run and stopped by the same name in both Finish methods, so
// the two uses must match.
constexpr const char* kRunSound = "battle_sound_Rp_run";
constexpr const char* kFailSound = "battle_sound_Rp_fail";

// Share of the remaining way to cover this frame. At rate 10 a frame of 0.02 s gives 0.2; one of
// 0.3 s would give 3 and is cut to 1, so a long frame lands on the target instead of overshooting
// it.
float Factor(float dt, float rate) {
    return std::clamp(dt * rate, 0.0f, 1.0f);
}

glm::quat YawRotation(float yawDegrees) {
    return glm::quat(glm::vec3(0.0f, glm::radians(yawDegrees), 0.0f));
}

}  // namespace

// --- RunToCover / Relocate --------------------------------------------------------------------------------

void PlayerRunToCoverState::OnEnter(Machine& /*fsm*/) {
    PlayerUnit& unit = Unit();
    running_ = false;
    SceneAreaData* area = unit.Area();
    if (area == nullptr || area->playerCoverPoints.empty()) return;
    // Must come before CoverPoint and Side() are read below, so that the target, the blend value
    // and the camera move all belong to the newly chosen point.
    unit.NextCoverPoint();
    PlayerCoverPoint* point = unit.CoverPoint.Get();
    if (engine::NavAgent* agent = unit.Agent.Get(); agent != nullptr && point != nullptr) {
        // Finish leaves the agent stopped after each run, so it has to be released before a new
        // destination can move it.
        agent->isStopped = false;
        const glm::vec3 target = point->GetTransform().Position();
        if (!agent->SetDestination(target)) {
            // Never leave the player running for ever: stand him on the point and let the arrival test pass.
            engine::Log::Warn("player: no path to cover point {}; placed on it", unit.CoverIndex);
            // Arrived needs no path, no speed and a short distance. Dropping the path and moving
            // both agent and transform onto the point meets these, so the run ends through the
            // usual Finish.
            agent->ResetPath();
            agent->Warp(target);
            unit.GetTransform().SetPosition(target);
        }
    }
    unit.SetAnimFloat("AdMix", static_cast<float>(unit.Side()));
    unit.Camera().leaveAimView();
    unit.Camera().startMove(unit.Side());
    unit.PlayLoop(kRunSound);
    running_ = true;
}

// A missing agent or point counts as arrived, so the state cannot hang. Otherwise the agent must
// stand still, have no path and be less than 1 unit away. The distance test keeps a run from
// ending at its start, before the agent has picked up speed.
bool PlayerRunToCoverState::Arrived() const {
    const PlayerUnit& unit = Unit();
    const engine::NavAgent* agent = unit.Agent.Get();
    const PlayerCoverPoint* point = unit.CoverPoint.Get();
    if (agent == nullptr || point == nullptr) return true;
    const float ratio = agent->speed > 0.0f ? glm::length(agent->Velocity()) / agent->speed : 0.0f;
    glm::vec3 goal = point->GetTransform().Position();
    const glm::vec3 here = unit.GetTransform().Position();
    // Height is ignored: with the point at (3, 0, 4) and the player at (3, 1.2, 4.5) the distance
    // is 0.5, not 1.3.
    goal.y = here.y;
    return ratio == 0.0f && !agent->HasPath() && glm::distance(here, goal) < 1.0f;
}

void PlayerRunToCoverState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    if (Arrived()) {
        Finish();
        return;
    }
    PlayerUnit& unit = Unit();
    if (unit.Link().runRotation) {
        engine::Transform& t = unit.GetTransform();
        t.SetLocalRotation(glm::slerp(t.LocalRotation(), unit.Link().runRotation(), Factor(dt, 10.0f)));
    }
}

void PlayerRunToCoverState::Finish() {
    PlayerUnit& unit = Unit();
    unit.StopSound(kRunSound);
    if (engine::NavAgent* agent = unit.Agent.Get()) {
        agent->isStopped = true;
        agent->ResetPath();
    }
    // The second state is the queued one: EnterCover turns the player to the idle yaw and then
    // changes to InCover.
    unit.ChangeState(PlayerStateKind::EnterCover, PlayerStateKind::InCover);
    const PlayerUnitLink& link = unit.Link();
    if (link.tutorialStep() != 7) unit.Notify(PlayerNotification::BattleHudMask);
    if (link.shouldOfferStartSkill()) {
        unit.Notify(PlayerNotification::BattleSkillShow);
    } else {
        unit.Notify(PlayerNotification::BattleHudTip, BodyValue(link.levelTip()));
    }
    link.onPlayerMoved();
    unit.Notify(PlayerNotification::BattleHudCoverButtons, BodyValue(unit.Side() == -1));
}

// Goes straight to InCover, without the EnterCover turn, the tips, the skill offer or the
// onPlayerMoved call that end a run to cover.
void PlayerRelocateState::Finish() {
    PlayerUnit& unit = Unit();
    unit.StopSound(kRunSound);
    if (engine::NavAgent* agent = unit.Agent.Get()) {
        agent->isStopped = true;
        agent->ResetPath();
    }
    unit.ChangeState(PlayerStateKind::InCover);
    unit.Notify(PlayerNotification::BattleHudCoverButtons, BodyValue(unit.Side() == -1));
}

// --- InCover ----------------------------------------------------------------------------------------------

void PlayerInCoverState::OnEnter(Machine& /*fsm*/) {
    PlayerUnit& unit = Unit();
    unit.SetAnimSpeed(1.0f);
    easing_ = false;
    const float side = static_cast<float>(unit.Side());
    // The blend value rests at side or at 2 * side. With side -1, a weapon swap leads to -2.
    // Arriving from AimWait with -2 eases back to -1 in OnUpdate, and a value other than -2 is set
    // to -1 at once.
    if (unit.PreviousState == PlayerStateKind::SwapWeapon) {
        unit.SetAnimFloat("PlayerToIdleHideOnAdMix", 2.0f * side);
        return;
    }
    const float value = unit.BodyAnimator ? unit.BodyAnimator->GetFloat("PlayerToIdleHideOnAdMix") : 0.0f;
    if (value != 2.0f * side) {
        unit.SetAnimFloat("PlayerToIdleHideOnAdMix", side);
    } else if (unit.PreviousState == PlayerStateKind::AimWait) {
        easing_ = true;
    }
}

void PlayerInCoverState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    PlayerUnit& unit = Unit();
    if (easing_) {
        const float side = static_cast<float>(unit.Side());
        // Without an animator the value reads as side, which ends the easing on this frame.
        const float value = unit.BodyAnimator ? unit.BodyAnimator->GetFloat("PlayerToIdleHideOnAdMix") : side;
        if (value != side) {
            // With side -1 and a frame of 0.02 s the factor is 0.1, so -2 becomes -1.9, then
            // -1.81.
            unit.SetAnimFloat("PlayerToIdleHideOnAdMix", glm::mix(value, side, Factor(dt, 5.0f)));
        } else {
            easing_ = false;
        }
    }
    // A finger still dragging counts as a new press, so the player can leave cover again without
    // lifting it. During a reload this is held back.
    if (!unit.IsReloading && unit.Camera().isDragging()) unit.Link().onPointerDown();
}

// --- EnterCover -------------------------------------------------------------------------------------------

void PlayerEnterCoverState::OnEnter(Machine& /*fsm*/) {
    PlayerUnit& unit = Unit();
    elapsed_ = 0.0f;
    unit.SetAnimFloat("PlayerToHideOnAdMix", static_cast<float>(unit.Side()));
    const glm::quat idle =
        unit.Link().idleRotation ? unit.Link().idleRotation() : unit.GetTransform().LocalRotation();
    // Keeps just the yaw, so the turn ends upright even if the idle rotation has pitch or roll.
    yaw_ = glm::degrees(glm::eulerAngles(idle).y);
}

void PlayerEnterCoverState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    elapsed_ += Counted(dt);
    if (elapsed_ >= kSeconds) {
        Finish();
        return;
    }
    engine::Transform& t = Unit().GetTransform();
    t.SetLocalRotation(glm::slerp(t.LocalRotation(), YawRotation(yaw_), Factor(dt, 10.0f)));
}

void PlayerEnterCoverState::Finish() {
    PlayerUnit& unit = Unit();
    // The slerp closes a share of the gap per frame and may still be short when time is up, so the
    // exact yaw is set here.
    unit.GetTransform().SetLocalRotation(YawRotation(yaw_));
    unit.ChangeState(unit.QueuedState);
}

// --- StandUp ----------------------------------------------------------------------------------------------

void PlayerStandUpState::OnEnter(Machine& /*fsm*/) {
    PlayerUnit& unit = Unit();
    elapsed_ = 0.0f;
    const float factor = unit.Link().standUpTimeFactor();
    // A time factor of 0.5 plays the animation at speed 2. Zero or less falls back to normal speed
    // and avoids the division.
    unit.SetAnimSpeed(factor > 0.0f ? 1.0f / factor : 1.0f);
    unit.SetAnimFloat("AdMixToStand", static_cast<float>(unit.Side()));
}

void PlayerStandUpState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    elapsed_ += Counted(dt);
    if (elapsed_ >= kSeconds) Finish();
}

void PlayerStandUpState::Finish() {
    PlayerUnit& unit = Unit();
    // Undoes the stand-up speed before the next state starts its own animation.
    unit.SetAnimSpeed(1.0f);
    unit.ChangeState(unit.QueuedState);
}

// --- AimWait ----------------------------------------------------------------------------------------------

void PlayerAimWaitState::OnEnter(Machine& /*fsm*/) {
    elapsed_ = 0.0f;
}

void PlayerAimWaitState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    PlayerUnit& unit = Unit();
    // With nothing queued the player stays here aiming, and elapsed_ does not advance. The
    // kSeconds wait therefore starts when a state is queued, however long he has aimed before.
    if (unit.QueuedState == PlayerStateKind::None) {
        unit.UpdateAimFire();
        unit.RotateTowardAim(dt);
        return;
    }
    elapsed_ += Counted(dt);
    if (elapsed_ >= kSeconds) Finish();
}

void PlayerAimWaitState::OnLeave(Machine& /*fsm*/, bool isShutdown) {
    // Going on to Fire keeps the aim rotation, so repeated shots do not swing the body back. The
    // test relies on State already holding the state being entered when OnLeave runs.
    if (!isShutdown && Unit().State != PlayerStateKind::Fire) Unit().ResetAimRotation();
}

void PlayerAimWaitState::Finish() {
    Unit().ChangeState(Unit().QueuedState);
}

// --- Fire -------------------------------------------------------------------------------------------------

void PlayerFireState::OnEnter(Machine& /*fsm*/) {
    PlayerUnit& unit = Unit();
    shotInterval_ = unit.Link().shotInterval();
    // Starts the timer full, so the first update shoots without waiting out an interval.
    elapsed_ = shotInterval_;
    recoilWait_ = unit.Link().recoilSeconds();
    waitReload_ = false;
    waitSniper_ = false;
    if (PlayerArmsModel* hands = unit.Link().shownHands(); hands != nullptr && hands->handsAnimator) {
        hands->handsAnimator->SetInteger("PlayerToStartAck", 1);
        hands->handsAnimator->Play("AnimToOpenFire", 0, 0.0f);
    }
}

void PlayerFireState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    PlayerUnit& unit = Unit();
    elapsed_ += dt;
    if (waitReload_) {
        if (elapsed_ >= recoilWait_) {
            // Cleared before the call, as the request may change the state and must not be
            // repeated on the next frame.
            waitReload_ = false;
            unit.Link().requestReload();
        }
        return;
    }
    if (waitSniper_) {
        if (elapsed_ >= recoilWait_) {
            waitSniper_ = false;
            unit.Link().returnToCover();
        }
        return;
    }
    if (elapsed_ < shotInterval_) return;
    // Restarts the clock at the shot, so the recoil waits above are measured from it.
    elapsed_ = 0.0f;
    unit.PlayAnim("PlayEntityToOpenFire");
    unit.FireShot();
    // Tested before the sniper case: a sniper gun that has just fired its last round reloads
    // instead of asking for the return to cover. A gun of another kind with rounds left goes back
    // to AimWait after this one shot.
    if (unit.Link().isMagazineEmpty()) {
        waitReload_ = true;
    } else if (unit.Link().isSniperGun()) {
        waitSniper_ = true;
    } else {
        Finish();
    }
}

void PlayerFireState::Finish() {
    PlayerUnit& unit = Unit();
    unit.ChangeState(PlayerStateKind::AimWait);
    if (PlayerArmsModel* hands = unit.Link().shownHands(); hands != nullptr && hands->handsAnimator) {
        hands->handsAnimator->SetInteger("PlayerToStartAck", 0);
    }
}

// --- SwapWeapon -------------------------------------------------------------------------------------------

void PlayerSwapWeaponState::OnEnter(Machine& /*fsm*/) {
    elapsed_ = 0.0f;
    swapped_ = false;
}

void PlayerSwapWeaponState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    elapsed_ += Counted(dt);
    // The models change partway through the animation, and the flag keeps that to once. If one
    // long frame passes both limits, the swap still happens before Finish.
    if (!swapped_ && elapsed_ >= kSwapSeconds) {
        swapped_ = true;
        Unit().Link().swapGunModels();
    }
    if (elapsed_ >= kSeconds) Finish();
}

void PlayerSwapWeaponState::Finish() {
    PlayerUnit& unit = Unit();
    // Leaves SwapWeapon first, because a reload is refused in that state.
    unit.ChangeState(PlayerStateKind::InCover);
    if (unit.Link().isMagazineEmpty()) unit.Link().requestReload();
}

// --- Death ------------------------------------------------------------------------------------------------

void PlayerDeathState::OnEnter(Machine& /*fsm*/) {
    PlayerUnit& unit = Unit();
    if (!unit.DeathVoice.empty()) {
        if (unit.Link().playOnce) {
            unit.Link().playOnce(unit.DeathVoice);
        } else {
            AudioService::Instance().PlayNamedOnce(unit.DeathVoice);
        }
    }
    elapsed_ = 0.0f;
    dying_ = true;
    if (unit.BodyAnimator) unit.BodyAnimator->CrossFade("PlayToDoDie", 0.0f, 0);
    // The shadow has its own animator and must be given the same death clip, or it would go on in
    // its old pose.
    if (unit.ShadowAnimator) unit.ShadowAnimator->CrossFade("PlayToDoDie", 0.0f, 0);
}

void PlayerDeathState::OnUpdate(Machine& /*fsm*/, float dt, float /*realDt*/) {
    // Finish does not change state, so this flag is what keeps it from running again on later
    // frames.
    if (!dying_) return;
    elapsed_ += dt;
    if (elapsed_ >= kSeconds) Finish();
}

void PlayerDeathState::Finish() {
    dying_ = false;
    PlayerUnit& unit = Unit();
    // The result waits for the end of the fail sound, whenever that is; the unit may be gone by then.
    auto notify = unit.Link().notify;
    // Holds its own copy of the hook; without one the result goes out through the Facade.
    auto sendResult = [notify] {
        if (notify) {
            notify(AppNotification::GameResult, BodyValue("fail"));
        } else {
            Facade::Instance().SendNotification(AppNotification::GameResult, BodyValue("fail"));
        }
    };
    if (unit.Link().playThen) {
        unit.Link().playThen(kFailSound, sendResult);
    } else {
        AudioService::Instance().PlayNamedThen(kFailSound, sendResult);
    }
}

}  // namespace game
