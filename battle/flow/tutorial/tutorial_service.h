// battle/flow/tutorial/tutorial_service.h: how far a new player has come through the guided first play (the
// tutorial battle, the first talent upgrade, the second level, the first weapon switch). Holds and saves the
// step, answers the HUD, enemy, revive, result, level-map and pop-up questions about it, and opens the
// tutorial overlay with the lesson of the current step. Draws nothing itself.
#pragma once

#include <functional>

#include "core/data/save_data_store.h"
#include "core/framework/singleton.h"

namespace game {

// The steps of the guided play. 9 and 10 are valid values that no caller sets.
namespace TutorialStep {
inline constexpr int Start = 0;          // nothing done yet
inline constexpr int FirstBattle = 1;    // in the tutorial battle, first group
inline constexpr int SecondWave = 2;     // in the tutorial battle, second group
inline constexpr int TalentLesson = 3;   // back on the main screen: open the talents
inline constexpr int TalentUpgrade = 4;  // the talent panel is open: upgrade once
inline constexpr int BattleTab = 5;      // go back to the battle tab
inline constexpr int LevelButton = 6;    // start the second level
inline constexpr int WeaponSwitch = 7;   // in the second level: switch weapons
inline constexpr int WeaponTab = 8;      // back on the main screen: open the weapon tab
inline constexpr int Done = 20;          // the guided play is over
}  // namespace TutorialStep

// Calls into services the tutorial does not own; an unset hook does nothing.
struct TutorialHooks {
    std::function<void(int lesson)> openLesson{};  // shows the overlay and sends TutorialInit with the lesson
    std::function<void()> spawnTutorialWaveTwo{};  // EnemyService.SpawnTutorialWaveTwo
    std::function<void()> placeTutorialEnemy{};    // EnemyService.PlaceTutorialEnemy
};

class TutorialService : public Singleton<TutorialService> {
public:
    void SetHooks(TutorialHooks hooks) { hooks_ = std::move(hooks); }
    // Each installer sets only its own hooks here, so one does not clear another's.
    [[nodiscard]] TutorialHooks& Hooks() { return hooks_; }

    // Saved state: the step ("noobGui", truncated to an int), finished ("IsDoneNoobGui") and the
    // first-continue flag ("GameNoobFirst"). A step outside 0..10 and 20 is logged and read as 0.
    void Load(const SaveDataStore& store = SaveDataStore::Instance());
    // Writes the three keys. Inside the tutorial battle (2) and the talent upgrade (4) the step written is
    // the one before it (1, 3), so a restart replays that lesson from its start; the live step is left as
    // it is, so a pause in the middle of the tutorial battle does not set the battle back.
    void Save(SaveDataStore& store = SaveDataStore::Instance()) const;

    [[nodiscard]] int GetStep() const { return step_; }
    // step = s, or Done while the remote review switch is on; s == Done also marks the tutorial finished.
    void SetStep(int s);
    // Finished, or the highest unlocked level is above 3.
    [[nodiscard]] bool IsFinished() const;
    // Step above 3, or the highest unlocked level is above 1.
    [[nodiscard]] bool IsFirstStageDone() const;
    [[nodiscard]] bool IsFirstContinueUsed() const { return firstContinueUsed_; }
    void MarkFirstContinueUsed() { firstContinueUsed_ = true; }
    [[nodiscard]] bool IsStageTipShown() const { return stageTipShown_; }
    [[nodiscard]] bool HasPlayerMoved() const { return playerMoved_; }

    // The main-screen lesson of a step: 0, 1, 2 -> 0; 3 -> 3; 4 -> 4; 5, 6, 7 -> 6; 8 -> 8; 10 -> 10;
    // -1 (no lesson) for any other step.
    [[nodiscard]] static int MainScreenLessonFor(int step);
    // Opens the overlay with the lesson of the current step (nothing for steps without one).
    void TriggerMainScreenLesson();
    // Unless finished: step 2 spawns the second tutorial group, step 1 places the first tutorial enemy.
    void TriggerBattleWave();
    // Unless finished: step 7 opens lesson 7; at step 2, or step 1 once the player has moved, sends
    // TutorialStage once, until CloseStageTip.
    void TriggerBattleLesson();
    // Unless finished: the stage tip may show again; sends TutorialEnemyDeath.
    void CloseStageTip();
    // The player reached cover for the first time in the battle.
    void OnPlayerMoved();

private:
    friend class Singleton<TutorialService>;
    TutorialService() = default;

    TutorialHooks hooks_;
    int step_ = TutorialStep::Start;
    bool finished_ = false;
    bool firstContinueUsed_ = false;
    bool stageTipShown_ = false;  // a battle stage hint is up; not saved
    bool playerMoved_ = false;    // the player has reached cover in a battle; not saved
};

}  // namespace game
