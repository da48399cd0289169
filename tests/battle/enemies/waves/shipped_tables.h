// tests/battle/enemies/waves/shipped_tables.h: the game's own configuration tables from content/GameJson,
// loaded once per test process.
#pragma once

#include <filesystem>

#include "core/data/config_loader.h"
#include "tests/support/temp_dir.h"

namespace waves_test {

inline std::filesystem::path ShippedTableFolder() {
    return testing_support::SourceDir() / "content" / "GameJson";
}

// A loader of its own, for tests that pass the rows in by hand.
inline const game::ConfigLoader& ShippedTables() {
    static game::ConfigLoader loader(game::MakeFolderConfigSource(ShippedTableFolder()));
    static const bool loaded = (loader.Init([] {}), true);
    (void)loaded;
    return loader;
}

// The game's loader, for tests that drive the services.
inline void LoadShippedTablesIntoTheGame() {
    game::ConfigLoader& loader = game::ConfigLoader::Instance();
    if (loader.IsComplete()) return;
    loader.SetTextSource(game::MakeFolderConfigSource(ShippedTableFolder()));
    loader.Init([] {});
}

inline const game::LevelEnemyConfigRow& ShippedLevelEnemyRow(int level) {
    return ShippedTables().LevelEnemyRows().at(static_cast<std::size_t>(level - 1));
}

inline float ShippedHpFactor(int level) {
    return static_cast<float>(ShippedTables().LevelRows().at(static_cast<std::size_t>(level - 1)).HealthRate);
}

}  // namespace waves_test
