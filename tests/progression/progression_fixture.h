// tests/progression/progression_fixture.h: fresh services, a level table, a real preferences file in a temp
// folder with the saved-data store over it, and wallet set-up, for the shop and talent tests.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "core/data/feature_unlock_service.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/save_data_store.h"
#include "core/data/wallet_service.h"
#include "engine/platform/prefs.h"
#include "tests/battle/player/data/player_data_fixture.h"
#include "tests/support/service_fixture.h"
#include "tests/support/temp_prefs.h"

namespace game::testing {

class ProgressionTest : public ServiceTest {
protected:
    ProgressionTest() {
        FeatureUnlockService::ResetForTests();
        SetLevels(60);
    }
    ~ProgressionTest() override { FeatureUnlockService::ResetForTests(); }

    static void SetReached(int level) { LevelProgressService::Instance().SetReachedLevel(level); }
    static void SetWallet(double gold, int diamonds) {
        GlobalState::Gold = gold;
        GlobalState::Diamonds = diamonds;
        WalletService::Instance().Init();
    }
    // The preferences file as a restart after a kill would read it: what was saved, nothing that was only in
    // memory.
    [[nodiscard]] std::unique_ptr<engine::Prefs> OnDisk() const {
        return std::make_unique<engine::Prefs>(prefs.File());
    }
    bool Commit() { return prefs.Raw().Save(); }

    TempPrefs prefs;
    SaveDataStore saveData{prefs.Store()};
};

}  // namespace game::testing
