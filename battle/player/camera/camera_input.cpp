/*
 * Scales the frame's pixel movement by 1080 over the screen width, so a swipe across the same
 * share of the screen gives the same axis value at any resolution.
 */
#include "battle/player/camera/camera_input.h"

#include "engine/input/input.h"
#include "engine/runtime/runtime.h"

namespace game {

glm::vec2 PointerAxis(glm::vec2 framePixels, int screenWidth) {
    // A width of zero or less has no usable scale, and zero would divide by zero below.
    if (screenWidth <= 0) return glm::vec2(0.0f);
    return framePixels * (kPointerReferenceWidth / static_cast<float>(screenWidth)) *
           kPointerAxisPerReferencePixel;
}

glm::vec2 CurrentPointerAxis() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) return glm::vec2(0.0f);
    return PointerAxis(runtime->GetInput().FrameDelta(), runtime->ScreenWidth());
}

}  // namespace game
