/*
 * Picks between a gun's own fire values and the developer tuning, which is fetched once per call.
 */
#include "battle/player/data/weapon_fire_param_service.h"

#include "battle/player/data/weapon_loadout_data.h"

namespace game {

float WeaponFireParamService::GetShotInterval(const WeaponLoadoutData& loadout, int gunId) const {
    const DebugFireTuning tuning = Tuning();
    if (tuning.interval > 0.0f) return tuning.interval;
    return loadout.GetWeaponData(gunId).GetBattleFireRate();
}

double WeaponFireParamService::GetBulletSpeed(const GunConfigRow& gun) const {
    const DebugFireTuning tuning = Tuning();
    // The interval is the switch here too: interval 0.1 with speed 0 returns 0, not the row's
    // BulletSpeed.
    if (tuning.interval > 0.0f) return tuning.bulletSpeed;
    return gun.BulletSpeed;
}

}  // namespace game
