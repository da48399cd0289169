/*
 * Points an arrow from the canvas origin toward an enemy and lets it end its own life. Show marks
 * the indicator in use, starts a fade, then places and turns it; the end of the fade calls
 * Recycle, which frees the indicator and drops its entry in DamageDirectionService. The enemy's
 * position is read once, so the arrow does not follow later movement.
 */
#include "battle/scene/overlays/damage_direction_indicator.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "battle/scene/overlays/damage_direction_service.h"
#include "battle/scene/overlays/detail/overlay_props.h"
#include "battle/scene/overlays/overlay_space.h"
#include "engine/time/time.h"
#include "engine/time/tween.h"

namespace game {

engine::RectTransform& DamageDirectionIndicator::Rect() {
    if (engine::RectTransform* r = rect_.Get()) return *r;
    engine::RectTransform& r = engine::RectTransform::Require(GetGameObject());
    rect_ = &r;
    return r;
}

void DamageDirectionIndicator::Show(const std::string& enemyId) {
    EnemyId = enemyId;
    InUse = true;
    engine::Transform* enemy = OverlayHooks::GetUnitTransform(enemyId);
    if (enemy == nullptr) {
        Recycle();
        return;
    }
    // The callbacks below run later, when this component may already be destroyed, so they hold a
    // handle and check it instead of capturing this.
    const engine::Handle<DamageDirectionIndicator> self(this);
    if (engine::UiImage* arrow = ArrowImage.Get()) {
        // A reused arrow may still carry an earlier fade, which would fight the new one over the
        // same alpha.
        engine::Tweens().KillTarget(*arrow);
        arrow->SetAlpha(1.0f);
        const engine::Handle<engine::UiImage> image(arrow);
        engine::Tweens()
            .To(
                1.0f, 0.0f, kFadeSeconds,
                [image](float a) {
                    if (engine::UiImage* i = image.Get()) i->SetAlpha(a);
                },
                image)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self] {
                if (DamageDirectionIndicator* d = self.Get()) d->Recycle();
            });
    } else {
        // No arrow to fade (a bad template): keep the 0.8 s life so the enemy's next hit shows again.
        engine::Timers().Once(kFadeSeconds,
                              [self] {
                                  if (DamageDirectionIndicator* d = self.Get()) d->Recycle();
                              },
                              {.owner = engine::Handle<engine::Object>(this)});
    }
    glm::vec2 p(0.0f);
    const OverlaySpace space = OverlaySpace::Capture();
    // Without a camera p stays zero, and the arrow lands on the centre.
    if (space.HasCamera()) p = space.CanvasPoint(enemy->Position());
    const float length = glm::length(p);
    // The zero check avoids dividing by zero. With p = (300, 400) the length is 500, the direction
    // (0.6, 0.8) and the arrow sits at (120, 160).
    const glm::vec2 direction = length > 0.0f ? p / length : glm::vec2(0.0f);
    Rect().SetAnchoredPosition(direction * kRadius);
    // At zero length there is no direction, so the previous rotation stays. An enemy directly to
    // the right gives (1, 0), hence atan2(-1, 0) = -90 degrees, which turns up into right.
    if (length > 0.0f) {
        // The up axis along (p.x, p.y): the turn about z carrying +Y onto it.
        GetTransform().SetLocalRotation(
            glm::angleAxis(std::atan2(-direction.x, direction.y), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
}

void DamageDirectionIndicator::Recycle() {
    InUse = false;
    // EnemyId must still be the id given to Show, since the service finds the entry by it.
    if (DamageDirectionService::HasInstance()) DamageDirectionService::Instance().ReleaseIndicator(EnemyId);
    GetGameObject().SetActive(false);
}

void DamageDirectionIndicator::OnDestroy() {
    if (engine::UiImage* arrow = ArrowImage.Get()) engine::Tweens().KillTarget(*arrow);
}

void DamageDirectionIndicator::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    overlay_detail::ReadRef(props, "arrow", ArrowImage, ctx);
    overlay_detail::RequireRef(props, ArrowImage, "arrow", ctx);
}

}  // namespace game
