#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/url_opener.h"
#include "tests/support/temp_dir.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read their expectations from LogCapture; the console only needs the warnings.
    engine::Log::SetLevel(engine::LogLevel::Warn);
    // Services that fall back to the process's preferences must never touch the real user folder.
    const testing_support::TempDir prefsDir;
    engine::SetPreferencesFolder(prefsDir.Path());
    // No test ever launches a browser: addresses are recorded.
    engine::SetUrlRecording(true);
    return RUN_ALL_TESTS();
}
