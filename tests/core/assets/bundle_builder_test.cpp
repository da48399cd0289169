/*
 * Builds bundle folders from a small content tree with BuildBundles, then checks them at three
 * depths: the path helpers alone, the bytes and dependency file on disk, and the game's own
 * manager loading the result. The fixture constructor writes the content, so a test starts from a
 * full tree and may change it between two builds. Files travel from content to out/AssetBundles,
 * and the tests read them back from there through ReadOut or the manager.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/assets/asset_bundle_data_reader.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/assets/bundle_scrambler.h"
#include "core/assets/digest_util.h"
#include "core/assets/text_asset_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/temp_dir.h"
#include "tools/bundle_builder/builder.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// GoogleTest constructs a new fixture for each test, so a file deleted by one test is back for the
// next and the count of five bundles holds.
class BundleBuilderTest : public ::testing::Test {
protected:
    BundleBuilderTest() {
        // This text is compared byte for byte after a build, and the path decides the hashed
        // bundle name expected below.
        content.Write("GameJson/Gun_cs_Config.json", R"([{"I_cs_D": 1}])");
        content.Write("Prefabs/Sprites/Common.prefab", R"({"name": "Common"})");
        // The dependency is a dotted asset path, the form AssetPathFor gives the Common prefab
        // above; the build must turn it into a bundle file name.
        content.Write("Prefabs/UI/Main/MainView.prefab",
                      R"({"name": "MainView", "children": [{"name": "Close"}],
                          "dependencies": ["Assets.Pro_ca_ject.Prefabs.Sprites.Common.prefab"]})");
        content.Write("Scenes/Levels/Level01.scene",
                      R"({"roots": [{"name": "Area"}, {"name": "ProjectorShadow"}]})");
        content.Write("Sound/shoot.wav", "RIFF....WAVE");
        content.Write("README.md", "not an asset");
        content.Write("GameJson/README.md", "not an asset either");
    }
    // Repeated calls write into the same output folder, which is how a second build meets the
    // first one's files.
    BuildResult Build(DepFormat format = DepFormat::Text) {
        return BuildBundles(
            {.contentDir = content.Path(), .outDir = out.Path() / "AssetBundles", .format = format});
    }
    std::string ReadOut(const std::string& name) { return out.Read("AssetBundles/" + name); }
    testing_support::TempDir content;
    testing_support::TempDir out;
};

TEST_F(BundleBuilderTest, MapsContentFilesToDottedAssetPaths) {
    EXPECT_EQ(AssetPathFor("GameJson/Gun_cs_Config.json"), "Assets.Pro_ca_ject.GameJson.Gun_cs_Config.json");
    EXPECT_EQ(AssetPathFor("Prefabs/UI/Main/MainView.prefab"),
              "Assets.Pro_ca_ject.Prefabs.UI.Main.MainView.prefab");
    EXPECT_EQ(KindForFile("a/b.scene"), engine::AssetKind::Scene);
    // The upper-case extension shows that the kind is chosen without regard to case.
    EXPECT_EQ(KindForFile("a/b.PNG"), engine::AssetKind::Texture);
    EXPECT_EQ(KindForFile("a/b.bin"), engine::AssetKind::Bytes);
    EXPECT_TRUE(tools::IsSkipped("GameJson/README.md"));
    EXPECT_TRUE(tools::IsSkipped(".hidden"));
    EXPECT_FALSE(tools::IsSkipped("Sound/shoot.wav"));
}

TEST_F(BundleBuilderTest, WritesOneScrambledBundlePerAssetNamedBySha1AndADepFile) {
    const BuildResult result = Build();
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.bundles, 5);  // READMEs left out
    // The name is the SHA-1 of the lower-cased dotted path. It is spelled out here, not taken from
    // BundleFileName, so a change in the hashing fails this test.
    std::string bytes = ReadOut("1dce7f61598eb00ba695a71baefaf15d40151c6e.drumlet");
    ASSERT_FALSE(bytes.empty());
    EXPECT_NE(bytes.substr(0, 4), "BWAB");  // stored scrambled
    // Scrambling is its own inverse, so the same call restores the stored bytes in place.
    game::BundleScrambler::Scramble({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()});
    auto bundle = engine::AssetBundle::LoadFromMemory(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_NE(bundle, nullptr);
    // The cast gives null for another asset type, so this also checks that a .json file is packed
    // as text.
    auto table = std::dynamic_pointer_cast<engine::TextAsset>(bundle->MainAsset());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Name(), "Gun_cs_Config");
    EXPECT_EQ(table->Text(), R"([{"I_cs_D": 1}])");

    const std::string dep = ReadOut("dep.all");
    EXPECT_EQ(dep.substr(0, 6), "ABDT\r\n");
    // Create gets the bytes alone, with no format argument; the leading mark differs between the
    // two formats, ABDT here and ABDB for binary.
    auto reader = game::AssetBundleDataReader::Create(dep);
    EXPECT_EQ(reader->Count(), 5u);
    const game::AssetBundleData* panel =
        reader->GetAssetBundleInfoByShortName("assets.pro_ca_ject.prefabs.ui.main.mainview.prefab");
    ASSERT_NE(panel, nullptr);
    // Records list dependencies by hashed bundle file name, while the prefab itself names them by
    // asset path.
    EXPECT_EQ(
        panel->dependencies,
        std::vector<std::string>{game::BundleFileName("Assets.Pro_ca_ject.Prefabs.Sprites.Common.prefab")});
}

TEST_F(BundleBuilderTest, BinaryDepFileReadsToTheSameRecords) {
    ASSERT_TRUE(Build(DepFormat::Binary).ok);
    const std::string dep = ReadOut("dep.all");
    EXPECT_EQ(dep.substr(0, 4), "ABDB");
    auto reader = game::AssetBundleDataReader::Create(dep);
    EXPECT_EQ(reader->Count(), 5u);
    EXPECT_NE(reader->GetAssetBundleInfoByShortName("assets.pro_ca_ject.sound.shoot.wav"), nullptr);
}

TEST_F(BundleBuilderTest, RemovesBundlesOfContentThatWasDeleted) {
    ASSERT_TRUE(Build().ok);
    // The second build packs four files and finds five bundles in the output folder, so exactly
    // one is stale.
    fs::remove(content.Path() / "Sound/shoot.wav");
    const BuildResult second = Build();
    EXPECT_EQ(second.removedStale, 1);
    EXPECT_FALSE(
        fs::exists(out.Path() / "AssetBundles" / game::BundleFileName("Assets.Pro_ca_ject.Sound.shoot.wav")));
}

TEST_F(BundleBuilderTest, TheGameLoadsWhatTheBuilderWrote) {
    ASSERT_TRUE(Build().ok);
    engine::World world;
    // The clock stays at zero for the whole test, so the loads have to finish without any time
    // passing.
    double now = 0;
    game::AssetBundleManager manager;
    manager.SetClock([&] { return now; });
    manager.SetBundleDirectory(out.Path() / "AssetBundles");
    manager.PathResolver().SetPersistentDataPath(out.Path() / "data");
    manager.Init(ReadOut("dep.all"), nullptr);
    // A lower-case path is used here and mixed case below; both must find their records.
    EXPECT_EQ(game::LoadTextAssetNow(manager, "assets.pro_ca_ject.gamejson.gun_cs_config.json"),
              R"([{"I_cs_D": 1}])");

    game::AssetBundleInfo* panel = nullptr;
    game::AssetBundleInfo* scene = nullptr;
    manager.Load("Assets.Pro_ca_ject.Prefabs.UI.Main.MainView.prefab",
                 [&](game::AssetBundleInfo* i) { panel = i; });
    manager.Load("Assets.Pro_ca_ject.Scenes.Levels.Level01.scene",
                 [&](game::AssetBundleInfo* i) { scene = i; });
    // Each round lets the reads begun by a tick finish before the next tick, so the test needs no
    // sleeping and ends after six rounds even if a load stalls.
    for (int i = 0; i < 6; ++i) {
        manager.Tick();
        manager.WaitForPendingReads();
    }
    ASSERT_NE(panel, nullptr);
    // The test didn't ask for this bundle, so its presence shows that loading the panel brought it
    // in.
    EXPECT_NE(manager.GetBundleInfo("Assets.Pro_ca_ject.Prefabs.Sprites.Common.prefab"),
              nullptr);  // its dependency
    engine::GameObject* view = panel->Instantiate();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->GetTransform().Find("Close"), nullptr);

    ASSERT_NE(scene, nullptr);
    // The dots of the asset path become slashes, except the one before the extension.
    EXPECT_EQ(scene->GetScenePath(), "Assets/Pro_ca_ject/Scenes/Levels/Level01.scene");
    ASSERT_TRUE(world.Scenes().LoadScene(scene->GetScenePath()));
    EXPECT_NE(engine::GameObject::Find("ProjectorShadow"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Area"), nullptr);
}

}  // namespace
}  // namespace tools
