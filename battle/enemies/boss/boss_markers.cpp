/*
 * Animates two pooled screen markers through the shared tween and timer queues. The missile ring
 * needs one scale tween, restarted for every flight. The weak point ring chains its steps: Show
 * fades it in and starts a timer, the timer starts the fade out, and the end of that fade asks the
 * overlay service to take the marker back for its anchor. Callbacks hold handles instead of
 * pointers, so a marker or anchor destroyed in the meantime is skipped.
 */
#include "battle/enemies/boss/boss_markers.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace game {

// --- missile warning ---------------------------------------------------------------------------------------

void MissileWarningMarker::BeginShrink(float seconds) {
    engine::Transform& t = GetTransform();
    engine::Tweens().KillTarget(t);
    // A reused marker still has the scale its last flight left, up to the full shrink to 0.5, so
    // it starts again from 1. The old tween is killed first, or two tweens would write the same
    // scale.
    t.SetLocalScale(glm::vec3(1.0f));
    engine::Tweens().ScaleTo(t, glm::vec3(kEndScale), seconds);
}

void MissileWarningMarker::Stop() {
    engine::Tweens().KillTarget(GetTransform());
}

// --- weak point --------------------------------------------------------------------------------------------

void BossWeakPointMarker::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    if (const auto it = props.find("image"); it != props.end()) {
        if (it->is_string()) Image = ctx.ResolveComponent<engine::UiImage>(it->get<std::string>());
        if (Image.Get() == nullptr)
            ctx.Warn("BossWeakPointMarker 'image' names no image; the ring stays unseen");
    }
    if (const auto it = props.find("showSeconds"); it != props.end()) {
        // Zero is accepted; a negative, infinite or non-numeric value leaves the field as it was.
        if (it->is_number() && std::isfinite(it->get<float>()) && it->get<float>() >= 0.0f) {
            ShowSeconds = it->get<float>();
        } else {
            ctx.Warn("BossWeakPointMarker 'showSeconds' is not a time; keeping 2");
        }
    }
}

void BossWeakPointMarker::RemapReferences(const engine::CloneMap& map) {
    map.Remap(Image);
    for (auto& h : images_) map.Remap(h);
}

void BossWeakPointMarker::Awake() {
    Rect = GetGameObject().GetComponent<engine::RectTransform>();
    images_.clear();
    // Collected once here; SetAlpha writes to this list, so an image added to the ring later would
    // not fade with it.
    for (engine::UiImage* image : GetGameObject().GetComponentsInChildren<engine::UiImage>(true))
        images_.emplace_back(image);
    SetAlpha(0.0f);
}

void BossWeakPointMarker::OnDestroy() {
    HideTimer.Cancel();
    if (engine::UiImage* image = Image.Get()) engine::Tweens().KillTarget(*image);
}

float BossWeakPointMarker::Alpha() const {
    const engine::UiImage* image = Image.Get();
    return image != nullptr ? image->Alpha() : 0.0f;
}

void BossWeakPointMarker::SetAlpha(float alpha) {
    // The ring's other images follow the main one.
    for (const auto& h : images_) {
        if (engine::UiImage* image = h.Get()) {
            glm::vec4 c = image->Color();
            c.a = alpha;
            image->SetColor(c);
        }
    }
}

// Fades from the main image's current alpha and applies each step to the whole ring. The tween is
// bound to the main image, which is why killing that image's tweens stops the fade. Without a main
// image there is nothing to animate, so done runs at once and the marker still gets recycled.
void BossWeakPointMarker::FadeTo(float alpha, float seconds, std::function<void()> done) {
    engine::UiImage* image = Image.Get();
    if (image == nullptr) {
        if (done) done();
        return;
    }
    engine::Tween fade = engine::Tweens().To(
        image->Alpha(), alpha, seconds,
        [self = engine::Handle<BossWeakPointMarker>(this)](float a) {
            if (BossWeakPointMarker* marker = self.Get()) marker->SetAlpha(a);
        },
        engine::Handle<engine::Object>(image));
    if (done) fade.OnComplete(std::move(done));
}

// The hide timer starts together with the fade in, not after it. With ShowSeconds 2 the ring is
// fully visible from 0.2 s, begins to fade at 2 s and is handed back at 2.2 s. Showing it again
// stops the running fade and timer and starts over from alpha 0.
void BossWeakPointMarker::Show(engine::Transform& anchor) {
    if (engine::UiImage* image = Image.Get()) engine::Tweens().KillTarget(*image);
    SetAlpha(0.0f);
    FadeTo(1.0f, kFadeSeconds, nullptr);
    HideTimer.Cancel();
    engine::Handle<BossWeakPointMarker> self(this);
    engine::Handle<engine::Transform> where(&anchor);
    HideTimer = engine::Timers().Once(ShowSeconds, [self, where] {
        BossWeakPointMarker* marker = self.Get();
        if (marker == nullptr) return;
        marker->HideTimer = {};
        marker->FadeTo(0.0f, kFadeSeconds, [where] {
            if (engine::Transform* a = where.Get()) BattleOverlayService::Instance().RecycleWeakPoint(*a);
        });
    });
}

void BossWeakPointMarker::Recycle() {
    HideTimer.Cancel();
    HideTimer = {};
}

}  // namespace game
