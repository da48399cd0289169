// The first load against the real bundle folder: all 50 clips and the sprite set arrive, headless, and every
// sprite name the tables ask for is in the set.
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/assets/asset_bundle_manager.h"
#include "core/notifications/app_notifications.h"
#include "core/services/audio_service.h"
#include "core/services/sprite_atlas_service.h"
#include "tests/support/service_fixture.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

// Both services and the bundle manager are singletons. The services are reset before the manager
// removes its bundles, so they let go of their content first.
class FirstLoadTest : public testing::ServiceTest {
protected:
    FirstLoadTest() {
        AudioService::ResetForTests();
        SpriteAtlasService::ResetForTests();
        // The sprite prefab names its components by type, so the types must be registered before a
        // prefab is built from the bundle.
        RegisterServiceComponents();
        GlobalState::IsSoundOn = true;
        GlobalState::IsMusicOn = true;
        manager().SetBundleDirectory(BULWARK_BUNDLE_DIR);
        bool ready = false;
        manager().Init([&] { ready = true; });
        // The tests ask for content straight away, so the constructor does not return to them
        // until the manager reports ready or the frame limit is reached.
        Pump([&] { return ready; });
    }
    ~FirstLoadTest() override {
        AudioService::ResetForTests();
        SpriteAtlasService::ResetForTests();
        manager().RemoveAll();
    }
    static AssetBundleManager& manager() { return AssetBundleManager::Instance(); }
    // Frames until done() holds (or 10 s of frames, a test failure then).
    void Pump(const std::function<bool()>& done) {
        // 600 frames of 1/60 s make the 10 s. The condition is tested before each frame, so one
        // that already holds costs no frame.
        for (int frame = 0; frame < 600 && !done(); ++frame) {
            world.BeginFrame(1.0 / 60.0);
            manager().Tick();
            // Blocking on the reads ties the frame count to work done, not to disk speed. Without
            // it, the 600 frames could race past before a slow read came back.
            manager().WaitForPendingReads();
        }
        // A failed `ASSERT_TRUE` leaves only `Pump`, not the calling test, which carries on with
        // its own checks.
        ASSERT_TRUE(done()) << "the first load did not finish";
    }
    // Collects the distinct, non-empty strings in one column of a table. Parsing runs with
    // exceptions off, so a missing or malformed file gives an empty set instead of a throw.
    static std::set<std::string> TableColumn(const char* table, const char* key) {
        std::ifstream file(testing_support::SourceDir() / "content/GameJson" /
                           (std::string(table) + ".json"));
        std::stringstream text;
        text << file.rdbuf();
        std::set<std::string> out;
        for (const auto& row : nlohmann::json::parse(text.str(), nullptr, false)) {
            // The `contains` test must come first, because reading a missing key from a const row
            // is not allowed. Rows with a number, null or empty text in the column are skipped.
            if (row.contains(key) && row[key].is_string() && !row[key].get<std::string>().empty()) {
                out.insert(row[key].get<std::string>());
            }
        }
        return out;
    }
};

TEST_F(FirstLoadTest, AllFiftyClipsArriveDecodedAndTheFinishIsLogged) {
    auto heard = testing::Listen({std::string(AppNotification::LoadAudioFinish)});
    engine::LogCapture log;
    AudioService& audio = AudioService::Instance();
    audio.Initialization();
    // The reads complete over several frames here, so the notification has to be waited for,
    // unlike with a source that answers at once.
    Pump([&] { return !heard->heard.empty(); });
    EXPECT_EQ(audio.ClipsLoaded(), 50);
    for (const char* name : AudioService::kInitialMp3Clips) {
        ASSERT_TRUE(audio.HasClip(name)) << name;
        // `HasClip` alone does not show that the data was decoded. A one-frame silent clip would
        // be far shorter than 0.01 s.
        EXPECT_GT(audio.GetClip(name)->LengthSeconds(), 0.01) << name;  // decoded, not the silent stand-in
    }
    for (const char* name : AudioService::kInitialWavClips) {
        ASSERT_TRUE(audio.HasClip(name)) << name;
        EXPECT_GT(audio.GetClip(name)->LengthSeconds(), 0.01) << name;
    }
    EXPECT_TRUE(log.Contains("audio: all 50 initial clips arrived"));
    // Failed clips count towards the total as well, so the line about 50 arrivals proves success
    // only together with the absence of this warning.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warn, "did not load"));
    // The menu music follows on a later frame and then plays.
    Pump([&] { return audio.HasClip(AudioService::kMenuMusic); });
    // A fatal check, because the next line dereferences the source.
    ASSERT_NE(audio.MusicSource(), nullptr);
    EXPECT_TRUE(audio.MusicSource()->IsPlaying());
}

TEST_F(FirstLoadTest, TheSpriteSetArrivesWithEverySpriteTheTablesName) {
    auto heard = testing::Listen({std::string(AppNotification::LoadSpritesFinish)});
    engine::LogCapture log;
    SpriteAtlasService& atlas = SpriteAtlasService::Instance();
    atlas.Init();
    Pump([&] { return !heard->heard.empty(); });
    ASSERT_NE(atlas.LoadedSet(), nullptr);
    EXPECT_TRUE(log.Contains("sprites: all 1 sprite sets arrived"));
    std::set<std::string> names = TableColumn("Gun_cs_Config", "GunMain_cs_SpriteName");
    for (const auto& n : TableColumn("Player_cs_Config", "Head_cs_ResName")) names.insert(n);
    for (const auto& n : TableColumn("Player_cs_Config", "MainLevel_cs_ResName")) names.insert(n);
    for (const char* n :
         {"Icon_Gold", "Icon_Diamond", "Icon_Stamina", "Frame_Panel", "Frame_Button", "Coin_0"})
        names.insert(n);
    // Guards against tables that could not be read. The fixed list adds at most 6 names, so at
    // least 14 must have come from the tables.
    EXPECT_GE(names.size(), 20u);
    for (const std::string& name : names) {
        std::shared_ptr<engine::Sprite> sprite = atlas.GetSprite(name);
        ASSERT_NE(sprite, nullptr) << name;
        // A sprite can exist and still draw the placeholder texture, or have an empty rectangle,
        // so finding it by name is not enough.
        EXPECT_NE(sprite->texture, engine::Texture::Placeholder()) << name;
        EXPECT_GT(sprite->rect.Width(), 0.0f) << name;
    }
    EXPECT_NE(atlas.GetSprite("Gold"), nullptr);  // the "Wheel-" fallback on real content
    // Chapter pictures are looked up as textures, which get no prefix fallback, so the table must
    // hold their exact names.
    for (const auto& chapter : TableColumn("Chapter_cs_Config", "ui_cs_Path")) {
        EXPECT_NE(atlas.GetTexture(chapter), nullptr) << chapter;
    }
}

}  // namespace
}  // namespace game
