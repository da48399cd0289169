// core/app/game_data_service.h: the fixed order in which every service's saved state is loaded at start-up
// and written back on pause and quit. Services that land later add their row in place in the .cpp tables.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/framework/singleton.h"

namespace game {

class GameDataService : public Singleton<GameDataService> {
public:
    // Loads every service's saved state, in the load table's order.
    void Init();
    // Writes every service's state back, in the save table's order, then saves the preferences file.
    void Save();

    // The step names of the two tables, in order ("SaveDataStore", "PlayStatsService", ...).
    [[nodiscard]] static std::vector<std::string> LoadOrder();
    [[nodiscard]] static std::vector<std::string> SaveOrder();
    // A load step that a module above core runs (InstallAds sets "InterstitialPacingService.InitConfig",
    // "InterstitialPacingService.InitTimestamp" and "CrossPromoteService.LoadRewards"). A step with no hook
    // is skipped.
    void SetLoadHook(std::string_view step, std::function<void()> run);
    void RunLoadHook(std::string_view step) const;

    // Tests: hears each step's name as it runs.
    void SetStepObserver(std::function<void(std::string_view step)> observer) {
        observer_ = std::move(observer);
    }

private:
    friend class Singleton<GameDataService>;
    GameDataService() = default;
    std::function<void(std::string_view)> observer_;
    std::vector<std::pair<std::string, std::function<void()>>> loadHooks_;
};

}  // namespace game
