// core/app/loading_screen.h: the loading screen of the "Loading" scene: it readies the bundles, tables and
// texts, starts the load of "Major" behind the first loading view, and then serves every later scene change
// (battle scenes, the transition scene) behind the scene-change view. One instance, kept for the process and
// published as GlobalState::LoadingScreen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/time/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class LoadingScreen final : public engine::ComponentBase<LoadingScreen> {
public:
    [[nodiscard]] const char* TypeName() const override { return "LoadingScreen"; }
    static constexpr const char* kMainSceneName = "Major";
    static constexpr const char* kTransitionSceneName = "Transition";
    static constexpr float kFirstLoadDelaySeconds = 0.5f;
    static constexpr float kSceneLoadDelaySeconds = 0.1f;

    // Start-up chain: bundles, then tables, then texts and the 0.5 s timer that calls StartFirstLoad.
    void OnCreated();
    void LoadConfig();
    void OnConfigLoaded();
    // A table failed: logs the names, shows them on the first-load view and stops the road there.
    void ReportConfigFailure(const std::vector<std::string>& tables);
    [[nodiscard]] bool HasConfigFailure() const { return configFailed_; }
    // Shows the first view and, unless the first load already closed, begins it. Also called by the
    // privacy-consent screen; however often it is called, "Major" is loaded once.
    void StartFirstLoad();
    void BeginFirstLoad();

    // A battle scene change: frees memory, waits 0.1 s, loads the path (single mode). The second argument
    // (the scene to leave) is not read.
    void ChangeScene(const std::string& scenePath, std::string_view leaving = {});
    // Loads "Transition" (single mode) when name is not empty.
    void LoadTransitionScene(std::string_view name);
    // Flat ambient light (0.5647059 grey), reflection intensity 0.5.
    static void ResetAmbientLight();

    // Percent display: both bars fill n / 100, both texts "(n)%".
    void SetPercent(int n);
    void AddPercent(int value);
    void CloseFirstLoading();
    // The object was deactivated: shows 1 and resets the counter, so the next showing starts from there.
    void OnHidden();
    // The settings panel's two pages: the object on, both loading views off.
    void ShowInfoPageA();
    void ShowInfoPageB();

    // Asked once the tables and texts are ready, before the 0.5 s timer: true when something else (the
    // privacy-consent tip) takes over and calls StartFirstLoad itself. Empty: the timer starts.
    static std::function<bool()>& FirstLoadHold();

    // Called when a battle scene could not be loaded, after the screen was hidden; the game flow returns to
    // the main screen from here. Empty by default.
    static std::function<void(const std::string& scenePath)>& OnSceneLoadFailed();

    [[nodiscard]] int Percent() const { return percent_; }
    [[nodiscard]] bool IsFirstLoadClosed() const { return isFirstLoadClosed_; }
    [[nodiscard]] bool IsFirstLoadBegun() const { return firstLoadBegun_; }
    [[nodiscard]] const std::string& PendingScenePath() const { return pendingScenePath_; }
    [[nodiscard]] engine::GameObject* FirstLoadView() const { return firstLoadView_.Get(); }
    [[nodiscard]] engine::GameObject* SceneLoadView() const { return sceneLoadView_.Get(); }
    [[nodiscard]] engine::UiImage* Bar1() const { return bar1_.Get(); }
    [[nodiscard]] engine::UiImage* Bar2() const { return bar2_.Get(); }
    [[nodiscard]] engine::Text* PercentText1() const { return percentText1_.Get(); }
    [[nodiscard]] engine::Text* PercentText2() const { return percentText2_.Get(); }
    [[nodiscard]] engine::CanvasScaler* Scaler() const { return canvasScaler_.Get(); }

    // Scene wiring: {"firstLoadView": path, "sceneLoadView": path, "bar1": path, "bar2": path,
    // "percentText1": path, "percentText2": path, "canvasScaler": path}.
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);

    void Awake() override { OnCreated(); }
    void OnDisable() override { OnHidden(); }
    void OnDestroy() override;

private:
    engine::Routine FreeMemoryThenLoad(std::string scenePath);
    engine::Routine LoadSceneAfterDelay(std::string scenePath);
    void OnSceneLoaded(const engine::SceneLoadedEvent& event);
    void SetViews(bool firstView, bool sceneView);

    engine::Handle<engine::GameObject> firstLoadView_;
    engine::Handle<engine::GameObject> sceneLoadView_;
    engine::Handle<engine::UiImage> bar1_;
    engine::Handle<engine::UiImage> bar2_;
    bool configFailed_ = false;
    engine::Handle<engine::Text> percentText1_;
    engine::Handle<engine::Text> percentText2_;
    engine::Handle<engine::CanvasScaler> canvasScaler_;

    int percent_ = 0;
    bool isFirstLoadClosed_ = false;
    bool firstLoadBegun_ = false;
    std::string pendingScenePath_;
    bool pendingUnload_ = false;  // a release of unreferenced assets is running
    std::shared_ptr<void> loadedToken_;
};

}  // namespace game
