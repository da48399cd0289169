/*
 * Styles a damage number for its kind of hit and moves it with tweens until it goes back to
 * BattleOverlayService. Show sets text, colour and scale and picks a start and distance, then Fly
 * runs the scale, the sideways motion and the up-and-down arc side by side. Drift is a separate,
 * straight movement followed by a fade. Copies are reused, so both Show and Drift stop earlier
 * tweens before they set anything.
 */
#include "battle/scene/overlays/damage_number_popup.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/random/battle_random.h"
#include "battle/scene/overlays/battle_overlay_service.h"
#include "battle/scene/overlays/detail/overlay_props.h"
#include "battle/scene/overlays/overlay_space.h"
#include "engine/time/time.h"
#include "engine/time/tween.h"

namespace game {

namespace {

// Up (0, 1) turned about z by the angle (degrees, counter-clockwise).
glm::vec2 TurnedUp(float degrees) {
    // 30 degrees gives about (-0.5, 0.87), up and to the left; -30 gives (0.5, 0.87), up and to
    // the right.
    const float a = glm::radians(degrees);
    return {-std::sin(a), std::cos(a)};
}

void ShowMark(const engine::Handle<engine::GameObject>& shown,
              const engine::Handle<engine::GameObject>& hidden) {
    if (engine::GameObject* go = shown.Get()) go->SetActive(true);
    if (engine::GameObject* go = hidden.Get()) go->SetActive(false);
}

}  // namespace

engine::RectTransform& DamageNumberPopup::Rect() const {
    return engine::RectTransform::Require(GetGameObject());
}

void DamageNumberPopup::SetColor(const glm::vec4& color) {
    if (engine::Text* text = ValueText.Get()) text->SetColor(color);
}

// Tweens are registered under three targets: the transform for scale, the rectangle for position
// and the text for alpha. A new animation on another target must be added here, or it would run on
// into the number's next use.
void DamageNumberPopup::StopTweens() {
    engine::Tweens().KillTarget(GetTransform());
    engine::Tweens().KillTarget(Rect());
    if (engine::Text* text = ValueText.Get()) engine::Tweens().KillTarget(*text);
}

void DamageNumberPopup::Show(int value, const glm::vec3& worldPosition, bool headHit, bool critical) {
    StopTweens();
    GetTransform().SetLocalScale(glm::vec3(BaseScale));
    engine::UiImage* badge = Badge.Get();
    if (badge != nullptr) badge->GetGameObject().SetActive(critical);
    // Besides the colour this restores full alpha, which Drift may have left at 0.3.
    SetColor(glm::vec4(1.0f));
    PeakScale = NormalScale;
    if (critical) {
        SetColor(kCritColor);
        PeakScale = CritScale;
        GetTransform().SetAsLastSibling();  // in front of the other numbers
        if (badge != nullptr && CritSprite) badge->SetSprite(CritSprite);
        ShowMark(CritMark, HeadMark);
    }
    // Comes after the critical block so that the head style wins when both apply: colour, peak
    // scale, sprite and mark are the head's, while the visible badge, the front position and the
    // longer arc still come from the critical hit.
    if (headHit) {
        SetColor(kHeadColor);
        PeakScale = HeadScale;
        if (badge != nullptr && HeadSprite) badge->SetSprite(HeadSprite);
        ShowMark(HeadMark, CritMark);
    }
    const std::string digits = std::to_string(value);
    if (engine::Text* text = ValueText.Get()) text->SetText(digits);
    if (engine::Text* outline = OutlineText.Get()) outline->SetText(digits);

    engine::Random& random = BattleRandom::Instance().Stream(RandomStream::Cosmetic);
    // Drawn before Fly takes tilt and side from the same stream; reordering these draws changes
    // the numbers each one gets. A Spread of 100 would give distances from 120 to 230.
    const float distance = random.Range(1.2f, 2.3f) * Spread;
    // The hit's canvas point, like every other overlay; a number with no camera to place it by stays put.
    const OverlaySpace space = OverlaySpace::Capture();
    const glm::vec2 start = space.HasCamera() ? space.CanvasPoint(worldPosition) : Rect().AnchoredPosition();
    Fly(start, distance, critical);
}

void DamageNumberPopup::Fly(glm::vec2 start, float distance, bool critical) {
    engine::Random& random = BattleRandom::Instance().Stream(RandomStream::Cosmetic);
    const int tilt = random.Range(20, 40);
    const int side = random.Range(0, 2);
    // Side 1 leans left, otherwise right. With tilt 30, distance 200 and side 1 the number ends
    // 100 units left of its start and peaks about 173 above it.
    const glm::vec2 direction = TurnedUp(side == 1 ? static_cast<float>(tilt) : -static_cast<float>(tilt));
    engine::RectTransform& rect = Rect();
    rect.SetAnchoredPosition(start);
    const engine::Handle<engine::RectTransform> handle(&rect);
    const float t = kFlySeconds;
    engine::TweenManager& tweens = engine::Tweens();
    engine::Transform& transform = GetTransform();

    // The steps run one after another: grow to the peak, shrink to three quarters of it, then
    // settle at 1. A PeakScale of 2 goes 2, 1.5, 1.
    engine::Sequence scale = tweens.CreateSequence();
    scale.Append(tweens.ScaleTo(transform, glm::vec3(PeakScale), t / 4.0f).SetEase(engine::Ease::Linear));
    scale.Append(tweens.ScaleTo(transform, glm::vec3(0.75f * PeakScale), 0.1f).SetEase(engine::Ease::Linear));
    scale.Append(tweens.ScaleTo(transform, glm::vec3(1.0f), 0.6f * t).SetEase(engine::Ease::Linear));

    // The x and y tweens run together on one position, so each setter writes its own axis and
    // keeps the other's current value. Writing a full point from either would undo the other's
    // motion.
    tweens
        .To(
            start.x, start.x + direction.x * distance, t,
            [handle](float x) {
                if (engine::RectTransform* r = handle.Get())
                    r->SetAnchoredPosition({x, r->AnchoredPosition().y});
            },
            handle)
        .SetEase(engine::Ease::Linear);

    // Half of the arc's time: a critical number rises and falls in 0.8 s, others in 0.4 s. This
    // arc, not kFlySeconds, decides when the number is recycled.
    const float half = critical ? 0.4f : 0.2f;
    const auto setY = [handle](float y) {
        if (engine::RectTransform* r = handle.Get()) r->SetAnchoredPosition({r->AnchoredPosition().x, y});
    };
    const float top = start.y + direction.y * distance;
    // The rise slows toward the top and the fall speeds up, returning to the starting height; with
    // the steady x motion this looks like a throw.
    engine::Sequence arc = tweens.CreateSequence();
    arc.Append(tweens.To(start.y, top, half, setY, handle).SetEase(engine::Ease::OutSine));
    arc.Append(tweens.To(top, start.y, half, setY, handle).SetEase(engine::Ease::InCubic));
    const engine::Handle<DamageNumberPopup> self(this);
    arc.OnComplete([self] {
        if (DamageNumberPopup* number = self.Get())
            BattleOverlayService::Instance().RecycleDamageNumber(*number);
    });
}

// Moves in a straight line while scaling to 1.1 over DriftTime, then fades the text over a second
// DriftTime and recycles, so the whole life is twice DriftTime. An angle of 90 moves it straight
// left.
void DamageNumberPopup::Drift(float angleDegrees, float distance, glm::vec2 position) {
    StopTweens();
    engine::RectTransform& rect = Rect();
    rect.SetAnchoredPosition(position);
    const engine::Handle<engine::RectTransform> handle(&rect);
    const glm::vec2 end = position + TurnedUp(angleDegrees) * distance;
    engine::TweenManager& tweens = engine::Tweens();
    tweens
        .To(
            position, end, DriftTime,
            [handle](glm::vec2 p) {
                if (engine::RectTransform* r = handle.Get()) r->SetAnchoredPosition(p);
            },
            handle)
        .SetEase(engine::Ease::Linear);
    tweens.ScaleTo(GetTransform(), glm::vec3(1.1f), DriftTime).SetEase(engine::Ease::Linear);
    const engine::Handle<DamageNumberPopup> self(this);
    const auto recycle = [self] {
        if (DamageNumberPopup* number = self.Get())
            BattleOverlayService::Instance().RecycleDamageNumber(*number);
    };
    engine::Text* text = ValueText.Get();
    if (text == nullptr) {
        // With no text there is no fade to complete, so a timer of the same total length returns
        // the number to the service.
        engine::Timers().Once(2.0f * DriftTime, recycle, {.owner = engine::Handle<engine::Object>(this)});
        return;
    }
    const engine::Handle<engine::Text> textHandle(text);
    // The delay holds the fade back until the movement has ended; recycling hangs on this tween
    // because it finishes last.
    tweens
        .To(
            1.0f, 0.3f, DriftTime,
            [textHandle](float a) {
                if (engine::Text* t = textHandle.Get()) t->SetAlpha(a);
            },
            textHandle)
        .SetDelay(DriftTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete(recycle);
}

void DamageNumberPopup::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    using namespace overlay_detail;
    ReadRef(props, "text", ValueText, ctx);
    ReadRef(props, "badge", Badge, ctx);
    ReadRef(props, "outline", OutlineText, ctx);
    ReadRef(props, "critMark", CritMark, ctx);
    ReadRef(props, "headMark", HeadMark, ctx);
    ReadSprite(props, "headSprite", HeadSprite, ctx);
    ReadSprite(props, "critSprite", CritSprite, ctx);
    // Only the value text is required; the other references are checked for null where they are
    // used.
    RequireRef(props, ValueText, "text", ctx);
}

// Points a copy's references at its own children instead of the template's. A new object reference
// read in ReadProperties needs a line here too, or every copy would change the template's object.
void DamageNumberPopup::RemapReferences(const engine::CloneMap& map) {
    map.Remap(ValueText);
    map.Remap(Badge);
    map.Remap(OutlineText);
    map.Remap(CritMark);
    map.Remap(HeadMark);
}

}  // namespace game
