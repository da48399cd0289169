// An idle frame allocates nothing: the real game installed headless over the built bundles, run to the main
// scene with its first load closed, then frames with nothing happening are counted by a global allocator
// hook (this binary replaces operator new, so it holds only these cases).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/app/game_install.h"
#include "core/app/loading_screen.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/data/global_state.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/runtime.h"
#include "tests/support/counting_allocator.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(IdleFrame, TheMainSceneAllocatesNothingAfterWarmUp) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    const testing_support::TempDir data;
    engine::SetPreferencesFolder(data.Path());
    engine::Runtime runtime({.headless = true});
    game::GameSettings settings;
    settings.bundlesDir = BULWARK_BUNDLE_DIR;
    const auto installed = game::InstallGame(runtime, settings);
    bool cameraSent = false;
    bool cleared = false;
    for (int frames = 0; frames < 3000 && !cleared; ++frames) {
        game::AssetBundleManager::Instance().WaitForPendingReads();
        runtime.Step();
        if (!cameraSent && runtime.GetWorld().Scenes().FindScene("Major") != nullptr) {
            cameraSent = true;  // what the level map's first opening sends
            game::Facade::Instance().SendNotification(game::AppNotification::LoadCamera);
        }
        const game::LoadingScreen* screen = game::GlobalState::LoadingScreen.Get();
        cleared = cameraSent && screen != nullptr && screen->IsFirstLoadClosed();
    }
    ASSERT_TRUE(cleared) << "the first load never closed";
    // Warm-up: fades, timers and first-use buffers of the idle frame settle.
    for (int i = 0; i < 600; ++i) runtime.Step();

    {
        const testing_support::AllocationCounter counter;  // the hook is live in this binary
        const auto probe = std::make_unique<int>(1);
        ASSERT_EQ(counter.Count(), 1u);
    }
    std::size_t count = 0, bytes = 0;
    {
        const testing_support::AllocationCounter counter;
        for (int i = 0; i < 300; ++i) runtime.Step();
        count = counter.Count();
        bytes = counter.Bytes();
    }
    EXPECT_EQ(count, 0u) << bytes << " bytes over 300 idle frames";
}

}  // namespace
