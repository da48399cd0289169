/*
 * Builds the battlefield for enemy unit tests and stands in for the battle around the units,
 * answering their requests with canned values, counters and timestamped entries in one shared log.
 * The fixture's constructor points the host, its player and its services at that log and at one
 * clock, so entries from all three can be compared in order and time. A test then makes units,
 * advances frames with Tick or TickUntil, and reads the log through Count and First. Cover
 * ownership sits in two places, a flag on the point and a map in the host, and the two have to
 * change together.
 */
#include "enemy_unit_fixture.h"

#include <limits>

#include "battle/random/battle_random.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/time/time.h"

namespace enemy_test {

// The hit is logged whether or not it is accepted, so a test with acceptDamage set to false still
// sees the attempt.
bool TestPlayer::TakeDamage(int attack, std::string_view enemyId, bool, bool) {
    if (log != nullptr) log->push_back({"player-damage", *now, attack, std::string(enemyId)});
    return acceptDamage;
}

void TestServices::Add(std::string what, int value, std::string text) {
    log->push_back({std::move(what), *now, value, std::move(text)});
}

// Logs the request at once, with the delay in whole milliseconds (1.5 s gives 1500), then leaves
// the action to the engine's timers. The log entry therefore marks the scheduling, not the firing.
void TestServices::AddNamedTimer(std::string_view name, float seconds, std::function<void()> action) {
    Add("named-timer", static_cast<int>(seconds * 1000.0f), std::string(name));
    engine::Timers().Once(seconds, std::move(action));
}

void TestServices::Notify(std::string_view name, const game::BodyValue& body) {
    Add("notify", 0, std::string(name));
    if (!body.Is(game::BodyKind::Array)) return;
    const game::BodyArray& array = body.AsArray();
    // Only a two-element array carries a number, taken from its second element; other bodies leave
    // the entry's number at 0. back() is the entry added at the top of this method, so nothing may
    // be logged in between.
    if (array.size() == 2) log->back().number = array[1].AsDouble();
}

engine::GameObject* TestHost::Effect(const std::string& what) {
    services.Add(what);
    // A reference into the map, so the object created below is stored for the next request. Each
    // name has one object: two requests in a row return the same one, while the log still counts
    // two.
    engine::GameObject*& go = effects[what];
    if (go == nullptr) go = &engine::GameObject::Create(what);
    go->SetActive(true);
    return go;
}

game::EnemyConfigRow TestHost::GetEnemyConfig(int enemyId) {
    game::EnemyConfigRow row;
    row.EnemyId = enemyId;
    row.Attack = 10.0;
    row.HitRate = 0.5;
    row.AttackToObstacle = 4.0;
    return row;
}

game::EnemyBullet* TestHost::GetBullet() {
    // Counts requests, not objects: a bullet taken, deactivated and taken again makes this 2 while
    // the pool holds one.
    ++bulletsTaken;
    for (engine::GameObject* go : bullets) {
        // An inactive object is the mark of a free bullet, so a bullet goes back to the pool
        // simply by being deactivated.
        if (!go->ActiveSelf()) {
            go->SetActive(true);
            return go->GetComponent<game::EnemyBullet>();
        }
    }
    engine::GameObject& go = engine::GameObject::Create("Bullet" + std::to_string(bullets.size()));
    auto& bullet = go.AddComponent<game::EnemyBullet>();
    bullet.AttachHost(*this);
    bullets.push_back(&go);
    return &bullet;
}

void TestHost::OnEnemyDeath(game::EnemyUnit& unit) {
    services.Add("death", 0, unit.UnitId);
    // Frees the point before dropping the map entry that leads to it. Without this the point would
    // stay occupied and MoveToNextCover would skip it for the rest of the test.
    if (auto it = covers.find(unit.UnitId); it != covers.end()) {
        it->second->isOccupied = false;
        covers.erase(it);
    }
    std::erase(living, &unit);
}

// Changes only the cover assignment; the unit's transform is not touched. With all four points
// free, a rerouting unit at x = 3, z = 15 gets the one at x = 2 (distance 1), while a unit that is
// not rerouting gets the first, at x = -6.
void TestHost::MoveToNextCover(game::EnemyUnit& unit) {
    ++moves;
    if (unit.IsRerouting) ++reroutes;
    game::EnemyCoverPoint* current = GetCoverOfUnit(unit.UnitId);
    game::EnemyCoverPoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (game::EnemyCoverPoint* point : points) {
        if (point->isOccupied) continue;
        const float d = glm::distance(point->GetTransform().Position(), unit.Position());
        if (!unit.IsRerouting) {  // any free one: the first
            best = point;
            break;
        }
        if (d < bestDistance) {
            bestDistance = d;
            best = point;
        }
    }
    // With no free point the unit keeps its current cover, which is why the old one is released
    // only after this check. The move has been counted already.
    if (best == nullptr) return;
    if (current != nullptr) current->isOccupied = false;
    best->isOccupied = true;
    covers[unit.UnitId] = best;
}

game::EnemyCoverPoint* TestHost::GetCoverOfUnit(std::string_view unitId) {
    auto it = covers.find(std::string(unitId));
    return it != covers.end() ? it->second : nullptr;
}

game::EnemyUnit* TestHost::FindNearestEnemy(game::EnemyUnit& unit, float range) {
    game::EnemyUnit* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (game::EnemyUnit* other : living) {
        if (other == &unit || other->IsDead()) continue;
        const float d = glm::distance(other->Position(), unit.Position());
        // The range is inclusive, and the strict comparison lets the unit listed first win a tie.
        if (d <= range && d < bestDistance) {
            best = other;
            bestDistance = d;
        }
    }
    return best;
}

EnemyFixture::EnemyFixture()
    : runtime_(std::make_unique<engine::Runtime>(engine::RuntimeOptions{.headless = true})) {
    game::RegisterEnemyComponents();
    // The random source is a singleton that outlives one test, so a fixed seed here keeps earlier
    // tests from shifting this one's draws.
    game::BattleRandom::Instance().Reseed(1, 1);
    host_.manager = &manager_;
    host_.log = &log_;
    host_.now = &now_;
    host_.services.log = &log_;
    host_.services.now = &now_;
    host_.player.log = &log_;
    host_.player.now = &now_;

    // The player at the origin, its body a collider on the player's layer.
    player_ = &engine::GameObject::Create("Player");
    player_->SetLayer(*engine::LayerFromName("MainUser"));
    auto& body = player_->AddComponent<engine::BoxCollider>();
    body.SetSize({1.0f, 2.4f, 1.0f});
    // Centring a 2.4 high box at 1.2 puts its base on the ground, so it spans y from 0 to 2.4.
    body.SetCenter({0.0f, 1.2f, 0.0f});
    engine::GameObject& hit = engine::GameObject::Create("HitPoint", &player_->GetTransform());
    hit.GetTransform().SetLocalPosition({0.0f, 1.2f, 0.0f});
    host_.player.hitPoint = &hit.GetTransform();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& go = engine::GameObject::Create("PlayerCover" + std::to_string(i));
        go.GetTransform().SetPosition({4.0f * static_cast<float>(i), 0.0f, 0.0f});
        playerCovers_.push_back(&go.AddComponent<game::PlayerCoverPoint>());
        // Its obstacle, between the player and the enemies.
        engine::GameObject& wall = engine::GameObject::Create("Obstacle" + std::to_string(i));
        wall.SetLayer(*engine::LayerFromName("OBSystem"));
        wall.GetTransform().SetPosition({4.0f * static_cast<float>(i), 1.5f, 2.0f});
        // Each wall spans y from 0 to 3 and is 3 wide around its cover, x from -1.5 to 1.5 and
        // from 2.5 to 5.5, which leaves a gap of 1 between them.
        wall.AddComponent<engine::BoxCollider>().SetSize({3.0f, 3.0f, 0.5f});
        obstacles_.push_back(&wall);
    }
    host_.player.cover = playerCovers_[0];
    const game::CoverKind kinds[] = {game::CoverKind::Open, game::CoverKind::ExposedShooting,
                                     game::CoverKind::LowCover, game::CoverKind::HighCover};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& go = engine::GameObject::Create("EnemyCover" + std::to_string(i));
        // Gives x = -6, -2, 2 and 6, all at z = 15. The first two points are upper level and the
        // last two lower, with sides alternating from left.
        go.GetTransform().SetPosition({-6.0f + 4.0f * static_cast<float>(i), 0.0f, 15.0f});
        auto& point = go.AddComponent<game::EnemyCoverPoint>();
        point.kind = kinds[i];
        point.positionKind =
            i < 2 ? game::EnemyPositionKind::UpperLevel : game::EnemyPositionKind::LowerLevel;
        point.side = i % 2 == 0 ? game::CoverSide::Left : game::CoverSide::Right;
        enemyCovers_.push_back(&point);
        host_.points.push_back(&point);
    }
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& go = engine::GameObject::Create("Spawn" + std::to_string(i));
        go.GetTransform().SetPosition({-8.0f + 16.0f * static_cast<float>(i), 0.0f, 25.0f});
        go.AddComponent<game::EnemySpawnPoint>().positionKind = game::EnemyPositionKind::LowerLevel;
    }
}

EnemyFixture::~EnemyFixture() {
    // Both teardown steps run in the destructor body, while the host, log and clock that units
    // point to still exist; the members are destroyed only afterwards.
    manager_.Shutdown();
    runtime_->GetWorld().DestroyAllObjects();
}

void EnemyFixture::Tick(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so whatever is logged during a frame carries that frame's end
        // time: the first tick logs at about 0.0167, not 0.
        now_ += kDt;
        manager_.Update(kDt, kDt);
        runtime_->Step();
    }
}

int EnemyFixture::TickUntil(const std::function<bool()>& pred, int cap) {
    int n = 0;
    // The condition is tested before the first frame, so one that already holds returns 0. A
    // return equal to cap is ambiguous, as the condition may have come true on the last frame;
    // check it again.
    while (!pred() && n < cap) {
        Tick();
        ++n;
    }
    return n;
}

game::EnemyUnit& EnemyFixture::MakeUnit(glm::vec3 position, int hp, game::EnemyCoverPoint* cover) {
    engine::GameObject& root = engine::GameObject::Create("Rifleman");
    root.GetTransform().SetPosition(position);
    // Faces the unit along -Z, towards the player at the origin. The muzzle's local +0.6 then lies
    // in front of it: a unit at z = 15 has its muzzle at z = 14.4.
    root.GetTransform().SetRotation(
        glm::quatLookAtLH(glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    engine::GameObject& muzzle = engine::GameObject::Create("Muzzle", &root.GetTransform());
    muzzle.GetTransform().SetLocalPosition({0.0f, 1.4f, 0.6f});
    engine::GameObject& anchor = engine::GameObject::Create("OverlayAnchor", &root.GetTransform());
    anchor.GetTransform().SetLocalPosition({0.0f, 2.2f, 0.0f});
    engine::GameObject& bone = engine::GameObject::Create("HitBone", &root.GetTransform());
    auto& unit = root.AddComponent<game::EnemyUnit>();
    unit.Muzzle = &muzzle.GetTransform();
    unit.OverlayAnchor = &anchor.GetTransform();
    unit.HitReactionBone = &bone.GetTransform();
    unit.AttachHost(host_);
    // The transforms and host are attached before Init so that setup can rely on them. The
    // position kind is LowerLevel whatever the given cover's own kind is.
    unit.Init(1, game::EnemyPositionKind::LowerLevel, 1, hp);
    unit.SetDissolve(0.0f);
    if (cover != nullptr) {
        // Flag and map entry are set as a pair: the flag keeps others off the point, the entry
        // lets a move or death release it. The unit is not placed at the cover; the caller passes
        // a matching position.
        cover->isOccupied = true;
        host_.covers[unit.UnitId] = cover;
    }
    host_.living.push_back(&unit);
    return unit;
}

void EnemyFixture::SeedAiWhere(const std::function<bool(engine::Random&)>& pred) {
    game::BattleRandom& random = game::BattleRandom::Instance();
    for (std::uint64_t seed = 1; seed < 5000; ++seed) {
        random.Reseed(seed, 1);
        // The predicate draws from a separate copy, and the reseed after a match puts the streams
        // back at their start. Call this just before the code under test, since any AI draw in
        // between shifts the sequence.
        engine::Random peek = random.Stream(game::RandomStream::Ai);
        if (pred(peek)) {
            random.Reseed(seed, 1);
            return;
        }
    }
    // FAIL only leaves this function; the calling test runs on with the last seed tried, 4999,
    // unless it checks for a fatal failure.
    FAIL() << "no seed gives the wanted draws";
}

int EnemyFixture::Count(const std::string& what) const {
    int n = 0;
    for (const Call& c : log_) n += c.what == what ? 1 : 0;
    return n;
}

// The pointer leads into the log's vector, so it may dangle once another entry is added. Read it
// before ticking further, and check for null when nothing matched.
const Call* EnemyFixture::First(const std::string& what) const {
    for (const Call& c : log_) {
        if (c.what == what) return &c;
    }
    return nullptr;
}

}  // namespace enemy_test
