/*
 * Fires a burst as three one-shot timers that call back into the unit's FireBullet, with the hit
 * and the spread settled once at the start and shared by all three shots.
 */
#include "battle/enemies/types/slow_burst.h"

#include <memory>
#include <vector>

#include "battle/enemies/unit/enemy_unit.h"
#include "battle/player/visuals/muzzle_flash.h"
#include "engine/time/time.h"

namespace game {

void SlowBurst::Fire(EnemyUnit& unit, const glm::vec3& coverPointPosition, const glm::vec3& target) {
    IEnemyUnitHost& host = *unit.Host();
    // One roll decides the whole burst: a hit chance of 0.25 hits when the roll is below 25.
    const bool hit = EnemyUnit::RangeFloat(0.0f, 100.0f) < unit.GetHitChance() * 100.0f;
    auto spread = std::make_shared<std::vector<float>>();
    if (host.Player().IsExposed()) {
        *spread = {0.1f, 0.3f, -0.3f, -0.1f};
    } else {
        *spread = {0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    }
    engine::TimerOptions options;
    options.owner = engine::Handle<engine::Object>(&unit.GetGameObject());
    for (int i = 0; i < static_cast<int>(shots_.size()); ++i) {
        // The callback holds a handle, not a pointer, so a shot due after the unit is gone finds
        // null and does nothing.
        engine::Handle<EnemyUnit> self(&unit);
        shots_[static_cast<std::size_t>(i)] = engine::Timers().Once(
            static_cast<float>(i) * kShotStep,
            [self, coverPointPosition, target, hit, spread, i] {
                EnemyUnit* u = self.Get();
                if (u == nullptr) return;
                u->Host()->Services().PlaySound(kShotSound);
                if (MuzzleFlash* flash = u->MuzzleFlash.Get()) flash->Trigger();
                u->FireBullet(coverPointPosition, target, hit, spread, i);
            },
            options);
    }
    host.PlayBulletSoundLater();
    unit.LogShotInterval();
}

void SlowBurst::Cancel() {
    for (engine::Timer& t : shots_) t.Cancel();
}

int SlowBurst::Pending() const {
    int n = 0;
    // Fired shots drop out of the count, so between the first and second it is 2.
    for (const engine::Timer& t : shots_) n += t.IsValid() && !t.IsDone() ? 1 : 0;
    return n;
}

}  // namespace game
