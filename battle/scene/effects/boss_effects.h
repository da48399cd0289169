// battle/scene/effects/boss_effects.h: the helicopter boss's four effect actions (hit spark, death, part or
// missile explosion, gun round on cover). Each loads "Effect.<key>" under scene layer 85 at construction and
// spawns reuse a free copy from the scene-effect pool, else make one while the copy counter (the template's
// arrival counts as one) is at most the limit: 9 copies at first for the first three, 19 for the cover hit
// (one more after a Clean). The passed scale is not applied: a copy takes its template's size factor.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "battle/scene/effects/effect_action.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class SceneEffect;

class BossEffectAction : public IEffectAction {
public:
    BossEffectAction(std::string_view key, int copyLimit);
    ~BossEffectAction() override;
    BossEffectAction(const BossEffectAction&) = delete;
    BossEffectAction& operator=(const BossEffectAction&) = delete;

    void SpawnAt(const glm::vec3& /*position*/) override {}
    void SpawnScaled(const glm::vec3& position, const glm::vec3& scale) override;
    void SpawnScaledIndexed(const glm::vec3& /*position*/, const glm::vec3& /*scale*/,
                            int /*index*/) override {}
    void SpawnTinted(const glm::vec3& /*position*/, const engine::Color& /*colour*/) override {}
    void Clean() override;
    void SpawnRotated(const glm::vec3& /*position*/, const glm::vec3& /*scale*/,
                      const glm::quat& /*rotation*/) override {}
    // As SpawnScaled with the passed scale, then plays an animator state on the copy.
    void SpawnKeyed(std::string_view state, const glm::vec3& position, const glm::vec3& scale);

    [[nodiscard]] const std::string& Key() const { return key_; }
    [[nodiscard]] bool IsLoaded() const { return template_.Get() != nullptr; }
    [[nodiscard]] int CopyCounter() const { return copyCounter_; }

private:
    SceneEffect* Take(const glm::vec3& localScale);

    struct LoadState;  // shared with the template's load, which may end after this action is gone
    std::string key_;
    std::string templatePath_;
    int copyLimit_;
    engine::Handle<engine::Transform> parent_;
    int copyCounter_ = 0;
    std::shared_ptr<LoadState> load_;
    engine::Handle<engine::GameObject> template_;
};

class BossHitSparkEffect final : public BossEffectAction {
public:
    BossHitSparkEffect() : BossEffectAction("spEff_Obj_Attack", 9) {}
};
class BossDeathEffect final : public BossEffectAction {
public:
    BossDeathEffect() : BossEffectAction("spEff_Boss_Obj_death", 9) {}
};
class BossExplosionEffect final : public BossEffectAction {
public:
    BossExplosionEffect() : BossEffectAction("spEff_Boss_missile_death", 9) {}
};
class BossAttackHitEffect final : public BossEffectAction {
public:
    BossAttackHitEffect() : BossEffectAction("EffectObj_Boss_Mi28_Attack", 19) {}
};

}  // namespace game
