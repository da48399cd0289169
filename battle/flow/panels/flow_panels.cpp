#include "battle/flow/panels/flow_panels.h"

#include "battle/flow/panels/pause_view.h"
#include "battle/flow/panels/result_view.h"
#include "battle/flow/panels/revive_view.h"
#include "core/ui/panel_registry.h"

namespace game {

void InstallBattleFlowPanels() {
    SetPanelClasses(PauseView::kTypeName, &MakePanel<PauseView>, &RegisterPauseViewHost);
    SetPanelClasses(ReviveView::kTypeName, &MakePanel<ReviveView>, &RegisterReviveViewHost);
    SetPanelClasses(ResultView::kTypeName, &MakePanel<ResultView>, &RegisterResultViewHost);
    // The UI's components may already be registered, with the placeholder hosts under these names.
    RegisterPauseViewHost();
    RegisterReviveViewHost();
    RegisterResultViewHost();
}

}  // namespace game
