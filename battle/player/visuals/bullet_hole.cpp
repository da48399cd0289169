/*
 * Shows a bullet hole with a random look, then moves it out of the way once parkDelay has passed.
 * Show varies the transform, plays the particles and arms a timer that calls Park. Park can also
 * be called directly, and it cancels that timer.
 */
#include "battle/player/visuals/bullet_hole.h"

#include "battle/player/visuals/json_fields.h"
#include "battle/random/battle_random.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace game {

BulletHole::BulletHole(const BulletHole& other)
    : ComponentBase(other),
      parkDelay(other.parkDelay),
      parkPosition(other.parkPosition),
      particles_(other.particles_),
      parkLayer_(other.parkLayer_) {}

void BulletHole::Awake() {
    if (particles_.Get() == nullptr)
        particles_ = GetGameObject().GetComponentInChildren<engine::ParticleSystem>(true);
}

void BulletHole::Show() {
    engine::Transform& t = GetTransform();
    engine::Random& rng = BattleRandom::Instance().Stream(RandomStream::Cosmetic);
    const glm::vec3 euler = t.LocalEulerAngles();
    t.SetLocalEulerAngles({euler.x, euler.y, static_cast<float>(rng.Range(0, 360))});
    const float r = rng.RangeInclusive(0.0f, 0.2f);
    // One value serves both axes, so the shift is diagonal. It adds to the current position, so
    // place the hole before each Show.
    t.SetLocalPosition(t.LocalPosition() + glm::vec3(r, r, 0.0f));
    if (engine::ParticleSystem* ps = particles_.Get()) ps->Play(true);
    // Otherwise the timer of an earlier Show could park the hole too soon.
    parkTimer_.Cancel();
    parkTimer_ =
        engine::Timers().Once(parkDelay, [this] { Park(); }, {.owner = engine::Handle<engine::Object>(this)});
}

void BulletHole::Park() {
    engine::Transform& t = GetTransform();
    if (engine::Transform* layer = parkLayer_.Get()) t.SetParent(layer, false);
    t.SetLocalPosition(parkPosition);
    parkTimer_.Cancel();
}

void BulletHole::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    visual_fields::ReadFloat(props, "parkDelay", parkDelay, ctx);
    visual_fields::ReadRef(props, "particles", particles_, ctx);
}

}  // namespace game
