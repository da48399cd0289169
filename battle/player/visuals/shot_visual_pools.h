// battle/player/visuals/shot_visual_pools.h: the player's tracer pools (one per bullet template) and casing
// pool. Tracers and casings hand themselves back when they are done; nothing is made per shot once warm.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/player/visuals/bullet_tracer.h"
#include "battle/player/visuals/shell_casing.h"
#include "core/framework/template_pool.h"

namespace game {

class ShotVisualPools {
public:
    static constexpr std::string_view kShellTemplate = "ZiDan.PlayerZidanKe";

    // Copies go under parent (the player objects' layer). Templates load as they are first named.
    explicit ShotVisualPools(engine::Transform* parent);
    ~ShotVisualPools();
    ShotVisualPools(const ShotVisualPools&) = delete;
    ShotVisualPools& operator=(const ShotVisualPools&) = delete;

    // Starts loading a bullet template ("Tracer_Rifle" loads "ZiDan.Tracer_Rifle") and the casing template.
    void Preload(std::string_view bulletName);
    // A tracer of the bullet template at the muzzle, flying toward hit at speed; nullptr while its template
    // is not loaded.
    BulletTracer* SpawnTracer(std::string_view bulletName, const glm::vec3& muzzle, const glm::vec3& hit,
                              float speed);
    // Takes a tracer back (tracers do it themselves on arrival). False when it is not this pool's.
    bool RecycleBullet(BulletTracer& tracer);
    // A casing at the shell point, playing; nullptr while the template is not loaded.
    ShellCasing* SpawnShell(const glm::vec3& position, const glm::quat& rotation);
    bool RecycleShell(ShellCasing& shell);
    // Destroys every copy the pools made (the battle's tear-down).
    void DestroyAll();

    [[nodiscard]] bool IsLoaded(std::string_view bulletName) const;
    [[nodiscard]] bool IsShellLoaded() const;
    [[nodiscard]] int CreatedCount() const;

private:
    struct State;
    TemplatePool<BulletTracer>& TracerPool(std::string_view bulletName);
    std::shared_ptr<State> state_;  // shared weakly with the items' hooks, which may outlive the pools
};

}  // namespace game
