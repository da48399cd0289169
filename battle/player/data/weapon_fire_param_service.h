// battle/player/data/weapon_fire_param_service.h: a gun's minimum time between shots and its bullet speed,
// each overridden by the developer tuning while that tuning's interval is above 0.
#pragma once

#include <functional>

#include "core/data/config_rows.h"
#include "core/framework/singleton.h"

namespace game {

class WeaponLoadoutData;

// The developer panel's shot tuning; both 0 (no override) while no panel sets them.
struct DebugFireTuning {
    float interval = 0.0f;  // seconds between shots
    int bulletSpeed = 0;
};

class WeaponFireParamService : public Singleton<WeaponFireParamService> {
public:
    // Seconds: the tuning interval while it is above 0, else the gun's battle fire interval.
    [[nodiscard]] float GetShotInterval(const WeaponLoadoutData& loadout, int gunId) const;
    // The tuning speed while the tuning interval is above 0, else the row's BulletSpeed.
    [[nodiscard]] double GetBulletSpeed(const GunConfigRow& gun) const;

    // Where the tuning is read, on every call; unset reads {0, 0}.
    void SetTuningSource(std::function<DebugFireTuning()> source) { tuning_ = std::move(source); }

private:
    friend class Singleton<WeaponFireParamService>;
    WeaponFireParamService() = default;
    [[nodiscard]] DebugFireTuning Tuning() const { return tuning_ ? tuning_() : DebugFireTuning{}; }

    std::function<DebugFireTuning()> tuning_;
};

}  // namespace game
