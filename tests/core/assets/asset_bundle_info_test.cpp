/*
 * Checks who keeps a loaded bundle's record alive and when it may be unloaded. Each test loads a
 * bundle through the manager, ties it to an owner object or a clone, moves the clock past the
 * unload delay and asks the manager to drop unused bundles. The record has to stay while an owner
 * lives and go once the owner is destroyed or released. Other tests cover the refusals, where a
 * wrong type, an unknown asset or a null owner must retain nothing.
 */
#include <gtest/gtest.h>

#include "core/assets/asset_bundle_manager.h"
#include "core/assets/text_asset_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/core/assets/bundle_folder.h"

namespace game {
namespace {

using testing::BundleFolder;
using testing::SteppedManager;

const std::string kPanel = "Assets.Pro_ca_ject.Prefabs.UI.Main.MainView.prefab";
const std::string kTable = "Assets.Pro_ca_ject.GameJson.Gun_cs_Config.json";

class AssetBundleInfoTest : public ::testing::Test {
protected:
    // The panel's asset is called "MainView" and its template root "Root", so a test can tell
    // which name a clone receives. The manager is created last, after both bundles are in the
    // folder.
    AssetBundleInfoTest() {
        engine::BundleContents panel;
        panel.entries.push_back({engine::AssetKind::Template, "MainView",
                                 R"({"name": "Root", "active": true, "children": [{"name": "Close"}]})"});
        folder.AddRaw(kPanel, engine::WriteBundle(panel));
        folder.AddText(kTable, "[]");
        stepped = std::make_unique<SteppedManager>(folder);
    }
    // The handler writes to a local variable, so it has to run within these three frames, before
    // the function returns. Null means that the load failed or did not finish.
    AssetBundleInfo* LoadNow(const std::string& path) {
        AssetBundleInfo* got = nullptr;
        stepped->manager.Load(path, [&](AssetBundleInfo* i) { got = i; });
        stepped->Frames(3);
        return got;
    }
    // Members are destroyed in reverse order: the manager goes first, then its folder, and the
    // world with the owner objects last.
    engine::World world;
    BundleFolder folder;
    std::unique_ptr<SteppedManager> stepped;
};

TEST_F(AssetBundleInfoTest, InstantiatedCloneKeepsItsRecordAliveUntilItIsDestroyed) {
    AssetBundleInfo* info = LoadNow(kPanel);
    ASSERT_NE(info, nullptr);
    engine::GameObject* clone = info->InstantiateActive(false);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Name(), "MainView");  // the main asset's name, not the template root's
    EXPECT_FALSE(clone->ActiveSelf());
    EXPECT_NE(clone->GetTransform().Find("Close"), nullptr);

    // 60 seconds is far beyond the unload delay, so from here on only the living clone can hold
    // the record.
    stepped->now += 60;
    stepped->manager.UnloadUnusedBundles(false);
    ASSERT_NE(stepped->manager.GetBundleInfo(kPanel), nullptr);

    // The clone is gone at once, and the next call drops the record without any more time passing.
    engine::DestroyImmediate(clone);
    stepped->manager.UnloadUnusedBundles(false);
    EXPECT_EQ(stepped->manager.GetBundleInfo(kPanel), nullptr);
}

TEST_F(AssetBundleInfoTest, RequireChecksTheTypeAndRetainsOnlyOnSuccess) {
    AssetBundleInfo* info = LoadNow(kTable);
    ASSERT_NE(info, nullptr);
    engine::GameObject& user = engine::GameObject::Create("user");
    // The bundle holds text, so asking for a template gives null. The zero below shows that the
    // failed request did not register the user.
    EXPECT_EQ(info->Require<engine::TemplateAsset>(&user), nullptr);
    EXPECT_EQ(info->UpdateReference(), 0);
    auto text = info->Require<engine::TextAsset>(&user);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "[]");
    (void)info->Require<engine::TextAsset>(&user);
    EXPECT_EQ(info->UpdateReference(), 1);    // one owner is held once
    EXPECT_EQ(info->Instantiate(), nullptr);  // a table is no template

    EXPECT_EQ(info->LoadAsset<engine::TextAsset>(nullptr, "NoSuchAsset"), nullptr);
    // One Release is enough after two successful Require calls, because the owner was registered
    // once.
    info->Release(&user);
    EXPECT_EQ(info->UpdateReference(), 0);
}

// The tables are retained for the loading screen's object: their bundles stay while it lives.
TEST_F(AssetBundleInfoTest, TextLoadedForAnOwnerKeepsItsBundleUntilTheOwnerIsGone) {
    engine::GameObject& owner = engine::GameObject::Create("loading screen");
    std::optional<std::string> text;
    LoadTextAsset(stepped->manager, kTable, engine::Handle<engine::Object>(&owner),
                  [&](std::optional<std::string> t) { text = std::move(t); });
    stepped->Frames(3);
    ASSERT_EQ(text, "[]");
    stepped->now += 60;
    stepped->manager.UnloadUnusedBundles(false);
    ASSERT_NE(stepped->manager.GetBundleInfo(kTable), nullptr);

    // The owner never releases the bundle itself; its destruction alone has to end the hold.
    engine::DestroyImmediate(&owner);
    stepped->manager.UnloadUnusedBundles(false);
    EXPECT_EQ(stepped->manager.GetBundleInfo(kTable), nullptr);

    // Without an owner nothing is retained.
    text.reset();
    // The record was just unloaded, so this loads the table afresh, and after the delay nothing
    // keeps it.
    LoadTextAsset(stepped->manager, kTable, [&](std::optional<std::string> t) { text = std::move(t); });
    stepped->Frames(3);
    ASSERT_EQ(text, "[]");
    stepped->now += 60;
    stepped->manager.UnloadUnusedBundles(false);
    EXPECT_EQ(stepped->manager.GetBundleInfo(kTable), nullptr);
}

TEST_F(AssetBundleInfoTest, RetainWithoutAnOwnerIsRefusedWithAnError) {
    AssetBundleInfo* info = LoadNow(kTable);
    ASSERT_NE(info, nullptr);
    engine::LogCapture log;
    EXPECT_FALSE(info->Retain(nullptr));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Please set the user!"));
}

TEST_F(AssetBundleInfoTest, OwnerDestroyedThisFrameCountsAsGone) {
    AssetBundleInfo* info = LoadNow(kTable);
    engine::GameObject& user = engine::GameObject::Create("user");
    info->Retain(&user);
    EXPECT_EQ(info->UpdateReference(), 1);
    // Destroy is deferred, unlike DestroyImmediate, and no frame runs before the next check. The
    // count must already leave the doomed owner out.
    engine::Destroy(&user);
    EXPECT_EQ(info->UpdateReference(), 0);
}

TEST_F(AssetBundleInfoTest, RemoveAllDisposesEveryRecordAndLoadersReadAgain) {
    ASSERT_NE(LoadNow(kTable), nullptr);
    stepped->manager.RemoveAll();
    EXPECT_EQ(stepped->manager.LoadedBundleCount(), 0u);
    // RemoveAll is followed by a new Init with the dependency table before the same path is loaded
    // again.
    stepped->manager.Init(folder.DepAll(), nullptr);
    EXPECT_NE(LoadNow(kTable), nullptr);
}

}  // namespace
}  // namespace game
