// tests/battle/player/data/player_data_fixture.h: tables (shipped or small fixtures), a prefs file in a temp
// folder, the saved-data store over it, and a listener that keeps notification bodies.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/remote_config_service.h"
#include "core/data/save_data_store.h"
#include "core/framework/facade.h"
#include "core/framework/mediator.h"
#include "tests/support/temp_dir.h"
#include "tests/support/temp_prefs.h"

namespace game::testing {

// The game's own tables from content/GameJson, loaded as the game loads them.
inline const ConfigLoader& ShippedTables() {
    static const std::unique_ptr<ConfigLoader> loader = [] {
        auto made = std::make_unique<ConfigLoader>(
            MakeFolderConfigSource(testing_support::SourceDir() / "content" / "GameJson"));
        made->Init([] {});
        return made;
    }();
    return *loader;
}

// An empty loader with the given tables parsed from JSON text; other tables stay empty.
inline std::unique_ptr<ConfigLoader> FixtureTables(
    std::initializer_list<std::pair<std::string_view, std::string_view>> tables) {
    auto loader = std::make_unique<ConfigLoader>();
    for (const auto& [name, text] : tables) EXPECT_TRUE(loader->ParseTable(name, text)) << name;
    return loader;
}

// Keeps every notification of the given names with its body array, in order.
class BodyLog final : public Mediator {
public:
    struct Heard {
        std::string name;
        BodyArray bodys;
    };
    explicit BodyLog(std::vector<std::string> names) : Mediator("BodyLog"), names_(std::move(names)) {}
    std::vector<std::string> ListNotificationInterests() override {
        for (const std::string& n : names_)
            RegistEvent(n, [this](INotification& note) { heard.push_back({note.Name(), note.Bodys()}); });
        return names_;
    }
    std::vector<Heard> heard;

private:
    std::vector<std::string> names_;
};

inline std::shared_ptr<BodyLog> ListenBodies(std::vector<std::string> names) {
    auto log = std::make_shared<BodyLog>(std::move(names));
    Facade::Instance().RegisterMediator(log);
    return log;
}

// Review mode as the remote configuration sets it.
inline void SetReviewMode(bool on) {
    RemoteConfigService::Instance().AcceptDownload(
        200, on ? R"({"remote_config_Game_Varrowin_mark_control": 1})" : "{}");
}

// A fresh facade, no remote configuration, and a prefs file of its own for every test.
class PlayerDataTest : public ::testing::Test {
protected:
    PlayerDataTest() { Reset(); }
    ~PlayerDataTest() override { Reset(); }
    static void Reset() {
        Facade::ResetForTests();
        SetReviewMode(false);
    }

    TempPrefs prefs;
    SaveDataStore saveData{prefs.Store()};
};

}  // namespace game::testing
