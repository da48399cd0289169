// engine/ui/ui.h: the UI toolkit's front door. Build a canvas (Canvas + CanvasScaler + GraphicRaycaster),
// put rect-transformed widgets under it, and let the frame run:
//   auto tokens = engine::InstallUi(runtime);   // event system, layout and drawing hooked into the frame
// Headless tests drive Ui().Refresh() and Events().Process(events) themselves.
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_animator.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"

namespace engine {

class Runtime;

// Registers every UI component type with the component registry (so templates can carry them) and the
// built-in resource "UILayer" (a template: a stretched rectangle with a Canvas). Safe to call more than once.
void RegisterUiComponents();

// The design of the game's screens: portrait 1080 x 1920 reference pixels.
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;

// Hooks the world's UI into the runtime's frame: the screen size and pointer events at the input phase,
// layout after late update, and a 2D overlay pass for drawing. The hooks end with the returned tokens.
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallUi(Runtime& runtime);

}  // namespace engine
