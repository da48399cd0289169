// tests/battle/player/service/player_service_fixture.h: the player service on a shipped level with the real
// bundles, stepped at 1/60 s: fresh records, a build that waits for its end, and steps until a body state.
#pragma once

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "battle/enemies/enemy_hitbox.h"
#include "battle/player/data/gun_model.h"
#include "battle/player/data/player_notifications.h"
#include "battle/player/data/weapon_fire_param_service.h"
#include "battle/player/service/player_install.h"
#include "battle/player/service/player_service.h"
#include "battle/random/battle_random.h"
#include "battle/scene/scene_service.h"
#include "battle/scene/shadows/projector_shadow_renderer.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/level_config_service.h"
#include "core/data/level_progress_service.h"
#include "core/data/save_data_store.h"
#include "core/framework/facade.h"
#include "core/framework/fsm_manager.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/time/time.h"
#include "tests/support/level_scene_harness.h"
#include "tests/support/recording_mediator.h"
#include "tests/support/temp_prefs.h"

namespace player_service_testing {

using game::GunSlot;
using game::PlayerService;
using game::PlayerStateKind;

// Sets up a player service that tests can drive frame by frame: the JSON tables are parsed, the
// player is installed, level 1 is opened and the service's hooks are pointed at objects of the
// fixture. A test first calls UseData to hand over fresh records, then Build or BuildIntoCover,
// and moves on with Step or StepUntil. Step updates the state machines before the engine, both by
// a sixtieth of a second. The log collects the notifications that show the end of the build and
// the course of reloads. The destructor undoes all this in the opposite direction.
inline void LoadAllTables() {
    const std::filesystem::path dir = std::filesystem::path(BULWARK_SOURCE_DIR) / "content" / "GameJson";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The file name without its extension becomes the table name.
        game::ConfigLoader::Instance().ParseTable(entry.path().stem().string(), text);
    }
}

class PlayerServiceTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the level is already open when
    // the tables are loaded and the player is installed.
    PlayerServiceTest() {
        LoadAllTables();
        tokens_ = game::InstallPlayer();
        PlayerService::ResetForTests();
        // The service gets the fixture's own manager, so its machines advance only in Step.
        service().Hooks().fsmManager = [this] { return &manager_; };
        service().Hooks().isGameRunning = [] { return true; };
        service().Hooks().objectLayer = [] {
            return static_cast<engine::Transform*>(nullptr);
        };  // scene roots
        log_ = testing_support::Listen({std::string(game::AppNotification::LoadPlayerFinish),
                                        std::string(game::PlayerNotification::BattleHudAmmo),
                                        std::string(game::PlayerNotification::BattleHudStopReload)},
                                       "PlayerServiceTestLog");
        log_->onHeard = [this](game::INotification& n) {
            if (n.Name() == game::PlayerNotification::BattleHudAmmo) ammoBodies_.push_back(n.Bodys());
        };
    }
    // The order matters: the service is torn down while the manager it reaches through its hook
    // still exists, and the extra step lets the engine drop the destroyed objects before the
    // service is reset.
    ~PlayerServiceTest() override {
        service().TearDown();
        manager_.Shutdown();
        harness_.Step();
        game::Facade::Instance().RemoveMediator("PlayerServiceTestLog");
        PlayerService::ResetForTests();
    }

    static PlayerService& service() { return PlayerService::Instance(); }

    // Records over a fresh preference file; prepare edits the loadout before the build.
    void UseData(const std::function<void(game::WeaponLoadoutData&)>& prepare = {}) {
        auto data = std::make_unique<game::PlayerData>();
        auto loadout = std::make_unique<game::WeaponLoadoutData>();
        data->Init(game::ConfigLoader::Instance(), prefs_.Store());
        loadout->Init(game::ConfigLoader::Instance(), prefs_.Store(), saveData_);
        // Runs after Init, so its edits are not overwritten, and before the service takes
        // ownership of both records. Later changes go through the service's accessors.
        if (prepare) prepare(*loadout);
        service().AdoptData(std::move(data), std::move(loadout));
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            manager_.Update(1.0f / 60.0f, 1.0f / 60.0f);
            harness_.Step();
        }
    }
    // Builds and steps until the build ends (false when it never does within two seconds).
    bool Build() {
        // Waits at most 120 frames, or two seconds, and demands exactly one end. The count covers
        // the whole log, so a second build in one test must clear the log first; otherwise the old
        // end would stop the wait at once.
        service().BuildPlayer();
        for (int i = 0; i < 120 && log_->Count(game::AppNotification::LoadPlayerFinish) == 0; ++i) Step();
        return log_->Count(game::AppNotification::LoadPlayerFinish) == 1;
    }
    // Steps until the body is in the state (false after cap frames).
    bool StepUntil(PlayerStateKind state, int cap = 600) {
        // The state is checked before each step, so a body already there costs no frame, and once
        // more after the last step. The player must be built, as the unit is used without a null
        // check.
        for (int i = 0; i < cap; ++i) {
            if (service().GetPlayerUnit()->State == state) return true;
            Step();
        }
        return service().GetPlayerUnit()->State == state;
    }
    bool BuildIntoCover() {
        if (!Build()) return false;
        return StepUntil(PlayerStateKind::InCover);
    }

    testing_support::LevelSceneHarness harness_;
    // Relies on harness_ being declared above it, since members are initialised in declaration
    // order. The same holds for saveData_, which takes its store from prefs_.
    bool opened_ = harness_.OpenLevel(1);
    game::testing::TempPrefs prefs_;
    game::SaveDataStore saveData_{prefs_.Store()};
    game::FsmManager manager_;
    std::vector<std::shared_ptr<void>> tokens_;
    std::shared_ptr<testing_support::RecordingMediator> log_;
    std::vector<game::BodyArray> ammoBodies_;
};

}  // namespace player_service_testing
