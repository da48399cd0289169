/*
 * Builds a shooting range inside a running level: after the player is built, dummies are set up
 * ahead of the covers and handed to the player service as its enemy side, and a late-update hook
 * logs kills until all are down. InstallRange wraps the level's player build step, and one shared
 * RangeRun links that step, the hook, the notification trace and the optional bot. Damage arrives
 * through HurtNormal and HurtKillShot, which both end in Hurt. The returned tokens hold the setup
 * in place; releasing them puts the old build step back and detaches the fixture from the player
 * before freeing it.
 */
#include "examples/range/range_fixture.h"

#include <cmath>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "battle/flow/guidance/tutorial_view.h"
#include "battle/flow/hud/battle_hud_install.h"
#include "battle/flow/hud/battle_hud_notifications.h"
#include "battle/flow/hud/battle_hud_view.h"
#include "battle/player/bot/player_bot.h"
#include "battle/player/camera/camera_notifications.h"
#include "battle/player/data/player_notifications.h"
#include "battle/player/service/player_service.h"
#include "battle/scene/scene_service.h"
#include "core/app/loading_command.h"
#include "core/framework/facade.h"
#include "core/framework/mediator.h"
#include "core/ui/panel_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/rect_transform.h"

namespace examples {

namespace {

// Heights are the centres of the hitboxes above the dummy's root. The body spans 1.15 ± 0.31, so
// 0.84 to 1.46, and the head 1.62 ± 0.14, so 1.48 to 1.76: the two colliders do not overlap. Keep
// that gap when changing a size.
constexpr float kBodyHeight = 1.15f;
constexpr float kHeadHeight = 1.62f;
constexpr float kHeadRadius = 0.14f;
const glm::vec3 kBodySize{0.5f, 0.62f, 0.3f};
// At 1.3 high the wall hides the body's centre at 1.15 but ends below the head's lower edge at
// 1.48, so a dummy behind it still shows its head.
const glm::vec3 kWallSize{2.0f, 1.3f, 0.3f};
constexpr float kWallGap = 1.0f;
constexpr int kIgnoreRaycastLayer = 2;

// An unknown layer name falls back to layer 0 instead of failing.
int Layer(const char* name) {
    return engine::LayerFromName(name).value_or(0);
}

// A coloured primitive, scaled in a child so the parent's collider keeps unscaled sizes.
void AddMesh(engine::GameObject& parent, engine::PrimitiveType shape, const glm::vec3& size,
             const engine::Color& color) {
    engine::GameObject& mesh = engine::GameObject::Create("Mesh", &parent.GetTransform());
    // The layer is copied once, here, so the parent's layer has to be set before this call.
    mesh.SetLayer(parent.Layer());
    mesh.GetTransform().SetLocalScale(size);
    auto& renderer = mesh.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::Mesh::Primitive(shape);
    renderer.material = engine::Materials::MakeColored(color);
}

game::EnemyHitbox& AddHitbox(engine::GameObject& root, const char* name, const glm::vec3& at) {
    engine::GameObject& go = engine::GameObject::Create(name, &root.GetTransform());
    go.SetLayer(Layer("FoeNpc"));
    go.GetTransform().SetLocalPosition(at);
    return go.AddComponent<game::EnemyHitbox>();
}

std::string BodyText(game::INotification& note) {
    if (note.HasBodys()) return game::BodyValue(note.Bodys()).ToString();
    return note.Body().ToString();
}

}  // namespace

// --- dummy -------------------------------------------------------------------------------------------------

RangeDummy::RangeDummy(int id, double hitPoints, engine::GameObject& root)
    : id_(id), hitPoints_(hitPoints), root_(&root) {
    // The legs are only a mesh: they get neither a hitbox nor a collider.
    engine::GameObject& legs = engine::GameObject::Create("Legs", &root.GetTransform());
    legs.GetTransform().SetLocalPosition({0.0f, 0.42f, 0.0f});
    AddMesh(legs, engine::PrimitiveType::Box, {0.36f, 0.84f, 0.24f}, {0.25f, 0.27f, 0.3f, 1.0f});

    game::EnemyHitbox& body = AddHitbox(root, "Body", {0.0f, kBodyHeight, 0.0f});
    // The hitbox points back to this dummy, so the dummy must stay at one address while its
    // hitboxes live; the fixture holds each one in a unique_ptr, which keeps the address when its
    // vector grows.
    body.owner = this;
    body.part = game::BodyPartKind::Main;
    body.GetGameObject().AddComponent<engine::BoxCollider>().SetSize(kBodySize);
    AddMesh(body.GetGameObject(), engine::PrimitiveType::Box, kBodySize, {0.95f, 0.45f, 0.08f, 1.0f});
    body_ = &body;

    game::EnemyHitbox& head = AddHitbox(root, "Head", {0.0f, kHeadHeight, 0.0f});
    head.owner = this;
    head.isHead = true;
    head.GetGameObject().AddComponent<engine::SphereCollider>().SetRadius(kHeadRadius);
    // The mesh scale is a full width while the collider takes a radius, hence the factor of two:
    // 0.28 across for a radius of 0.14.
    AddMesh(head.GetGameObject(), engine::PrimitiveType::Sphere, glm::vec3(2.0f * kHeadRadius),
            {0.96f, 0.86f, 0.7f, 1.0f});
    head_ = &head;
}

RangeDummy::~RangeDummy() {
    // The back pointers are cleared before the root is destroyed, so a hitbox reached later does
    // not lead to a freed dummy. The handles may already be empty if the scene objects went first,
    // so each is checked.
    for (game::EnemyHitbox* box : {head_.Get(), body_.Get()})
        if (box != nullptr) box->owner = nullptr;
    if (engine::GameObject* root = root_.Get()) engine::Destroy(root);
}

void RangeDummy::Hurt(double attack, bool head, bool crit) {
    // Hits on a downed dummy are dropped, which freezes its counters and lets the fall below run
    // only once.
    if (IsDead()) return;
    ++hits_;
    // The factors multiply: an attack of 10 takes 10 on the body, 20 with a crit or on the head,
    // and 40 for a crit on the head.
    crits_ += crit ? 1 : 0;
    // A crit doubles the damage, a head shot too: the range rewards the harder aim.
    hitPoints_ -= attack * (crit ? 2.0 : 1.0) * (head ? 2.0 : 1.0);
    if (!IsDead()) return;
    // Down: it falls back and stops catching shots.
    if (engine::GameObject* root = root_.Get()) {
        // The tilt is added to the current angles, so the yaw given at placement is kept.
        engine::Transform& t = root->GetTransform();
        t.SetLocalEulerAngles(t.LocalEulerAngles() + glm::vec3(-80.0f, 0.0f, 0.0f));
    }
    for (game::EnemyHitbox* box : {head_.Get(), body_.Get()}) {
        if (box == nullptr) continue;
        // Both the layer and the collider are changed, on the head as well as the body, so a
        // fallen dummy does not stop shots meant for one behind it.
        box->GetGameObject().SetLayer(kIgnoreRaycastLayer);
        if (auto* collider = box->GetGameObject().GetComponent<engine::Collider>())
            collider->SetEnabled(false);
    }
}

// The hit position and the body part are ignored; only the head flag and the crit flag change the
// damage.
void RangeDummy::HurtNormal(double attack, bool head, bool crit, const glm::vec3&, game::BodyPartKind) {
    Hurt(attack, head, crit);
}

void RangeDummy::HurtKillShot(double attack, bool head, bool crit, const glm::vec3&, game::BodyPartKind,
                              engine::Transform*) {
    Hurt(attack, head, crit);
}

// Counts the crit factor alone, as no head flag is passed in. With 30 points left and an attack of
// 20, a plain shot gives false (10 left) and a crit gives true. Nothing is changed by asking.
bool RangeDummy::WouldDie(double attack, bool crit) const {
    return hitPoints_ - attack * (crit ? 2.0 : 1.0) <= 0.0;
}

// Null once the body object is gone, so callers have to check.
engine::Transform* RangeDummy::Chest() const {
    game::EnemyHitbox* body = body_.Get();
    return body != nullptr ? &body->GetTransform() : nullptr;
}

// --- fixture -----------------------------------------------------------------------------------------------

RangeFixture::RangeFixture(const RangeOptions& options, const glm::vec3& origin, const glm::vec3& forward,
                           double hitPoints) {
    glm::vec3 ahead(forward.x, 0.0f, forward.z);
    // The direction is flattened to the ground first. A forward that points straight up or down
    // leaves almost no length, and normalizing that would give invalid numbers, so +Z stands in.
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 right(ahead.z, 0.0f, -ahead.x);
    const float yaw = glm::degrees(std::atan2(-ahead.x, -ahead.z));  // facing back toward the covers
    int id = 0;
    for (const RangeDummyPlace& place : options.places) {
        ++id;
        // The distance is the straight line from the origin, not the depth: distance 10 with side
        // 6 gives along = sqrt(100 - 36) = 8. Clamping side to the distance keeps the root's
        // argument from going negative; a side of 12 at distance 10 ends up 10 to the side and 0
        // ahead.
        const float side = std::min(std::abs(place.side), place.distance);
        const float along = std::sqrt(place.distance * place.distance - side * side);
        const glm::vec3 at = origin + ahead * along + right * (place.side < 0.0f ? -side : side);
        engine::GameObject& root = engine::GameObject::Create(fmt::format("RangeDummy{}", id));
        root.GetTransform().SetPosition(at);
        root.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        // dummies_, distances_ and reported_ share one index, so each place must add exactly one
        // entry to all three, before the early continue below.
        dummies_.push_back(std::make_unique<RangeDummy>(id, hitPoints, root));
        distances_.push_back(place.distance);
        reported_.push_back(false);
        if (!place.behindWall) continue;
        engine::GameObject& wall = engine::GameObject::Create(fmt::format("RangeWall{}", id));
        wall.SetLayer(Layer("Default"));
        const glm::vec3 toCovers = glm::normalize(glm::vec3(origin.x - at.x, 0.0f, origin.z - at.z));
        // One unit from the dummy toward the origin, and raised by half the wall's height so that
        // its foot is level with the dummy's.
        wall.GetTransform().SetPosition(at + toCovers * kWallGap + glm::vec3(0.0f, 0.5f * kWallSize.y, 0.0f));
        wall.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        wall.AddComponent<engine::BoxCollider>().SetSize(kWallSize);
        AddMesh(wall, engine::PrimitiveType::Box, kWallSize, {0.62f, 0.63f, 0.6f, 1.0f});
        props_.emplace_back(&wall);
    }
}

// Only the walls are destroyed here; each dummy destroys its own root when dummies_ is released
// afterwards.
RangeFixture::~RangeFixture() {
    for (engine::Handle<engine::GameObject>& prop : props_)
        if (engine::GameObject* go = prop.Get()) engine::Destroy(go);
}

void RangeFixture::CollectTargets(std::vector<game::BotTarget>& out) const {
    // The list is replaced, not extended, so a caller can reuse one vector from call to call.
    out.clear();
    for (const std::unique_ptr<RangeDummy>& dummy : dummies_) {
        if (dummy->IsDead()) continue;
        const game::EnemyHitbox* head = dummy->HeadHitbox();
        const game::EnemyHitbox* body = dummy->BodyHitbox();
        // A dummy with either hitbox missing is left out, since both positions are needed.
        if (head == nullptr || body == nullptr) continue;
        out.push_back({.id = dummy->Id(),
                       .head = head->GetTransform().Position(),
                       .headRadius = kHeadRadius,
                       .chest = body->GetTransform().Position(),
                       .chestRadius = 0.5f * kBodySize.x});
    }
}

int RangeFixture::GetKillCount() const {
    int kills = 0;
    for (const std::unique_ptr<RangeDummy>& dummy : dummies_) kills += dummy->IsDead() ? 1 : 0;
    return kills;
}

// Despite the name this is a fraction from 0 to 1: two of four down gives 0.5. An empty range
// gives 0 and avoids dividing by zero.
float RangeFixture::GetKillPercent() const {
    return dummies_.empty() ? 0.0f : static_cast<float>(GetKillCount()) / static_cast<float>(dummies_.size());
}

// Returns true when no dummy is left standing, which is also the answer for an empty range. Each
// kill is logged once, guarded by reported_, so calling this every frame is fine.
bool RangeFixture::ReportKills(std::int64_t frame, double seconds) {
    bool all = true;
    for (std::size_t i = 0; i < dummies_.size(); ++i) {
        const RangeDummy& dummy = *dummies_[i];
        if (!dummy.IsDead()) {
            all = false;
            continue;
        }
        if (reported_[i]) continue;
        reported_[i] = true;
        engine::Log::Info(
            "range: kill: dummy {} at {:.0f} m down after {} hits ({} crits), frame {}, {:.2f} s", dummy.Id(),
            distances_[i], dummy.Hits(), dummy.Crits(), frame, seconds);
    }
    return all;
}

// --- installer ---------------------------------------------------------------------------------------------

namespace {

// The running range: the fixture once the level's player is built, and the notification trace.
struct RangeRun {
    RangeOptions options;
    // Null until Place succeeds; the tick and the bot's target source both take that as nothing to
    // do yet.
    std::unique_ptr<RangeFixture> fixture;
    double placedAt = 0.0;
    // Once set, Tick returns at once, so the closing log line appears a single time.
    bool allDown = false;
    bool secondWeaponOpen = false;
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over the trace lines
    std::int64_t lines = 0;
    // Frames count from the player build: the loads before it may take a frame more or less.
    std::int64_t startFrame = 0;

    // Before startFrame is set this is the world's own frame count; without a world it is 0.
    [[nodiscard]] std::int64_t Frame() const {
        const engine::World* world = engine::World::Current();
        return world != nullptr ? world->Time().frameCount - startFrame : 0;
    }

    void Trace(std::string_view line) {
        // The cast matters: where char is signed, a byte above 127 would be sign-extended and
        // change the upper bits of the hash, so results would differ between platforms.
        for (const char c : line) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        // Ending each line with a newline keeps the line borders in the hash: "ab", "c" and "a",
        // "bc" give different results.
        hash = (hash ^ '\n') * 1099511628211ull;
        ++lines;
        engine::Log::Debug("range trace: {}", line);
    }

    void Place() {
        game::SceneAreaData& area = game::SceneService::Instance().GetCurrentArea();
        glm::vec3 origin(0.0f);
        int covers = 0;
        // The origin is the average position of the covers still present; covers at x = -2 and x =
        // 4 give x = 1. Empty handles count neither in the sum nor in the divisor.
        for (const auto& handle : area.playerCoverPoints) {
            if (const game::PlayerCoverPoint* point = handle.Get()) {
                origin += point->GetTransform().Position();
                ++covers;
            }
        }
        const game::PlayerSpawnPoint* spawn = area.playerStartPoint.Get();
        if (covers == 0 || spawn == nullptr) {
            engine::Log::Warn("range: the level has no player covers or spawn; no dummies");
            return;
        }
        origin /= static_cast<float>(covers);
        game::PlayerService& player = game::PlayerService::Instance();
        // Hit points are measured in plain body shots of the current loadout: 5 shots at an attack
        // of 20 make 100 points, which head shots with a crit (80 each) bring down in two. Without
        // player data the attack counts as 1.
        const double attack = player.HasData() ? player.Data().GetAttack(player.Loadout()) : 1.0;
        fixture = std::make_unique<RangeFixture>(options, origin, spawn->GetTransform().Forward(),
                                                 options.hitPointsInShots * attack);
        // The player service gets a plain pointer while the run keeps ownership, so it has to be
        // reset to null before the fixture is freed.
        player.SetEnemySide(fixture.get());
        const engine::World* world = engine::World::Current();
        placedAt = world != nullptr ? world->Time().timeSeconds : 0.0;
        engine::Log::Info("range: {} dummies stand in '{}' with {:.0f} hit points each",
                          fixture->Dummies().size(), game::SceneService::GetActiveSceneName(),
                          options.hitPointsInShots * attack);
    }

    // The range is no tutorial battle: on a fresh save the HUD keeps its weapon buttons hidden and the
    // sniper's locked until the tutorial's lessons, so the far dummy could never be reached. Both open
    // once the HUD stands (on this run only; the save is left alone).
    void OpenSecondWeapon() {
        // Called from every tick until the HUD is shown and has its host; the flag then stops it
        // from running again.
        if (secondWeaponOpen || !game::PanelService::HasInstance()) return;
        const auto* hud = game::PanelService::Instance().Find<game::BattleHudView>();
        if (hud == nullptr || !hud->IsShown() || hud->GetHost() == nullptr) return;
        secondWeaponOpen = true;
        for (const auto& widget : hud->GetHost()->battleWidgets)
            if (engine::RectTransform* rect = widget.Get()) rect->GetGameObject().SetActive(true);
        game::Facade::Instance().SendNotification(game::BattleHudNotification::BattleHudUnlockSecondWeapon);
    }

    void Tick() {
        // The hook runs from installation on, so ticks before the dummies stand end here.
        if (!fixture || allDown) return;
        OpenSecondWeapon();
        const engine::World* world = engine::World::Current();
        if (world == nullptr) return;
        const engine::FrameTime& time = world->Time();
        const int before = fixture->GetKillCount();
        allDown = fixture->ReportKills(Frame(), time.timeSeconds - placedAt);
        if (fixture->GetKillCount() != before)
            Trace(fmt::format("{} kills {}", Frame(), fixture->GetKillCount()));
        if (allDown)
            engine::Log::Info("range: all {} dummies down, {:.2f} s after they stood up",
                              fixture->Dummies().size(), time.timeSeconds - placedAt);
    }
};

// The bot's view of the range: the dummies once they stand.
class RangeTargets final : public game::IBotTargetSource {
public:
    explicit RangeTargets(std::shared_ptr<RangeRun> run) : run_(std::move(run)) {}
    void CollectTargets(std::vector<game::BotTarget>& out) const override {
        // The bot is installed before the fixture exists, so the run is looked up on each call and
        // the list stays empty until the dummies stand.
        out.clear();
        if (run_->fixture) run_->fixture->CollectTargets(out);
    }

private:
    std::shared_ptr<RangeRun> run_;
};

class RangeTraceMediator final : public game::Mediator {
public:
    // The facade finds the mediator by this name when checking for it and when removing it.
    static constexpr const char* kName = "RangeTrace";
    explicit RangeTraceMediator(std::shared_ptr<RangeRun> run)
        : Mediator(kName, nullptr), run_(std::move(run)) {}
    std::vector<std::string> ListNotificationInterests() override {
        namespace player = game::PlayerNotification;
        namespace camera = game::CameraNotification;
        // This list decides what enters the trace, so hashes can be compared only between runs
        // that use the same list. The frame number is part of each line: the same events one frame
        // later give another hash.
        static constexpr std::string_view kNames[] = {
            player::BattleHudPlayerHp,   player::BattleHudAmmo,         player::BattleHudStopReload,
            player::BattleGoldClearAnim, player::BattleHudMask,         player::BattleSkillShow,
            player::BattleHudTip,        player::BattleHudCoverButtons, camera::BattleHudAimColor,
            camera::BattleHudSniperShot, camera::BattleHudShootAnim,    camera::BattleHudChangeWeapon,
            player::BattleHudCoverHint,
        };
        std::vector<std::string> out;
        for (const std::string_view name : kNames) {
            out.push_back(RegistEvent(std::string(name), [this, name](game::INotification& note) {
                run_->Trace(fmt::format("{} {} {}", run_->Frame(), name, BodyText(note)));
            }));
        }
        return out;
    }

private:
    std::shared_ptr<RangeRun> run_;
};

}  // namespace

std::vector<std::shared_ptr<void>> InstallRange(engine::Runtime& runtime, RangeOptions options) {
    auto run = std::make_shared<RangeRun>();
    run->options = std::move(options);
    std::vector<std::shared_ptr<void>> tokens;

    // The original step is kept both to be called from the wrapper and to be put back on release.
    std::function<void()> build = std::move(game::LoadingCommand::Steps().buildPlayer);
    game::LoadingCommand::Steps().buildPlayer = [build, run] {
        run->startFrame = run->Frame();
        // The original step runs first because Place reads the player service's data and loadout
        // to set the hit points.
        if (build) build();
        // The range is no tutorial battle: on a fresh save the tutorial overlay stays up with its full-screen
        // pointer catcher above the HUD's buttons, so Gun, Cover and Reload would never be reached.
        if (game::PanelService::HasInstance())
            game::PanelService::Instance().HidePanel(game::TutorialView::kTypeName);
        // The trace starts with the battle (the game's facade exists by now).
        if (!game::Facade::Instance().HasMediator(RangeTraceMediator::kName))
            game::Facade::Instance().RegisterMediator(std::make_shared<RangeTraceMediator>(run));
        run->Place();
    };
    // A shared_ptr built from null with a deleter still runs that deleter when its last copy goes,
    // which makes it a plain cleanup token. The player is detached before the fixture is reset,
    // and the reset is explicit because other holders of the run can keep it alive longer.
    tokens.push_back(std::shared_ptr<void>(nullptr, [build, run](void*) {
        game::LoadingCommand::Steps().buildPlayer = build;
        if (run->fixture) game::PlayerService::Instance().SetEnemySide(nullptr);
        engine::Log::Info("range: trace hash {:016x} over {} lines", run->hash, run->lines);
        run->fixture.reset();
    }));

    tokens.push_back(std::shared_ptr<void>(nullptr, [](void*) {
        if (game::Facade::HasInstance()) game::Facade::Instance().RemoveMediator(RangeTraceMediator::kName);
    }));
    tokens.push_back(runtime.AddHook(engine::FramePhase::LateUpdate, [run] { run->Tick(); }));

    // Read through the run, since the options parameter was moved from above. The bot's tokens
    // join the same list, so the caller's one vector keeps everything running.
    if (run->options.autoplay) {
        for (std::shared_ptr<void>& token :
             game::InstallPlayerBot(runtime, {.targets = std::make_shared<RangeTargets>(run),
                                             .controls = game::MakeBattleHudBotControls()}))
            tokens.push_back(std::move(token));
    }
    return tokens;
}

}  // namespace examples
