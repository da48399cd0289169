// battle/scene/effects/boss_effects.h: the helicopter boss's four effect actions (hit spark, death, part or
// missile explosion, gun round on cover), each a copy of its "Effect.<key>" template: 9 copies at first for
// the first three, 19 for the cover hit (one more after a Clean).
#pragma once

#include <string>
#include <string_view>

#include "battle/scene/effects/template_effect_action.h"

namespace game {

class BossEffectAction : public TemplateEffectAction {
public:
    BossEffectAction(std::string_view key, int copyLimit)
        : TemplateEffectAction(std::string(key), copyLimit) {}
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
