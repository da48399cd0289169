/*
 * Holds the tutorial step with its saved flags and turns the current step into a lesson, an enemy
 * group or a stage hint. The main screen asks through TriggerMainScreenLesson; battles go through
 * TriggerBattleWave and TriggerBattleLesson, which stop once finished_ is set. Lessons and enemies
 * go out through hooks, the stage hint through facade notices. stageTipShown_ holds back a
 * repeated hint until CloseStageTip.
 */
#include "battle/flow/tutorial/tutorial_service.h"

#include "battle/flow/tutorial/tutorial_notifications.h"
#include "core/data/level_progress_service.h"
#include "core/data/remote_config_service.h"
#include "core/framework/facade.h"
#include "engine/core/log.h"

namespace game {

namespace {

// Accepts 0 to 10 and 20; 11 to 19 and negative numbers fail.
bool IsValidStep(int step) {
    return (step >= TutorialStep::Start && step <= 10) || step == TutorialStep::Done;
}

// The step a restart should begin from: the tutorial battle and the talent upgrade start over.
int SavedStepFor(int step) {
    if (step == TutorialStep::SecondWave) return TutorialStep::FirstBattle;
    if (step == TutorialStep::TalentUpgrade) return TutorialStep::TalentLesson;
    return step;
}

}  // namespace

void TutorialService::Load(const SaveDataStore& store) {
    const float saved = store.GetTutorialStep();
    // A saved 7.9 is read as 7, and -0.5 as 0, which is valid.
    const int step = static_cast<int>(saved);  // saved as a number; truncated toward zero
    if (IsValidStep(step)) {
        step_ = step;
    } else {
        engine::Log::Warn("tutorial: saved step '{}' ({}) is not a tutorial step; starting from 0",
                          save_keys::kTutorialStep.key, saved);
        step_ = TutorialStep::Start;
    }
    finished_ = store.GetTutorialDone();
    firstContinueUsed_ = store.GetFirstContinue();
}

void TutorialService::Save(SaveDataStore& store) const {
    store.SetTutorialStep(SavedStepFor(step_));
    store.SetTutorialDone(finished_);
    store.SetFirstContinue(firstContinueUsed_);
}

void TutorialService::SetStep(int s) {
    step_ = RemoteConfigService::Instance().IsReviewMode() ? TutorialStep::Done : s;
    // Tests the requested step, not the stored one: under the review switch SetStep(3) stores 20
    // but leaves finished_ unchanged. No step clears finished_; only Load can.
    if (s == TutorialStep::Done) finished_ = true;
}

// True from level 4 on, whatever the step.
bool TutorialService::IsFinished() const {
    return finished_ || LevelProgressService::Instance().GetLevel() > 3;
}

bool TutorialService::IsFirstStageDone() const {
    return step_ > TutorialStep::TalentLesson || LevelProgressService::Instance().GetLevel() > 1;
}

int TutorialService::MainScreenLessonFor(int step) {
    switch (step) {
        case TutorialStep::Start:
        case TutorialStep::FirstBattle:
        case TutorialStep::SecondWave:
            return 0;
        case TutorialStep::TalentLesson:
        case TutorialStep::TalentUpgrade:
        case TutorialStep::WeaponTab:
        case 10:
            return step;
        // A player back on the main screen at step 5 or 7 is sent to the level button, as the
        // weapon switch is taught inside a battle.
        case TutorialStep::BattleTab:
        case TutorialStep::LevelButton:
        case TutorialStep::WeaponSwitch:
            return TutorialStep::LevelButton;
        default:
            return -1;
    }
}

void TutorialService::TriggerMainScreenLesson() {
    const int lesson = MainScreenLessonFor(step_);
    // Lesson 0 is a real lesson, so only a negative value means none.
    if (lesson >= 0 && hooks_.openLesson) hooks_.openLesson(lesson);
}

void TutorialService::TriggerBattleWave() {
    // Reads finished_ itself, so the unlocked level that IsFinished also counts plays no part.
    if (finished_) return;
    if (step_ == TutorialStep::SecondWave) {
        if (hooks_.spawnTutorialWaveTwo) hooks_.spawnTutorialWaveTwo();
    } else if (step_ == TutorialStep::FirstBattle) {
        if (hooks_.placeTutorialEnemy) hooks_.placeTutorialEnemy();
    }
}

void TutorialService::TriggerBattleLesson() {
    if (finished_) return;
    // Has no latch like the stage hint's: each call at step 7 opens the lesson again.
    if (step_ == TutorialStep::WeaponSwitch) {
        if (hooks_.openLesson) hooks_.openLesson(TutorialStep::WeaponSwitch);
        return;
    }
    const bool inStage =
        step_ == TutorialStep::SecondWave || (step_ == TutorialStep::FirstBattle && playerMoved_);
    if (inStage && !stageTipShown_) {
        // Set before the send, so a listener that calls back in does not raise the hint twice.
        stageTipShown_ = true;
        Facade::Instance().SendNotification(TutorialNotification::TutorialStage);
    }
}

// Sends the notice even when no hint is up.
void TutorialService::CloseStageTip() {
    if (finished_) return;
    stageTipShown_ = false;
    Facade::Instance().SendNotification(TutorialNotification::TutorialEnemyDeath);
}

void TutorialService::OnPlayerMoved() {
    // Must be set before the trigger, which at step 1 shows no hint until the player has moved.
    playerMoved_ = true;
    TriggerBattleLesson();
}

}  // namespace game
