// core/app/game_bootstrap.h: the main scene's component: sets the engine up, registers the panels, loads
// every service's saved state and makes the two state-machine managers; then ticks the machines each frame
// (enemies before the player) and saves on pause and quit.
#pragma once

#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"

namespace game {

class FsmManager;

class GameBootstrap final : public engine::ComponentBase<GameBootstrap> {
public:
    [[nodiscard]] const char* TypeName() const override { return "GameBootstrap"; }

    // The scene's switches: {"isTest": false, "withoutSdk": false}.
    bool IsTest = false;
    bool WithoutSdk = false;
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);

    // What the modules above core plug into the start-up (InstallAds sets them); an empty hook is skipped.
    struct Hooks {
        std::function<void()> startAds;  // step 6, after the switches and the language
        std::function<void()> onResume;  // every resume from an application pause
    };
    static void SetHooks(Hooks hooks);
    // Step 11: the services above core that need the saved state start here (after every load step).
    // Installing again replaces the hook; an empty one is skipped.
    static void SetStartServicesHook(std::function<void()> start);
    // The command line's --without-sdk; or-ed with the scene's switch in step 2.
    static void SetWithoutSdkOverride(bool on);
    // The command line's --test-mode (or the settings file's test_mode); or-ed with the scene's switch in
    // step 2.
    static void SetTestModeOverride(bool on);

    // The process's two machine managers; nullptr before the bootstrap's creation.
    [[nodiscard]] static FsmManager* EnemyFsmManager();
    [[nodiscard]] static FsmManager* PlayerFsmManager();
    // Tests: forget both managers (a fresh bootstrap makes new ones).
    static void ResetForTests();

    void OnCreated();
    void OnStarted();
    void Tick(float deltaSeconds, float unscaledDeltaSeconds);
    void OnAppPause(bool paused);
    void OnAppFocus(bool focused);
    void OnAppQuit();
    void SaveGame();

    void Awake() override { OnCreated(); }
    void Start() override { OnStarted(); }
    void Update(const engine::FrameTime& time) override {
        Tick(time.deltaSeconds, time.unscaledDeltaSeconds);
    }
    void OnApplicationPause(bool paused) override { OnAppPause(paused); }
    void OnApplicationFocus(bool focused) override { OnAppFocus(focused); }
    void OnApplicationQuit() override { OnAppQuit(); }
};

}  // namespace game
