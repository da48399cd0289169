// battle/scene/shadows/shadow_caster_service.h: the registered shadow casters, one list for the enemy side
// and one for the player. Entries of destroyed casters stay until a prune.
#pragma once

#include <vector>

#include "core/framework/singleton.h"
#include "engine/core/handle.h"

namespace game {

class ShadowCaster;

class ShadowCasterService final : public Singleton<ShadowCasterService> {
public:
    // Appends the caster unless it is in the list already (a null caster is ignored).
    void AddEnemyCaster(ShadowCaster* caster);
    void AddPlayerCaster(ShadowCaster* caster);
    // Removes the casters whose objects were destroyed; the others keep their order.
    void PruneEnemyCasters();
    void ResetEnemyCasters() { PruneEnemyCasters(); }
    void PrunePlayerCasters();

    [[nodiscard]] const std::vector<engine::Handle<ShadowCaster>>& EnemyCasters() const {
        return enemyCasters_;
    }
    [[nodiscard]] const std::vector<engine::Handle<ShadowCaster>>& PlayerCasters() const {
        return playerCasters_;
    }

private:
    friend class Singleton<ShadowCasterService>;
    ShadowCasterService() = default;
    std::vector<engine::Handle<ShadowCaster>> enemyCasters_;
    std::vector<engine::Handle<ShadowCaster>> playerCasters_;
};

}  // namespace game
