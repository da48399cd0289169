/*
 * Runs one warning from start to finish: StartWarning picks the visible group, starts the blinks
 * and arms a single timer, whose updates drive the fills and whose end calls EndCountdown to swap
 * the symbols. The timer handle, the current kind and the bomb-follow flag are the state shared by
 * these steps. FollowDirection has an effect only while that flag is set, which a grenade's
 * countdown does at its end. Blinks loop without end, so they run until EndCountdown, StopAll or a
 * new warning kills them.
 */
#include "battle/scene/overlays/enemy_attack_warning_marker.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "battle/scene/overlays/detail/overlay_props.h"
#include "engine/time/time.h"
#include "engine/time/tween.h"

namespace game {

namespace {

// The order must match Kinds and the enum values less one, since Gunfire (0) has its own group and
// no entry here.
constexpr const char* kKindKeys[4] = {"grenade", "heal", "missile", "rocket"};

// The turn about z that carries +Y onto (x, y).
glm::quat UpAlong(float x, float y) {
    // atan2 takes (-x, y) because the angle is measured from +Y, counter-clockwise: (1, 0) gives
    // -90 degrees, which turns up into right, and (0, 1) gives no turn.
    return glm::angleAxis(std::atan2(-x, y), glm::vec3(0.0f, 0.0f, 1.0f));
}

void SetShown(const engine::Handle<engine::UiImage>& image, bool shown) {
    if (engine::UiImage* i = image.Get()) i->GetGameObject().SetActive(shown);
}

}  // namespace

engine::RectTransform& EnemyAttackWarningMarker::Rect() const {
    return engine::RectTransform::Require(GetGameObject());
}

void EnemyAttackWarningMarker::KillBlinks() {
    for (const KindGroup& k : Kinds) {
        if (engine::UiImage* blink = k.blink.Get()) engine::Tweens().KillTarget(*blink);
    }
}

// Leaves fills, colours and the follow flag as they are; StartWarning sets them afresh for the
// next use.
void EnemyAttackWarningMarker::StopAll() {
    countdown_.Cancel();
    KillBlinks();
}

// Fills the groups of all kinds, hidden ones included, so no check of the current kind is needed.
void EnemyAttackWarningMarker::SetFills(float amount) {
    if (engine::UiImage* c = CountdownSymbol.Get()) c->SetFillAmount(amount);
    for (const KindGroup& k : Kinds) {
        if (engine::UiImage* fill = k.fill.Get()) fill->SetFillAmount(amount);
    }
}

void EnemyAttackWarningMarker::StartWarning(float countdownSeconds, EnemyAttackKind kind) {
    kind_ = kind;
    if (engine::GameObject* g = GunfireGroup.Get()) g->SetActive(kind == EnemyAttackKind::Gunfire);
    for (int i = 0; i < 4; ++i) {
        const KindGroup& k = Kinds[i];
        // Index i stands for enum value i + 1: Heal is 2, so it shows Kinds[1]. Gunfire matches no
        // index and hides all four.
        if (engine::GameObject* g = k.group.Get()) g->SetActive(static_cast<int>(kind) == i + 1);
        if (engine::UiImage* blink = k.blink.Get()) {
            // A reused marker may still be blinking. Without the kill, a second endless tween
            // would write the same alpha.
            engine::Tweens().KillTarget(*blink);
            blink->SetColor(glm::vec4(1.0f));
            // The tween holds a handle, not the pointer, so a destroyed image is skipped. Each leg
            // takes 0.1 s, from alpha 1 to 0.5 and then back.
            const engine::Handle<engine::UiImage> image(blink);
            engine::Tweens()
                .To(
                    1.0f, kBlinkAlpha, kBlinkSeconds,
                    [image](float a) {
                        if (engine::UiImage* b = image.Get()) b->SetAlpha(a);
                    },
                    image)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopKind::Yoyo);
        }
        if (engine::UiImage* fill = k.fill.Get()) fill->SetFillAmount(0.0f);
        // Shared state is reset once, on the first pass. The follow flag is dropped here so that a
        // marker last used for a grenade does not go on turning during the new countdown.
        if (i == 0) {
            bombFollow_ = false;
            SetShown(AttackSymbol, false);
            SetShown(CountdownSymbol, true);
            if (engine::UiImage* c = CountdownSymbol.Get()) c->SetFillAmount(0.0f);
        }
    }
    Countdown(countdownSeconds);
    if (engine::Transform* arrow = BombArrow.Get()) arrow->SetLocalRotation(UpAlong(1.0f, 0.0f));
    // Set after the arrow, so that a body parented under the arrow still ends up with the marker's
    // own rotation.
    if (engine::Transform* body = BombBody.Get()) body->SetRotation(GetTransform().Rotation());
}

void EnemyAttackWarningMarker::Countdown(float seconds) {
    countdown_.Cancel();
    // A negative time counts as zero, and the update then reports a full ring instead of dividing
    // by zero. With a length of 2 s, 0.5 s elapsed gives a fill of 0.25.
    const float length = seconds > 0.0f ? seconds : 0.0f;
    const engine::Handle<EnemyAttackWarningMarker> self(this);
    engine::TimerOptions options{.owner = engine::Handle<engine::Object>(this)};
    // The fill follows the elapsed share of the countdown, frame by frame.
    options.onUpdate = [self, length](float elapsed) {
        if (EnemyAttackWarningMarker* m = self.Get()) m->SetFills(length > 0.0f ? elapsed / length : 1.0f);
    };
    countdown_ = engine::Timers().Once(
        length,
        [self] {
            if (EnemyAttackWarningMarker* m = self.Get()) m->EndCountdown();
        },
        std::move(options));
}

void EnemyAttackWarningMarker::EndCountdown() {
    if (engine::UiImage* c = CountdownSymbol.Get()) c->SetFillAmount(1.0f);
    SetShown(CountdownSymbol, false);
    SetShown(AttackSymbol, true);
    for (const KindGroup& k : Kinds) {
        if (engine::UiImage* blink = k.blink.Get()) {
            // The blink may stop anywhere between half and full alpha, so full white is restored.
            blink->SetColor(glm::vec4(1.0f));
            engine::Tweens().KillTarget(*blink);
        }
        // Set outright, so the ring ends full whatever share the last update wrote.
        if (engine::UiImage* fill = k.fill.Get()) fill->SetFillAmount(1.0f);
    }
    if (kind_ == EnemyAttackKind::Grenade) bombFollow_ = true;
}

void EnemyAttackWarningMarker::FollowDirection(float x, float y) {
    if (!bombFollow_) return;
    if (x == 0.0f && y == 0.0f) return;  // at the canvas centre there is no direction to point along
    if (engine::Transform* arrow = BombArrow.Get()) arrow->SetLocalRotation(UpAlong(x, y));
    if (engine::Transform* body = BombBody.Get()) body->SetRotation(GetTransform().Rotation());
}

void EnemyAttackWarningMarker::Recycle() {
    // StopAll does not touch this flag; left set, FollowDirection would keep turning a recycled
    // marker.
    bombFollow_ = false;
    StopAll();
}

void EnemyAttackWarningMarker::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    using namespace overlay_detail;
    ReadRef(props, "attackSymbol", AttackSymbol, ctx);
    ReadRef(props, "countdownSymbol", CountdownSymbol, ctx);
    ReadRef(props, "gunfire", GunfireGroup, ctx);
    ReadRef(props, "bombArrow", BombArrow, ctx);
    ReadRef(props, "bombBody", BombBody, ctx);
    // A kind the template leaves out keeps empty handles, which the other methods skip. A value
    // that is not an object is reported and skipped, and the remaining kinds are still read.
    for (int i = 0; i < 4; ++i) {
        const auto it = props.find(kKindKeys[i]);
        if (it == props.end()) continue;
        if (!it->is_object()) {
            ctx.Warn(std::string("'") + kKindKeys[i] + "' is not an object of group, blink and fill");
            continue;
        }
        ReadRef(*it, "group", Kinds[i].group, ctx);
        ReadRef(*it, "blink", Kinds[i].blink, ctx);
        ReadRef(*it, "fill", Kinds[i].fill, ctx);
    }
    RequireRef(props, CountdownSymbol, "countdownSymbol", ctx);
    RequireRef(props, GunfireGroup, "gunfire", ctx);
}

// Points a copy's handles at its own children instead of the template's. A new handle field has to
// be added here as well.
void EnemyAttackWarningMarker::RemapReferences(const engine::CloneMap& map) {
    map.Remap(AttackSymbol);
    map.Remap(CountdownSymbol);
    map.Remap(GunfireGroup);
    map.Remap(BombArrow);
    map.Remap(BombBody);
    for (KindGroup& k : Kinds) {
        map.Remap(k.group);
        map.Remap(k.blink);
        map.Remap(k.fill);
    }
}

}  // namespace game
