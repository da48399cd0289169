// Whole headless runs of the real start-up road over the built bundles. Each run is a fresh process (a
// death-test child), as every launch of the game is: the tables, the facade and the services load once per
// process. A child reports its findings on stderr and exits 0 only when all of them held.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/app/app_facade.h"
#include "core/app/game_bootstrap.h"
#include "core/app/game_data_service.h"
#include "core/app/loading_command.h"
#include "core/app/loading_screen.h"
#include "core/assets/digest_util.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/level_config_service.h"
#include "core/data/level_progress_service.h"
#include "core/data/prefs_store.h"
#include "core/data/save_data_store.h"
#include "core/framework/fsm_manager.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "tests/core/app/startup_road.h"
#include "tests/engine/net/local_http_server.h"
#include "tests/support/temp_dir.h"

namespace game::testing_road {
namespace {

namespace N = AppNotification;

// Needs both halves: the scene must be loaded now, while the sign-in may have been heard at any
// earlier frame.
bool MajorIsUp(StartupRoad& road) {
    return road.IsLoaded("Major") && road.HasHeard(std::string(N::GameSignIn));
}

// A stand-in for the missing camera service's step: it answers on a later frame, as a real one would.
void UseDeferredCameraStep() {
    // Replaces a process-wide step. Both callers do this once the road is built and before they
    // send LoadCamera.
    LoadingCommand::Steps().cameraInit = [] {
        (void)engine::Timers().Once(0.0f, [] { Facade::Instance().SendNotification(N::LoadCameraFinish); });
    };
}

// Returns the earliest entry of that name, or null. The pointer leads into the growing log vector,
// so use it before stepping or sending again: a new entry may move the storage.
const Heard* Find(const StartupRoad& road, std::string_view name) {
    for (const Heard& h : road.HeardNotifications())
        if (h.name == name) return &h;
    return nullptr;
}

// Owner object for a test state machine. Both tickers point to one vector they do not own, so
// their marks interleave there in the order the machines were updated.
struct Ticker {
    std::vector<char>* order;
    char mark;
};
// The single state of either machine: an update appends the owner's mark, so one letter in the
// vector stands for one tick.
class RecordTick final : public FsmState<Ticker> {
public:
    void OnUpdate(Fsm<Ticker>& fsm, float, float) override {
        fsm.GetOwner().order->push_back(fsm.GetOwner().mark);
    }
};

// Runs in a child process against a bundle folder that lacks one table. The failure has to show up
// in three places: the loading screen's flag, its text and the error log.
void RunWithABrokenTable(const std::filesystem::path& dataDir, const std::filesystem::path& bundles) {
    ChildChecks check;
    engine::LogCapture log;
    StartupRoad road(RoadOptions{.dataDir = dataDir, .bundlesDir = bundles});
    check.Expect(road.StepUntil(
                     [&] {
                         return GlobalState::LoadingScreen.Get() != nullptr &&
                                GlobalState::LoadingScreen.Get()->HasConfigFailure();
                     },
                     300),
                 "the failure is reported");
    // Twice the 60 frames that RunRoadToMajor allows for passing the 0.5 s timer, so a road that
    // went on regardless would have had time to load Major.
    road.Step(120);
    check.Expect(!road.IsLoaded("Major"), "the road stops in Loading");
    LoadingScreen* screen = GlobalState::LoadingScreen.Get();
    // With no screen or no text this stays empty, so the check below fails with a message and the
    // child does not crash on a null pointer.
    const std::string shown =
        screen != nullptr && screen->PercentText1() ? screen->PercentText1()->GetText() : "";
    check.Expect(shown.find("Obs_cs_Config") != std::string::npos, "the screen names the broken table");
    check.Expect(log.Contains(engine::LogLevel::Error, "Obs_cs_Config"), "the log names the broken table");
    check.Finish();
}

// Follows a launch without a remote endpoint up to Major, then inspects what the road left behind:
// objects, views, service order and switches.
void RunRoadToMajor(const std::filesystem::path& dataDir) {
    ChildChecks check;
    engine::LogCapture log;
    std::vector<std::string> loaded;
    // Set before the road is built, so that the first load step is already observed. The callback
    // holds a reference to the local vector; that is fine because Finish ends the process before
    // the vector could be destroyed.
    GameDataService::Instance().SetStepObserver([&](std::string_view s) { loaded.emplace_back(s); });
    StartupRoad road(RoadOptions{.dataDir = dataDir, .remoteConfigUrl = "", .totalTimeoutSeconds = 10.0});
    check.Expect(road.StepUntil([&] { return road.IsLoaded("Loading"); }, 10), "Loading follows at once");
    check.Expect(log.Contains("no endpoint"), "the skipped download is logged");
    // The privacy screen's "agree" may come before the 0.5 s timer: Major must still load once.
    check.Expect(road.StepUntil([&] { return GlobalState::LoadingScreen.Get() != nullptr; }, 10),
                 "the loading screen is published");
    check.Expect(road.StepUntil([&] { return ConfigLoader::Instance().IsComplete(); }, 600),
                 "the tables arrive");
    // Called only once the tables are complete, and ahead of the timer, which makes its own call
    // later. The two calls together are what the single-load check below is about.
    GlobalState::LoadingScreen->StartFirstLoad();
    check.Expect(road.StepUntil([&] { return MajorIsUp(road); }, 600), "Major and GameSignIn");
    road.Step(60);  // past the 0.5 s timer, which calls StartFirstLoad again
    // Counts log lines because IsLoaded could not tell one load from two.
    check.Expect(log.Count("scene: loaded 'Major'") == 1,
                 fmt::format("Major loaded {} times", log.Count("scene: loaded 'Major'")));

    check.Expect(engine::GameObject::Find("VersionConfigLoader") != nullptr, "the version loader is kept");
    check.Expect(engine::GameObject::Find("GameManager/UICamAndCanvas/UICamera") != nullptr, "UI camera");
    engine::GameObject* manager = engine::GameObject::Find("GameManager");
    check.Expect(manager != nullptr && manager->GetComponent<GameBootstrap>() != nullptr, "bootstrap");
    LoadingScreen* screen = GlobalState::LoadingScreen.Get();
    check.Expect(screen != nullptr && screen->FirstLoadView()->ActiveSelf(), "first view shows");
    check.Expect(screen != nullptr && !screen->SceneLoadView()->ActiveSelf(), "scene view hidden");
    // Compares whole lists, so a missing, repeated or swapped service fails as well as a wrong
    // name.
    check.Expect(loaded == GameDataService::LoadOrder(), "services load in the table's order");
    check.Expect(GlobalState::IsSoundOn && GlobalState::IsMusicOn, "switches read their saved default");
    check.Expect(GameBootstrap::EnemyFsmManager() != nullptr && GameBootstrap::PlayerFsmManager() != nullptr,
                 "both machine managers exist");
    // Counted by hand, since HasHeard would be just as true for two sign-ins as for one.
    int signIns = 0;
    for (const Heard& h : road.HeardNotifications()) signIns += h.name == N::GameSignIn ? 1 : 0;
    check.Expect(signIns == 1, "GameSignIn is sent once");
    check.Finish();
}

// Plays the chain from LoadCamera to ClearLoading and compares the screen's display at the
// notifications on the way, then checks the state in which the hidden screen is left.
void RunFirstLoadChain(const std::filesystem::path& dataDir) {
    ChildChecks check;
    engine::LogCapture log;
    StartupRoad road(RoadOptions{.dataDir = dataDir, .remoteConfigUrl = "", .totalTimeoutSeconds = 10.0});
    UseDeferredCameraStep();
    check.Expect(road.StepUntil([&] { return MajorIsUp(road); }, 1200), "Major and GameSignIn");
    LoadingScreen* screen = GlobalState::LoadingScreen.Get();
    // Major alone must not move the counter; the steps below count from this 0.
    check.Expect(screen != nullptr && screen->Percent() == 0, "the chain starts from 0");
    check.Expect(screen != nullptr && screen->Bar1()->Type() == engine::ImageType::Filled &&
                     screen->Bar2()->Type() == engine::ImageType::Filled,
                 "both bars are filled images");
    Facade::Instance().SendNotification(N::LoadCamera);  // what the level map's first opening sends
    const bool cleared = road.StepUntil([&] { return road.HasHeard(std::string(N::ClearLoading)); }, 3000);
    check.Expect(cleared, "ClearLoading arrives");
    struct Step {
        std::string_view name;
        int percent;
        const char* text;
    };
    // Each row is the display at the moment the name was heard. LoadCamera already finds 33,
    // LoadSprites 66, and LoadAudio exactly 100 where three equal steps of 33 would end at 99. At
    // ClearLoading the counter and the text differ on purpose: the counter is back to 0 while the
    // text shows 1.
    for (const Step& s : {Step{N::LoadCamera, 33, "(33)%"}, Step{N::LoadSprites, 66, "(66)%"},
                          Step{N::LoadAudio, 100, "(100)%"}, Step{N::ClearLoading, 0, "(1)%"}}) {
        const Heard* h = Find(road, s.name);
        check.Expect(h != nullptr && h->percent == s.percent && h->percentText == s.text,
                     fmt::format("{}: percent {} text '{}'", s.name, h ? h->percent : -1,
                                 h ? h->percentText : "<not heard>"));
    }
    const Heard* audio = Find(road, N::LoadAudio);
    check.Expect(audio != nullptr && audio->fill == 1.0f, "the bar is full at 100");
    const Heard* clear = Find(road, N::ClearLoading);
    // The bar agrees with the text, not with the counter: 1 % is a fill of 0.01, although
    // Percent() is 0 at that moment.
    check.Expect(clear != nullptr && clear->fill == 0.01f, "hiding leaves the bar at 1 %");
    check.Expect(road.HasHeard(std::string(N::LoadAudioFinish)), "sounds finished first");
    // Fetched again, because up to 3000 frames have run since the pointer was first taken.
    screen = GlobalState::LoadingScreen.Get();
    check.Expect(screen != nullptr && !screen->GetGameObject().ActiveSelf(), "the screen is hidden");
    check.Expect(screen != nullptr && screen->IsFirstLoadClosed(), "the first load is closed");
    // The views have changed places since the start: RunRoadToMajor finds the first-load view
    // active and the scene view hidden.
    check.Expect(
        screen != nullptr && !screen->FirstLoadView()->ActiveSelf() && screen->SceneLoadView()->ActiveSelf(),
        "only the scene view is used from now on");
    // Later calls of StartFirstLoad only switch the first view on inside the hidden screen.
    screen->StartFirstLoad();
    road.Step(5);
    // Both halves matter: the view's own flag goes on, but its parent screen stays inactive, so
    // nothing becomes visible.
    check.Expect(screen->FirstLoadView()->ActiveSelf() && !screen->GetGameObject().ActiveSelf(),
                 "a late StartFirstLoad shows nothing");
    check.Expect(log.Count("scene: loaded 'Major'") == 1, "Major is not loaded again");
    // The next step after a hide starts from the 1 shown: 0 + 33.
    screen->AddPercent(33);
    // Adding 33 to the displayed 1 would give "(34)%"; the expected text shows that the hidden
    // counter of 0 is the base.
    check.Expect(screen->PercentText1()->GetText() == "(33)%", "the next showing counts from 0");
    check.Finish();
}

// Puts one recording machine into each of the bootstrap's two managers and reads the update order
// off the shared vector.
void RunTickOrder(const std::filesystem::path& dataDir) {
    ChildChecks check;
    StartupRoad road(RoadOptions{.dataDir = dataDir, .remoteConfigUrl = "", .totalTimeoutSeconds = 10.0});
    check.Expect(road.StepUntil([&] { return MajorIsUp(road); }, 1200), "Major and GameSignIn");
    // The tickers point to this vector and the machines refer to the tickers, so all three must
    // live as long as frames are run. They do, as Finish exits the process from within this
    // function.
    std::vector<char> order;
    Ticker player{&order, 'P'};
    Ticker enemy{&order, 'E'};
    // The player's machine is made first, so only the bootstrap's order can put enemies ahead.
    Fsm<Ticker>::StateList playerStates;
    // Pushed one by one because a list of unique_ptr cannot be filled from an initializer list,
    // which would have to copy them.
    playerStates.push_back(std::make_unique<RecordTick>());
    GameBootstrap::PlayerFsmManager()
        ->Create(player, "player", std::move(playerStates))
        ->Start<RecordTick>("player");
    Fsm<Ticker>::StateList enemyStates;
    enemyStates.push_back(std::make_unique<RecordTick>());
    GameBootstrap::EnemyFsmManager()
        ->Create(enemy, "enemy", std::move(enemyStates))
        ->Start<RecordTick>("enemy");
    road.Step(3);
    // Three frames with two ticks each give six marks. The exact comparison also catches a machine
    // that ticks twice in a frame or skips one.
    check.Expect(order == std::vector<char>{'E', 'P', 'E', 'P', 'E', 'P'},
                 fmt::format("tick order {}", std::string(order.begin(), order.end())));
    check.Finish();
}

// Changes values in memory, then checks the save on pause and the save on quit separately, each
// time by reading the preferences file afresh.
void RunPauseAndQuitSaves(const std::filesystem::path& dataDir) {
    ChildChecks check;
    std::vector<std::string> saved;
    StartupRoad road(RoadOptions{.dataDir = dataDir, .remoteConfigUrl = "", .totalTimeoutSeconds = 10.0});
    check.Expect(road.StepUntil([&] { return MajorIsUp(road); }, 1200), "Major and GameSignIn");
    // Installed once Major is up, so the load steps, which the same observer would report, do not
    // mix with the save steps compared below.
    GameDataService::Instance().SetStepObserver([&](std::string_view s) { saved.emplace_back(s); });
    GlobalState::Gold = 1234.0;
    GlobalState::Diamonds = 56;
    GlobalState::IsMusicOn = false;
    // Done before the pause so that the list must still be empty here; after a pause a stray save
    // on focus loss would be harder to tell apart.
    road.Runtime().SetFocused(false);  // focus alone saves nothing
    check.Expect(saved.empty(), "a focus change saves nothing");
    road.Runtime().SetPaused(true);
    check.Expect(saved == GameDataService::SaveOrder(), "pause saves in the table's order");
    {
        // A second Prefs object reads the file itself. Asking the game's own objects would prove
        // nothing, since they hold the new values in memory whether or not they were written. The
        // block ends before the game saves again, so the later check opens the file anew.
        engine::Prefs onDisk(dataDir / "prefs.json");  // what a fresh process would read
        PrefsStore prefs(onDisk);
        SaveDataStore store(prefs);
        check.Expect(store.GetGold() == 1234.0, fmt::format("gold on disk {}", store.GetGold()));
        check.Expect(store.GetDiamonds() == 56, "diamonds on disk");
        check.Expect(!store.GetMusicOn(), "music switch on disk");
    }
    // Emptied so that the next check sees saves caused by resuming, and so that the quit list
    // starts from nothing.
    saved.clear();
    road.Runtime().SetPaused(false);
    check.Expect(saved.empty(), "resuming saves nothing");
    // The pause left 56 on disk. Finding 99 later therefore shows that quitting saved again and
    // did not rely on the earlier save.
    GlobalState::Diamonds = 99;
    // Requested before Run is entered; the 10 frames are only an upper limit.
    road.Runtime().RequestQuit();
    (void)road.Runtime().Run(10);  // ends with the quit hooks
    check.Expect(saved == GameDataService::SaveOrder(), "quit saves in the table's order");
    {
        engine::Prefs onDisk(dataDir / "prefs.json");
        PrefsStore prefs(onDisk);
        check.Expect(SaveDataStore(prefs).GetDiamonds() == 99, "quit's save is on disk");
    }
    check.Finish();
}

// First half of a two-process check. It leaves gold 4321, diamonds 17 and level 3 for
// RunRestartAndReadProgress, which expects the same literals: change them in both places.
void RunProgressThenKill(const std::filesystem::path& dataDir) {
    ChildChecks check;
    StartupRoad road(RoadOptions{.dataDir = dataDir, .remoteConfigUrl = "", .totalTimeoutSeconds = 10.0});
    check.Expect(road.StepUntil([&] { return MajorIsUp(road); }, 1200), "Major and GameSignIn");
    GlobalState::Gold = 4321.0;
    GlobalState::Diamonds = 17;
    LevelProgressService::Instance().SetReachedLevel(3);
    road.Runtime().SetPaused(true);  // the window is minimised ...
    // SIGKILL cannot be caught or handled, so what survives is what the pause has already written.
    // Finish is never reached, and the parent waits for death by this signal instead of exit code
    // 0.
    std::raise(SIGKILL);             // ... and the process is killed: no quit, no destructors
}

// Second half, to be run on the same data folder after the killed process. It sets none of the
// values itself, so they must come from the saved file.
void RunRestartAndReadProgress(const std::filesystem::path& dataDir) {
    ChildChecks check;
    StartupRoad road(RoadOptions{.dataDir = dataDir, .remoteConfigUrl = "", .totalTimeoutSeconds = 10.0});
    check.Expect(road.StepUntil([&] { return MajorIsUp(road); }, 1200), "Major and GameSignIn");
    check.Expect(GlobalState::Gold == 4321.0, fmt::format("gold after restart {}", GlobalState::Gold));
    check.Expect(GlobalState::Diamonds == 17, "diamonds after restart");
    check.Expect(LevelProgressService::Instance().GetReachedLevel() == 3,
                 fmt::format("level after restart {}", LevelProgressService::Instance().GetReachedLevel()));
    check.Finish();
}

// After the first load: a battle scene change (the scene service's part is played by the test), a restart,
// a scene that fails to load, the store-review switch and the transition scene.
void RunBattleSceneChanges(const std::filesystem::path& dataDir) {
    ChildChecks check;
    engine::LogCapture log;
    StartupRoad road(RoadOptions{.dataDir = dataDir, .remoteConfigUrl = "", .totalTimeoutSeconds = 10.0});
    UseDeferredCameraStep();
    check.Expect(road.StepUntil([&] { return MajorIsUp(road); }, 1200), "Major and GameSignIn");
    Facade::Instance().SendNotification(N::LoadCamera);
    check.Expect(road.StepUntil([&] { return road.HasHeard(std::string(N::ClearLoading)); }, 3000),
                 "first load");
    LoadingScreen* screen = GlobalState::LoadingScreen.Get();
    // Finish does not return, so the code below can use the pointer without further null checks.
    if (screen == nullptr) check.Finish();

    const std::string level = "Assets/Pro_ca_ject/Scenes/Levels/Level01.scene";
    // Registers a scene built in code under the level's own path, so the normal loading route can
    // find it without a scene file. The created object gives it some content.
    road.Runtime().GetWorld().Scenes().RegisterBuilder(
        level,
        [](engine::Scene&) {
            engine::GameObject::Create("Area");
            return true;
        },
        level);
    std::vector<std::string> failed;
    // The hook is process-wide and refers to the local vector, which stays alive because this
    // function ends in Finish.
    LoadingScreen::OnSceneLoadFailed() = [&](const std::string& path) { failed.push_back(path); };

    screen->GetGameObject().SetActive(true);  // the scene service shows the screen before LoadScene
    check.Expect(screen->PercentText1()->GetText() == "(1)%", "a fresh showing displays 1");
    // The path travels through GlobalState, as the notification carries none: set it before
    // sending LoadScene.
    GlobalState::SceneToLoad = level;
    Facade::Instance().SendNotification(N::LoadScene);
    check.Expect(screen->SceneLoadView()->ActiveSelf() && !screen->FirstLoadView()->ActiveSelf(),
                 "scene view");
    check.Expect(road.StepUntil([&] { return road.HasHeard(std::string(N::LoadSceneFinish)); }, 120),
                 "LoadSceneFinish after the level loaded");
    check.Expect(road.IsLoaded(level), "the level is loaded");
    check.Expect(engine::GameObject::Find("GameManager") != nullptr, "the bootstrap survives the level load");
    // Loading the level is worth one step, from 0 to 33. The restart below adds another 33 to it
    // without a hide in between, which gives 66.
    check.Expect(screen->Percent() == 33, fmt::format("percent after the scene {}", screen->Percent()));
    check.Expect(GlobalState::CurrentSceneName == level, "the current scene is the level");
    check.Expect(screen->PendingScenePath().empty(), "nothing pending");

    Facade::Instance().SendNotification(N::RestartLoading);  // as if the scene had just loaded again
    check.Expect(screen->Percent() == 66, fmt::format("percent after a restart {}", screen->Percent()));

    const std::string missing = "Assets/Pro_ca_ject/Scenes/Levels/NoSuchLevel.scene";
    GlobalState::SceneToLoad = missing;
    Facade::Instance().SendNotification(N::LoadScene);
    // The result is not needed: if the hook stays silent for 120 frames, the vector is still empty
    // and the next check fails. Comparing with a one-element list also rules out a second call for
    // the same path.
    road.StepUntil([&] { return !failed.empty(); }, 120);
    check.Expect(failed == std::vector<std::string>{missing}, "the failure hook hears the path once");
    check.Expect(log.Contains(engine::LogLevel::Error, "NoSuchLevel"), "the failure is logged");
    check.Expect(screen->PendingScenePath().empty(), "the pending path is cleared");
    check.Expect(!screen->GetGameObject().ActiveSelf(), "the player is not left behind the loading screen");
    // A failed load must not cost the scene that is already there: the old level is still loaded
    // after the attempt.
    check.Expect(road.IsLoaded(level), "the loaded level stays");

    // Turns the store-review switch on through the remote configuration, the same object the road
    // fills from a download. It is replaced by an empty object below to show that the switch alone
    // decides.
    GlobalState::RemoteConfig = nlohmann::json{{"remote_config_Game_Varrowin_gp_control", 1}};
    // The failed load has hidden the screen, so it must be shown again; otherwise the check that
    // ClearLoading keeps it would have nothing to keep.
    screen->GetGameObject().SetActive(true);
    Facade::Instance().SendNotification(N::ClearLoading);
    check.Expect(screen->GetGameObject().ActiveSelf(), "store review keeps the loading screen");
    GlobalState::RemoteConfig = nlohmann::json::object();
    Facade::Instance().SendNotification(N::ClearLoading);
    check.Expect(!screen->GetGameObject().ActiveSelf(), "without it ClearLoading hides it");

    // A count is needed because LoadSceneFinish was already heard for the level, so HasHeard would
    // be true whatever the transition does.
    const auto countFinishes = [&] {
        int n = 0;
        for (const Heard& h : road.HeardNotifications()) n += h.name == N::LoadSceneFinish ? 1 : 0;
        return n;
    };
    const int finishesBefore = countFinishes();
    screen->LoadTransitionScene("");
    road.Step(3);
    check.Expect(!road.IsLoaded("Transition"), "an empty name loads nothing");
    // The name passed is not the scene that gets loaded: given the level's path, the call brings
    // up Transition and the level goes away.
    screen->LoadTransitionScene(GlobalState::CurrentSceneName);
    check.Expect(road.StepUntil([&] { return road.IsLoaded("Transition"); }, 10), "Transition loads");
    check.Expect(!road.IsLoaded(level), "and unloads the level");
    check.Expect(countFinishes() == finishesBefore, "the transition scene sends nothing");
    check.Finish();
}

// A remote file read at the first scene reaches the level service's overrides, the level given by the
// built-in texts (1) included: the level service fills its maps once, and the first value of a level wins.
void RunRemoteLevelOverrides(const std::filesystem::path& dataDir) {
    ChildChecks check;
    // Declared before the road, which needs its base address at construction and talks to it while
    // frames run.
    testing_support::LocalHttpServer server;
    // The path is the one RemoteConfigAddress builds for version 1.0.0. The values are lists of
    // level:number pairs, so "1:7,2:5" means 7 for level 1 and 5 for level 2. The "US|" prefix
    // limits the second key to one country and matches the code that StartupRoad sets.
    server.Answer("/VersionControl/1.0.0.json", 200,
                  R"({"remote_config_Game_Varrowin_level_enemy_min": "1:7,2:5",
                      "US|remote_config_Game_Varrowin_level_enemy_max": "1:9"})");
    StartupRoad road(
        RoadOptions{.dataDir = dataDir, .remoteConfigUrl = server.BaseUrl(), .totalTimeoutSeconds = 10.0});
    // Frames run far faster than the local answer arrives: give the request real time.
    for (int i = 0; i < 5000 && !road.IsLoaded("Loading"); ++i) {
        // With a sleep of at least 1 ms per turn, 5000 turns give the answer 5 s or more. The loop
        // ends early as soon as Loading is up.
        road.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    check.Expect(road.StepUntil([&] { return MajorIsUp(road); }, 1200), "Major and GameSignIn");
    check.Expect(server.RequestCount() == 1, "the file is fetched once");
    const LevelConfigService& levels = LevelConfigService::Instance();
    // Level 1 is the telling case, since the built-in texts have a value for it too; level 2 shows
    // that the rest of the list is read as well.
    check.Expect(levels.GetEnemyMinOverride(1) == 7,
                 fmt::format("remote minimum of level 1: {}", levels.GetEnemyMinOverride(1)));
    check.Expect(levels.GetEnemyMinOverride(2) == 5, "remote minimum of level 2");
    check.Expect(levels.GetEnemyMaxOverride(1) == 9,
                 fmt::format("the country's maximum of level 1: {}", levels.GetEnemyMaxOverride(1)));
    check.Finish();
}

// EXPECT_EXIT runs the statement in a child process and requires both exit code 0 and "ROAD OK" on
// stderr, so a child that exits early without reaching Finish does not pass. The tests below
// follow the same pattern.
TEST(StartupRoad, RemoteLevelOverridesReplaceTheBuiltInOnesForEveryLevel) {
    testing_support::TempDir data;
    EXPECT_EXIT(RunRemoteLevelOverrides(data.Path()), ::testing::ExitedWithCode(0), "ROAD OK");
}

TEST(StartupRoad, AMissingTableIsShownOnTheLoadingScreenAndTheRoadStops) {
    testing_support::TempDir data;
    testing_support::TempDir bundles;
    // Works on a copy, because the next step deletes a file and the build's bundle folder is
    // shared with the other tests.
    std::filesystem::copy(BULWARK_BUNDLE_DIR, bundles.Path(), std::filesystem::copy_options::recursive);
    // remove returns false when there was no such file. Stopping here keeps the child from running
    // on a complete set of bundles, where no failure would ever be reported.
    ASSERT_TRUE(std::filesystem::remove(bundles.Path() /
                                        BundleFileName("Assets.Pro_ca_ject.GameJson.Obs_cs_Config.json")));
    EXPECT_EXIT(RunWithABrokenTable(data.Path(), bundles.Path()), ::testing::ExitedWithCode(0), "ROAD OK");
}

TEST(StartupRoad, ReachesMajorLoadsEveryServiceInOrderAndSignsIn) {
    testing_support::TempDir data;
    EXPECT_EXIT(RunRoadToMajor(data.Path()), ::testing::ExitedWithCode(0), "ROAD OK");
}

TEST(StartupRoad, TheFirstLoadChainShowsItsPercentsAndClearLoadingHidesTheScreen) {
    testing_support::TempDir data;
    EXPECT_EXIT(RunFirstLoadChain(data.Path()), ::testing::ExitedWithCode(0), "ROAD OK");
}

TEST(StartupRoad, EnemyMachinesTickBeforeThePlayersEveryFrame) {
    testing_support::TempDir data;
    EXPECT_EXIT(RunTickOrder(data.Path()), ::testing::ExitedWithCode(0), "ROAD OK");
}

TEST(StartupRoad, PauseAndQuitSaveEveryServiceInOrderToThePreferencesFile) {
    testing_support::TempDir data;
    EXPECT_EXIT(RunPauseAndQuitSaves(data.Path()), ::testing::ExitedWithCode(0), "ROAD OK");
}

TEST(StartupRoad, ProgressSavedOnPauseSurvivesAKillAndARestart) {
    testing_support::TempDir data;
    // The order of the two runs matters: both are given one data folder, and the second reads what
    // the first has saved.
    EXPECT_EXIT(RunProgressThenKill(data.Path()), ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EXIT(RunRestartAndReadProgress(data.Path()), ::testing::ExitedWithCode(0), "ROAD OK");
}

}  // namespace
}  // namespace game::testing_road

namespace game::testing_road {
namespace {

TEST(StartupRoad, BattleSceneChangesAdvanceThePercentAndAFailedLoadNeverStrandsThePlayer) {
    testing_support::TempDir data;
    // One child goes through all the stages because they build on each other: the restart's 66
    // needs the 33 of the level load, and the failed load needs a loaded level that can stay.
    EXPECT_EXIT(RunBattleSceneChanges(data.Path()), ::testing::ExitedWithCode(0), "ROAD OK");
}

}  // namespace
}  // namespace game::testing_road
