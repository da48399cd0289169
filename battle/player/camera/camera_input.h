// battle/player/camera/camera_input.h: the raw pointer axis the rig turns by.
#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Input;
}

namespace game {

// Axis units per pixel of a 1080-wide reference screen: a full-width swipe is 54 units, which turns the
// camera about 38 degrees at 60 frames per second with the default drag speed of 42.
inline constexpr float kPointerAxisPerReferencePixel = 0.05f;
inline constexpr float kPointerReferenceWidth = 1080.0f;

// The frame's pointer movement in pixels, as axis units, for a screen of the given width in pixels.
[[nodiscard]] glm::vec2 PointerAxis(glm::vec2 framePixels, int screenWidth);
// The current runtime's frame pointer movement as axis units; zero without a runtime.
[[nodiscard]] glm::vec2 CurrentPointerAxis();

}  // namespace game
