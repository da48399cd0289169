#include "core/ui/panels/overlay/toast_view.h"

namespace game {

ToastView::ToastView(PanelConfig config) : BasicPanelView(std::move(config)) {}

void ToastView::OnInit() {
    BasicPanelView::OnInit();
    // Idle until the first text arrives.
    if (ToastViewHost* host = GetHost(); host != nullptr && host->Rect.Get() != nullptr) {
        host->Rect.Get()->GetGameObject().SetActive(false);
    }
}

}  // namespace game
