// tests/support/temp_prefs.h: a real preferences file in a fresh temp folder, with a store over it.
#pragma once

#include <memory>

#include "core/data/prefs_store.h"
#include "engine/platform/prefs.h"
#include "tests/support/temp_dir.h"

namespace game::testing {

class TempPrefs {
public:
    TempPrefs() { Open(); }
    [[nodiscard]] engine::Prefs& Raw() { return *prefs_; }
    [[nodiscard]] PrefsStore& Store() { return *store_; }
    // Saves, closes and opens the file again, as a restart of the game would.
    PrefsStore& Reopen() {
        store_.reset();
        prefs_.reset();
        Open();
        return *store_;
    }
    [[nodiscard]] std::filesystem::path File() const { return dir_.Path() / "prefs.json"; }
    [[nodiscard]] std::string FileText() const { return dir_.Read("prefs.json"); }

private:
    void Open() {
        prefs_ = std::make_unique<engine::Prefs>(File());
        store_ = std::make_unique<PrefsStore>(*prefs_);
    }
    testing_support::TempDir dir_;
    std::unique_ptr<engine::Prefs> prefs_;
    std::unique_ptr<PrefsStore> store_;
};

}  // namespace game::testing
