// tests/support/service_fixture.h: a fresh world, facade and set of data services for each test, and
// a listener that records notifications.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/config_loader.h"
#include "core/data/daily_reset_service.h"
#include "core/data/global_state.h"
#include "core/data/language_service.h"
#include "core/data/level_config_service.h"
#include "core/data/level_progress_service.h"
#include "core/data/level_reward_service.h"
#include "core/data/localized_texts.h"
#include "core/data/named_timer_service.h"
#include "core/data/play_stats_service.h"
#include "core/data/wallet_service.h"
#include "core/framework/facade.h"
#include "core/framework/mediator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "tests/support/recording_mediator.h"

namespace game::testing {

// Hears the given notification names and keeps them in order.
using NotificationLog = testing_support::RecordingMediator;
using testing_support::Listen;

class ServiceTest : public ::testing::Test {
protected:
    ServiceTest() { ResetAll(); }
    ~ServiceTest() override { ResetAll(); }

    static void ResetAll() {
        Facade::ResetForTests();
        ConfigLoader::ResetForTests();
        GlobalState::ResetToDefaults();
        LevelProgressService::ResetForTests();
        LevelConfigService::ResetForTests();
        LevelRewardService::ResetForTests();
        WalletService::ResetForTests();
        PlayStatsService::ResetForTests();
        DailyResetService::ResetForTests();
        NamedTimerService::ResetForTests();
        LanguageService::ResetForTests();
        LocalizedTexts::ResetToDefaults();
    }

    // Replaces a table of the game's loader with rows written as JSON.
    static void SetTable(std::string_view table, std::string_view json) {
        ASSERT_TRUE(ConfigLoader::Instance().ParseTable(table, json)) << table;
    }
    // A level table of `count` levels, level ids 1..count, boss every 10th, chapters of 10.
    static void SetLevels(int count);

    // Steps the world's clock and timers.
    void Step(double seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.BeginFrame(seconds);
            engine::Timers().Tick(world.Time());
        }
    }

    engine::World world;
};

inline void ServiceTest::SetLevels(int count) {
    std::string levels = "[";
    std::string enemies = "[";
    std::string rewards = "[";
    for (int i = 1; i <= count; ++i) {
        if (i > 1) {
            levels += ",";
            enemies += ",";
            rewards += ",";
        }
        levels += "{\"Level_cs_ID\":" + std::to_string(i) +
                  ",\"Chapter_cs_Id\":" + std::to_string((i - 1) / 10 + 1) +
                  ",\"Is_cs_Boss\":" + std::to_string(i % 10 == 0 ? 25 : 0) +
                  ",\"health_cs_Rate\":" + std::to_string(1 + i) +
                  ",\"attack_cs_Rate\":" + std::to_string(2 + i) + "}";
        enemies +=
            "{\"Level_cs_ID\":" + std::to_string(i) + ",\"MaxEnemy_cs_Num\":" + std::to_string(100 + i) + "}";
        rewards += "{\"First_cs_WinGold\":" + std::to_string(200 + 60 * (i - 1)) + "}";
    }
    SetTable("Level_cs_Config", levels + "]");
    SetTable("LevelEnemy_cs_Config", enemies + "]");
    SetTable("LvReward_cs_Config", rewards + "]");
}

}  // namespace game::testing
