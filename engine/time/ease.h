// engine/time/ease.h: easing curves for tweens. Every curve maps 0 to 0 and 1 to 1 exactly.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for t in [0, 1] (t outside is clamped). Back and elastic overshoot inside the range.
[[nodiscard]] float Evaluate(Ease ease, float t);

}  // namespace engine
