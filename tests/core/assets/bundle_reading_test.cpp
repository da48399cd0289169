// Bundle files as a hostile disk serves them, and the decoding the reader threads do ahead of use.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/assets/asset_bundle_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "tests/core/assets/bundle_folder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::BundleFolder;
using testing::SteppedManager;

// The table whose bundle file gets spoiled; kGood names the healthy neighbour loaded beside it.
const std::string kTable = "Assets.Pro_ca_ject.GameJson.Bad_cs_Config.json";
const std::string kGood = "Assets.Pro_ca_ject.GameJson.Good_cs_Config.json";

// A mono 16-bit WAV of a few samples.
std::string TinyWav() {
    const std::int16_t samples[] = {0, 1000, -1000, 0};
    const std::uint32_t dataBytes = sizeof samples;
    std::string w = "RIFF";
    // Appends the value's bytes as they lie in memory, which is the order WAV wants on a
    // little-endian host.
    auto u32 = [&w](std::uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&w](std::uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of headers plus 8 of
    // samples gives 44, in a file of 52.
    u32(36 + dataBytes);
    w += "WAVEfmt ";
    // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    // Bytes per second: 8000 frames of one 2-byte sample each.
    u32(16000);
    u16(2);
    u16(16);
    w += "data";
    u32(dataBytes);
    w.append(reinterpret_cast<const char*>(samples), dataBytes);
    return w;
}

TEST(BundleReading, SpecialOversizedEmptyAndTruncatedBundleFilesFailTheirLoadWithALogLine) {
    // make puts the odd object at the bundle's path, and logged is the part of the log line that
    // must give the reason.
    struct Case {
        const char* name;
        std::function<void(BundleFolder&, const fs::path&)> make;
        const char* logged;
    };
    // A plain open of a FIFO with no writer blocks and /dev/zero has no end, so these cases would
    // hang a reader that didn't check the file type first.
    const Case cases[] = {
        {"directory", [](BundleFolder&, const fs::path& p) { fs::create_directory(p); },
         "not a regular file"},
        {"fifo", [](BundleFolder&, const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a regular file"},
        {"symlink to a character device",
         [](BundleFolder&, const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
        {"empty file", [](BundleFolder& f, const fs::path& p) { f.dir.Write(p.filename().string(), ""); },
         "not a usable bundle"},
        {"over the cap",
         [](BundleFolder& f, const fs::path& p) {
             // resize_file needs an existing file, so an empty one is written first.
             f.dir.Write(p.filename().string(), "");
             // One byte past the cap is the smallest size that must be refused.
             fs::resize_file(p, engine::kMaxBundleFileBytes + 1);  // sparse: no disk used
         },
         "larger than"},
        {"truncated bundle",
         [](BundleFolder& f, const fs::path& p) {
             engine::BundleContents contents;
             contents.entries.push_back({engine::AssetKind::Text, "Main", std::string(400, 'q')});
             std::string bytes = engine::WriteBundle(contents);
             // Half of a real bundle keeps a genuine beginning, so the reader has to notice the
             // missing end, unlike in the empty case.
             bytes.resize(bytes.size() / 2);
             BundleScrambler::Scramble({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()});
             f.dir.Write(p.filename().string(), bytes);
         },
         "not a usable bundle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BundleFolder folder;
        folder.AddText(kGood, "fine");
        // Only the record is added, which leaves the path free for make to create a directory,
        // FIFO or link there.
        folder.AddRecord(kTable);
        c.make(folder, folder.dir.Path() / BundleFileName(kTable));
        engine::LogCapture log;
        // The time covers start-up, loading and teardown, so a reader thread stuck on the bad path
        // breaks the two-second limit below.
        const auto start = std::chrono::steady_clock::now();
        {
            SteppedManager s(folder);
            bool badDone = false;
            AssetBundleInfo* bad = nullptr;
            AssetBundleInfo* good = nullptr;
            // A failed load calls back with null. The separate flag tells that from a callback
            // that hasn't run, since bad starts as null too.
            s.manager.Load(kTable, [&](AssetBundleInfo* i) { badDone = true, bad = i; });
            s.manager.Load(kGood, [&](AssetBundleInfo* i) { good = i; });
            s.Frames(4);
            EXPECT_TRUE(badDone);
            EXPECT_EQ(bad, nullptr);
            EXPECT_NE(good, nullptr);  // the other bundles go on loading
            EXPECT_FALSE(s.manager.IsCurrentLoading());
        }  // teardown with the bad path still there
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
        EXPECT_TRUE(log.Contains(BundleFileName(kTable)));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "Cant load AB"));
    }
}

TEST(BundleReading, ADependencyFileThatIsNoPlainFileCountsAsMissing) {
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "fifo" : "directory");
        testing_support::TempDir dir;
        const fs::path dep = dir.Path() / "dep.all";
        if (fifo) {
            ASSERT_EQ(::mkfifo(dep.c_str(), 0600), 0);
        } else {
            fs::create_directory(dep);
        }
        engine::LogCapture log;
        // SteppedManager won't do here, because it hands the dependency text to Init; this
        // overload has the manager fetch dep.all from the bundle directory itself.
        AssetBundleManager manager;
        manager.SetClock([] { return 0.0; });
        manager.SetBundleDirectory(dir.Path());
        manager.PathResolver().SetPersistentDataPath(dir.Path() / "data");
        bool called = false;
        manager.Init([&called] { called = true; });
        // Stops at the callback and gives up after three ticks, so a manager that never finishes
        // fails the test and doesn't hang it.
        for (int i = 0; i < 3 && !called; ++i) {
            manager.Tick();
            manager.WaitForPendingReads();
        }
        EXPECT_TRUE(called);
        // Start-up still completes without the dependency file; the problem shows in the log
        // alone.
        EXPECT_TRUE(manager.IsInitialized());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not exist!"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "not a regular file"));
    }
}

TEST(BundleReading, PicturesAndSoundsArriveDecodedAndBadOnesAreLeftForTheMainThread) {
    // Width and height differ, so a decoder that swapped them would be caught.
    const std::vector<std::uint8_t> png = engine::EncodePng(engine::Image::Filled(3, 2, {10, 20, 30, 255}));
    struct Case {
        const char* path;
        engine::AssetKind kind;
        std::string bytes;
        bool decoded;
    };
    const Case cases[] = {
        {"Assets.Pro_ca_ject.Sprites.Good.png", engine::AssetKind::Texture,
         std::string(png.begin(), png.end()), true},
        {"Assets.Pro_ca_ject.Sprites.Bad.png", engine::AssetKind::Texture, "not a png", false},
        {"Assets.Pro_ca_ject.Sound.Good.wav", engine::AssetKind::AudioClip, TinyWav(), true},
        {"Assets.Pro_ca_ject.Sound.Bad.mp3", engine::AssetKind::AudioClip, "ID3 garbage", false},
    };
    BundleFolder folder;
    for (const Case& c : cases) folder.Add(c.path, c.kind, c.bytes);
    engine::LogCapture log;
    SteppedManager s(folder);
    // Sized before any load starts, because each callback writes to its own index whatever order
    // the loads finish in.
    std::vector<AssetBundleInfo*> infos(std::size(cases), nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        s.manager.Load(cases[i].path, [&infos, i](AssetBundleInfo* info) { infos[i] = info; });
    s.Frames(4);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warn, "decode"));  // no warning from a reader thread
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.path);
        // Undecodable content doesn't fail the load: the bundle arrives for all four cases, and
        // the difference lies in Decoded below.
        ASSERT_NE(infos[i], nullptr);
        std::shared_ptr<engine::Asset> asset = infos[i]->Bundle()->MainAsset();
        auto* decodable = dynamic_cast<engine::DecodableAsset*>(asset.get());
        ASSERT_NE(decodable, nullptr);
        EXPECT_EQ(decodable->Decoded() != nullptr, c.decoded);
        if (!c.decoded) continue;
        if (c.kind == engine::AssetKind::Texture) {
            // The static cast checks nothing at run time and relies on the entry's kind, tested
            // just above.
            auto texture = std::static_pointer_cast<engine::Texture>(decodable->Decoded());
            EXPECT_EQ(texture->Width(), 3);
            EXPECT_EQ(texture->Height(), 2);
            // The name comes from the bundle entry, which BundleFolder::Add calls "Main" whatever
            // the path.
            EXPECT_EQ(texture->Name(), "Main");
        } else {
            auto clip = std::static_pointer_cast<const engine::AudioClip>(decodable->Decoded());
            EXPECT_EQ(clip->SampleRate(), 8000);
            // 8 bytes of samples at 2 bytes per mono frame make 4 frames.
            EXPECT_EQ(clip->FrameCount(), 4);
            EXPECT_EQ(clip->Name(), "Main");
        }
    }
}

}  // namespace
}  // namespace game
