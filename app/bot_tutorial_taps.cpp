/*
 * Finds where on the screen the bot should tap to follow the tutorial: it looks up the tutorial
 * view, goes through its host's buttons and returns the centre of the first one that can be
 * tapped. The result is empty when there is nothing to tap.
 */
#include "app/bot_tutorial_taps.h"

#include "battle/flow/guidance/tutorial_view.h"
#include "core/ui/panel_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

// The centre of a shown widget that would take a tap now.
template <class Control>
std::optional<glm::vec2> TappablePoint(const Control* control) {
    // The null test must stay first, as the other two dereference the control.
    if (control == nullptr || !control->GetGameObject().ActiveInHierarchy() || !control->IsInteractable())
        return std::nullopt;
    const engine::RectTransform* rect =
        control->GetGameObject().template GetComponent<engine::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    const engine::UiRect r = rect->Rect();
    // The midpoint is in the widget's local space: corners (-50,-20) and (50,20) give (0,0). The w
    // of 1 lets the matrix apply its translation.
    const glm::vec4 p = engine::RectUtil::LocalToScreenMatrix(rect->GetTransform()) *
                        glm::vec4((r.min + r.max) * 0.5f, 0.0f, 1.0f);
    return glm::vec2(p.x, p.y);
}

}  // namespace

std::optional<glm::vec2> TutorialLessonTapPoint() {
    if (!PanelService::HasInstance()) return std::nullopt;
    const TutorialView* view = PanelService::Instance().Find<TutorialView>();
    if (view != nullptr && view->IsShown() && view->GetHost() != nullptr) {
        const TutorialViewHost& host = *view->GetHost();
        // The order is the priority: if several buttons are tappable, the earliest wins.
        for (const engine::Handle<engine::Button>* button :
             {&host.startButton, &host.talentTabButton, &host.upgradeButton, &host.switchButton,
              &host.battleTabButton, &host.levelButton, &host.weaponTabButton, &host.weaponUpgradeButton}) {
            if (const std::optional<glm::vec2> at = TappablePoint(button->Get())) return at;
        }
    }
    return std::nullopt;
}

}  // namespace game
