// core/ui/ui_extensions.h: button clicks with a sound, greying of widgets, and text widths.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

namespace UiExtensions {

// Adds a click listener that plays the clip (AudioService::PlayNamedOnce), then runs the action.
void AddClickWithSound(engine::Button& button, std::function<void()> action, std::string clipName);
// normal: every graphic under root (inactive ones too) gets the default material back; else the grey one.
void SetGraphicsGray(engine::GameObject& root, bool normal);
// The same for one widget; left unchanged when the grey material cannot be loaded.
void SetImageGray(engine::UiImage& image, bool normal);
void SetRawImageGray(engine::RawImage& image, bool normal);

// Where the click sound goes; the game's AudioService by default. Tests record it instead.
using ClickSoundPlayer = std::function<void(std::string_view clipName)>;
void SetClickSoundPlayer(ClickSoundPlayer player);

}  // namespace UiExtensions

namespace TransformUtil {

// The string's preferred width under the widget's text settings, divided by the widget's pixels per unit.
[[nodiscard]] float GetTextWidth(const engine::Text& text, std::string_view value);

}  // namespace TransformUtil

}  // namespace game
