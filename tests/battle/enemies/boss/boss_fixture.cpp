#include "boss_fixture.h"

#include <algorithm>

#include "battle/enemies/unit/enemy_unit.h"
#include "battle/player/visuals/shot_visuals.h"
#include "battle/random/battle_random.h"
#include "battle/scene/effects/effect_service.h"
#include "battle/scene/overlays/overlays.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/time/time.h"
#include "tests/support/content_templates.h"

namespace boss_test {

int Log::Count(const std::string& what) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.what == what; }));
}

// The pointer leads into the calls vector, so the next Add or a clear can leave it dangling; read
// it at once. It is null when nothing matches.
const Call* Log::First(const std::string& what) const {
    for (const Call& c : calls) {
        if (c.what == what) return &c;
    }
    return nullptr;
}

// Returns copies in call order, so the result stays valid while the log goes on growing.
std::vector<Call> Log::All(const std::string& what) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
        if (c.what == what) out.push_back(c);
    }
    return out;
}

void BossServices::AddNamedTimer(std::string_view name, float seconds, std::function<void()> action) {
    // The delay is logged in whole milliseconds, rounded to nearest: 1/60 s gives 16.67 + 0.5, cut
    // to 17.
    log->Add("timer", static_cast<int>(seconds * 1000.0f + 0.5f), std::string(name));
    engine::Timer& slot = timers[std::string(name)];
    // Adding a name again replaces its timer: the earlier one is cancelled first, so only the
    // latest action can still run.
    slot.Cancel();
    slot = engine::Timers().Once(seconds, std::move(action));
}

void BossServices::CancelNamedTimer(std::string_view name) {
    // Logged even when no timer has that name, so a "cancel" entry proves the request, not that
    // something was pending.
    log->Add("cancel", 0, std::string(name));
    const auto it = timers.find(std::string(name));
    if (it != timers.end()) it->second.Cancel();
}

void BossServices::Notify(std::string_view name, const game::BodyValue& body) {
    // The body is reduced to one number: a float as it is, or the second element of a two-element
    // array, so [3, 250] logs 250. Other bodies log 0.
    double number = 0.0;
    if (body.Is(game::BodyKind::Float)) number = body.AsFloat();
    if (body.Is(game::BodyKind::Array) && body.AsArray().size() == 2) number = body.AsArray()[1].AsDouble();
    log->Add("notify", 0, std::string(name), number);
}

std::vector<std::string> BossServices::ObstacleIdsWithin(const glm::vec3& point, float radius) {
    std::vector<std::string> ids;
    for (const auto& [id, position] : obstacles) {
        // The distance runs to the obstacle's stored centre, not its surface, and one exactly at
        // the radius is left out. Ids keep the order of the list.
        if (glm::distance(position, point) < radius) ids.push_back(id);
    }
    return ids;
}

game::EnemyConfigRow BossHost::GetEnemyConfig(int enemyId) {
    // The same numbers serve every enemy id; fields not set here keep the row's defaults.
    game::EnemyConfigRow row;
    row.EnemyId = enemyId;
    row.ModelName = "Evildoer_Heli";
    row.Attack = 10.0;
    row.AttackToObstacle = 40.0;
    row.BossMissileDamage = 10.0;
    row.BossGunDamage = 2.0;
    return row;
}

void BossHost::DetonateBossMissiles() {
    log->Add("detonate");
    for (engine::GameObject* go : missiles) {
        // The pool also keeps missiles that have already come back, and those must not explode
        // again. Recycling only deactivates an object, so the vector is not resized by it during
        // this loop.
        if (!go->ActiveSelf()) continue;
        if (auto* missile = go->GetComponent<game::BossMissile>()) missile->ExplodeNow();
    }
}

int BossHost::ActiveMissiles() const {
    return static_cast<int>(std::count_if(missiles.begin(), missiles.end(),
                                          [](engine::GameObject* go) { return go->ActiveSelf(); }));
}

engine::GameObject* BossHost::Take(std::vector<engine::GameObject*>& pool, engine::GameObject* templ,
                                   const char* what) {
    // Logged before the search, so a request counts even if it ends in null for want of a
    // template.
    log->Add(std::string("take-") + what);
    for (engine::GameObject* go : pool) {
        // Being inactive is the only mark of a free object. The first free one is reused, so a
        // test can get the same address twice.
        if (!go->ActiveSelf()) {
            go->SetActive(true);
            return go;
        }
    }
    if (templ == nullptr) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*templ, nullptr);
    copy.SetActive(true);
    // Only a new copy needs the host attached; a reused one still has it. One function serves both
    // pools, hence the two lookups.
    if (auto* m = copy.GetComponent<game::BossMissile>()) m->AttachHost(*this);
    if (auto* b = copy.GetComponent<game::BossBullet>()) b->AttachHost(*this);
    pool.push_back(&copy);
    return &copy;
}

BossFixture::BossFixture()
    : runtime_(std::make_unique<engine::Runtime>(engine::RuntimeOptions{.headless = true})) {
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimComponents();
    engine::RegisterNavComponents();
    engine::RegisterRenderComponents();
    game::RegisterShotVisualComponents();
    game::RegisterOverlayComponents();
    game::RegisterEnemyComponents();
    game::RegisterBossComponents();
    // A fixed seed before each test keeps its random choices independent of the tests run earlier.
    game::BattleRandom::Instance().Reseed(1, 1);
    game::EffectService::ResetForTests();
    effectLayer_ = &engine::GameObject::Create("SceneLayer85").GetTransform();
    // Every layer number leads to the one transform. The lambda holds this fixture, which is why
    // the destructor resets the service again.
    game::EffectService::Instance().SetLayerSource([this](int) { return effectLayer_; });
    // The three recorders write through these pointers without a null check, so they are set
    // before anything can call them.
    host_.log = &log_;
    host_.player.log = &log_;
    host_.services.log = &log_;
    host_.manager = &manager_;

    player_ = &engine::GameObject::Create("Player");
    player_->SetLayer(*engine::LayerFromName("MainUser"));
    auto& body = player_->AddComponent<engine::BoxCollider>();
    body.SetSize({1.0f, 2.4f, 1.0f});
    // The centre at half the height puts the box from y 0 to 2.4, with the hit point in its
    // middle.
    body.SetCenter({0.0f, 1.2f, 0.0f});
    engine::GameObject& hit = engine::GameObject::Create("HitPoint", &player_->GetTransform());
    hit.GetTransform().SetLocalPosition({0.0f, 1.2f, 0.0f});
    host_.player.hitPoint = &hit.GetTransform();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& go = engine::GameObject::Create("PlayerCover" + std::to_string(i));
        go.GetTransform().SetPosition({6.0f * static_cast<float>(i), 0.0f, 0.0f});
        playerCovers_.push_back(&go.AddComponent<game::PlayerCoverPoint>());
        engine::GameObject& wall = engine::GameObject::Create("Obstacle" + std::to_string(i));
        wall.SetLayer(*engine::LayerFromName("OBSystem"));
        // Each wall stands 2 units from its cover point on the boss's side: the boss hovers at z
        // 30, the walls at z 2, the covers at z 0.
        wall.GetTransform().SetPosition({6.0f * static_cast<float>(i), 1.2f, 2.0f});
        wall.AddComponent<engine::BoxCollider>().SetSize({3.0f, 2.4f, 0.5f});
        host_.services.obstacles.emplace_back("wall" + std::to_string(i), wall.GetTransform().Position());
    }
    host_.player.cover = playerCovers_[0];

    engine::GameObject& cover = engine::GameObject::Create("BossCover");
    cover.GetTransform().SetPosition({0.0f, 8.0f, 30.0f});
    bossCover_ = &cover.AddComponent<game::EnemyCoverPoint>();
    bossCover_->positionKind = game::EnemyPositionKind::Boss;
    // The path ends exactly on the boss's cover point, and its first point is also the spawn.
    const glm::vec3 path[] = {{-30.0f, 14.0f, 45.0f}, {-10.0f, 10.0f, 36.0f}, {0.0f, 8.0f, 30.0f}};
    for (const glm::vec3& p : path) {
        engine::GameObject& point = engine::GameObject::Create("PathPoint");
        point.GetTransform().SetPosition(p);
        pathPoints_.push_back(&point);
        bossCover_->bossPath.emplace_back(&point.GetTransform());
    }
    spawn_ = &engine::GameObject::Create("BossSpawn");
    spawn_->GetTransform().SetPosition(path[0]);

    using game::testing_support::ContentTemplates;
    heliTemplate_ = ContentTemplates::Build("Assets.Pro_ca_ject.Prefabs.Evildoer.Evildoer_Heli.prefab");
    host_.missileTemplate =
        ContentTemplates::Build("Assets.Pro_ca_ject.Prefabs.ZiDan.FoeMissileProjectile.prefab");
    host_.roundTemplate =
        ContentTemplates::Build("Assets.Pro_ca_ject.Prefabs.ZiDan.FoeZiDan_Boss_Two.prefab");
}

BossFixture::~BossFixture() {
    // Timer actions and states may refer to objects of the runtime, so both are let go while it
    // still exists.
    host_.services.timers.clear();
    manager_.Shutdown();
    runtime_.reset();  // the boss's teardown still reports to the log
    game::EffectService::ResetForTests();
}

void BossFixture::Tick(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so whatever is logged during a frame carries that frame's end
        // time.
        log_.now += kDt;
        manager_.Update(kDt, kDt);
        runtime_->Step();
    }
}

void BossFixture::TickFor(float seconds) {
    // Rounded to the nearest frame, so a quotient just under a whole number loses no frame: 3.7 s
    // is 222 frames.
    Tick(static_cast<int>(seconds / kDt + 0.5f));
}

int BossFixture::TickUntil(const std::function<bool()>& pred, int cap) {
    int n = 0;
    // The condition is tested before the first tick, so 0 means it already held. A return equal to
    // the cap does not tell success from giving up; check the condition again.
    while (!pred() && n < cap) {
        Tick();
        ++n;
    }
    return n;
}

game::BossEnemyUnit& BossFixture::MakeBoss(int hp) {
    EXPECT_NE(heliTemplate_, nullptr);
    engine::GameObject& copy = engine::Instantiate(*heliTemplate_, nullptr);
    copy.SetActive(true);
    auto* boss = copy.GetComponent<game::BossEnemyUnit>();
    EXPECT_NE(boss, nullptr);
    boss->AttachHost(host_);
    boss->Init(25, game::EnemyPositionKind::Boss, 1, hp);
    // Placed after Init, at the first path point (-30, 14, 45), away from the cover point it is to
    // fly to.
    copy.GetTransform().SetPosition(spawn_->GetTransform().Position());
    boss->PatrolLookPoint = bossCover_;
    return *boss;
}

void BossFixture::Hit(game::BossEnemyUnit& boss, game::BodyPartKind part, double attack, bool crit) {
    // Damage goes straight in at the boss's own position; no ray or round is involved, so the part
    // is simply the one the test names.
    boss.HurtNormal(attack, false, crit, boss.Position(), part);
}

std::string BossFixture::StateName(const game::BossEnemyUnit& boss) const {
    game::Fsm<game::EnemyUnit>* fsm = boss.BossMachine();
    // An empty name means no machine or no current state, unlike "other", which is a running state
    // not listed here.
    if (fsm == nullptr || fsm->CurrentState() == nullptr) return "";
    const game::FsmState<game::EnemyUnit>* s = fsm->CurrentState();
    // The first matching cast wins, so a state class derived from another listed one has to be
    // tested before its base.
    if (dynamic_cast<const game::BossMissileAttackState*>(s)) return "missiles";
    if (dynamic_cast<const game::BossGunAttackState*>(s)) return "gun";
    if (dynamic_cast<const game::BossHoverWaitState*>(s)) return "hover";
    if (dynamic_cast<const game::BossDeathState*>(s)) return "death";
    if (dynamic_cast<const game::BossEntranceState*>(s)) return "entrance";
    return "other";
}

}  // namespace boss_test
