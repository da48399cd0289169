// Windowed: the weapon-switch lesson over the battle HUD, drawn by the GL back end. The overlay darkens the
// battle everywhere but its hole around the second-weapon button, where the HUD shows as it does without the
// overlay; checked by comparing regions of the two pictures.
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "battle/flow/guidance/tutorial_view.h"
#include "battle/flow/tutorial/tutorial_service.h"
#include "core/data/named_timer_service.h"
#include "engine/render/gl_render_backend.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/battle/flow/hud/hud_fixture.h"
#include "tests/support/ui_screenshot.h"

namespace game::testing_ui {
namespace {

// Before the HUD fixture registers the panels, so the overlay's row points at its real classes.
struct TutorialPanelFirst {
    TutorialPanelFirst() { InstallTutorialPanel(); }
};

class TutorialOverlayScreenshot : public TutorialPanelFirst, public HudTest {
protected:
    TutorialOverlayScreenshot() {
        TutorialMediator::SetTargetLookup([this](TutorialTarget target) {
            if (target != TutorialTarget::SecondWeapon || Host().secondWeaponButton.Get() == nullptr)
                return TutorialTargetInfo{};
            return TutorialTargetInfo{&Host().secondWeaponButton.Get()->GetTransform(), [] {}};
        });
    }
    ~TutorialOverlayScreenshot() override {
        TutorialMediator::SetTargetLookup({});
        NamedTimerService::Instance().CancelAll();
    }
};

// Mean brightness (0..765) of a square of pixels around a screen point (origin bottom-left).
float Brightness(const engine::Image& image, glm::vec2 at, int half = 4) {
    float sum = 0.0f;
    int n = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            const glm::u8vec4 c =
                image.At(static_cast<int>(at.x) + dx, image.height - 1 - static_cast<int>(at.y) - dy);
            sum += static_cast<float>(c.r + c.g + c.b);
            ++n;
        }
    return sum / static_cast<float>(n);
}

TEST_F(TutorialOverlayScreenshot, TheWeaponSwitchLessonDarkensAllButAHoleAroundTheSecondWeapon) {
    auto window = testing_support::OpenScreenshotWindow("tutorial overlay");
    if (window == nullptr) return;
    engine::GlRenderBackend backend(*window);
    ASSERT_TRUE(backend.IsReady());
    const engine::ScreenInfo screen = backend.Screen();
    engine::Ui().SetScreen({static_cast<float>(screen.width), static_cast<float>(screen.height)});

    TutorialService::Instance().SetStep(TutorialStep::WeaponSwitch);
    Open();
    service->ShowPanelWithBody(TutorialView::kTypeName, UiNotification::TutorialInit,
                               BodyValue(TutorialStep::WeaponSwitch));
    Run(2.0);  // the 1 s timer that brings the switch symbol, then the 0.5 s highlight
    const std::optional<engine::Image> lesson = testing_support::DrawUi(backend, screen);
    ASSERT_TRUE(lesson.has_value());
    testing_support::KeepScreenshot(*lesson, "tutorial_weapon_switch.png");
    // The same HUD (its second weapon now unlocked by the lesson) without the overlay.
    service->HidePanel(TutorialView::kTypeName);
    Run(0.1);
    const std::optional<engine::Image> hud = testing_support::DrawUi(backend, screen);
    ASSERT_TRUE(hud.has_value());
    testing_support::KeepScreenshot(*hud, "tutorial_hud_alone.png");

    engine::GameObject& second = Host().secondWeaponButton.Get()->GetGameObject();
    const auto corners = engine::RectTransform::Require(second).WorldCorners();
    const glm::vec2 lo = engine::RectUtil::WorldToScreen(second.GetTransform(), corners[0]);
    const glm::vec2 hi = engine::RectUtil::WorldToScreen(second.GetTransform(), corners[2]);
    const glm::vec2 centre = (lo + hi) * 0.5f;

    struct Probe {
        const char* what;
        glm::vec2 at;
        bool darkened;
    };
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    const Probe probes[] = {
        {"the second weapon's slot, in the hole", centre, false},
        {"its ammunition line, in the hole", {centre.x, lo.y + 0.2f * (hi.y - lo.y)}, false},
        {"the health bar at the top", {0.28f * w, h - 34.0f}, true},
        {"the main gun's slot beside the hole", {lo.x - 0.85f * (hi.x - lo.x), centre.y}, true},
        {"the reload button", {w - 60.0f, centre.y}, true},
        {"the pause button", {w - 62.0f, h - 40.0f}, true},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const float was = Brightness(*hud, p.at);
        const float is = Brightness(*lesson, p.at);
        if (p.darkened) {
            EXPECT_LT(is, was * 0.6f + 1.0f) << "darkened by the overlay (" << was << " -> " << is << ")";
        } else {
            EXPECT_NEAR(is, was, 0.1f * was + 12.0f)
                << "shows the HUD as before (" << was << " -> " << is << ")";
        }
    }
}

}  // namespace
}  // namespace game::testing_ui
