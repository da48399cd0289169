/*
 * Connects the main menu panel to the sign-in notification and to its mediator's close.
 * InstallMenuPanels binds the view's type name to its factory and host registration, and the
 * opener later shows the panel by that same name. The opener stays registered until the token from
 * OpenMainMenuOnSignIn is released.
 */
#include "meta/menu/main_menu_view.h"

#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/ui/panel_registry.h"
#include "core/ui/panel_service.h"
#include "meta/debug/debug_panel_view.h"
#include "meta/map/level_map_view.h"
#include "meta/missions/daily_mission_view.h"
#include "meta/signin/sign_in_view.h"

namespace game {

namespace {

// Hears GameSignIn and opens the menu.
class MainMenuOpener final : public Mediator {
public:
    static constexpr const char* kName = "MainMenuOpener";
    MainMenuOpener() : Mediator(kName, nullptr) {}
    std::vector<std::string> ListNotificationInterests() override {
        // The notification's own content is ignored; MainMenuInit travels as the panel's body.
        return {RegistEvent(std::string(AppNotification::GameSignIn), [](INotification&) {
            PanelService::Instance().ShowPanelWithBody(MainMenuView::kTypeName,
                                                       MainMenuNotification::MainMenuInit);
        })};
    }
};

}  // namespace

void MainMenuView::OnHide(PanelCallback callback) {
    // Read before the base class hides the panel, so hiding an already hidden menu doesn't run
    // OnClose.
    const bool wasShown = IsShown();
    BasicPanelView::OnHide(std::move(callback));
    if (wasShown) {
        if (MainMenuMediator* mediator = GetMediator()) mediator->OnClose();
    }
}

void InstallMenuPanels() {
    SetPanelClasses(MainMenuView::kTypeName, &MakePanel<MainMenuView>, &RegisterMainMenuViewHost);
    InstallLevelMapPanel();
    InstallSignInPanel();
    InstallDebugPanel();
    InstallDailyMissionPanel();
}

std::shared_ptr<void> OpenMainMenuOnSignIn() {
    Facade::Instance().RegisterMediator(std::make_shared<MainMenuOpener>());
    // A shared_ptr given a deleter runs it even for a null pointer, once the last copy goes. The
    // token itself compares equal to nullptr, so don't test it for success.
    return std::shared_ptr<void>(nullptr,
                                 [](void*) { Facade::Instance().RemoveMediator(MainMenuOpener::kName); });
}

}  // namespace game
