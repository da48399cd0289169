// Sprite sets by name, the atlas service's loading, frame animation timing and the lightmap restore.
#include "core/notifications/app_notifications.h"
#include "core/services/lightmap_restorer.h"
#include "core/services/sprite_atlas_service.h"
#include "core/services/sprite_frame_animator.h"
#include "engine/assets/template_reader.h"
#include "tests/support/service_fixture.h"

namespace game {
namespace {

// The white texture differs from the placeholder, so a test can tell a sprite that was found from
// the fallback.
std::shared_ptr<engine::Sprite> SpriteNamed(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->texture = engine::Texture::White();
    s->rect = {{0, 0}, {1, 1}};
    return s;
}

std::shared_ptr<engine::Texture> TextureNamed(const std::string& name, int size = 8) {
    return std::make_shared<engine::Texture>(size, size, engine::TextureFormat::Rgba8, name);
}

// The atlas service, the texture finder and the lightmap settings are all shared statics. Each is
// cleared afterwards so that nothing from one test shows up in the next.
class SpriteTest : public testing::ServiceTest {
protected:
    SpriteTest() {
        SpriteAtlasService::ResetForTests();
        RegisterServiceComponents();
    }
    ~SpriteTest() override {
        SpriteAtlasService::ResetForTests();
        SpriteResourceSet::SetTextureFinder({});
        LightmapSettings::Clear();
    }
    // The contents are deliberately awkward: a null entry, a repeated name and names with the
    // "Wheel-" prefix. The set is returned before `Init()`, which builds the lookup, so a test
    // using it directly must call that first.
    SpriteResourceSet& MakeSet() {
        engine::GameObject& go = engine::GameObject::Create("Set");
        SpriteResourceSet& set = go.AddComponent<SpriteResourceSet>();
        set.SetSprites(
            {SpriteNamed("GunIcon_AK47"), SpriteNamed("Wheel-Gold"), nullptr, SpriteNamed("GunIcon_AK47")});
        set.SetTextures({TextureNamed("Chapter_1"), TextureNamed("Wheel-Chapter_2")});
        return set;
    }
};

TEST_F(SpriteTest, SpritesFallBackToTheWheelPrefixButTexturesDoNot) {
    SpriteResourceSet& set = MakeSet();
    engine::LogCapture log;
    set.Init();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "\"GunIcon_AK47\" appears twice"));
    struct Case {
        const char* name;
        const char* found;  // nullptr: none
    };
    // An exact name wins. "Gold" has no exact match, so it is tried again as "Wheel-Gold".
    // "Diamond" fails both ways and gives null.
    const Case sprites[] = {{"GunIcon_AK47", "GunIcon_AK47"},
                            {"Gold", "Wheel-Gold"},
                            {"Wheel-Gold", "Wheel-Gold"},
                            {"Diamond", nullptr}};
    for (const Case& c : sprites) {
        std::shared_ptr<engine::Sprite> s = set.GetSprite(c.name);
        if (c.found == nullptr) {
            EXPECT_EQ(s, nullptr) << c.name;
        } else {
            ASSERT_NE(s, nullptr) << c.name;
            EXPECT_EQ(s->name, c.found);
        }
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "Sprite key is null:Diamond"));
    EXPECT_NE(set.GetTexture("Chapter_1"), nullptr);
    // Clearing the log makes the next warning provably the one from the texture lookup.
    log.Clear();
    EXPECT_EQ(set.GetTexture("Chapter_2"), nullptr);  // no prefix fallback for textures
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "Sprite key is null:Chapter_2"));
}

TEST_F(SpriteTest, TemplatePropertiesBuildSpritesFromTheAtlasWithBottomUpRectangles) {
    // The finder must be in place before the template is instantiated, since the set resolves its
    // texture names through it. Names it does not know, here "Missing" and "Gone", come back null.
    SpriteResourceSet::SetTextureFinder([](std::string_view name) -> std::shared_ptr<engine::Texture> {
        if (name == "Atlas") return TextureNamed("Atlas", 256);
        if (name == "Chapter_1") return TextureNamed("Chapter_1");
        return nullptr;
    });
    auto asset =
        engine::TemplateAsset::Parse("Set", R"({"name": "Set", "components": [{"type": "SpriteResourceSet",
        "atlas": "Atlas", "textures": ["Chapter_1", "Missing"],
        "sprites": [{"name": "A", "rect": [0, 0, 128, 64], "border": [4, 5, 6, 7]}, {"name": "B", "texture": "Gone"},
                    {"rect": [1, 2, 3, 4]}]}]})");
    ASSERT_NE(asset, nullptr);
    // Capturing starts before the object is built, so warnings raised either while building or in
    // `Init()` are heard.
    engine::LogCapture log;
    engine::GameObject& go = engine::Instantiate(*asset);
    SpriteResourceSet* set = go.GetComponent<SpriteResourceSet>();
    ASSERT_NE(set, nullptr);
    set->Init();
    // Only "A" survives. "B" names a texture that cannot be found, and the third entry has no name
    // to look it up by.
    EXPECT_EQ(set->SpriteCount(), 1u);
    std::shared_ptr<engine::Sprite> a = set->GetSprite("A");
    ASSERT_NE(a, nullptr);
    // The template measures from the top as x, y, width, height, while textures count rows from
    // the bottom. For y 0 and height 64 in a 256 texture, the lower edge is 256 - 0 - 64 = 192 and
    // the upper edge is 256.
    EXPECT_EQ(a->rect.min, glm::vec2(0, 192));  // the top 64 rows of a 256 texture
    EXPECT_EQ(a->rect.max, glm::vec2(128, 256));
    EXPECT_EQ(a->border, glm::vec4(4, 5, 6, 7));
    EXPECT_NE(set->GetTexture("Chapter_1"), nullptr);
    EXPECT_TRUE(log.Contains("\"Gone\" is not loaded"));
    EXPECT_TRUE(log.Contains("\"Missing\" is not loaded"));
}

TEST_F(SpriteTest, AtlasServiceSendsTheFinishAndServesTheSet) {
    auto heard = testing::Listen({std::string(AppNotification::LoadSpritesFinish)});
    std::vector<std::string> asked;
    SpriteAtlasService& atlas = SpriteAtlasService::Instance();
    // This source calls `done` before it returns, so everything below can be checked right after
    // `Init()` without running frames.
    atlas.SetSource([&](const std::string& path, std::function<void(engine::GameObject*)> done) {
        asked.push_back(path);
        done(&MakeSet().GetGameObject());
    });
    atlas.Init();
    EXPECT_EQ(asked, std::vector<std::string>{"Assets.Pro_ca_ject.Prefabs.Sprites.ResSpOfGameObj.prefab"});
    EXPECT_EQ(heard->heard.size(), 1u);
    // The test never calls `Init()` on the set itself, so a hit here shows that the service
    // prepared it on arrival.
    EXPECT_NE(atlas.GetSprite("Gold"), nullptr);
    EXPECT_NE(atlas.GetTexture("Chapter_1"), nullptr);
    // This is the engine's own lookup, not the service's. Loading the set has to connect the two,
    // or UI templates would go on showing the placeholder.
    EXPECT_NE(engine::FindUiSprite("GunIcon_AK47")->texture,
              engine::Texture::Placeholder());  // templates find them
}

TEST_F(SpriteTest, TheLoadedSetLivesUnderSceneLayer70) {
    engine::GameObject& layer = engine::GameObject::Create("Layer70");
    std::vector<int> askedLayers;
    SpriteAtlasService& atlas = SpriteAtlasService::Instance();
    // The service is handed a layer's transform by id and asks for it just once in this load.
    atlas.SetLayerSource([&](int id) {
        askedLayers.push_back(id);
        return &layer.GetTransform();
    });
    SpriteResourceSet* made = nullptr;
    atlas.SetSource([&](const std::string&, std::function<void(engine::GameObject*)> done) {
        made = &MakeSet();
        done(&made->GetGameObject());
    });
    atlas.Init();
    EXPECT_EQ(askedLayers, std::vector<int>{70});
    ASSERT_NE(made, nullptr);
    // The source created the set without a parent, so it is the service that moves it under the
    // layer.
    EXPECT_EQ(made->GetGameObject().GetTransform().Parent(), &layer.GetTransform());
    EXPECT_NE(atlas.GetSprite("GunIcon_AK47"), nullptr);
}

TEST_F(SpriteTest, ASetThatFailsToLoadIsLoggedAndCountedSoTheLoadFinishes) {
    auto heard = testing::Listen({std::string(AppNotification::LoadSpritesFinish)});
    SpriteAtlasService& atlas = SpriteAtlasService::Instance();
    // Null is how a source reports failure. It must still count as an arrival, because the finish
    // is sent only when the count is complete.
    atlas.SetSource([](const std::string&, std::function<void(engine::GameObject*)> done) { done(nullptr); });
    engine::LogCapture log;
    atlas.Init();
    EXPECT_EQ(heard->heard.size(), 1u);
    EXPECT_EQ(atlas.ArrivedCount(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "\"ResSpOfGameObj\" did not load"));
    // With no set loaded, lookups follow the same path as for an unknown name: a warning with the
    // key and a null result.
    EXPECT_EQ(atlas.GetSprite("GunIcon_AK47"), nullptr);  // callers get none, not a crash
    EXPECT_EQ(atlas.GetTexture("Chapter_1"), nullptr);
    EXPECT_TRUE(log.Contains("Sprite key is null:GunIcon_AK47"));
}

// Four frames with a total length of 0.2 s at the default rate give 0.05 s for each. The
// completion callback only counts, so a test can tell one call from several.
class FrameAnimatorTest : public SpriteTest {
protected:
    FrameAnimatorTest() : object(engine::GameObject::Create("Coin")) {
        image = &object.AddComponent<engine::UiImage>();
        animator = &object.AddComponent<SpriteFrameAnimator>();
        std::vector<std::shared_ptr<engine::Sprite>> frames;
        for (int i = 0; i < 4; ++i) frames.push_back(SpriteNamed("Coin_" + std::to_string(i)));
        animator->SetFrames(frames);
        animator->SetOnComplete([this] { ++completions; });
    }
    // Steps the clock by 0.01 s frames and ticks, recording each frame change with its time.
    std::vector<std::pair<int, double>> Run(int frames) {
        std::vector<std::pair<int, double>> shown;
        for (int i = 0; i < frames; ++i) {
            world.BeginFrame(0.01);
            // Comparing before and after the tick records at most one change per step. At 0.01 s a
            // step and 0.05 s a frame, none is skipped over.
            const int before = animator->CurrentFrame();
            animator->Tick();
            if (animator->CurrentFrame() != before)
                shown.emplace_back(animator->CurrentFrame(), world.Time().unscaledTimeSeconds);
        }
        return shown;
    }
    engine::GameObject& object;
    engine::UiImage* image = nullptr;
    SpriteFrameAnimator* animator = nullptr;
    int completions = 0;
};

TEST_F(FrameAnimatorTest, AOneShotShowsEachFrameForAFrameTimeThenCompletesOnce) {
    animator->Loop = false;
    animator->Play();
    EXPECT_EQ(image->GetSprite()->name, "Coin_0");
    // 30 steps make 0.3 s, past the 0.2 s length. There are three changes and not four, because
    // `Play()` itself already shows frame 0.
    const auto shown = Run(30);
    ASSERT_EQ(shown.size(), 3u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].first, static_cast<int>(i) + 1);
        EXPECT_NEAR(shown[i].second, 0.05 * (i + 1), 0.0151) << "frame " << i + 1;  // within one tick
    }
    // At the end the last picture stays on screen; it neither rewinds nor is cleared.
    EXPECT_EQ(image->GetSprite()->name, "Coin_3");
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(completions, 1);
    // Ticking a finished animation must not report completion a second time.
    Run(10);
    EXPECT_EQ(completions, 1);
    animator->Play();  // rewinds
    EXPECT_EQ(animator->CurrentFrame(), 0);
    EXPECT_FLOAT_EQ(animator->Length(), 0.2f);
}

TEST_F(FrameAnimatorTest, ALoopWrapsFromTheLastFrameToTheFirst) {
    animator->Play();
    // 25 steps make 0.25 s. Changes fall due at about 0.05, 0.10, 0.15 and 0.20 s, the last being
    // the wrap to 0. The next is due only as the run ends, so a longer run would add an entry to
    // the expected order.
    const auto shown = Run(25);
    std::vector<int> order;
    for (const auto& s : shown) order.push_back(s.first);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(completions, 0);
}

TEST_F(FrameAnimatorTest, NegativeRatesRunBackwardsAtTheSamePace) {
    // The sign gives the direction and the size gives the pace: 1/20 is 0.05 s per frame, as when
    // running forwards.
    animator->FramesPerSecond = -20;
    animator->Loop = false;
    animator->ResetToStart();
    // The start of a backward run is the last frame, so the three changes lead from 3 down to 0,
    // where it completes.
    EXPECT_EQ(animator->CurrentFrame(), 3);
    animator->Play();
    const auto shown = Run(30);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.back().first, 0);
    EXPECT_NEAR(shown.front().second, 0.05, 0.0151);
    EXPECT_EQ(completions, 1);
}

TEST_F(FrameAnimatorTest, RealTimeKeepsRunningWhileTheGameIsPausedAndGameTimeStops) {
    world.Clock().SetTimeScale(0.0f);
    animator->Play();
    // The unscaled clock still moves with the scale at zero, so 0.12 s brings the changes due at
    // 0.05 and 0.10 s.
    EXPECT_EQ(Run(12).size(), 2u);
    animator->UseUnscaledTime = false;
    animator->Play();
    // On game time no time passes at all, so even 30 ticks leave the frame where it is.
    EXPECT_TRUE(Run(30).empty());
}

TEST_F(FrameAnimatorTest, WithoutAnImageOrFramesItStops) {
    engine::GameObject& bare = engine::GameObject::Create("Bare");
    auto& lonely = bare.AddComponent<SpriteFrameAnimator>();
    // It has a frame to show but no image component to show it on, so `Play()` must leave it
    // stopped.
    lonely.SetFrames({SpriteNamed("x")});
    lonely.Play();
    EXPECT_FALSE(lonely.IsPlaying());
    animator->SetFrames({});
    animator->Play();  // nothing without frames
    // The tick after a refused start must cope with an empty frame list, where no index is valid.
    animator->Tick();
    EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(SpriteTest, BakeDataWithThreeColourTexturesInstallsExactlyThree) {
    engine::GameObject& area = engine::GameObject::Create("Area");
    auto& bake = area.AddComponent<LightmapBakeData>();
    bake.colorTextures = {TextureNamed("c0"), TextureNamed("c1"), TextureNamed("c2")};
    bake.directionTextures = {TextureNamed("d0")};  // fewer: the rest stay non-directional
    bake.mode = LightmapsMode::CombinedDirectional;
    engine::GameObject& wall = engine::GameObject::Create("Wall", &area.GetTransform());
    auto& renderer = wall.AddComponent<engine::MeshRenderer>();
    auto& restorer = area.AddComponent<LightmapRestorer>();
    restorer.bakeData = &bake;
    // The three lists are matched by position: the renderer at place 0 gets the lightmap index and
    // the scale and offset at place 0.
    restorer.renderers = {&renderer};
    restorer.lightmapIndices = {2};
    restorer.scaleOffsets = {glm::vec4(0.5f, 0.5f, 0.25f, 0.0f)};
    // Seven old entries are put in first, so a final size of 3 shows that the list is replaced and
    // not appended to or only grown.
    LightmapSettings::lightmaps.resize(7);
    restorer.ApplySettings();
    ASSERT_EQ(LightmapSettings::lightmaps.size(), 3u);
    EXPECT_EQ(LightmapSettings::lightmaps[0].direction->Name(), "d0");
    // Only the first colour texture has a direction texture beside it. The later entries get null
    // instead of reading past the end of the shorter list.
    EXPECT_EQ(LightmapSettings::lightmaps[2].direction, nullptr);
    EXPECT_EQ(LightmapSettings::mode, LightmapsMode::CombinedDirectional);
    // Placements are keyed by the renderer's instance id. Index 2 is the last valid entry of the
    // three installed lightmaps.
    EXPECT_EQ(LightmapSettings::placements.at(renderer.GetInstanceID()).index, 2);
    EXPECT_EQ(LightmapSettings::placements.at(renderer.GetInstanceID()).scaleOffset,
              glm::vec4(0.5f, 0.5f, 0.25f, 0.0f));
}

}  // namespace
}  // namespace game
