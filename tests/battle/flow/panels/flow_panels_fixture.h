// tests/battle/flow/panels/flow_panels_fixture.h: the battle's pause, revive and result panels over bundles
// packed from content/, with a recording of the flow notifications they send and a fixed enemy side; the
// result fixture pays 3 gold for a win of level 1 and 0.1 gold a kill.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_service.h"
#include "battle/flow/countdown/countdown_ticker.h"
#include "battle/flow/panels/flow_panels.h"
#include "battle/flow/panels/result_view.h"
#include "battle/flow/tutorial/tutorial_service.h"
#include "battle/player/service/player_service.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/level_reward_service.h"
#include "core/data/wallet_service.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "tests/core/ui/panel_fixture.h"
#include "tests/support/recording_mediator.h"

namespace game {

// Puts the battle's flow panels on clean global state and gives tests a way to open them and hear
// what they send. The resets and registrations sit in a first base, so they are done before
// PanelFixture is built. The test fixture then starts its recorder and lends PlayerService an
// enemy side whose kill count a test can set. The result fixture adds a reward row and a planned
// enemy count, so a result's gold follows from the pass flag and the kills.
struct FlowPanelsInstalled {
    FlowPanelsInstalled() {
        Facade::ResetForTests();
        ConfigLoader::ResetForTests();
        GlobalState::ResetToDefaults();
        LevelProgressService::ResetForTests();
        LevelRewardService::ResetForTests();
        WalletService::ResetForTests();
        TutorialService::ResetForTests();
        AdService::ResetForTests();
        ResultMediator::Hooks() = {};
        RegisterCountdownComponents();
        InstallBattleFlowPanels();
    }
};

class FixedEnemySide final : public IEnemySide {
public:
    // Set this before opening the result panel: its gold total is already worked out once the
    // panel is open.
    int kills = 0;
    [[nodiscard]] int GetWaveCount() const override { return 30; }
    [[nodiscard]] int GetKillCount() const override { return kills; }
    void OnPlayerFirstShot() override {}
    [[nodiscard]] float GetKillPercent() const override { return 0.0f; }
};

class FlowPanelsTest : public FlowPanelsInstalled, public testing_ui::PanelFixture {
protected:
    FlowPanelsTest() {
        heard = testing_support::Listen(
            {std::string(AppNotification::GameContinue), std::string(AppNotification::GameReturn),
             std::string(AppNotification::GameMain), std::string(UiNotification::ToastShow)});
        PlayerService::Instance().SetEnemySide(&enemies);
    }
    ~FlowPanelsTest() override {
        // PlayerService holds a plain pointer to the enemies member, so it is taken back before
        // that member is destroyed.
        PlayerService::Instance().SetEnemySide(nullptr);
        // The hooks are static and outlive the test, while tests put lambdas in them that capture
        // their own locals; clearing them keeps a later test from calling into a dead frame.
        ResultMediator::Hooks() = {};
        GlobalState::ResetToDefaults();
    }

    template <class V>
    V* Open(std::string_view notification, BodyValue body = {}) {
        service->ShowPanelWithBody(V::kTypeName, notification, std::move(body));
        // Gives the panel a few frames to arrive before it is looked up. If it is not found, the
        // failure is recorded and null is returned, so callers assert on the result before using
        // it.
        Frames(3);
        V* view = service->Find<V>();
        EXPECT_NE(view, nullptr);
        return view;
    }

    FixedEnemySide enemies;
    std::shared_ptr<testing_support::RecordingMediator> heard;
};

class ResultPanelTest : public FlowPanelsTest {
protected:
    ResultPanelTest() {
        // Level 1 pays 3 gold for its first win; 30 planned enemies make 0.1 gold per kill.
        EXPECT_TRUE(ConfigLoader::Instance().ParseTable(
            "LvReward_cs_Config",
            R"([{"I_cs_D": 1, "First_cs_WinGold": 3, "Repeat_cs_Gold": 1, "Fail_cs_Gold": 0}])"));
        LevelProgressService::Instance().SelectLevel(1);
        // The 0.1 gold per kill that the tests expect rests on this 30; another number would
        // change the paid sums.
        LevelRewardService::Instance().SetWaveCountSource([] { return 30; });
    }
    ResultMediator* OpenResult(bool passed) {
        // The outcome is given twice, in the global flag and in the notification body, and the
        // flag is set before the panel opens.
        GlobalState::IsPass = passed;
        ResultView* view = Open<ResultView>(UiNotification::ResultInit, BodyValue(passed));
        return view != nullptr ? view->GetMediator() : nullptr;
    }
};

}  // namespace game
