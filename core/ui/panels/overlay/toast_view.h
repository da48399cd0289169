// core/ui/panels/overlay/toast_view.h: the toast panel ("TipView.ui_window_tipview", the tip canvas). Shown
// once by the main menu and then left shown; its toast rectangle hides itself whenever the queue is empty.
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/overlay/toast_mediator.h"
#include "core/ui/panels/overlay/toast_view_host.h"

namespace game {

class ToastView final : public BasicPanelView<ToastViewHost, ToastMediator> {
public:
    static constexpr const char* kTypeName = "ToastView";
    // From the panel's row in the panel table.
    explicit ToastView(PanelConfig config);
    void OnInit() override;
};

}  // namespace game
