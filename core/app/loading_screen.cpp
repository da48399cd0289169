/*
 * Carries the player from a blank start to the main scene, and later from scene to scene. Creation
 * sets off a row of callbacks, from bundles to tables to language, that ends in a timed load of
 * the main scene, or in an error text if a table failed. Later changes enter through ChangeScene,
 * wait in two routines and report back through the scene-loaded event. These callbacks and
 * routines find the screen again through handles, as it may be destroyed while they are pending.
 */
#include "core/app/loading_screen.h"

#include <nlohmann/json.hpp>

#include "core/app/app_facade.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/language_service.h"
#include "core/notifications/app_notifications.h"
#include "engine/assets/asset_bundle.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

namespace {

// An absent key leaves the handle as it was, without a word, while a value that is not a string is
// warned about.
template <class T>
void ReadComponent(const nlohmann::json& props, const char* key, engine::Handle<T>& out,
                   const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_string()) {
        ctx.Warn(std::string("LoadingScreen.") + key + " is not a path");
        return;
    }
    out = ctx.ResolveComponent<T>(it->get<std::string>());
}

void ReadObject(const nlohmann::json& props, const char* key, engine::Handle<engine::GameObject>& out,
                const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    // A value that is not a string and a path that resolves to nothing both become null here, so
    // they share one warning and clear the handle.
    engine::GameObject* go = it->is_string() ? ctx.ResolveObject(it->get<std::string>()) : nullptr;
    if (go == nullptr) ctx.Warn(std::string("LoadingScreen.") + key + " names no object");
    out = go;
}

void SetActive(const engine::Handle<engine::GameObject>& view, bool on) {
    if (engine::GameObject* go = view.Get()) go->SetActive(on);
}

}  // namespace

// The hook is returned by reference so that it can be assigned. It is empty until then, and
// callers test it first.
std::function<void(const std::string&)>& LoadingScreen::OnSceneLoadFailed() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// OnCreated relies on the handles filled here: it sets up the scaler and hides both views.
void LoadingScreen::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    ReadObject(props, "firstLoadView", firstLoadView_, ctx);
    ReadObject(props, "sceneLoadView", sceneLoadView_, ctx);
    ReadComponent(props, "bar1", bar1_, ctx);
    ReadComponent(props, "bar2", bar2_, ctx);
    ReadComponent(props, "percentText1", percentText1_, ctx);
    ReadComponent(props, "percentText2", percentText2_, ctx);
    ReadComponent(props, "canvasScaler", canvasScaler_, ctx);
}

void LoadingScreen::OnCreated() {
    if (engine::CanvasScaler* scaler = canvasScaler_.Get()) {
        const engine::Runtime* runtime = engine::Runtime::Current();
        // 540 x 960 stands in when no runtime is current.
        const float screenW = runtime != nullptr ? static_cast<float>(runtime->ScreenWidth()) : 540.0f;
        const float screenH = runtime != nullptr ? static_cast<float>(runtime->ScreenHeight()) : 960.0f;
        // With a 540 x 960 reference (0.5625), a 1080 x 2340 screen (about 0.46) gives 0, matching
        // width, and a 1536 x 2048 one (0.75) gives 1, matching height. A screen height of 0 takes
        // the reference aspect, which avoids the division and gives 1.
        const float referenceAspect = scaler->referenceResolution.x / scaler->referenceResolution.y;
        const float screenAspect = screenH > 0.0f ? screenW / screenH : referenceAspect;
        // A screen narrower than the design matches width, so nothing is cut at the sides.
        scaler->matchWidthOrHeight = referenceAspect > screenAspect ? 0.0f : 1.0f;
    }
    SetViews(false, false);
    // Set before the bundle manager starts, since the first-load timer and LoadingCommand find the
    // screen through it.
    GlobalState::LoadingScreen = this;
    // The token keeps the subscription alive, and OnDestroy lets go of it.
    loadedToken_ = engine::World::Current()->Scenes().SubscribeLoaded(
        [self = engine::Handle<LoadingScreen>(this)](const engine::SceneLoadedEvent& e) {
            if (LoadingScreen* screen = self.Get()) screen->OnSceneLoaded(e);
        });
    AssetBundleManager::Instance().Init([self = engine::Handle<LoadingScreen>(this)] {
        if (LoadingScreen* screen = self.Get()) screen->LoadConfig();
    });
}

void LoadingScreen::LoadConfig() {
    // A table that never arrives stops the road here; the loader ends every table, failed ones included.
    ConfigLoader::Instance().Init(
        [self = engine::Handle<LoadingScreen>(this)] {
            if (LoadingScreen* screen = self.Get()) screen->OnConfigLoaded();
        },
        engine::Handle<engine::GameObject>(&GetGameObject()));
}

void LoadingScreen::OnConfigLoaded() {
    const ConfigLoader& config = ConfigLoader::Instance();
    // Tested before the language service starts, because its own table may be among the failed
    // ones.
    if (config.HasFailures()) {
        ReportConfigFailure(config.FailedTables());
        return;
    }
    LanguageService::Instance().Init();
    // When the hold answers true no timer is started, so whoever holds the load has to call
    // BeginFirstLoad later. An unset hook means no hold.
    if (FirstLoadHold() && FirstLoadHold()()) return;
    (void)engine::Timers().Once(kFirstLoadDelaySeconds, [] {
        // Looks the screen up again after the delay instead of capturing this, so a screen
        // destroyed meanwhile is skipped.
        if (LoadingScreen* screen = GlobalState::LoadingScreen.Get()) screen->StartFirstLoad();
    });
}

std::function<bool()>& LoadingScreen::FirstLoadHold() {
    static std::function<bool()> hold;
    return hold;
}

void LoadingScreen::StartFirstLoad() {
    SetActive(firstLoadView_, true);
    if (!isFirstLoadClosed_) BeginFirstLoad();
}

void LoadingScreen::BeginFirstLoad() {
    // The timer and the privacy screen's "agree" may both get here: "Major" must load only once.
    if (firstLoadBegun_) {
        engine::Log::Debug("loading: the first load has already begun; not loading '{}' again",
                           kMainSceneName);
        return;
    }
    // Set before the load is requested, so a second call that arrives while it is running is
    // turned away above.
    firstLoadBegun_ = true;
    percent_ = 0;
    SetViews(true, false);
    // Climbs to the topmost ancestor, because it is the whole tree that must outlive the
    // single-mode load below. Otherwise the screen would go with the scene it came from.
    engine::GameObject* root = &GetGameObject();
    while (engine::Transform* parent = root->GetTransform().Parent()) root = &parent->GetGameObject();
    engine::DontDestroyOnLoad(*root);
    (void)engine::World::Current()->Scenes().LoadSceneAsync(kMainSceneName, engine::LoadSceneMode::Single);
}

void LoadingScreen::ChangeScene(const std::string& scenePath, std::string_view /*leaving*/) {
    SetViews(false, true);
    AssetBundleManager::Instance().UnloadUnusedBundles(false);
    (void)engine::Routines().Start(engine::Handle<engine::Object>(&GetGameObject()),
                                   FreeMemoryThenLoad(scenePath));
}

// scenePath is taken by value so that the routine owns its copy: a reference could dangle once
// ChangeScene has returned. After each wait the object may be gone, so it is reached through self
// and not through this.
engine::Routine LoadingScreen::FreeMemoryThenLoad(std::string scenePath) {
    engine::Handle<LoadingScreen> self(this);
    co_await engine::EndOfFrame();
    if (LoadingScreen* s = self.Get(); s != nullptr && !s->pendingUnload_) {
        // Our assets are reference-counted and freed as their last user lets go; the flag keeps the
        // routine's shape for the bundle manager's own sweep above.
        s->pendingUnload_ = true;
    }
    co_await engine::NextFrame();
    // Fetched again, as the pointer from before the wait may no longer be valid.
    LoadingScreen* s = self.Get();
    if (s == nullptr) co_return;
    s->pendingUnload_ = false;
    (void)engine::Routines().Start(engine::Handle<engine::Object>(&s->GetGameObject()),
                                   s->LoadSceneAfterDelay(std::move(scenePath)));
}

engine::Routine LoadingScreen::LoadSceneAfterDelay(std::string scenePath) {
    engine::Handle<LoadingScreen> self(this);
    // Recorded before the load is requested, so that OnSceneLoaded knows the target by the time
    // its event comes.
    pendingScenePath_ = scenePath;
    co_await engine::WaitSeconds(kSceneLoadDelaySeconds);
    if (self.Get() == nullptr) co_return;
    std::shared_ptr<engine::SceneLoadOperation> op =
        engine::World::Current()->Scenes().LoadSceneAsync(scenePath, engine::LoadSceneMode::Single);
    // Captures a handle and a copy of the path, since the completion may come after this routine
    // has ended.
    op->OnCompleted([self, scenePath](engine::SceneLoadOperation& done) {
        if (done.Succeeded()) return;
        // Never leave the player behind a loading screen that nothing will hide.
        engine::Log::Error("loading: the scene '{}' could not be loaded; hiding the loading screen",
                           scenePath);
        if (LoadingScreen* s = self.Get()) {
            // Cleared if it is still this path: another scene change may have recorded its own
            // target in the meantime.
            if (s->pendingScenePath_ == scenePath) s->pendingScenePath_.clear();
            s->GetGameObject().SetActive(false);
        }
        // Called even when the screen is gone, and after it has been hidden if it still exists.
        if (OnSceneLoadFailed()) OnSceneLoadFailed()(scenePath);
    });
}

void LoadingScreen::OnSceneLoaded(const engine::SceneLoadedEvent& event) {
    // Empty means that no ChangeScene load is awaited. The first load of the main scene does not
    // set the path, so it passes here without a LoadSceneFinish.
    if (pendingScenePath_.empty()) return;
    // The target may have been given as a full path or as a bare name, so it is compared with
    // both, and then by the name taken from the path.
    const bool matches = event.path == pendingScenePath_ || event.name == pendingScenePath_ ||
                         event.name == engine::SceneNameFromPath(pendingScenePath_);
    if (!matches) return;
    // Cleared before sending: a receiver that starts another load can record a new target without
    // losing it here, and a repeated event does not send twice.
    pendingScenePath_.clear();
    Facade::Instance().SendNotification(AppNotification::LoadSceneFinish);
}

// Does not set pendingScenePath_, so this load does not ask for a LoadSceneFinish.
void LoadingScreen::LoadTransitionScene(std::string_view name) {
    if (name.empty()) return;
    (void)engine::World::Current()->Scenes().LoadSceneAsync(kTransitionSceneName,
                                                            engine::LoadSceneMode::Single);
}

void LoadingScreen::ResetAmbientLight() {
    engine::RenderSettings& settings = engine::CurrentRenderSettings();
    settings.ambientLight = {0.5647059f, 0.5647059f, 0.5647059f, 1.0f};
    settings.ambientIntensity = 1.0f;
    settings.reflectionIntensity = 0.5f;
}

void LoadingScreen::ReportConfigFailure(const std::vector<std::string>& tables) {
    // The game cannot run without its tables: say so on screen instead of waiting for ever on a blank one.
    // The language table may be among the broken ones, so the text is not localised.
    std::string names;
    // Two tables "A" and "B" give "A, B".
    for (const std::string& t : tables) names += (names.empty() ? "" : ", ") + t;
    engine::Log::Error("loading: {} configuration table(s) failed to load ({}); start-up stops here",
                       tables.size(), names);
    configFailed_ = true;
    // OnCreated hid both views, so one has to be shown for the text to be visible.
    SetViews(true, false);
    const std::string text = "Game data could not be loaded (" + names + "). Please reinstall the game.";
    for (const auto& label : {percentText1_, percentText2_})
        if (engine::Text* t = label.Get()) t->SetText(text);
}

// 33 gives a fill of 0.33 and the text "(33)%". The bars and labels of both views are written, so
// either view is up to date when it is shown.
void LoadingScreen::SetPercent(int n) {
    const float fill = static_cast<float>(n) / 100.0f;
    const std::string text = "(" + std::to_string(n) + ")%";
    for (const auto& bar : {bar1_, bar2_})
        if (engine::UiImage* image = bar.Get()) image->SetFillAmount(fill);
    for (const auto& label : {percentText1_, percentText2_})
        if (engine::Text* t = label.Get()) t->SetText(text);
}

// The amounts add up: 33, 33 and 34 show as 33, 66 and 100. Hiding the screen starts the count
// again.
void LoadingScreen::AddPercent(int value) {
    percent_ += value;
    SetPercent(percent_);
}

// Works once. From then on the scene view is the one left switched on, and later calls change
// nothing.
void LoadingScreen::CloseFirstLoading() {
    if (isFirstLoadClosed_) return;
    isFirstLoadClosed_ = true;
    SetActive(firstLoadView_, false);
    SetActive(sceneLoadView_, true);
}

void LoadingScreen::OnHidden() {
    // Shows 1 but counts from 0, so the next load's first 33 reads as 33 and not 34. SetPercent
    // leaves percent_ alone, which is why it is reset separately.
    SetPercent(1);
    percent_ = 0;
}

void LoadingScreen::ShowInfoPageA() {
    GetGameObject().SetActive(true);
    SetViews(false, false);
}

// Ends in the same state as ShowInfoPageA, object on and both views off, but hides the views
// before the object is switched on.
void LoadingScreen::ShowInfoPageB() {
    SetViews(false, false);
    GetGameObject().SetActive(true);
}

void LoadingScreen::OnDestroy() {
    loadedToken_.reset();
    // Cleared if it still points here: a newer screen may have put itself there in its own
    // OnCreated.
    if (GlobalState::LoadingScreen.Get() == this) GlobalState::LoadingScreen.Reset();
}

void LoadingScreen::SetViews(bool firstView, bool sceneView) {
    SetActive(firstLoadView_, firstView);
    SetActive(sceneLoadView_, sceneView);
}

}  // namespace game
