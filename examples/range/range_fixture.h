// examples/range/range_fixture.h: the shooting range (`--example range`): the harbour level with three hitbox
// dummies at 12, 20 and 35 m from the player's covers, the middle one behind a low wall that hides its
// chest. The dummies are the battle's enemies while the range runs: they take the player's shots, fall when
// their hit points are gone and log each kill; with `--autoplay` the bot shoots them. Every notification
// the player and the battle camera send is logged per frame at debug level ("range trace: ..."), with a
// hash of the whole trace at the end, so a seeded headless run can be compared line by line.
//   for (auto& token : examples::InstallRange(runtime, {.autoplay = true})) keep.push_back(token);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/enemies/enemy_hitbox.h"
#include "battle/player/bot/bot_target_source.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Runtime;
class Transform;
}  // namespace engine

namespace examples {

// One dummy: a body and a head hitbox (and optionally a shield plate) with a simple pool of hit points.
class RangeDummy final : public game::IShotTarget {
public:
    RangeDummy(int id, double hitPoints, engine::GameObject& root);
    ~RangeDummy() override;
    RangeDummy(const RangeDummy&) = delete;
    RangeDummy& operator=(const RangeDummy&) = delete;

    void HurtNormal(double attack, bool head, bool crit, const glm::vec3& hitPoint,
                    game::BodyPartKind part) override;
    void HurtKillShot(double attack, bool head, bool crit, const glm::vec3& hitPoint, game::BodyPartKind part,
                      engine::Transform* hitbox) override;
    [[nodiscard]] bool WouldDie(double attack, bool crit) const override;
    void AddDeathHit() override { ++deathHits_; }
    [[nodiscard]] bool IsDeathShotsDone() const override { return IsDead(); }
    [[nodiscard]] bool IsDead() const override { return hitPoints_ <= 0.0; }
    [[nodiscard]] engine::Transform* Chest() const override;
    [[nodiscard]] game::EnemyHitbox* HeadHitbox() const override { return head_.Get(); }

    [[nodiscard]] int Id() const { return id_; }
    [[nodiscard]] int Hits() const { return hits_; }
    [[nodiscard]] int Crits() const { return crits_; }
    [[nodiscard]] double HitPoints() const { return hitPoints_; }
    [[nodiscard]] game::EnemyHitbox* BodyHitbox() const { return body_.Get(); }
    [[nodiscard]] engine::GameObject* Root() const { return root_.Get(); }

private:
    void Hurt(double attack, bool head, bool crit);

    int id_;
    double hitPoints_;
    int hits_ = 0;
    int crits_ = 0;
    int deathHits_ = 0;
    engine::Handle<engine::GameObject> root_;
    engine::Handle<game::EnemyHitbox> head_;
    engine::Handle<game::EnemyHitbox> body_;
};

struct RangeDummyPlace {
    float distance = 12.0f;   // metres from the middle of the player's covers, on the ground
    float side = 0.0f;        // metres to the right (negative: left) of the covers' forward line
    bool behindWall = false;  // a low wall 1 m in front hides the chest; the head shows above it
};

struct RangeOptions {
    std::vector<RangeDummyPlace> places{{12.0f, 1.0f, false}, {20.0f, -4.5f, true}, {35.0f, 1.0f, false}};
    double hitPointsInShots = 12.0;  // each dummy's hit points in shots of the rifle in hand
    bool autoplay = false;           // the bot plays
};

// The dummies, built in the level's area, as the bot's targets and the shots' enemy side.
class RangeFixture final : public game::IBotTargetSource, public game::IEnemySide {
public:
    // Builds the dummies (and walls) around the origin facing along forward; each gets hitPoints.
    RangeFixture(const RangeOptions& options, const glm::vec3& origin, const glm::vec3& forward,
                 double hitPoints);
    ~RangeFixture() override;

    void CollectTargets(std::vector<game::BotTarget>& out) const override;
    [[nodiscard]] int GetWaveCount() const override { return static_cast<int>(dummies_.size()); }
    [[nodiscard]] int GetKillCount() const override;
    void OnPlayerFirstShot() override {}
    [[nodiscard]] float GetKillPercent() const override;

    [[nodiscard]] const std::vector<std::unique_ptr<RangeDummy>>& Dummies() const { return dummies_; }
    // Logs each dummy that fell since the last call; true once all have fallen.
    bool ReportKills(std::int64_t frame, double seconds);

private:
    std::vector<std::unique_ptr<RangeDummy>> dummies_;
    std::vector<float> distances_;
    std::vector<bool> reported_;
    std::vector<engine::Handle<engine::GameObject>> props_;
};

// Installs the range into the game road of `--level`: after the player build the dummies stand in the
// level, the player's shots reach them, kills and the notification trace are logged, and with autoplay
// the bot plays. The tokens end it.
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallRange(engine::Runtime& runtime, RangeOptions options);

// The level the range opens: the harbour.
inline constexpr int kRangeLevel = 1;

}  // namespace examples
