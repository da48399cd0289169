// battle/scene/overlays/enemy_attack_warning_marker.h: the marker over an enemy about to attack: a group per
// kind of attack, a countdown that fills its rings, then the attack symbol. A grenade's marker can follow
// the thrown bomb, its arrow pointing along the bomb's canvas position.
#pragma once

#include <array>

#include <nlohmann/json_fwd.hpp>

#include "battle/scene/overlays/enemy_attack_kind.h"
#include "core/framework/pooled_scene_item.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/time/timer_queue.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

class EnemyAttackWarningMarker final
    : public engine::ComponentBase<EnemyAttackWarningMarker, PooledSceneItem> {
public:
    [[nodiscard]] const char* TypeName() const override { return "EnemyAttackWarningMarker"; }

    static constexpr float kBlinkSeconds = 0.1f;
    static constexpr float kBlinkAlpha = 0.5f;

    // The groups of grenade, heal, missile and rocket, in that order.
    struct KindGroup {
        engine::Handle<engine::GameObject> group;
        engine::Handle<engine::UiImage> blink;  // its blinking symbol
        engine::Handle<engine::UiImage> fill;   // its countdown fill
    };

    engine::Handle<engine::UiImage> AttackSymbol;     // "attackSymbol": shown when the countdown ends
    engine::Handle<engine::UiImage> CountdownSymbol;  // "countdownSymbol": filled during the countdown
    engine::Handle<engine::GameObject> GunfireGroup;  // "gunfire"
    std::array<KindGroup, 4> Kinds;  // "grenade", "heal", "missile", "rocket": {group, blink, fill}
    engine::Handle<engine::Transform> BombArrow;  // "bombArrow"
    engine::Handle<engine::Transform> BombBody;   // "bombBody"

    // Shows the kind's group and counts down on scaled time.
    void StartWarning(float countdownSeconds, EnemyAttackKind kind);
    // While following a bomb: turns the bomb arrow's up axis along (x, y).
    void FollowDirection(float x, float y);
    // Stops the countdown, the blinking and the bomb follow.
    void Recycle();
    void SetBombMove(bool follow) { bombFollow_ = follow; }

    [[nodiscard]] EnemyAttackKind Kind() const { return kind_; }
    [[nodiscard]] bool IsFollowingBomb() const { return bombFollow_; }
    [[nodiscard]] bool IsCountingDown() const { return countdown_.IsValid() && !countdown_.IsDone(); }
    [[nodiscard]] engine::RectTransform& Rect() const;

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
    void OnDisable() override { StopAll(); }
    void OnDestroy() override { StopAll(); }

private:
    void Countdown(float seconds);
    void SetFills(float amount);
    void EndCountdown();
    void StopAll();
    void KillBlinks();

    EnemyAttackKind kind_ = EnemyAttackKind::Gunfire;
    bool bombFollow_ = false;
    engine::Timer countdown_;
};

}  // namespace game
