/*
 * Times the stretch of a frame between the Dispatch and Render hooks and sums up one battle's
 * samples in a single log line. The two hooks feed a FrameStats object, while a mediator arms it
 * when the enemies have loaded and has it report at the game result. Samples that arrive while it
 * is not armed are dropped, so menu and loading frames stay out of the figures.
 */
#include "app/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/framework/facade.h"
#include "core/framework/mediator.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/runtime/runtime.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kReservedFrames = 1u << 17;  // about 36 minutes of battle at 60 frames a second

// A failed query gives 0.0, which then shows in the log as a peak of 0.0 MB.
double PeakResidentMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double GameSeconds() {
    const engine::World* world = engine::World::Current();
    return world != nullptr ? world->Time().timeSeconds : 0.0;
}

}  // namespace

class FrameStats {
public:
    FrameStats() { costs_.reserve(kReservedFrames); }

    void FrameStart() { frameStart_ = Clock::now(); }
    void LogicEnd() {
        // clear() in Arm keeps the capacity, so a push below it never reallocates inside the timed
        // frame. Once the storage is full, further frames are left out of the count and the cost
        // figures.
        if (!armed_ || costs_.size() == costs_.capacity()) return;  // a frame costs no allocation
        costs_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - frameStart_).count());
    }

    // Arming again before a report discards the samples so far and restarts both clocks.
    void Arm() {
        costs_.clear();
        armed_ = true;
        realStart_ = Clock::now();
        gameStart_ = GameSeconds();
    }

    void Report() {
        // A second result without a new Arm logs nothing.
        if (!armed_) return;
        armed_ = false;
        const double real = std::chrono::duration<double>(Clock::now() - realStart_).count();
        const double game = GameSeconds() - gameStart_;
        // Sorting a copy leaves costs_ and its reserved storage in place for the next battle.
        std::vector<double> sorted = costs_;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0.0;
        for (const double c : sorted) sum += c;
        const std::size_t n = sorted.size();
        const double mean = n > 0 ? sum / static_cast<double>(n) : 0.0;
        // With 200 frames the index is 198, the second longest; with one frame it is 0. An empty
        // battle must not index at all, hence the check on n.
        const double p99 = n > 0 ? sorted[std::min(n - 1, n * 99 / 100)] : 0.0;
        const double longest = n > 0 ? sorted.back() : 0.0;
        engine::Log::Info(
            "frame stats: {} battle frames, logic mean {:.3f} ms, p99 {:.3f} ms, longest {:.3f} ms; {:.1f} s "
            "of "
            "battle in {:.3f} s real time ({:.0f}x); peak memory {:.1f} MB",
            n, mean, p99, longest, game, real, real > 0.0 ? game / real : 0.0, PeakResidentMegabytes());
    }

    std::vector<std::shared_ptr<void>> hooks;

private:
    std::vector<double> costs_;
    Clock::time_point frameStart_{};
    Clock::time_point realStart_{};
    double gameStart_ = 0.0;
    bool armed_ = false;
};

namespace {

class FrameStatsMediator final : public game::Mediator {
public:
    static constexpr const char* kName = "FrameStats";
    explicit FrameStatsMediator(std::shared_ptr<FrameStats> stats)
        : Mediator(kName), stats_(std::move(stats)) {}

    std::vector<std::string> ListNotificationInterests() override {
        return {RegistEvent(std::string(game::AppNotification::LoadEnemyFinish),
                            [this](game::INotification&) { stats_->Arm(); }),
                RegistEvent(std::string(game::AppNotification::GameResult),
                            [this](game::INotification&) { stats_->Report(); })};
    }

private:
    // Shared ownership keeps the stats, and with them the frame hooks, alive while the mediator is
    // registered.
    std::shared_ptr<FrameStats> stats_;
};

}  // namespace

std::shared_ptr<FrameStats> InstallFrameStats(engine::Runtime& runtime) {
    auto stats = std::make_shared<FrameStats>();
    // Capturing the shared pointer in the hooks would make the object own itself through its own
    // tokens, and it would never be freed.
    FrameStats* raw = stats.get();  // the hooks live in the stats they call
    stats->hooks.push_back(runtime.AddHook(engine::FramePhase::Dispatch, [raw] { raw->FrameStart(); }));
    stats->hooks.push_back(runtime.AddHook(engine::FramePhase::Render, [raw] { raw->LogicEnd(); }));
    return stats;
}

std::shared_ptr<void> ListenFrameStats(const std::shared_ptr<FrameStats>& stats) {
    game::Facade::Instance().RegisterMediator(std::make_shared<FrameStatsMediator>(stats));
    // A shared_ptr runs its deleter even when it holds null, so this works as a pure scope token.
    // The facade may already be gone by then, hence the check.
    return std::shared_ptr<void>(nullptr, [](void*) {
        if (game::Facade::HasInstance()) game::Facade::Instance().RemoveMediator(FrameStatsMediator::kName);
    });
}

}  // namespace app
