// battle/flow/skills/battle_skill_service.h: the two skills a battle may start with (unlimited ammunition for
// the battle, or 15 s of invincibility), the rule that decides whether the start pop-up offers them, and the
// ad that pays for one. The player's ammunition use and damage read the flags here.
//   if (BattleSkillService::Instance().ShouldOfferStartSkill()) ...  // drawn once per battle
//   BattleSkillService::Instance().RequestSkill(BattleSkill::Invincibility);  // the pop-up's offer tap
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/data/save_data_store.h"
#include "core/framework/singleton.h"
#include "engine/time/timer_queue.h"

namespace game {

enum class BattleSkill { UnlimitedAmmo, Invincibility };

// Calls into the player, the pop-up and the loadout; an unset hook does nothing (or answers false).
struct BattleSkillHooks {
    std::function<void()> playRingParticles{};           // PlayerService.PlayRingParticles
    std::function<void(bool on)> setInvincibleEffect{};  // PlayerService.SetInvincibleEffect
    std::function<bool()> isTrialActive{};               // WeaponLoadoutData.IsTrialActive
    std::function<void()> hidePopup{};                   // hides the skill pop-up
};

// The ad facade as the skills use it; an unset hook reads as "nothing loaded" and shows nothing.
struct BattleSkillAdHooks {
    using Completion = std::function<void(bool)>;
    std::function<int()> adMode{};  // AdPolicyService.GetBattleSkillAdMode: 1 = rewarded video
    std::function<bool(const std::string& scene)> isVideoLoaded{};
    std::function<void(const std::string& scene, Completion)> showVideo{};
    std::function<bool(const std::string& scene)> isInterstitialLoaded{};
    std::function<void(const std::string& scene, Completion)> showInterstitial{};
    std::function<void()> countBattleSkillAd{};  // AdPolicyService.CountBattleSkillAd
    std::function<void()> showNoVideoToast{};    // the "no video" toast
};

class BattleSkillService : public Singleton<BattleSkillService> {
public:
    static constexpr float kInvincibleSeconds = 15.0f;
    static constexpr int kOfferStreak = 2;   // a win streak above this may skip the offer
    static constexpr int kSkipPercent = 30;  // ... with this chance
    static constexpr const char* kInvincibleVideoScene = "reward_vorn_invincible";
    static constexpr const char* kAmmoVideoScene = "reward_vorn_umlitskill";
    static constexpr const char* kAmmoInterstitialScene = "interstitial_vorn_umlitskill";

    ~BattleSkillService();
    void SetHooks(BattleSkillHooks hooks) { hooks_ = std::move(hooks); }
    // One hook at a time, so the pop-up and the player can each connect their own.
    [[nodiscard]] BattleSkillHooks& Hooks() { return hooks_; }
    void SetAdHooks(BattleSkillAdHooks hooks) { ads_ = std::move(hooks); }

    // The free flag ("IsFreeBattlSkill", int, default 1); both skills off. The flag is kept and saved only.
    void Load(const SaveDataStore& store = SaveDataStore::Instance());
    void Save(SaveDataStore& store = SaveDataStore::Instance()) const;
    [[nodiscard]] int GetFreeFlag() const { return freeFlag_; }
    [[nodiscard]] bool IsSkillFree() const { return false; }  // the free variants are never offered
    void ClearSkillFree() {}

    // On; BattleHudUnlimitedAmmo true; the player's ring particles.
    void StartUnlimitedAmmo();
    void CancelUnlimitedAmmo();  // off; BattleHudUnlimitedAmmo false
    // On; restarts the 15 s (scaled) timer that cancels it; BattleHudInvincibleSkill true; the effect on.
    void StartInvincibility();
    void CancelInvincibility();  // off, the timer stopped; BattleHudInvincibleSkill false; the effect off
    [[nodiscard]] bool IsUnlimitedAmmo() const { return unlimitedAmmo_; }
    [[nodiscard]] bool IsInvincible() const { return invincible_; }
    // Seconds the skill's invincibility has left; 0 when off.
    [[nodiscard]] float InvincibleSecondsLeft() const;
    // End of a battle (main screen or restart): both skills cancelled and the battle's offer forgotten.
    void ResetSkills();

    // Draws the battle's offer: no offer after a win streak above 2 with a 30 % draw (from the player's
    // random stream, drawn only then), while the skill feature is locked, or while a trial weapon is in use.
    // The battle start calls it; every later question in the battle gets the same answer.
    void DrawStartSkillOffer();
    // The battle's offer; drawn now if the battle has not drawn it yet.
    [[nodiscard]] bool ShouldOfferStartSkill();

    // The pop-up tells the service while it is up: a skill is applied only then.
    void SetPopupShown(bool shown) { popupShown_ = shown; }
    [[nodiscard]] bool IsPopupShown() const { return popupShown_; }
    // An offer tap: pays with a rewarded video (or, in another ad mode, an interstitial) and applies the
    // skill when it completes; with no video loaded, the "no video" toast.
    void RequestSkill(BattleSkill skill);
    // Starts the skill, hides the pop-up and counts the ad. A completion that arrives once the battle is no
    // longer running (the game state is not START or CONTINUE) or the pop-up is gone does nothing.
    void OnSkillAdDone(BattleSkill skill, bool rewarded);
    // Starts the skill, hides the pop-up and counts the ad (the free variants call it at once).
    void ApplySkill(BattleSkill skill);

private:
    friend class Singleton<BattleSkillService>;
    BattleSkillService() = default;
    [[nodiscard]] bool DrawOffer() const;

    BattleSkillHooks hooks_;
    BattleSkillAdHooks ads_;
    int freeFlag_ = 1;
    bool unlimitedAmmo_ = false;
    bool invincible_ = false;
    bool popupShown_ = false;
    std::optional<bool> offer_;  // the battle's drawn offer; empty until drawn
    engine::Timer invincibleTimer_;
};

}  // namespace game
