/*
 * Keeps the two start skills as flags, raised and cleared together with their HUD notices and
 * player effects, and carries an offer tap through to a started skill. RequestSkill picks the ad
 * by mode and gives it a completion, OnSkillAdDone checks that the battle and the pop-up are still
 * there, and ApplySkill starts the skill and closes the pop-up. The drawn offer stays in offer_
 * until ResetSkills empties it or DrawStartSkillOffer draws again.
 */
#include "battle/flow/skills/battle_skill_service.h"

#include "battle/flow/skills/battle_skill_notifications.h"
#include "battle/random/battle_random.h"
#include "core/data/feature_unlock_service.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

namespace game {

namespace {

// A skill is paid for only while its battle runs: not after the player died, won or left.
bool IsBattleRunning() {
    return GlobalState::GameState == AppNotification::GameStart ||
           GlobalState::GameState == AppNotification::GameContinue;
}

const char* NameOf(BattleSkill skill) {
    return skill == BattleSkill::Invincibility ? "invincibility" : "unlimited ammunition";
}

}  // namespace

BattleSkillService::~BattleSkillService() {
    invincibleTimer_.Cancel();  // its completion points at this service
}

// Clears the skill flags directly, so unlike the Cancel methods it sends no HUD notice and calls
// no effect hook; offer_ and popupShown_ keep their values.
void BattleSkillService::Load(const SaveDataStore& store) {
    freeFlag_ = store.GetSkillFree();
    unlimitedAmmo_ = false;
    invincible_ = false;
    invincibleTimer_.Cancel();
}

void BattleSkillService::Save(SaveDataStore& store) const {
    store.SetSkillFree(freeFlag_);
}

void BattleSkillService::StartUnlimitedAmmo() {
    unlimitedAmmo_ = true;
    Facade::Instance().SendNotification(BattleSkillNotification::BattleHudUnlimitedAmmo, true);
    if (hooks_.playRingParticles) hooks_.playRingParticles();
}

void BattleSkillService::CancelUnlimitedAmmo() {
    unlimitedAmmo_ = false;
    Facade::Instance().SendNotification(BattleSkillNotification::BattleHudUnlimitedAmmo, false);
}

void BattleSkillService::StartInvincibility() {
    invincible_ = true;
    // A second start replaces the time left instead of adding to it: with 5 s left, the skill runs
    // 15 s more, not 20.
    invincibleTimer_.Cancel();
    invincibleTimer_ = engine::Timers().Once(kInvincibleSeconds, [this] { CancelInvincibility(); });
    Facade::Instance().SendNotification(BattleSkillNotification::BattleHudInvincibleSkill, true);
    if (hooks_.setInvincibleEffect) hooks_.setInvincibleEffect(true);
}

// Also what the timer runs when it expires. invincible_ is not tested first, so ResetSkills sends
// the off notice even if the skill never ran.
void BattleSkillService::CancelInvincibility() {
    invincible_ = false;
    invincibleTimer_.Cancel();
    Facade::Instance().SendNotification(BattleSkillNotification::BattleHudInvincibleSkill, false);
    if (hooks_.setInvincibleEffect) hooks_.setInvincibleEffect(false);
}

float BattleSkillService::InvincibleSecondsLeft() const {
    return invincible_ ? invincibleTimer_.Remaining() : 0.0f;
}

void BattleSkillService::ResetSkills() {
    CancelUnlimitedAmmo();
    CancelInvincibility();
    offer_.reset();
    popupShown_ = false;
}

bool BattleSkillService::DrawOffer() const {
    // The streak test comes first so that a count of 2 or less takes no number from the player's
    // stream. At 3, a draw of 29 refuses the offer and 30 goes on to the checks below.
    if (LevelProgressService::Instance().GetWinCount() > kOfferStreak &&
        BattleRandom::Instance().Stream(RandomStream::Player).Range(0, 100) < kSkipPercent)
        return false;
    if (!FeatureUnlockService::Instance().IsBattleSkillOpen()) return false;
    if (hooks_.isTrialActive && hooks_.isTrialActive()) return false;
    return true;
}

void BattleSkillService::DrawStartSkillOffer() {
    offer_ = DrawOffer();
}

bool BattleSkillService::ShouldOfferStartSkill() {
    if (!offer_) DrawStartSkillOffer();
    // The optional itself is tested above, not its value, so a drawn "no" is kept and not drawn
    // again.
    return *offer_;
}

void BattleSkillService::RequestSkill(BattleSkill skill) {
    const bool invincibility = skill == BattleSkill::Invincibility;
    // With no adMode hook, the rewarded video path is taken.
    const int mode = ads_.adMode ? ads_.adMode() : 1;
    auto done = [this, skill](bool rewarded) { OnSkillAdDone(skill, rewarded); };
    if (mode == 1) {
        const std::string scene = invincibility ? kInvincibleVideoScene : kAmmoVideoScene;
        if (ads_.isVideoLoaded && ads_.showVideo && ads_.isVideoLoaded(scene)) {
            ads_.showVideo(scene, std::move(done));
        } else if (ads_.showNoVideoToast) {
            ads_.showNoVideoToast();
        }
        return;
    }
    const std::string scene = invincibility ? kInvincibleVideoScene : kAmmoInterstitialScene;
    if (ads_.isInterstitialLoaded && ads_.showInterstitial && ads_.isInterstitialLoaded(scene))
        ads_.showInterstitial(scene, [done = std::move(done)](bool) { done(true); });  // paid once closed
}

// An unrewarded ad leaves popupShown_ as it was, so the player can tap an offer again. ApplySkill
// clears the flag, so a repeated completion for the same pop-up stops at the check below.
void BattleSkillService::OnSkillAdDone(BattleSkill skill, bool rewarded) {
    if (!rewarded) return;
    if (!IsBattleRunning() || !popupShown_) {
        engine::Log::Info("skills: a {} ad completed after its battle ({}); not applied", NameOf(skill),
                          GlobalState::GameState);
        return;
    }
    ApplySkill(skill);
}

void BattleSkillService::ApplySkill(BattleSkill skill) {
    if (skill == BattleSkill::Invincibility)
        StartInvincibility();
    else
        StartUnlimitedAmmo();
    // Cleared here too, so the flag falls even when no hidePopup hook is set.
    popupShown_ = false;
    if (hooks_.hidePopup) hooks_.hidePopup();
    if (ads_.countBattleSkillAd) ads_.countBattleSkillAd();
}

}  // namespace game
