#include "app/app.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "ads/ads_install.h"
#include "ads/sim/ad_sim_install.h"
#include "app/bot_tutorial_taps.h"
#include "app/frame_stats.h"
#include "app/game_flow_wiring.h"
#include "app/idle_battle.h"
#include "app/level_preview.h"
#include "app/menu_currency_anchors.h"
#include "app/panel_option.h"
#include "app/tutorial_targets.h"
#include "battle/enemies/service/enemy_service_install.h"
#include "battle/enemies/types/enemy_type_install.h"
#include "battle/flow/currency/currency_install.h"
#include "battle/flow/currency/first_reward_effect_service.h"
#include "battle/flow/game/battle_result_report.h"
#include "battle/flow/guidance/tutorial_view.h"
#include "battle/flow/hud/battle_hud_install.h"
#include "battle/flow/install/flow_install.h"
#include "battle/flow/panels/flow_panels.h"
#include "battle/flow/skills/battle_skill_view.h"
#include "battle/player/bot/bot_panel_taps.h"
#include "battle/player/bot/bot_skill_taps.h"
#include "battle/player/bot/player_bot.h"
#include "battle/player/camera/camera_install.h"
#include "battle/player/camera/camera_service.h"
#include "battle/player/camera/player_camera_link.h"
#include "battle/player/service/player_install.h"
#include "battle/player/visuals/bullet_hole_service.h"
#include "battle/scene/battle_scene_install.h"
#include "battle/scene/crush_effect.h"
#include "battle/scene/effects/effect_service.h"
#include "battle/scene/effects/effects.h"
#include "battle/scene/overlays/overlays.h"
#include "battle/scene/scene_service.h"
#include "meta/economy/economy_install.h"
#include "meta/install/meta_install.h"
#include "meta/menu/main_menu_view.h"
#include "meta/menu/menu_autoplay.h"
#include "meta/popups/popup_queue_service.h"
#include "meta/privacy/privacy_consent_screen.h"
#include "meta/rewards/reward_views.h"
#include "meta/settings/settings_view.h"
#include "meta/stamina/stamina_service.h"
#include "progression/install/progression_install.h"
#include "progression/skins/skin_shop_views.h"
#include "progression/talents/attribute_upgrade_views.h"
#include "progression/trial/try_weapon_views.h"
#include "progression/weapons/weapon_shop_service.h"
#include "progression/weapons/weapon_shop_views.h"

#include "core/app/app_facade.h"
#include "core/app/game_bootstrap.h"
#include "core/app/game_data_service.h"
#include "core/app/game_install.h"
#include "core/app/loading_command.h"
#include "core/app/loading_screen.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/data/global_state.h"
#include "core/data/language_service.h"
#include "core/notifications/app_notifications.h"
#include "core/ui/panel_service.h"
#include "engine/anim/animation_system.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/haptics/vibrator.h"
#include "engine/platform/prefs.h"
#include "engine/platform/url_opener.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/render.h"
#include "engine/render/window.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/sdl_platform.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui.h"
#include "examples/battle_fx/battle_fx.h"
#include "examples/check_scene/check_scene.h"
#include "examples/enemies/enemies_showcase.h"
#include "examples/range/range_fixture.h"

namespace app {
namespace {

// The cover obstacles' crush effect, served by the battle effects' action of the same id. The actions live
// for the process (the effect service owns them), so a reference is enough.
class CrushEffectAction final : public game::ICrushEffect {
public:
    explicit CrushEffectAction(game::IEffectAction& action) : action_(action) {}
    void Spawn(const glm::vec3& position, const glm::vec3& scale, const glm::quat& rotation) override {
        action_.SpawnRotated(position, scale, rotation);
    }

private:
    game::IEffectAction& action_;
};

}  // namespace

int RunApp(const AppOptions& options) {
    if (!options.panel.empty() && !IsPanelName(options.panel)) {
        std::fprintf(stderr, "--panel: no panel is called '%s'; the panels are:\n%s", options.panel.c_str(),
                     PanelNameList().c_str());
        return 2;
    }
    engine::Runtime::InstallSignalHandlers();
    if (!options.dataDir.empty()) {
        engine::SetPreferencesFolder(options.dataDir);
        game::AssetBundleManager::Instance().PathResolver().SetPersistentDataPath(options.dataDir);
    }
    if (!options.bundlesDir.empty())
        game::AssetBundleManager::Instance().SetBundleDirectory(options.bundlesDir);
    if (!options.lang.empty()) game::LanguageService::Instance().SetLanguageOverride(options.lang);

    bool headless = options.headless;
    std::unique_ptr<engine::Window> window;
    if (!headless) {
        window =
            engine::Window::Create({.title = "Bulwark", .width = options.width, .height = options.height});
        if (!window) {
            engine::Log::Warn("app: no window could be opened; running headless");
            headless = true;
        }
    }

    engine::SetUrlRecording(headless);  // a headless run never launches a browser
    engine::Runtime runtime({.headless = headless,
                             .fixedDeltaSeconds = options.fixedDt,
                             .seed = options.seed,
                             .width = options.width,
                             .height = options.height});
    if (options.fixedStep && !headless)
        runtime.SetFrameClock(std::make_unique<engine::FixedStepClock>(options.fixedDt));
    // With a fixed step, frame N must be one moment: no bundle may arrive a frame later on a busier machine.
    game::AssetBundleManager::Instance().SetFrameExactReads(headless || options.fixedStep);
    // First of all hooks, so that its two bracket every other one of a frame's logic.
    const std::shared_ptr<FrameStats> frameStats = options.frameStats ? InstallFrameStats(runtime) : nullptr;
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();

    std::unique_ptr<engine::RenderBackend> backend =
        engine::MakeRenderBackend(window.get(), {options.width, options.height});
    const engine::ScreenInfo screen = backend->Screen();
    runtime.SetScreenSize(screen.width, screen.height);
    engine::Log::Info("app: {} run, {} back end, {}x{}", headless ? "headless" : "windowed", backend->Name(),
                      screen.width, screen.height);
    // A headless run keeps the null back end for every frame, picture or not, so it plays exactly as without
    // one; the picture is drawn once after the last frame on an offscreen context of the same size.
    const bool wantsScreenshot = !options.screenshot.empty();
    bool screenshotFailed = false;
    std::unique_ptr<engine::RenderBackend> pictureBackend;
    if (headless && wantsScreenshot) {
        std::string reason;
        pictureBackend = engine::MakeOffscreenRenderBackend(screen, &reason);
        if (!pictureBackend) {
            // Said now rather than after the last frame; the run itself still goes on.
            engine::Log::Error("screenshot: no offscreen GL ({}); this headless run writes no '{}'", reason,
                               options.screenshot);
            screenshotFailed = true;
        }
    }

    engine::World& world = runtime.GetWorld();

    std::unique_ptr<engine::SdlEventPump> pump;
    std::shared_ptr<void> pumpHook;
    if (window) {
        pump = std::make_unique<engine::SdlEventPump>(runtime);
        using Key = engine::SdlEventPump::Key;
        pump->SetTextHandlers([](std::string_view text) { engine::Events().SendText(text); },
                              [](Key key) {
                                  static constexpr engine::EditKey kKeys[] = {
                                      engine::EditKey::Backspace, engine::EditKey::Delete,
                                      engine::EditKey::Left,      engine::EditKey::Right,
                                      engine::EditKey::Home,      engine::EditKey::End,
                                      engine::EditKey::Submit};
                                  engine::Events().SendKey(kKeys[static_cast<int>(key)]);
                              });
        pumpHook = runtime.AddHook(engine::FramePhase::Dispatch, [&pump] {
            pump->SetTextInput(engine::Events().WantsTextInput());
            pump->Pump();
        });
    }
    engine::Audio().UseBackend(engine::OpenAudioBackend({.windowed = !headless}));
    engine::Vibration().UseBackend(engine::OpenVibratorBackend(!headless));
    const auto mediaHook = runtime.AddHook(engine::FramePhase::Tick, [&world] {
        engine::Audio().Tick(world.Time());
        engine::Vibration().Tick(world.Time().unscaledDeltaSeconds);
    });
    // A headless run's back end draws nothing, so its frames gather nothing either (a screenshot gathers its
    // own frame after the last one).
    const auto renderHook = runtime.AddHook(engine::FramePhase::Render, [&world, &backend, headless] {
        if (headless) {
            engine::RenderSystem::SkipFrame(world, *backend);
        } else {
            engine::RenderSystem::Render(world, *backend);
        }
    });

    // Before the saved data loads: the ad pacing stamps its clock then.
    const std::shared_ptr<void> wallClock = headless ? InstallHeadlessWallClock(runtime) : nullptr;
    std::unique_ptr<game::GameInstallation> game;
    std::vector<std::shared_ptr<void>> exampleTokens;
    std::shared_ptr<void> overlaysLoaded;
    if (options.example == "check") {
        exampleTokens = engine::InstallUi(runtime);
        world.Scenes().RegisterBuilder("EngineCheck", [](engine::Scene& scene) {
            engine_examples::BuildCheckScene(scene);
            return true;
        });
        if (!world.Scenes().LoadScene("EngineCheck")) return 1;
    } else {
        const bool battleFx = options.example == "battle-fx";
        game::GameSettings settings;
        if (!options.settingsFile.empty()) game::LoadGameSettingsFile(options.settingsFile, settings);
        if (!options.remoteConfigUrl.empty()) settings.remoteConfigUrl = options.remoteConfigUrl;
        if (!options.country.empty()) settings.countryCode = options.country;
        if (!options.bundlesDir.empty()) settings.bundlesDir = options.bundlesDir;
        game::GameBootstrap::SetTestModeOverride(options.testMode || settings.testMode);
        // The main menu and the level map are real panels; the level map's first fill sends LoadCamera.
        game::InstallMenuPanels();
        // Before anything registers the panels' view hosts (the overlays and the panel service do): a row
        // still empty then would get the placeholder host under the real host's name.
        game::InstallWeaponPanels();
        game::InstallTalentPanels();
        game::InstallSkinPanels();
        game::InstallTrialPanels();
        game::InstallTutorialPanel();
        // The reward, shop, settings and rate panels; the settings reach the battle's camera service, and a
        // kept box flies the first-reward glow to the menu's box button.
        game::InstallEconomyPanels();
        game::SettingsMediator::SetCameraHooks(
            {.getSensitivity = [] { return game::CameraService::Instance().GetSensitivity(); },
             .setSensitivity = [](float v) { game::CameraService::Instance().SetSensitivity(v); },
             .getSniperSensitivity =
                 [] { return game::CameraService::Instance().GetSniperSensitivity().setting; },
             .setSniperSensitivity =
                 [](float v) { game::CameraService::Instance().SetSniperSensitivity(v); }});
        game::OnlineBoxMediator::SetKeepEffect([](const glm::vec3& from, std::function<void()> arrived) {
            auto* menu = game::PanelService::Instance().Find<game::MainMenuView>();
            game::MainMenuViewHost* host = menu != nullptr ? menu->GetHost() : nullptr;
            engine::Button* box = host != nullptr ? host->boxButton.Get() : nullptr;
            if (box == nullptr) return arrived();
            game::FirstRewardEffectService::Instance().Play(from, box->GetTransform().Position(),
                                                            std::move(arrived));
        });
        for (std::shared_ptr<void>& token :
             game::InstallCurrencyAnimation({.creditStamina = [](double amount) {
                 game::StaminaService::Instance().AddStamina(amount);
             }}))
            exampleTokens.push_back(std::move(token));
        for (std::shared_ptr<void>& token : game::InstallBattleScene(world))
            exampleTokens.push_back(std::move(token));
        game::InstallBattleCamera();
        for (std::shared_ptr<void>& token : game::InstallPlayer()) exampleTokens.push_back(std::move(token));
        for (std::shared_ptr<void>& token : game::InstallPlayerCameraLink())
            exampleTokens.push_back(std::move(token));
        // The range is the harbour level's road with its dummies after the player build.
        const bool range = options.example == "range";
        // The enemies example: the harbour with the eight enemy models in place of its waves.
        const bool enemies = options.example == "enemies";
        const int level = range      ? examples::kRangeLevel
                          : battleFx ? battle_fx::kLevel
                          : enemies  ? enemies_example::kLevel
                                     : options.level;
        for (std::shared_ptr<void>& token :
             InstallLevelPreview(runtime, {.level = level, .showMarkers = options.showMarkers}))
            exampleTokens.push_back(std::move(token));
        // The battle visuals example: the game opens its level and the fixture adds the dummies and effects.
        if (battleFx) {
            for (std::shared_ptr<void>& token :
                 battle_fx::InstallBattleFx(runtime, {.reportFrame = options.frames}))
                exampleTokens.push_back(std::move(token));
        }
        for (std::shared_ptr<void>& token : InstallBattleCameraShow(options.previewCamera))
            exampleTokens.push_back(std::move(token));
        if (range) {
            for (std::shared_ptr<void>& token :
                 examples::InstallRange(runtime, {.autoplay = options.autoplay}))
                exampleTokens.push_back(std::move(token));
        } else if (options.autoplay) {
            for (std::shared_ptr<void>& token : game::InstallPlayerBot(
                     runtime,
                     {.targets = game::MakeEnemyBotTargets(), .controls = game::MakeBattleHudBotControls()}))
                exampleTokens.push_back(std::move(token));
            for (std::shared_ptr<void>& token : game::InstallBotPanelTaps(runtime, {}))
                exampleTokens.push_back(std::move(token));
        } else if (options.autoplayIdle) {
            for (std::shared_ptr<void>& token : InstallIdleBattle(runtime))
                exampleTokens.push_back(std::move(token));
        }
        if (!range && (options.autoplay || options.autoplayIdle)) {
            // At the battle-start skill pop-up the bot gives up, so no run waits on a video.
            exampleTokens.push_back(
                game::InstallBotSkillTaps(runtime, [] { return game::BattleSkillGiveUpPoint(); }));
            // A tutorial lesson holds the screen until its highlighted widget is tapped: the bot follows it.
            // On the main screen the menu's bot follows them, one step at a time.
            if (options.autoplay) {
                exampleTokens.push_back(game::InstallBotSkillTaps(runtime, [] {
                    const bool onMenu = game::GlobalState::GameState == game::AppNotification::GameMain ||
                                        game::GlobalState::GameState == game::AppNotification::GameSignIn;
                    return onMenu ? std::nullopt : game::TutorialLessonTapPoint();
                }));
            }
        }
        for (std::shared_ptr<void>& token : game::InstallAds({.withoutSdk = options.withoutSdk}))
            exampleTokens.push_back(std::move(token));
        if (!options.withoutSdk) {
            for (std::shared_ptr<void>& token : game::InstallAdSim(runtime, settings.adSim))
                exampleTokens.push_back(std::move(token));
        }
        // core/ cannot reach battle/, so the battle's template components are registered here, beside the
        // composition root, before any bundle is read; the hurt-tip template loads once the main scene (and
        // with it the panel service's layers) has started.
        game::RegisterOverlayComponents();
        // The shield, grenade, medic, marksman and practice enemies' templates name their own components.
        game::RegisterEnemyTypeComponents();
        // The consent tip shows only in a windowed run meant for a player: headless runs, level previews,
        // single-panel and screenshot runs (tools, like the bot) skip it. "Disagree" quits.
        game::RegisterPrivacyComponents();
        game::PrivacyConsentScreen::SetTipAllowed(!headless && options.level <= 0 && options.panel.empty() &&
                                                  options.screenshot.empty());
        game::PrivacyConsentScreen::SetQuit([&runtime] { runtime.RequestQuit(); });
        game::SettingsMediator::SetPageHooks({.showPolicy =
                                                  [] {
                                                      if (auto* l = game::GlobalState::LoadingScreen.Get())
                                                          l->ShowInfoPageA();
                                                      if (auto* p = game::PrivacyConsentScreen::Current())
                                                          p->ShowPolicy(true);
                                                  },
                                              .showAgreement =
                                                  [] {
                                                      if (auto* l = game::GlobalState::LoadingScreen.Get())
                                                          l->ShowInfoPageB();
                                                      if (auto* p = game::PrivacyConsentScreen::Current())
                                                          p->ShowAgreement(true);
                                                  }});
        game::RegisterEffectComponents();
        // Destroyed cover throws its crush effect through the battle effects' action of its kind.
        game::SceneService::Instance().Hooks().effectAction =
            [](int effectId) -> std::shared_ptr<game::ICrushEffect> {
            game::IEffectAction* action =
                game::EffectService::Instance().GetEffectAction(static_cast<std::uint32_t>(effectId));
            return action != nullptr ? std::make_shared<CrushEffectAction>(*action) : nullptr;
        };
        overlaysLoaded =
            world.Scenes().SubscribeLoaded([sent = false](const engine::SceneLoadedEvent& e) mutable {
                if (e.name != "Major" || sent) return;
                sent = true;
                engine::Timers().Once(0.0f, [] {
                    game::DamageDirectionService::Instance().Init();
                    game::EffectService::Instance().Init();
                    game::BulletHoleService::Instance().Init();
                });
            });
        for (std::shared_ptr<void>& token : game::InstallBattleFlowServices())
            exampleTokens.push_back(std::move(token));
        for (std::shared_ptr<void>& token : InstallGameFlow({.keepPreviewCamera = options.previewCamera}))
            exampleTokens.push_back(std::move(token));
        game::InstallBattleFlowPanels();
        game::InstallBattleSkillPanel();
        for (std::shared_ptr<void>& token : game::InstallProgressionServices())
            exampleTokens.push_back(std::move(token));
        // Where the tutorial's lessons find the other panels' widgets.
        game::InstallTutorialTargets();
        // Where rewards fly on the main menu: its gold, diamond and stamina counters.
        exampleTokens.push_back(game::InstallMenuCurrencyAnchors());
        // The battle HUD shows the weapon shop's gun pictures, which battle/ cannot reach itself.
        exampleTokens.push_back(game::InstallBattleHud({.gunTexture = [](std::string_view name) {
            return game::WeaponShopService::Instance().GetGunTexture(name);
        }}));
        game = game::InstallGame(runtime, settings);
        for (std::shared_ptr<void>& token : game::InstallMetaServices())
            game->hooks.push_back(std::move(token));
        // After the menu services: the economy keeps the daily resets they installed.
        for (std::shared_ptr<void>& token :
             game::InstallEconomyServices({.seed = options.seed, .storeScript = settings.storeScript}))
            game->hooks.push_back(std::move(token));
        game::StoreVisibilityService::Instance().SetShopOn(settings.storeVisible);
        // The game flow's GameStart (the level map's start, or --level) takes the battle from here.
        game->hooks.push_back(StartLevelAfterFirstLoad(runtime, level));
        // The skill pop-up opens on the player's notice, so it listens once the facade exists.
        game->hooks.push_back(game::BindBattleSkillPopup());
        // The enemies, after the facade exists (they listen to the battle's notifications).
        for (std::shared_ptr<void>& token : game::InstallEnemyService({.level = options.level,
                                            .enemies = options.example.empty(),
                                            .seed = options.seed,
                                            .skipWaves = options.skipWaves && options.level > 0}))
            game->hooks.push_back(std::move(token));
        if (frameStats) game->hooks.push_back(ListenFrameStats(frameStats));
        // After the enemy service: the showcase takes over its enemy load step.
        if (enemies) {
            for (std::shared_ptr<void>& token :
                 enemies_example::InstallEnemiesShowcase(runtime, {.reportFrame = options.frames}))
                game->hooks.push_back(std::move(token));
        }
        // The result line and trace hash; with --headless --frames 0 --level N the run ends after the result
        // panel closed, the main screen is back and no ad is up: exit code 0 on a win, 3 on a fail.
        const bool quitOnResult = headless && options.frames == 0 && options.level > 0;
        game->hooks.push_back(game::InstallBattleResultReport(
            {.level = options.level,
             .seed = options.seed,
             .quit = quitOnResult ? QuitOnceAdsClosed(runtime, game->hooks) : std::function<void(int)>()}));
        game::GlobalState::StoreLink = settings.storeLink;
        // --autoplay without --level: the bot starts each battle from the level map and, with --headless
        // --frames 0, the run ends after the last return to the menu: 0 when every battle was won, 3
        // otherwise. --autoplay=idle takes the same road and gives each battle up.
        if ((options.autoplay || options.autoplayIdle) && options.level <= 0 && options.example.empty()) {
            const bool quitOnMenu = headless && options.frames == 0;
            std::function<void(int)> finished;
            if (quitOnMenu) {
                finished = [quit = QuitOnceAdsClosed(runtime, game->hooks)](int code) {
                    game::GameDataService::Instance().Save();
                    quit(code);
                };
            }
            for (std::shared_ptr<void>& token :
                 game::InstallMenuAutoplay(runtime, {.battles = options.battles,
                                                    .lessonTapPoint = &game::TutorialLessonTapPoint,
                                                    .finished = finished}))
                game->hooks.push_back(std::move(token));
        }
        if (!options.panel.empty()) game->hooks.push_back(OpenPanelOnMainScreen(options.panel));
        // The bot plays no lesson: on a fresh save the tutorial overlay would stay over the battle with its
        // full-screen pointer catcher, and the HUD's Gun and Cover buttons would never get the bot's taps.
        if (options.autoplay && options.example.empty()) {
            std::function<void()> build = game::LoadingCommand::Steps().buildPlayer;
            game::LoadingCommand::Steps().buildPlayer = [build] {
                if (build) build();
                game::PanelService::Instance().HidePanel(game::TutorialView::kTypeName);
            };
            game->hooks.push_back(std::shared_ptr<void>(
                nullptr, [build](void*) { game::LoadingCommand::Steps().buildPlayer = build; }));
        }
        if (!game->startSceneLoaded) {
            engine::Log::Error("app: the start scene could not be loaded; are the bundles built?");
            return 1;
        }
    }

    const std::int64_t frames = runtime.Run(options.frames);
    engine::Log::Info("app: stopped after {} frames", frames);

    if (screenshotFailed) return 1;  // never a success when the picture asked for is missing
    if (wantsScreenshot) {
        engine::RenderBackend* shot = backend.get();
        if (pictureBackend) {
            // The bones were not written during the headless run (nothing looked at them); the picture does.
            engine::AnimationSystem::Of(world).WritePoses();
            engine::RenderSystem::Render(world, *pictureBackend);
            shot = pictureBackend.get();
        }
        if (!shot->SaveScreenshot(options.screenshot)) {
            engine::Log::Error("app: could not write the screenshot '{}'", options.screenshot);
            return 1;
        }
        engine::Log::Info("app: screenshot written to '{}'", options.screenshot);
    }
    return runtime.ExitCode();
}

}  // namespace app
