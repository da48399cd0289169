// app/frame_stats.h: `--frame-stats`: measures each battle frame's logic (input, physics, the updates, the
// timers and the UI: everything before the frame is drawn) from the enemies' arrival to the result, and
// logs once per battle: the frame count, the mean, p99 and longest logic cost, the battle's game seconds
// against its real seconds, and the process's peak resident memory. The numbers are for benchmarks; no
// game decision reads them.
//   auto stats = app::InstallFrameStats(runtime);  // before any other hook, so it brackets them all
//   ... once the facade exists: keep.push_back(app::ListenFrameStats(stats));
#pragma once

#include <memory>

namespace engine {
class Runtime;
}

namespace app {

class FrameStats;

// The frame hooks; their token keeps the measuring alive.
[[nodiscard]] std::shared_ptr<FrameStats> InstallFrameStats(engine::Runtime& runtime);
// Arms the measuring at each LoadEnemyFinish and logs it at GameResult; the token stops listening.
[[nodiscard]] std::shared_ptr<void> ListenFrameStats(const std::shared_ptr<FrameStats>& stats);

}  // namespace app
