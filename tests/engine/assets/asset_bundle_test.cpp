/*
 * Writes bundles with WriteBundle, loads them back from memory or disk, and checks what comes out
 * by name and by type. One sample holding every asset kind feeds most tests, and the damaged
 * inputs are made by patching its bytes. Unusable bytes must give a null bundle and one warning,
 * while a bad entry inside a sound bundle fails later, when that entry is asked for. The tests
 * also pin down lifetime: what Unload leaves behind and when a bundle drops out of the list of
 * loaded ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_format.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// The view borrows the string. Passing a temporary is fine within one load call, since it lives to
// the end of that statement, but a stored span would dangle.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

BundleContents Sample() {
    BundleContents c;
    c.entries.push_back({AssetKind::Text, "Gun_cs_Config", R"([{"I_cs_D": 1}])"});
    c.entries.push_back({AssetKind::Template, "MainView", R"({"name": "MainView"})"});
    c.entries.push_back({AssetKind::Texture, "icon", std::string("\x89PNG\r\n", 6)});
    c.entries.push_back({AssetKind::AudioClip, "shoot", "RIFF"});
    c.entries.push_back({AssetKind::Font, "ui", "ttf"});
    // The explicit length matters: built from the literal alone, the string would end at the
    // leading zero byte and be empty.
    c.entries.push_back({AssetKind::Bytes, "blob", std::string("\0\1\2", 3)});
    c.entries.push_back(
        {AssetKind::Scene, "Assets/Pro_ca_ject/Scenes/Levels/Level01.scene", R"({"roots": []})"});
    // This must match the name of a Scene entry, as a listed path without its scene makes the
    // whole bundle unusable.
    c.scenePaths.push_back("Assets/Pro_ca_ject/Scenes/Levels/Level01.scene");
    return c;
}

TEST(AssetBundle, RoundTripsEveryEntryKindWithTheMainAssetFirst) {
    // The written bytes are a temporary that is gone after this statement, so everything read
    // below must come from what the bundle keeps itself.
    auto bundle = AssetBundle::LoadFromMemory(Bytes(WriteBundle(Sample())));
    ASSERT_NE(bundle, nullptr);
    // Assets come back in the order they were written. The scene is left out of this list and
    // appears under its path in the next one.
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"Gun_cs_Config", "MainView", "icon", "shoot", "ui", "blob"}));
    EXPECT_EQ(bundle->GetAllScenePaths(),
              std::vector<std::string>{"Assets/Pro_ca_ject/Scenes/Levels/Level01.scene"});
    ASSERT_NE(bundle->MainAsset(), nullptr);
    EXPECT_EQ(bundle->MainAsset()->Name(), "Gun_cs_Config");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("gun_cs_config")->Text(),
              R"([{"I_cs_D": 1}])");  // case-insensitive
    EXPECT_EQ(bundle->LoadAsset<TemplateAsset>("MainView")->Root()["name"], "MainView");
    EXPECT_EQ(bundle->LoadAsset<TextureAsset>("icon")->Bytes().size(), 6u);
    EXPECT_EQ(bundle->LoadAsset<AudioClipAsset>("shoot")->Data(), "RIFF");
    EXPECT_EQ(bundle->LoadAsset<FontAsset>("ui")->Data(), "ttf");
    EXPECT_EQ(bundle->LoadAsset<BytesAsset>("blob")->Bytes().size(), 3u);
    EXPECT_EQ(bundle->LoadAsset<BytesAsset>("shoot")->Data(), "RIFF");  // raw access to any kind
    ASSERT_NE(bundle->LoadScene("Level01"), nullptr);
    EXPECT_EQ(bundle->LoadScene("Level01")->Name(), "Level01");
    // MainView is a template, so asking for it as text fails in the same way as a name that is not
    // in the bundle.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("MainView"),
              bundle->LoadAsset<TextAsset>("missing"));  // both null
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Gun_cs_Config"),
              bundle->LoadAsset<TextAsset>("Gun_cs_Config"));  // cached
}

TEST(AssetBundle, DecodedPointerHookKeepsTheDecoderResult) {
    auto bundle = AssetBundle::LoadFromMemory(Bytes(WriteBundle(Sample())));
    auto texture = bundle->LoadAsset<TextureAsset>("icon");
    EXPECT_EQ(texture->Decoded(), nullptr);
    texture->SetDecoded(std::make_shared<int>(42));
    // The second load returns the same cached object, so the pointer set through the first handle
    // is visible. The hook erases the type, and the reader has to cast back to what was stored.
    EXPECT_EQ(*std::static_pointer_cast<int>(bundle->LoadAsset<TextureAsset>("icon")->Decoded()), 42);
}

TEST(AssetBundle, UnloadKeepsHandedOutAssetsUnlessAllObjectsGo) {
    // With false, an asset already handed out keeps its text. With true, it is emptied and marked
    // released even though the test still holds a pointer to it.
    for (bool all : {false, true}) {
        SCOPED_TRACE(all);
        auto bundle = AssetBundle::LoadFromMemory(Bytes(WriteBundle(Sample())));
        auto text = bundle->LoadAsset<TextAsset>("Gun_cs_Config");
        bundle->Unload(all);
        EXPECT_EQ(text->Text().empty(), all);
        EXPECT_EQ(text->IsReleased(), all);
        LogCapture log;
        // Whichever flag was used, the bundle object stays callable after unloading and answers
        // with null and a log line.
        EXPECT_EQ(bundle->LoadAsset<TextAsset>("Gun_cs_Config"), nullptr);
        EXPECT_EQ(bundle->MainAsset(), nullptr);
        EXPECT_TRUE(log.Contains("unloaded"));
    }
}

TEST(AssetBundle, BadBytesGiveNullAndOneWarningNeverACrash) {
    const std::string good = WriteBundle(Sample());
    // Overwrites as many bytes as it is given, so the length and all later offsets stay as they
    // were and a case differs from the good bundle in one field.
    auto patched = [&](std::size_t at, std::string bytes) {
        std::string s = good;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The offsets follow the header: magic at 0, version at 4, entry count at 8, scene count at
    // 12, then the first entry's kind at 16 and its name length at 17. Numbers are little-endian,
    // so FF FF FF 7F is a count of 2147483647 and FF FF 00 00 a name length of 65535, both far
    // beyond the data.
    const Case cases[] = {
        {"empty", ""},
        {"wrong magic", patched(0, "XWAB")},
        {"future version", patched(4, std::string("\x02\0\0\0", 4))},
        {"huge entry count", patched(8, std::string("\xFF\xFF\xFF\x7F", 4))},
        {"huge scene count", patched(12, std::string("\xFF\xFF\xFF\x7F", 4))},
        {"unknown kind", patched(16, std::string("\x09", 1))},
        {"name longer than the file", patched(17, std::string("\xFF\xFF\x00\x00", 4))},
        {"truncated", good.substr(0, good.size() - 3)},
        {"stray tail", good + "x"},
        {"scene path naming no scene",
         [] {
             // The writer accepts this mismatch, so it is the loader that has to refuse it.
             BundleContents c;
             c.scenePaths.push_back("nowhere.scene");
             return WriteBundle(c);
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture per case makes the count of one apply to that load alone; the quoted name
        // is the label passed as the second argument.
        LogCapture log;
        EXPECT_EQ(AssetBundle::LoadFromMemory(Bytes(c.bytes), "case"), nullptr);
        EXPECT_EQ(log.Count("'case' is not a usable bundle"), 1);
    }
}

TEST(AssetBundle, LoadFromFileReadsARealFileAndWarnsOnAMissingOne) {
    testing_support::TempDir dir;
    const auto path = dir.Write("b.bundle", WriteBundle(Sample()));
    EXPECT_NE(AssetBundle::LoadFromFile(path), nullptr);
    LogCapture log;
    EXPECT_EQ(AssetBundle::LoadFromFile(dir.Path() / "missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "missing"));
}

TEST(AssetBundle, MalformedTemplateIsLoggedWithItsNameAndSkipped) {
    BundleContents c;
    c.entries.push_back({AssetKind::Template, "Broken", "{\"name\": "});
    c.entries.push_back({AssetKind::Template, "NotAnObject", "[1, 2]"});
    auto bundle = AssetBundle::LoadFromMemory(Bytes(WriteBundle(c)));
    ASSERT_NE(bundle, nullptr);
    // Capturing starts after the bundle has loaded, so the messages must come from LoadAsset:
    // templates are parsed on request, and a broken one does not cost the rest of the bundle.
    LogCapture log;
    EXPECT_EQ(bundle->LoadAsset<TemplateAsset>("Broken"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<TemplateAsset>("NotAnObject"), nullptr);
    EXPECT_TRUE(log.Contains("'Broken'"));
    EXPECT_TRUE(log.Contains("'NotAnObject'"));
}

TEST(AssetBundle, LiveBundlesAreListedUntilDestroyed) {
    // Compared with a starting count instead of zero, because the list is shared by the whole
    // process.
    const std::size_t before = AssetBundle::GetAllLoadedAssetBundles().size();
    {
        auto bundle = AssetBundle::LoadFromMemory(Bytes(WriteBundle(Sample())));
        EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), before + 1);
    }
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), before);
}

// A bare name with no folder or extension comes back unchanged.
TEST(SceneNameFromPath, TakesTheStemOfTheLastSegment) {
    EXPECT_EQ(SceneNameFromPath("Assets/Pro_ca_ject/Scenes/Levels/Level01.scene"), "Level01");
    EXPECT_EQ(SceneNameFromPath("Level02"), "Level02");
}

}  // namespace
}  // namespace engine
