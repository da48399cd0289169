/*
 * Wires the game into a runtime in one pass. Component types and the facade's commands come first,
 * then the sources that serve tables, templates, the sprite layer and scenes, and last the start
 * scene, whose objects may call on what was set up before it. The tokens of the runtime hooks are
 * gathered in the returned object, so the caller decides how long they live. The four start-up
 * scenes are built here straight from bundle files, using the same folder that is given to the
 * bundle manager.
 */
#include "core/app/game_install.h"

#include <fstream>
#include <iterator>

#include "core/app/app_facade.h"
#include "core/app/game_bootstrap.h"
#include "core/app/loading_command.h"
#include "core/app/loading_screen.h"
#include "core/app/version_config_loader.h"
#include "core/assets/asset_bundle_info.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/assets/bundle_scrambler.h"
#include "core/assets/digest_util.h"
#include "core/assets/text_asset_loader.h"
#include "core/data/config_loader.h"
#include "core/data/native_sdk_bridge.h"
#include "core/framework/template_source.h"
#include "core/services/sprite_atlas_service.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_components.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/template_reader.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/render/render.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui.h"

namespace game {

namespace {

// Matched exactly, case included. Each name serves twice: inside the asset path that gives the
// bundle's file name, and as the name of the scene looked up inside that bundle.
constexpr const char* kFixedScenes[] = {"Boot", "Loading", "Major", "Transition"};

bool IsFixedScene(std::string_view name) {
    for (const char* s : kFixedScenes)
        if (name == s) return true;
    return false;
}

// The start-up scenes load before the bundle manager is ready (and "Loading" must load synchronously), so
// they are read straight from their bundle files.
bool BuildFixedScene(const std::filesystem::path& dir, std::string_view name, engine::Scene& scene) {
    // False without a log means the name is not one of this source's scenes. The failures further
    // down are logged, because there the scene was this source's to build.
    if (!IsFixedScene(name)) return false;
    // "Boot" becomes "Assets.Pro_ca_ject.Scenes.Boot.scene", and BundleFileName turns that into
    // the file's name inside dir.
    const std::string assetPath = "Assets.Pro_ca_ject.Scenes." + std::string(name) + ".scene";
    const std::filesystem::path file = dir / BundleFileName(assetPath);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("startup: the bundle of {} is missing ({})", assetPath, file.string());
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Rewrites the buffer in place, so it has to run once, and before the bundle reader parses the
    // same bytes.
    BundleScrambler::Scramble(bytes);
    std::unique_ptr<engine::AssetBundle> bundle =
        engine::AssetBundle::LoadFromMemory(bytes, file.filename().string());
    if (!bundle) return false;  // the bundle reader logged why
    // Looked up by the bare name ("Boot"), not by the asset path used for the file.
    const std::shared_ptr<engine::SceneAsset> asset = bundle->LoadScene(name);
    if (!asset) {
        engine::Log::Error("startup: {} holds no scene '{}'", file.string(), name);
        return false;
    }
    engine::BuildSceneRoots(*asset, scene);
    return true;
}

}  // namespace

void RegisterStartupComponents() {
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    RegisterCoreUiComponents();
    RegisterServiceComponents();
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    // "LoadingScreen" stands for all three types below, as they are registered together. A second
    // call, say from a test before InstallGame, stops here instead of registering them again.
    if (registry.Find("LoadingScreen") != nullptr) return;
    registry.Register<VersionConfigLoader>("VersionConfigLoader");
    registry.Register<LoadingScreen>("LoadingScreen");
    registry.Register<GameBootstrap>("GameBootstrap");
}

std::unique_ptr<GameInstallation> InstallGame(engine::Runtime& runtime, const GameSettings& settings) {
    auto installed = std::make_unique<GameInstallation>();
    // Has to come before the scene load at the end, which creates components by their registered
    // names.
    RegisterStartupComponents();
    // The game's facade, with its commands, exists before any scene, service or panel can send.
    LoadingCommand::BindAll();
    AppFacade::Create();

    if (!settings.countryCode.empty()) NativeSdkBridge::Instance().SetCountryCode(settings.countryCode);
    // Set before the start scene is loaded, since the loader is a component that a start-up scene
    // carries and it reads these static settings. The address is "" when no endpoint is
    // configured.
    VersionConfigLoader::Configure({.address = RemoteConfigAddress(settings),
                                    .connectTimeoutSeconds = settings.connectTimeoutSeconds,
                                    .totalTimeoutSeconds = settings.totalTimeoutSeconds,
                                    .maxBodyBytes = settings.remoteConfigMaxBytes});

    AssetBundleManager& bundles = AssetBundleManager::Instance();
    const std::filesystem::path bundleDir =
        settings.bundlesDir.empty() ? AssetBundlePathResolver::DefaultBundleDirectory() : settings.bundlesDir;
    bundles.SetBundleDirectory(bundleDir);
    ConfigLoader::Instance().SetTextSource([](const ConfigTableRequest& request, ConfigTextDone done) {
        // Retained for the loading screen's object, as the tables' bundles are meant to stay loaded.
        LoadTextAsset(AssetBundleManager::Instance(), request.assetPath,
                      engine::Handle<engine::Object>(request.owner.Get()),
                      [done = std::move(done)](std::optional<std::string> text) { done(std::move(text)); });
    });
    // The token is kept in hooks because dropping it ends the per-frame tick.
    installed->hooks.push_back(
        runtime.AddHook(engine::FramePhase::Tick, [] { AssetBundleManager::Instance().Tick(); }));
    // Pools clone their templates from an inactive copy that the bundle's record retains; it is kept across
    // scene loads, so a battle scene change never takes a pool's template away.
    TemplateSource::Current().Install(
        [](const std::string& assetPath, engine::Handle<engine::Object>, TemplateLoaded done) {
            // The owner handle is left unnamed and unused: the template is kept for the bundle's
            // sake, not the requester's. done is called with null when the bundle or the copy
            // could not be had, so a requester still gets its answer.
            AssetBundleManager::Instance().Load(assetPath, [done = std::move(done)](AssetBundleInfo* info) {
                engine::GameObject* root = info != nullptr ? info->InstantiateActive(false) : nullptr;
                // A copy that already has a parent is not marked to outlive scene loads.
                if (root != nullptr && root->GetTransform().Parent() == nullptr)
                    engine::DontDestroyOnLoad(*root);
                done(root);
            });
        });
    // The loaded sprite set lives under scene layer 70, which the panel service builds.
    SpriteAtlasService::Instance().SetLayerSource(
        [](int id) { return PanelService::Instance().GetLayer(id); });
    for (std::shared_ptr<void>& token : engine::InstallUi(runtime))
        installed->hooks.push_back(std::move(token));

    engine::World& world = runtime.GetWorld();
    // bundleDir is captured by value, because the source stays registered after this function has
    // returned.
    world.Scenes().AddSource([bundleDir](std::string_view name, engine::Scene& scene) {
        return BuildFixedScene(bundleDir, name, scene);
    });
    engine::InstallBundleSceneSource(world);

    engine::Log::Info(
        "startup: bundles from {}, remote config {}", bundleDir.string(),
        VersionConfigLoader::Settings().address.empty() ? "off" : VersionConfigLoader::Settings().address);
    // A failed load does not undo the installation: the caller still gets the object and has to
    // look at startSceneLoaded.
    installed->startSceneLoaded = world.Scenes().LoadScene(settings.startScene);
    return installed;
}

}  // namespace game
