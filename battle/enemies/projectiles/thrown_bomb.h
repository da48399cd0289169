// battle/enemies/projectiles/thrown_bomb.h: the bomb a grenade enemy throws at the player's cover point. It
// flies a physics arc, lands (on its first collision or 1.5 s after the throw), beeps, and explodes 3 s
// later, hurting the player only if still at the cover point it was thrown at.
#pragma once

#include <functional>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/timer_queue.h"

namespace game {

class IEnemyUnitHost;

class ThrownBomb final : public engine::ComponentBase<ThrownBomb, engine::Behaviour> {
public:
    static constexpr float kNearDistance = 10.0f;  // below: the short, low throw
    static constexpr float kNearFlight = 1.5f;
    static constexpr float kFarFlight = 2.8f;
    static constexpr float kLandingSeconds = 1.5f;
    static constexpr float kFuseSeconds = 3.0f;
    static constexpr float kBlastSeconds = 3.0f;
    static constexpr const char* kBeep = "enemy_sound_Rp_mineTip";
    static constexpr const char* kExplode = "enemy_sound_Rp_explode5";

    ThrownBomb() = default;
    ThrownBomb(const ThrownBomb& other);
    [[nodiscard]] const char* TypeName() const override { return "ThrownBomb"; }
    void AttachHost(IEnemyUnitHost& host) { host_ = &host; }

    // Keys: "body" (child path of the rigid body, "" for the bomb's own), "blastTemplate" (child path of a
    // hidden template object).
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;

    // Throws from the current position toward target; onHit runs if the blast meets the player.
    void Launch(std::function<void()> onHit, const glm::vec3& target);
    void Pause();
    void Resume();
    void Recycle();
    void OnCollisionEnter(engine::Collider& other) override;
    void OnDestroy() override;

    // The throw's flight time and lift for a bomb at `from` thrown at `to`.
    struct Profile {
        float flightSeconds = 0.0f;
        glm::vec3 lift{0.0f};
        float speed = 0.0f;
    };
    [[nodiscard]] static Profile ProfileFor(const glm::vec3& from, const glm::vec3& to);

    float Speed = 0.0f;
    engine::Handle<engine::Rigidbody> Body;
    engine::Timer FuseTimer;
    engine::Timer LandingTimer;
    bool HasLanded = false;
    std::function<void()> OnHit;
    glm::vec3 ImpactPoint{0.0f};
    engine::Handle<engine::GameObject> BlastTemplate;
    float CoverDamage = 0.0f;

private:
    void StopTimers();
    void Land();
    void Explode();
    void DamageNearestObstacle();

    IEnemyUnitHost* host_ = nullptr;  // not owned: the enemy service outlives its pools
};

}  // namespace game
