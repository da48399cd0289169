// core/app/game_data_service.h: the fixed order in which every service's saved state is loaded at start-up
// and written back on pause and quit. Services that land later add their row in place in the .cpp tables.
#pragma once

#include <functional>
#include <map>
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
    // A step of a service above core/ runs what the composition root installed under its name; a step
    // without one does nothing. Installing again replaces it; an empty function removes it.
    void SetLoadHook(std::string_view step, std::function<void()> load);
    void SetSaveHook(std::string_view step, std::function<void()> save);
    void RunLoadHook(std::string_view step) const { RunHook(loadHooks_, step); }
    void RunSaveHook(std::string_view step) const { RunHook(saveHooks_, step); }

    // Tests: hears each step's name as it runs.
    void SetStepObserver(std::function<void(std::string_view step)> observer) {
        observer_ = std::move(observer);
    }

private:
    friend class Singleton<GameDataService>;
    GameDataService() = default;
    using Hooks = std::map<std::string, std::function<void()>, std::less<>>;
    static void RunHook(const Hooks& hooks, std::string_view step);
    static void SetHook(Hooks& hooks, std::string_view step, std::function<void()> run);

    std::function<void(std::string_view)> observer_;
    Hooks loadHooks_;
    Hooks saveHooks_;
};

}  // namespace game
