// The bot's choices on a shipped level with the real player in cover, read back as the pointer events it
// queues: the HUD's cover hint becomes a tap on Cover, a far target a tap on Gun (a press on the pad while
// no second weapon is there), a near one a press on the fire pad, and an empty magazine lets go. Its controls
// are fixed points here, so no HUD is needed.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/player/bot/player_bot.h"
#include "battle/player/camera/battle_camera_rig.h"
#include "battle/player/camera/camera_input.h"
#include "battle/player/camera/camera_install.h"
#include "battle/player/camera/camera_service.h"
#include "battle/player/camera/player_camera_link.h"
#include "battle/player/service/player_install.h"
#include "battle/player/service/player_service.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/save_data_store.h"
#include "core/framework/facade.h"
#include "core/framework/fsm_manager.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "tests/support/level_scene_harness.h"
#include "tests/support/recording_mediator.h"
#include "tests/support/temp_prefs.h"
// After temp_prefs.h: content_templates.h opens game::testing_support.
#include "tests/support/content_templates.h"

namespace {

using game::PlayerService;
using game::PlayerStateKind;

constexpr glm::vec2 kPad{150.0f, 600.0f};
constexpr glm::vec2 kCover{450.0f, 420.0f};
constexpr glm::vec2 kGun{450.0f, 270.0f};
constexpr glm::vec2 kReload{450.0f, 120.0f};
constexpr glm::vec2 kScreen{540.0f, 960.0f};

// The pad and the buttons at fixed points; the Gun button hidden while the second weapon is locked.
class FixedControls final : public game::IBotControls {
public:
    explicit FixedControls(bool gunShown = true) : gunShown_(gunShown) {}
    [[nodiscard]] std::optional<glm::vec2> FirePadPoint() const override { return kPad; }
    [[nodiscard]] std::optional<glm::vec2> ButtonPoint(game::BotButton button) const override {
        switch (button) {
            case game::BotButton::Cover:
                return kCover;
            case game::BotButton::Gun:
                if (!gunShown_) return std::nullopt;
                return kGun;
            case game::BotButton::Reload:
                return kReload;
        }
        return std::nullopt;
    }

private:
    bool gunShown_;
};

class ListTargets final : public game::IBotTargetSource {
public:
    void CollectTargets(std::vector<game::BotTarget>& out) const override { out = targets; }
    std::vector<game::BotTarget> targets;
};

void LoadAllTables() {
    const std::filesystem::path dir = std::filesystem::path(BULWARK_SOURCE_DIR) / "content" / "GameJson";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        game::ConfigLoader::Instance().ParseTable(entry.path().stem().string(), text);
    }
}

class PlayerBotTest : public ::testing::Test {
protected:
    PlayerBotTest() {
        LoadAllTables();
        templates_.immediate = true;
        tokens_ = game::InstallPlayer();
        PlayerService::ResetForTests();
        Player().Hooks().fsmManager = [this] { return &manager_; };
        Player().Hooks().isGameRunning = [] { return true; };
        Player().Hooks().objectLayer = [] { return static_cast<engine::Transform*>(nullptr); };
        log_ = ::testing_support::Listen({std::string(game::AppNotification::LoadPlayerFinish)},
                                         "PlayerBotTestLog");
        targets_ = std::make_shared<ListTargets>();
        bot_ = std::make_unique<game::PlayerBot>(
            game::PlayerBotOptions{.targets = targets_, .controls = std::make_unique<FixedControls>()});
    }
    ~PlayerBotTest() override {
        Player().TearDown();
        manager_.Shutdown();
        harness_.Step();
        game::Facade::Instance().RemoveMediator("PlayerBotTestLog");
        PlayerService::ResetForTests();
    }
    static PlayerService& Player() { return PlayerService::Instance(); }

    void Step() {
        manager_.Update(1.0f / 60.0f, 1.0f / 60.0f);
        harness_.Step();
    }
    // The player built and crouched at his first cover.
    bool IntoCover() {
        auto data = std::make_unique<game::PlayerData>();
        auto loadout = std::make_unique<game::WeaponLoadoutData>();
        data->Init(game::ConfigLoader::Instance(), prefs_.Store());
        loadout->Init(game::ConfigLoader::Instance(), prefs_.Store(), saveData_);
        Player().AdoptData(std::move(data), std::move(loadout));
        Player().BuildPlayer();
        // The build ends (its loads are in), then the run from the spawn ends in cover.
        for (int i = 0; i < 900; ++i) {
            if (log_->Count(game::AppNotification::LoadPlayerFinish) == 1 &&
                Player().GetPlayerUnit() != nullptr &&
                Player().GetPlayerUnit()->State == PlayerStateKind::InCover)
                return true;
            Step();
        }
        return false;
    }
    // A target standing the distance straight ahead of the player.
    void TargetAt(float metres) {
        const glm::vec3 at =
            Player().GetPlayerUnit()->GetTransform().Position() + glm::vec3(0.0f, 1.2f, metres);
        targets_->targets = {{.id = 1, .head = at + glm::vec3(0.0f, 0.45f, 0.0f), .chest = at}};
    }
    // One bot tick; the events it queued, as the next frame hands them out.
    std::vector<engine::PointerEvent> Tick() {
        bot_->Tick(input_, kScreen);
        input_.BeginFrame();
        return input_.FrameEvents();
    }
    // Ticks until the bot queues something (at most cap ticks).
    std::vector<engine::PointerEvent> NextEvents(int cap = 60) {
        for (int i = 0; i < cap; ++i) {
            std::vector<engine::PointerEvent> events = Tick();
            if (!events.empty()) return events;
        }
        return {};
    }

    ::testing_support::LevelSceneHarness harness_;
    bool opened_ = harness_.OpenLevel(1);
    game::testing_support::ContentTemplates templates_;
    game::testing::TempPrefs prefs_;
    game::SaveDataStore saveData_{prefs_.Store()};
    game::FsmManager manager_;
    std::vector<std::shared_ptr<void>> tokens_;
    std::shared_ptr<::testing_support::RecordingMediator> log_;
    std::shared_ptr<ListTargets> targets_;
    std::unique_ptr<game::PlayerBot> bot_;
    engine::Input input_;
};

bool IsTapAt(const std::vector<engine::PointerEvent>& events, glm::vec2 at) {
    return events.size() == 2 && events[0].phase == engine::PointerPhase::Down &&
           events[1].phase == engine::PointerPhase::Up && events[0].position == at &&
           events[1].position == at;
}

TEST_F(PlayerBotTest, WaitsWithoutPlayerOrTargets) {
    ASSERT_TRUE(opened_);
    EXPECT_TRUE(Tick().empty());  // no player yet
    ASSERT_TRUE(IntoCover());
    EXPECT_TRUE(NextEvents(30).empty());  // no target
    EXPECT_FALSE(bot_->IsPressing());
}

TEST_F(PlayerBotTest, TargetsPickTheButtonOrThePad) {
    ASSERT_TRUE(opened_);
    ASSERT_TRUE(IntoCover());
    struct Case {
        float metres;
        glm::vec2 at;
        bool tap;
        bool gunShown = true;
    };
    // Beyond 25 m the rifle is swapped for the sniper first; nearer, or while the second weapon is locked
    // (no Gun button), the pad is pressed and held.
    for (const Case& c :
         {Case{40.0f, kGun, true}, Case{12.0f, kPad, false}, Case{40.0f, kPad, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.metres << " m, gun button " << c.gunShown);
        bot_ = std::make_unique<game::PlayerBot>(game::PlayerBotOptions{
            .targets = targets_, .controls = std::make_unique<FixedControls>(c.gunShown)});
        TargetAt(c.metres);
        const std::vector<engine::PointerEvent> events = NextEvents();
        if (c.tap) {
            EXPECT_TRUE(IsTapAt(events, c.at));
        } else {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].phase, engine::PointerPhase::Down);
            EXPECT_EQ(events[0].position, c.at);
            EXPECT_TRUE(bot_->IsPressing());
            EXPECT_EQ(bot_->TargetId(), 1);
        }
    }
}

TEST_F(PlayerBotTest, CoverHintLetsGoThenTapsCover) {
    ASSERT_TRUE(opened_);
    ASSERT_TRUE(IntoCover());
    TargetAt(12.0f);
    ASSERT_EQ(NextEvents().size(), 1u);  // pressing
    ASSERT_TRUE(bot_->IsPressing());
    bot_->OnCoverHint();
    const std::vector<engine::PointerEvent> release = NextEvents();
    ASSERT_EQ(release.size(), 1u);
    EXPECT_EQ(release[0].phase, engine::PointerPhase::Up);
    EXPECT_TRUE(IsTapAt(NextEvents(), kCover));
    // Once: the next thing is a press on the pad again.
    const std::vector<engine::PointerEvent> again = NextEvents();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].phase, engine::PointerPhase::Down);
}

TEST_F(PlayerBotTest, HintFromTheHudReachesAnInstalledBot) {
    ASSERT_TRUE(opened_);
    ASSERT_TRUE(IntoCover());
    auto& runtime = *engine::Runtime::Current();
    std::vector<std::shared_ptr<void>> tokens =
        game::InstallPlayerBot(runtime, {.targets = targets_, .controls = std::make_unique<FixedControls>()});
    Step();  // the installed bot joins the facade on its first frame
    game::Facade::Instance().SendNotification("BATTLE_VIEW_Kestrune__CHANGEHIDETIP",
                                              game::BodyArray{game::BodyValue(1), game::BodyValue(false)});
    // The tap reaches the runtime's input: the frame after, the pointer went down and up on Cover.
    bool tapped = false;
    auto listener = runtime.GetInput().Subscribe([&tapped](const engine::PointerEvent& e) {
        tapped = tapped || (e.phase == engine::PointerPhase::Down && e.position == kCover);
    });
    for (int i = 0; i < 40 && !tapped; ++i) Step();
    EXPECT_TRUE(tapped);
}

TEST_F(PlayerBotTest, EmptyMagazineLetsGo) {
    ASSERT_TRUE(opened_);
    ASSERT_TRUE(IntoCover());
    TargetAt(12.0f);
    ASSERT_EQ(NextEvents().size(), 1u);
    ASSERT_TRUE(bot_->IsPressing());
    while (!Player().Loadout().IsAmmoEmpty()) Player().Loadout().ConsumeAmmo();
    const std::vector<engine::PointerEvent> events = NextEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, engine::PointerPhase::Up);
    EXPECT_FALSE(bot_->IsPressing());
}

// With the battle camera: the bot's pointer events played into the player and the rig the way the fire pad
// passes them on. A target no probe can see (nothing stands there) is aimed at, then given up on: the head
// is tried, then the bot lets go and taps Cover.
class PlayerBotAimTest : public PlayerBotTest {
protected:
    PlayerBotAimTest() {
        game::RegisterCameraComponents();
        game::GlobalState::GameState = std::string(game::AppNotification::GameStart);
        layer_ = &engine::GameObject::Create("SceneLayer70").GetTransform();
        game::CameraService& camera = game::CameraService::Instance();
        camera.UseSaveStore(&saveData_);
        camera.SetLayerSource([this](int) { return layer_; });
        game::ConnectPlayerToCamera();
        game::ConnectCameraToPlayer();
        camera.Init();
    }
    ~PlayerBotAimTest() override {
        Player().Camera() = game::PlayerCameraHooks{};
        game::CameraService::Instance().SetPlayerHooks({});
        game::GlobalState::GameState.clear();
    }

    // One frame: the bot ticks, its events reach the player and the rig, the world steps.
    std::vector<engine::PointerEvent> PlayFrame() {
        bot_->Tick(input_, kScreen);
        input_.BeginFrame();
        const std::vector<engine::PointerEvent> events = input_.FrameEvents();
        for (const engine::PointerEvent& e : events) {
            if (e.phase == engine::PointerPhase::Down && e.position == kPad) {
                padDown_ = e.position;
                dragging_ = false;
                Player().OnPointerDown();
            } else if (e.phase == engine::PointerPhase::Move && padDown_) {
                dragging_ = dragging_ || glm::length(e.position - *padDown_) >= 10.0f;
                if (dragging_) {
                    Player().OnDrag();
                    game::CameraService::Instance().GetRig()->Drag(
                        game::PointerAxis(input_.FrameDelta(), static_cast<int>(kScreen.x)));
                }
            } else if (e.phase == engine::PointerPhase::Up && padDown_) {
                padDown_.reset();
                Player().OnPointerUp();
            }
        }
        Step();
        return events;
    }
    // Degrees between the battle camera's forward and a point.
    static float AngleTo(const glm::vec3& point) {
        const engine::Camera* camera = game::CameraService::Instance().GetMainCamera();
        const glm::vec3 to = glm::normalize(point - camera->GetTransform().Position());
        return glm::degrees(
            std::acos(std::clamp(glm::dot(to, camera->GetTransform().Forward()), -1.0f, 1.0f)));
    }

    engine::Transform* layer_ = nullptr;
    std::optional<glm::vec2> padDown_;
    bool dragging_ = false;
};

TEST_F(PlayerBotAimTest, AimsInAClosedLoopThenGivesUpOnAHiddenTarget) {
    ASSERT_TRUE(opened_);
    ASSERT_TRUE(IntoCover());
    ASSERT_NE(game::CameraService::Instance().GetRig(), nullptr);
    const glm::vec3 chest =
        Player().GetPlayerUnit()->GetTransform().Position() + glm::vec3(3.0f, 1.3f, 12.0f);
    targets_->targets = {{.id = 1, .head = chest + glm::vec3(0.0f, 0.45f, 0.0f), .chest = chest}};
    float closest = 180.0f;
    bool released = false;
    bool coverTapped = false;
    for (int frame = 0; frame < 400 && !coverTapped; ++frame) {
        const std::vector<engine::PointerEvent> events = PlayFrame();
        if (bot_->IsPressing()) closest = std::min(closest, AngleTo(chest));
        released = released || (!events.empty() && events.back().phase == engine::PointerPhase::Up &&
                                events.back().position != kCover);
        coverTapped = IsTapAt(events, kCover);
    }
    EXPECT_LT(closest, 1.0f) << "the crosshair never reached the chest";
    EXPECT_TRUE(released);
    EXPECT_TRUE(coverTapped);
}

// A shield carrier: the probe meets the shield in front of the chest, so the bot moves up to the head
// above it and stays there, holding on, instead of emptying the magazine into the shield.
TEST_F(PlayerBotAimTest, GoesForTheHeadOverAShield) {
    ASSERT_TRUE(opened_);
    ASSERT_TRUE(IntoCover());
    const glm::vec3 chest =
        Player().GetPlayerUnit()->GetTransform().Position() + glm::vec3(3.0f, 1.3f, 12.0f);
    const glm::vec3 head = chest + glm::vec3(0.0f, 0.45f, 0.0f);
    engine::GameObject& shield = engine::GameObject::Create("Shield");
    shield.GetTransform().SetPosition(chest - glm::vec3(0.0f, 0.0f, 0.3f));
    shield.SetLayer(*engine::LayerFromName("ShieldNpc"));
    shield.AddComponent<engine::BoxCollider>().SetSize({0.8f, 0.8f, 0.06f});
    shield.AddComponent<game::EnemyHitbox>().isShield = true;
    engine::GameObject& skull = engine::GameObject::Create("Head");
    skull.GetTransform().SetPosition(head);
    skull.SetLayer(*engine::LayerFromName("FoeNpc"));
    skull.AddComponent<engine::SphereCollider>().SetRadius(0.12f);
    skull.AddComponent<game::EnemyHitbox>().isHead = true;
    targets_->targets = {{.id = 1, .head = head, .headRadius = 0.12f, .chest = chest}};
    float closestToHead = 180.0f;
    bool coverTapped = false;
    for (int frame = 0; frame < 300; ++frame) {
        const std::vector<engine::PointerEvent> events = PlayFrame();
        if (bot_->IsPressing()) closestToHead = std::min(closestToHead, AngleTo(head));
        coverTapped = coverTapped || IsTapAt(events, kCover);
    }
    EXPECT_LT(closestToHead, 0.5f) << "the crosshair never went up to the head";
    EXPECT_FALSE(coverTapped) << "a head in sight is no reason to change cover";
}

}  // namespace
