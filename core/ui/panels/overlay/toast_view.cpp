#include "core/ui/panels/overlay/toast_view.h"

namespace game {

ToastView::ToastView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = ToastMediator::kName,
                      .templatePath = "TipView.ui_window_tipview",
                      .layer = kTipCanvasLayer}) {}

void ToastView::OnInit() {
    BasicPanelView::OnInit();
    // Idle until the first text arrives.
    if (ToastViewHost* host = GetHost(); host != nullptr && host->Rect.Get() != nullptr) {
        host->Rect.Get()->GetGameObject().SetActive(false);
    }
}

}  // namespace game
