// tests/core/app/startup_road.h: the real game installed into a headless runtime over the built bundles
// and a data folder, with a listener that records the loading notifications as they pass.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/game_install.h"
#include "engine/runtime/runtime.h"

namespace game::testing_road {

struct RoadOptions {
    std::filesystem::path dataDir{};
    std::string remoteConfigUrl{};
    double totalTimeoutSeconds = 10.0;
    std::filesystem::path bundlesDir{};  // empty: the build's bundle folder
};

// One notification as the listener heard it, with the loading screen's display at that moment.
struct Heard {
    std::string name;
    int percent = -1;         // LoadingScreen::Percent(); -1 without a loading screen
    std::string percentText;  // PercentText1's text
    float fill = -1.0f;       // Bar1's fill amount
};

class StartupRoad {
public:
    explicit StartupRoad(RoadOptions options);
    ~StartupRoad();

    [[nodiscard]] engine::Runtime& Runtime() { return *runtime_; }
    // Steps frames until pred holds (true) or maxFrames passed (false). Yields to the network between frames.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 3000);
    void Step(int frames = 1);
    [[nodiscard]] bool IsLoaded(const std::string& scene);
    [[nodiscard]] const std::vector<Heard>& HeardNotifications() const;
    [[nodiscard]] bool HasHeard(const std::string& name) const;
    [[nodiscard]] int FramesRun() const { return frames_; }

private:
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<GameInstallation> installed_;
    int frames_ = 0;
};

// Child-process checks: a death-test child cannot report gtest failures, so it prints them and exits.
class ChildChecks {
public:
    void Expect(bool ok, const std::string& what);
    // Prints "ROAD OK" and exits 0 when every check held, else exits 1.
    [[noreturn]] void Finish();

private:
    int failures_ = 0;
};

// Every bundle file's bytes read from disk once; seconds taken.
double SecondsToReadAllBundles();

}  // namespace game::testing_road
