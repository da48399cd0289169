// tests/battle/player/camera/camera_fixture.h: a world stepped at 60 frames per second, the shipped tables,
// a prefs file in a temp folder with the saved-data store over it, the real camera template behind the
// template loader, and a stand-in player reached through the camera's hooks.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "battle/player/camera/battle_camera_rig.h"
#include "battle/player/camera/camera_install.h"
#include "battle/player/camera/camera_service.h"
#include "battle/player/data/weapon_loadout_data.h"
#include "battle/random/battle_random.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/save_data_store.h"
#include "core/framework/facade.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/time/time.h"
#include "tests/support/recording_mediator.h"
#include "tests/support/temp_dir.h"
#include "tests/support/temp_prefs.h"
// After temp_prefs.h: content_templates.h opens game::testing_support, which would hide ::testing_support.
#include "tests/support/content_templates.h"

namespace game::testing {

// Wires the camera service to a stepped world, real tables and a fake player, so that tests can
// count frames exactly. The player is just four flags and a loadout that the hooks read or write
// at call time: a test changes a flag and the next hook call sees it. Tests normally call LoadRig
// first and then advance with Frame or Frames. The singletons are reset on both ends because they
// would otherwise keep pointers into a destroyed fixture.
class CameraTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    CameraTest() {
        engine::RegisterRenderComponents();
        RegisterCameraComponents();
        Facade::ResetForTests();
        GlobalState::ResetToDefaults();
        CameraService::ResetForTests();
        // A fixed seed keeps anything drawn from the battle's random numbers the same in every
        // run.
        BattleRandom::Instance().Reseed(7, 1);
        LoadShippedTables();
        // Templates arrive inside the request itself, which lets LoadRig read the rig right after
        // Init.
        templates.immediate = true;
        layer = &engine::GameObject::Create("SceneLayer70").GetTransform();
        CameraService& camera = Service();
        camera.UseSaveStore(&saveData);
        camera.SetLayerSource([this](int) { return layer; });
        CameraPlayerHooks hooks;
        hooks.isSniperGun = [this] { return sniper; };
        hooks.isDead = [this] { return dead; };
        hooks.hasEnemyInSights = [this] { return onEnemy; };
        hooks.setHandsVisible = [this](bool v) { handsVisible = v; };
        // Fetches the pointer on each call, because LoadShippedTables replaces the loadout and a
        // stored pointer would dangle.
        hooks.loadout = [this] { return loadout.get(); };
        camera.SetPlayerHooks(std::move(hooks));
    }
    ~CameraTest() override {
        // The service holds hooks on this fixture and the address of saveData, so it is reset
        // while the members are still alive.
        CameraService::ResetForTests();
        ConfigLoader::ResetForTests();
        Facade::ResetForTests();
    }

    // The game's tables; guns of kind 2 (2, 5, 9, 11, 12, 13) get the given scope factor when set.
    void LoadShippedTables(const char* scopeFactor = nullptr) {
        ConfigLoader::ResetForTests();
        ConfigLoader::Instance().SetTextSource(
            MakeFolderConfigSource(::testing_support::SourceDir() / "content" / "GameJson"));
        ConfigLoader::Instance().Init([] {});
        if (scopeFactor != nullptr) {
            std::ifstream in(::testing_support::SourceDir() / "content" / "GameJson" / "Gun_cs_Config.json");
            std::stringstream read;
            read << in.rdbuf();
            std::string text = read.str();
            const std::string from = "\"Sensi_cs_tivity\": 0.5";
            const std::string to = std::string("\"Sensi_cs_tivity\": ") + scopeFactor;
            // The search resumes behind the inserted text. With a factor of "0.5" the replacement
            // equals the pattern, and searching from the same place again would never end.
            for (std::size_t at = text.find(from); at != std::string::npos;
                 at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
            // A failed assertion returns from this helper only, and the calling test runs on.
            ASSERT_TRUE(ConfigLoader::Instance().ParseTable("Gun_cs_Config", text));
        }
        // Rebuilt after the tables are final, so the guns are read with the replaced scope factor.
        loadout = std::make_unique<WeaponLoadoutData>();
        loadout->Init(ConfigLoader::Instance(), prefs.Store(), saveData);
    }

    static CameraService& Service() { return CameraService::Instance(); }

    // Loads the camera template (delivered at once) and returns its rig.
    BattleCameraRig& LoadRig() {
        Service().Init();
        BattleCameraRig* rig = Service().GetRig();
        EXPECT_NE(rig, nullptr);
        return *rig;
    }

    // Timers and tweens run between update and late update, once per frame. Tests that expect a
    // change after a given number of frames depend on this order.
    void Frame(float seconds = kStep) {
        world.BeginFrame(seconds);
        world.RunUpdate();
        engine::Timers().Tick(world.Time());
        engine::Tweens().Tick(world.Time());
        world.RunLateUpdate();
        world.EndFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    engine::World world;
    // Must stay above saveData, whose initializer uses it: members are built in the order of
    // declaration and destroyed in reverse.
    TempPrefs prefs;
    SaveDataStore saveData{prefs.Store()};
    std::unique_ptr<WeaponLoadoutData> loadout;
    testing_support::ContentTemplates templates;
    engine::Transform* layer = nullptr;
    bool sniper = false;
    bool dead = false;
    bool onEnemy = false;
    bool handsVisible = false;
};

}  // namespace game::testing
