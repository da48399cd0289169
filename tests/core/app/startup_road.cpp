/*
 * Boots the game on a headless engine runtime, advances it frame by frame and lets a test ask what
 * was loaded and heard. The constructor sets the preferences folder, creates the runtime, installs
 * the game and then registers a recorder with the facade; stepping the runtime afterwards makes
 * notifications flow into one process-wide log. That log is static, so two roads in one process
 * would share it. Check results are counted apart from this and become the exit code of the
 * process.
 */
#include "tests/core/app/startup_road.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "core/app/app_facade.h"
#include "core/app/loading_screen.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/data/global_state.h"
#include "core/framework/mediator.h"
#include "core/notifications/app_notifications.h"
#include "engine/platform/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/recording_mediator.h"

namespace game::testing_road {

namespace {

// Function-local static shared by the recorder's callback and the query methods. Nothing here
// clears it, so a name once heard stays heard until the process ends.
std::vector<Heard>& HeardLog() {
    static std::vector<Heard> heard;
    return heard;
}

// Every command name, recorded with the loading screen's state at the moment it arrived.
std::shared_ptr<testing_support::RecordingMediator> MakeRoadRecorder() {
    std::vector<std::string> names;
    for (std::string_view n : AppNotification::kCommandOrder) names.emplace_back(n);
    auto recorder =
        std::make_shared<testing_support::RecordingMediator>("StartupRoadRecorder", std::move(names));
    recorder->onHeard = [](INotification& n) {
        Heard h;
        h.name = n.Name();
        if (LoadingScreen* screen = GlobalState::LoadingScreen.Get()) {
            h.percent = screen->Percent();
            if (engine::Text* t = screen->PercentText1()) h.percentText = t->GetText();
            if (engine::UiImage* bar = screen->Bar1()) h.fill = bar->FillAmount();
        }
        HeardLog().push_back(std::move(h));
    };
    return recorder;
}

}  // namespace

StartupRoad::StartupRoad(RoadOptions options) {
    // Comes before the runtime and the installation, so that preferences opened from there on
    // belong to the test's folder.
    engine::SetPreferencesFolder(options.dataDir);
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.headless = true});
    GameSettings settings;
    settings.remoteConfigUrl = options.remoteConfigUrl;
    settings.totalTimeoutSeconds = options.totalTimeoutSeconds;
    settings.connectTimeoutSeconds = 1.0;
    settings.countryCode = "US";
    settings.bundlesDir =
        options.bundlesDir.empty() ? std::filesystem::path(BULWARK_BUNDLE_DIR) : options.bundlesDir;
    installed_ = InstallGame(*runtime_, settings);
    // Registered after InstallGame has returned, so notifications sent during the installation
    // itself are not in the log.
    Facade::Instance().RegisterMediator(MakeRoadRecorder());
}

// Members are destroyed in reverse order of declaration: the installation goes first, then the
// runtime it was installed into.
StartupRoad::~StartupRoad() = default;

void StartupRoad::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Bundle reads end on the frame after they start, never on whenever the disk answers.
        AssetBundleManager::Instance().WaitForPendingReads();
        runtime_->Step();
        ++frames_;
    }
}

// The condition is tested before a frame is run, so one that already holds costs no frame. It is
// tested once more after the last frame: with maxFrames 10 there are at most 10 frames and 11
// tests, which is why pred should have no side effects.
bool StartupRoad::StepUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Step();
        std::this_thread::yield();
    }
    return pred();
}

bool StartupRoad::IsLoaded(const std::string& scene) {
    return runtime_->GetWorld().Scenes().FindScene(scene) != nullptr;
}

const std::vector<Heard>& StartupRoad::HeardNotifications() const {
    return HeardLog();
}

bool StartupRoad::HasHeard(const std::string& name) const {
    for (const Heard& h : HeardLog())
        if (h.name == name) return true;
    return false;
}

void ChildChecks::Expect(bool ok, const std::string& what) {
    if (ok) return;
    ++failures_;
    std::fprintf(stderr, "CHECK FAILED: %s\n", what.c_str());
}

void ChildChecks::Finish() {
    if (failures_ == 0) std::fprintf(stderr, "ROAD OK\n");
    std::fflush(stderr);
    std::fflush(stdout);
    // _Exit runs no destructors, atexit handlers or stream flushes, hence the explicit flushes
    // above; without them buffered output could be lost. Objects on the caller's stack, such as
    // the runtime, are not torn down either.
    std::_Exit(failures_ == 0 ? 0 : 1);
}

double SecondsToReadAllBundles() {
    const auto start = std::chrono::steady_clock::now();
    std::size_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BULWARK_BUNDLE_DIR)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        total += bytes.size();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Using the byte count gives the reads a visible result; a folder with no bytes to read
    // reports 0.0 instead of the time spent listing it.
    return total > 0 ? seconds : 0.0;
}

}  // namespace game::testing_road
