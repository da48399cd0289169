/*
 * Checks how the bundle manager queues, reads, shares and unloads bundles. A test writes bundles
 * to a temporary folder, requests them and then steps frames by hand; handlers run during those
 * frames, after a bundle's dependencies are ready. The manager's read budget, batch state, clock
 * and reference counts decide what starts and what may be unloaded, so the tests check these next
 * to the handlers' results. Failed loads must still call their handlers, with null, and let the
 * rest of the batch finish. Tests of the start-up read drive Tick and WaitForPendingReads
 * directly, because the exact frame matters there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/assets/asset_bundle_manager.h"
#include "core/assets/text_asset_loader.h"
#include "engine/core/log.h"
#include "tests/core/assets/bundle_folder.h"

namespace game {
namespace {

using testing::BundleFolder;
using testing::SteppedManager;

// Gives each number its own bundle path, so a test can create as many separate bundles as it
// needs.
std::string Path(int i) {
    return "Assets.Pro_ca_ject.GameJson.T" + std::to_string(i) + ".json";
}

TEST(AssetBundleManager, TwoLoadsOfOnePathInOneFrameShareOneReadAndRunInRequestOrder) {
    BundleFolder folder;
    folder.AddText(Path(1), "one");
    SteppedManager s(folder);
    std::vector<std::pair<int, AssetBundleInfo*>> calls;
    AssetBundleLoader* a = s.manager.Load(Path(1), [&](AssetBundleInfo* i) { calls.push_back({1, i}); });
    // The same path in capitals: it must find the loader already created for the first request, so
    // lookup ignores case.
    AssetBundleLoader* b = s.manager.Load("ASSETS.PRO_CA_JECT.GAMEJSON.T1.JSON", [&](AssetBundleInfo* i) {
        calls.push_back({2, i});
    });
    EXPECT_EQ(a, b);
    EXPECT_TRUE(calls.empty());  // nothing starts before the next frame
    s.Frames(3);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, 1);
    EXPECT_EQ(calls[1].first, 2);
    ASSERT_NE(calls[0].second, nullptr);
    EXPECT_EQ(calls[0].second, calls[1].second);
    // Both handlers were served by a single read of the file.
    EXPECT_EQ(s.manager.ReadsStarted(), 1);
    auto text = calls[0].second->Require<engine::TextAsset>(nullptr);  // no owner: logged, asset still given
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "one");
    EXPECT_FALSE(s.manager.IsCurrentLoading());
}

TEST(AssetBundleManager, LoadOfALoadedBundleCompletesOnTheNextFrameWithoutARead) {
    BundleFolder folder;
    folder.AddText(Path(1), "one");
    SteppedManager s(folder);
    AssetBundleInfo* first = nullptr;
    s.manager.Load(Path(1), [&](AssetBundleInfo* i) { first = i; });
    s.Frames(3);
    ASSERT_NE(first, nullptr);
    AssetBundleInfo* second = nullptr;
    bool called = false;
    // A separate flag is kept because a null result alone could not tell a failed load from a
    // handler that never ran.
    s.manager.Load(Path(1), [&](AssetBundleInfo* i) { called = true, second = i; });
    // One frame is enough, as nothing has to be read. The earlier test of a fresh load allows
    // three.
    s.Frame();
    EXPECT_TRUE(called);
    EXPECT_EQ(second, first);
    EXPECT_EQ(s.manager.ReadsStarted(), 1);
    // The budget is full again, so completing without a read neither keeps a unit nor adds one.
    EXPECT_EQ(s.manager.RequestBudget(), AssetBundleManager::MaxRequest);
}

// Bundles 2 and 3 both need bundle 1, which no test code requests directly. It has to be read
// once, before either of them, and be counted once for each.
TEST(AssetBundleManager, DependenciesLoadFirstAndAreCountedByTheirDependents) {
    BundleFolder folder;
    folder.AddText(Path(1), "shared");
    folder.AddText(Path(2), "a", {Path(1)});
    folder.AddText(Path(3), "b", {Path(1)});
    SteppedManager s(folder);
    std::vector<std::string> order;
    AssetBundleInfo* a = nullptr;
    s.manager.Load(Path(2), [&](AssetBundleInfo* i) {
        order.push_back("a");
        a = i;
        // The dependency is loaded by the time its dependent's handler runs.
        EXPECT_NE(s.manager.GetBundleInfo(Path(1)), nullptr);
    });
    s.manager.Load(Path(3), [&](AssetBundleInfo*) { order.push_back("b"); });
    s.Frames(6);
    ASSERT_EQ(order.size(), 2u);
    AssetBundleInfo* shared = s.manager.GetBundleInfo(Path(1));
    ASSERT_NE(shared, nullptr);
    // One count for each dependent. The links run both ways: the shared record lists its
    // dependents in depChildren, and each dependent lists it in deps.
    EXPECT_EQ(shared->refCount, 2);
    EXPECT_EQ(shared->depChildren->size(), 2u);
    EXPECT_EQ(a->deps->count(shared), 1u);
    EXPECT_DOUBLE_EQ(shared->readyTime, 0.0);  // loaded only as a dependency
    EXPECT_GT(a->readyTime, 0.0);
    EXPECT_EQ(s.manager.ReadsStarted(), 3);

    // A bundle needed by two survives the unloading of either.
    s.manager.GetBundleInfo(Path(3))->Retain();
    // The retained bundle 3 stays while bundle 2 goes, which lowers the shared count from 2 to 1.
    // The shared record's ready time is 0, so its age cannot protect it; only the remaining count
    // does.
    s.now += 10;
    s.manager.UnloadUnusedBundles(false);
    EXPECT_EQ(s.manager.GetBundleInfo(Path(2)), nullptr);
    ASSERT_NE(s.manager.GetBundleInfo(Path(1)), nullptr);
    EXPECT_EQ(s.manager.GetBundleInfo(Path(1))->refCount, 1);
    s.manager.GetBundleInfo(Path(3))->Release();
    s.manager.UnloadUnusedBundles(false);
    EXPECT_EQ(s.manager.LoadedBundleCount(), 0u);  // the dependent, then in a second pass its dependency
}

TEST(AssetBundleManager, HigherPriorityIsReadFirstAndEqualPrioritiesInRequestOrder) {
    BundleFolder folder;
    for (int i = 1; i <= 4; ++i) folder.AddText(Path(i), "x");
    SteppedManager s(folder);
    std::vector<int> order;
    // Paths 1 to 4 get these in turn. 9 puts path 4 first and 5 puts path 2 next; paths 1 and 3
    // tie at 0 and keep their request order, giving 4, 2, 1, 3.
    const int priorities[] = {0, 5, 0, 9};
    for (int i = 1; i <= 4; ++i)
        s.manager.LoadWithPriority(Path(i), priorities[i - 1],
                                   [&order, i](AssetBundleInfo*) { order.push_back(i); });
    s.Frames(3);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 1, 3}));
}

TEST(AssetBundleManager, ReadBudgetLimitsReadsAndIsOnlyReturnedByLoadersThatTookAUnit) {
    BundleFolder folder;
    // 150 bundles are more than the budget allows at once, so some loaders have to wait for a unit
    // to come back.
    for (int i = 0; i < 150; ++i) folder.AddText(Path(i), "x");
    SteppedManager s(folder);
    int done = 0;
    for (int i = 0; i < 150; ++i)
        s.manager.Load(Path(i), [&](AssetBundleInfo* info) { done += info != nullptr; });
    // The first frame starts reads until the budget reaches 0; the other loaders stay queued.
    s.Frame();
    EXPECT_EQ(s.manager.ReadsStarted(), AssetBundleManager::MaxRequest);
    EXPECT_EQ(s.manager.RequestBudget(), 0);
    // Finished reads return their units and the waiting loaders take them, until all 150 are done
    // and the budget is back at its start.
    s.Frames(3);
    EXPECT_EQ(done, 150);
    EXPECT_EQ(s.manager.ReadsStarted(), 150);
    EXPECT_EQ(s.manager.RequestBudget(), AssetBundleManager::MaxRequest);

    // Loads that need no read (already loaded, missing) must not grow the budget past its start.
    for (int round = 0; round < 5; ++round) {
        // Neither load takes a unit. If each wrongly gave one back, five rounds would leave the
        // budget ten above its start. A null handler is accepted for both.
        s.manager.Load(Path(0), nullptr);
        s.manager.Load("Assets.Pro_ca_ject.Nowhere.json", nullptr);
        s.Frame();
    }
    EXPECT_EQ(s.manager.RequestBudget(), AssetBundleManager::MaxRequest);
}

// The limit is strict: a record exactly 5 seconds old stays, and one of 5.01 seconds goes.
TEST(AssetBundleManager, UnusedRecordGoesOnlyMoreThanFiveSecondsAfterItsBatch) {
    BundleFolder folder;
    folder.AddText(Path(1), "x");
    SteppedManager s(folder);
    s.manager.Load(Path(1), nullptr);
    s.Frames(3);
    ASSERT_FALSE(s.manager.IsCurrentLoading());
    // The record's own time is the reference, so the limit is tested exactly, whatever the clock
    // shows after the frames.
    const double ready = s.manager.GetBundleInfo(Path(1))->readyTime;
    s.now = ready + 5.0;
    s.manager.UnloadUnusedBundles(false);
    EXPECT_NE(s.manager.GetBundleInfo(Path(1)), nullptr);
    s.now = ready + 5.01;
    s.manager.UnloadUnusedBundles(false);
    EXPECT_EQ(s.manager.GetBundleInfo(Path(1)), nullptr);

    // Unloaded means read again next time.
    s.manager.Load(Path(1), nullptr);
    s.Frames(3);
    // The second read shows that the unloaded bundle was really dropped and not served from
    // memory.
    EXPECT_EQ(s.manager.ReadsStarted(), 2);
}

TEST(AssetBundleManager, UnloadingWaitsForTheBatchUnlessForced) {
    BundleFolder folder;
    folder.AddText(Path(1), "x");
    folder.AddText(Path(2), "y");
    SteppedManager s(folder);
    s.manager.Load(Path(1), nullptr);
    s.Frames(3);
    // The first bundle is now old enough to go, so only the batch started next can hold it back.
    s.now += 10;
    s.manager.Load(Path(2), nullptr);  // a batch is running now
    s.manager.UnloadUnusedBundles(false);
    EXPECT_NE(s.manager.GetBundleInfo(Path(1)), nullptr);
    // Forcing skips the wait for the running batch.
    s.manager.UnloadUnusedBundles(true);
    EXPECT_EQ(s.manager.GetBundleInfo(Path(1)), nullptr);
}

// 150 unused records take two calls: the first removes 100 and leaves 50, the second removes the
// rest.
TEST(AssetBundleManager, OneCallUnloadsAtMostAHundredRecords) {
    BundleFolder folder;
    for (int i = 0; i < 150; ++i) folder.AddText(Path(i), "x");
    SteppedManager s(folder);
    for (int i = 0; i < 150; ++i) s.manager.Load(Path(i), nullptr);
    s.Frames(5);
    ASSERT_EQ(s.manager.LoadedBundleCount(), 150u);
    // 6 seconds puts every record past the 5 second delay, so only the limit per call is being
    // tested.
    s.now += 6;
    s.manager.UnloadUnusedBundles(false);
    EXPECT_EQ(s.manager.LoadedBundleCount(), 50u);
    s.manager.UnloadUnusedBundles(false);
    EXPECT_EQ(s.manager.LoadedBundleCount(), 0u);
}

TEST(AssetBundleManager, MissingBundleFailsWithAWarningAndTheBatchGoesOn) {
    BundleFolder folder;
    folder.AddText(Path(1), "x", {"Assets.Pro_ca_ject.Gone.json"});  // a dependency dep.all does not know
    SteppedManager s(folder);
    engine::LogCapture log;
    bool missingCalled = false;
    // A non-null marker that is never dereferenced. It has to be overwritten with null, which
    // shows that the handler ran and reported a failure.
    AssetBundleInfo* missing = reinterpret_cast<AssetBundleInfo*>(1);
    AssetBundleInfo* withMissingDep = nullptr;
    s.manager.Load("Assets.Pro_ca_ject.Nowhere.json",
                   [&](AssetBundleInfo* i) { missingCalled = true, missing = i; });
    s.manager.Load(Path(1), [&](AssetBundleInfo* i) { withMissingDep = i; });
    s.Frames(3);
    EXPECT_TRUE(missingCalled);
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(withMissingDep, nullptr);  // loads without the dependency
    // One warning for the unknown bundle and one for the unknown dependency.
    EXPECT_EQ(log.Count("Cant load AB : "), 2);
    EXPECT_FALSE(s.manager.IsCurrentLoading());
    // Only the existing bundle was read. Names without a record fail before any read starts.
    EXPECT_EQ(s.manager.ReadsStarted(), 1);
}

// Three kinds of trouble run in one batch: a file that is no bundle, a listed bundle whose file is
// absent, and a good bundle that depends on the absent one. Only the good one loads.
TEST(AssetBundleManager, BytesThatAreNoBundleFailTheLoaderAndStayFailed) {
    BundleFolder folder;
    folder.AddRaw(Path(1), "definitely not a bundle");
    folder.AddRecord(Path(2));  // listed, but the file is absent
    folder.AddText(Path(3), "still loads", {Path(2)});
    SteppedManager s(folder);
    engine::LogCapture log;
    // Paths 1 to 3 index this vector directly and slot 0 is unused. The markers show whether each
    // handler really delivered null.
    std::vector<AssetBundleInfo*> got(4, reinterpret_cast<AssetBundleInfo*>(1));
    for (int i = 1; i <= 3; ++i) s.manager.Load(Path(i), [&got, i](AssetBundleInfo* info) { got[i] = info; });
    s.Frames(4);
    EXPECT_EQ(got[1], nullptr);
    EXPECT_EQ(s.manager.GetBundleInfo(Path(1)), nullptr);  // no "ready" record without a bundle
    EXPECT_EQ(got[2], nullptr);
    // A read error: the handlers and the warning first, then the error line naming just the source path.
    const std::string readError =
        "_loadAssetBundleWww error:" + (folder.dir.Path() / BundleFileName(Path(2))).string();
    const std::string warning = "Cant load AB : " + BundleFileName(Path(2));
    const auto& lines = log.Lines();
    const auto errorAt = std::find_if(lines.begin(), lines.end(), [&](const auto& l) {
        return l.level == engine::LogLevel::Error && l.text == readError;
    });
    const auto warningAt = std::find_if(lines.begin(), lines.end(), [&](const auto& l) {
        return l.level == engine::LogLevel::Warn && l.text == warning;
    });
    // Both lines must be found before their positions are compared, since an end iterator would
    // make the order check meaningless.
    ASSERT_NE(errorAt, lines.end());
    ASSERT_NE(warningAt, lines.end());
    EXPECT_LT(warningAt - lines.begin(), errorAt - lines.begin());
    EXPECT_NE(got[3], nullptr);
    // Reads that fail give their unit back as well; otherwise each bad file would shrink the
    // budget for good.
    EXPECT_EQ(s.manager.RequestBudget(), AssetBundleManager::MaxRequest);

    // A second request for the bad file must fail again from what is remembered. The handler gets
    // null and the warning is repeated, but the read count does not move.
    const int reads = s.manager.ReadsStarted();
    log.Clear();
    got[1] = reinterpret_cast<AssetBundleInfo*>(1);
    s.manager.Load(Path(1), [&](AssetBundleInfo* info) { got[1] = info; });
    s.Frame();
    EXPECT_EQ(got[1], nullptr);
    EXPECT_EQ(s.manager.ReadsStarted(), reads);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "Cant load AB : " + BundleFileName(Path(1))));
}

// Priority is passed to the dependencies when their loaders are created. A later request with 1
// lowers the top loader from 5 to 1, while the dependency loader it already has stays at 5.
TEST(AssetBundleManager, LowerPriorityFromALaterRequestLowersItButNotItsDependencies) {
    BundleFolder folder;
    folder.AddText(Path(1), "dep");
    folder.AddText(Path(2), "top", {Path(1)});
    SteppedManager s(folder);
    AssetBundleLoader* top = s.manager.LoadWithPriority(Path(2), 5, nullptr);
    // One frame is needed for the top loader to create its dependency loaders, which are inspected
    // next.
    s.Frame();
    ASSERT_EQ(top->depLoaders.size(), 1u);
    EXPECT_EQ(top->depLoaders[0]->priority, 5);
    s.manager.LoadWithPriority(Path(2), 1, nullptr);
    EXPECT_EQ(top->priority, 1);
    EXPECT_EQ(top->depLoaders[0]->priority, 5);
}

// Bundles 1 and 2 wait for each other and bundle 3 waits for itself. A loader that insisted on
// complete dependencies would never finish.
TEST(AssetBundleManager, DependencyCycleInTheDataDoesNotHangTheLoad) {
    BundleFolder folder;
    folder.AddText(Path(1), "a", {Path(2)});
    folder.AddText(Path(2), "b", {Path(1)});
    folder.AddText(Path(3), "self", {Path(3)});
    SteppedManager s(folder);
    int done = 0;
    s.manager.Load(Path(1), [&](AssetBundleInfo* i) { done += i != nullptr; });
    s.manager.Load(Path(3), [&](AssetBundleInfo* i) { done += i != nullptr; });
    s.Frames(6);
    // Both requested loads end with a record, not just with a failure that happens to close the
    // batch.
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(s.manager.IsCurrentLoading());
}

TEST(AssetBundleManager, MissingDepAllGivesAnEmptyReaderAndStillRunsTheInitCallback) {
    BundleFolder folder;
    folder.AddText(Path(1), "x");  // the bundle exists, but dep.all is never written
    // A bare manager is used because this test needs the real read of dep.all, which the Init
    // overload taking the table's content leaves out.
    AssetBundleManager manager;
    manager.SetBundleDirectory(folder.dir.Path());
    manager.PathResolver().SetPersistentDataPath(folder.dir.Path() / "data");
    engine::LogCapture log;
    int calls = 0;
    manager.Init([&] { ++calls; });
    EXPECT_EQ(calls, 0);  // the read finishes on a later frame
    // Waiting after each Tick means that bytes requested during one Tick are in before the next,
    // so three rounds are enough on a slow disk too.
    for (int i = 0; i < 3; ++i) {
        manager.Tick();
        manager.WaitForPendingReads();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "dep.all not exist!"));
    EXPECT_EQ(manager.DataReader().Count(), 0u);
    // The file is on disk, but without a record in the table the manager does not look for it.
    EXPECT_EQ(LoadTextAssetNow(manager, Path(1)), std::nullopt);
    EXPECT_TRUE(log.Contains("Cant load AB : "));
}

TEST(AssetBundleManager, AReadStartedOutsideTickEndsOnTheSecondTickHoweverFastTheDisk) {
    // Init runs earlier in a frame than the manager's Tick. However soon the bytes are in (here: before the
    // first Tick), that frame's Tick leaves the read alone and the next one finishes it, so a headless run
    // ends its loads on the same frames on a fast machine and on a loaded one.
    BundleFolder folder;
    folder.AddText(Path(7), "[1,2,3]");
    folder.WriteDepAll(false);
    AssetBundleManager manager;
    manager.SetBundleDirectory(folder.dir.Path());
    manager.PathResolver().SetPersistentDataPath(folder.dir.Path() / "data");
    int calls = 0;
    manager.Init([&] { ++calls; });
    // Waiting before the first Tick sets up the fastest possible disk, so the zero calls after
    // that Tick cannot be due to slow reading.
    manager.WaitForPendingReads();
    manager.Tick();
    EXPECT_EQ(calls, 0);
    manager.Tick();
    EXPECT_EQ(calls, 1);
    // A read started inside Tick (a bundle) still ends on the next Tick once its bytes are in.
    bool loaded = false;
    manager.Load(Path(7), [&](AssetBundleInfo* info) { loaded = info != nullptr; });
    manager.Tick();
    manager.WaitForPendingReads();
    EXPECT_FALSE(loaded);
    manager.Tick();
    EXPECT_TRUE(loaded);
}

TEST(AssetBundleManager, InitReadsDepAllFromTheBundleFolderInBothForms) {
    // The folder and the manager are new for each form, so the second pass cannot profit from what
    // the first one loaded.
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        BundleFolder folder;
        folder.AddText(Path(7), "[1,2,3]");
        folder.WriteDepAll(binary);
        AssetBundleManager manager;
        manager.SetBundleDirectory(folder.dir.Path());
        manager.PathResolver().SetPersistentDataPath(folder.dir.Path() / "data");
        bool ready = false;
        manager.Init([&] { ready = true; });
        // Stops as soon as the callback has run. The limit of three rounds turns a lost callback
        // into a failure instead of an endless loop.
        for (int i = 0; i < 3 && !ready; ++i) {
            manager.Tick();
            manager.WaitForPendingReads();
        }
        ASSERT_TRUE(ready);
        EXPECT_EQ(manager.DataReader().Count(), 1u);
        EXPECT_EQ(LoadTextAssetNow(manager, Path(7)), "[1,2,3]");
        // The test never creates this directory, so setting up the manager has to.
        EXPECT_TRUE(std::filesystem::is_directory(folder.dir.Path() / "data" / "AssetBundles"));
    }
}

TEST(LoadTextAsset, GivesNulloptWithAWarningWhenTheMainAssetIsNoText) {
    BundleFolder folder;
    // The bundle itself loads, but its main asset is raw bytes, so the failure comes from the type
    // check.
    folder.Add(Path(1), engine::AssetKind::Bytes, "raw");
    SteppedManager s(folder);
    engine::LogCapture log;
    EXPECT_EQ(LoadTextAssetNow(s.manager, Path(1)), std::nullopt);
    EXPECT_TRUE(log.Contains("holds no text asset"));
    // A missing bundle gives the same nullopt as a wrong asset type; only the log tells them
    // apart.
    EXPECT_EQ(LoadTextAssetNow(s.manager, "Assets.Pro_ca_ject.Nowhere.json"), std::nullopt);
}

TEST(AssetBundleManager, ProgressAndBatchEndListenersSeeEveryTopLevelLoader) {
    BundleFolder folder;
    folder.AddText(Path(1), "x");
    folder.AddText(Path(2), "y");
    SteppedManager s(folder);
    std::vector<float> percents;
    int ends = 0;
    s.manager.OnProgress = [&](const AssetBundleLoadProgress& p) { percents.push_back(p.percent); };
    s.manager.OnAllLoadComplete = [&] { ++ends; };
    s.manager.Load(Path(1), nullptr);
    s.manager.Load(Path(2), nullptr);
    s.Frames(3);
    // Each finished loader reports the finished share of the batch: 1 of 2 is 50 and 2 of 2 is
    // 100. The end listener runs once for the batch, not once per loader.
    EXPECT_EQ(percents, (std::vector<float>{50.0f, 100.0f}));
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The game's manager is a static that outlives everything else: records it still holds at exit must be freed
// safely (the sanitizer build checks this at process end).
TEST(AssetBundleManager, TheGamesInstanceIsOneManagerThatMayHoldBundlesAtExit) {
    // The other tests in this file build their own managers; this one fills the shared instance.
    // The folder goes away when the test ends, while the manager and its loaded record live on.
    BundleFolder folder;
    folder.AddText(Path(1), "kept until exit");
    AssetBundleManager& manager = AssetBundleManager::Instance();
    EXPECT_EQ(&manager, &AssetBundleManager::Instance());
    manager.SetBundleDirectory(folder.dir.Path());
    manager.PathResolver().SetPersistentDataPath(folder.dir.Path() / "data");
    // The table is handed over directly, so no read or callback has to be waited for.
    manager.Init(folder.DepAll(), nullptr);
    EXPECT_EQ(LoadTextAssetNow(manager, Path(1)), "kept until exit");
    // The record is left in place on purpose, with no RemoveAll, so that it is freed by the
    // static's destructor at exit.
    EXPECT_EQ(manager.LoadedBundleCount(), 1u);
}

}  // namespace
}  // namespace game
