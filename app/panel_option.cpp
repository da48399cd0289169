/*
 * Opens one panel, chosen by name, when the main menu first reports its init. Names are checked
 * against the panel registry, and a mediator waits for the notification and defers the opening
 * with a timer. Panels that belong to a menu tab are reached by switching the tab on, the others
 * through the panel service.
 */
#include "app/panel_option.h"

#include <array>
#include <utility>
#include <vector>

#include "core/framework/facade.h"
#include "core/ui/panel_registry.h"
#include "core/ui/panel_service.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/ui/controls.h"
#include "meta/menu/main_menu_mediator.h"
#include "meta/menu/main_menu_view.h"
#include "meta/menu/main_menu_view_host.h"

namespace app {
namespace {

struct TabPanel {
    std::string_view view;
    game::MainMenuTabKind tab;
};
// The names must equal the registry's view names, since OpenPanel compares the same string with
// both.
constexpr std::array<TabPanel, 5> kTabPanels{{
    {"DiamondShopView", game::MainMenuTabKind::Shop},
    {"WeaponShopView", game::MainMenuTabKind::Weapons},
    {"LevelMapView", game::MainMenuTabKind::Battle},
    {"AttributeUpgradeView", game::MainMenuTabKind::Talents},
    {"SkinShopView", game::MainMenuTabKind::Skins},
}};

const game::PanelRow* FindRow(std::string_view name) {
    for (const game::PanelRow& row : game::GamePanels())
        if (name == row.view) return &row;
    return nullptr;
}

// Gives nullptr as soon as one link is missing: the menu, its root, the host or the toggle. The
// enum value is the index into the host's tabs, so the two orders must agree.
engine::Toggle* MenuTab(game::MainMenuTabKind tab) {
    auto* menu = game::PanelService::Instance().Find<game::MainMenuView>(game::MainMenuView::kTypeName);
    engine::GameObject* root = menu != nullptr ? menu->Root() : nullptr;
    auto* host = root != nullptr ? root->GetComponent<game::MainMenuViewHost>() : nullptr;
    return host != nullptr ? host->tabs[static_cast<std::size_t>(tab)].Get() : nullptr;
}

void OpenPanel(const std::string& name) {
    for (const TabPanel& entry : kTabPanels) {
        if (entry.view != name) continue;
        // If the toggle cannot be found, the loop runs out and the panel is opened directly below.
        if (engine::Toggle* tab = MenuTab(entry.tab)) {
            engine::Log::Info("app: --panel opens '{}' through its tab", name);
            tab->SetIsOn(true);
            return;
        }
    }
    const game::PanelRow* row = FindRow(name);
    // An unknown name does nothing and logs nothing; IsPanelName lets a caller reject it
    // beforehand.
    if (row == nullptr) return;
    engine::Log::Info("app: --panel opens '{}'", name);
    game::PanelService& panels = game::PanelService::Instance();
    // A row with a notification in opens is shown with that as its body; an empty one means a
    // plain show.
    if (row->opens.empty())
        panels.ShowPanel(row->view);
    else
        panels.ShowPanelWithBody(row->view, row->opens);
}

// Hears the main menu's init (sent once the menu is visible) and, a frame later so the menu has chosen its
// own first tab, opens the panel once.
class PanelOptionOpener final : public game::Mediator {
public:
    static constexpr const char* kName = "PanelOptionOpener";
    explicit PanelOptionOpener(std::string name) : Mediator(kName, nullptr), name_(std::move(name)) {}
    // If the mediator goes before the timer fires, the panel is not opened.
    ~PanelOptionOpener() override { timer_.Cancel(); }
    std::vector<std::string> ListNotificationInterests() override {
        return {
            RegistEvent(std::string(game::MainMenuNotification::MainMenuInit), [this](game::INotification&) {
                // The init can be sent again on a return to the main screen; later ones must not
                // reopen the panel.
                if (opened_) return;
                opened_ = true;
                // The lambda holds its own copy of the name and does not depend on the mediator.
                timer_ = engine::Timers().Once(0.0f, [name = name_] { OpenPanel(name); });
            })};
    }

private:
    std::string name_;
    bool opened_ = false;
    engine::Timer timer_;
};

}  // namespace

bool IsPanelName(std::string_view name) {
    return FindRow(name) != nullptr;
}

// Every name ends with a newline, the last one included.
std::string PanelNameList() {
    std::string list;
    for (const game::PanelRow& row : game::GamePanels()) {
        list += row.view;
        list += '\n';
    }
    return list;
}

// The facade must be in place before this call and still there when the token is released.
std::shared_ptr<void> OpenPanelOnMainScreen(std::string name) {
    game::Facade::Instance().RegisterMediator(std::make_shared<PanelOptionOpener>(std::move(name)));
    return std::shared_ptr<void>(
        nullptr, [](void*) { game::Facade::Instance().RemoveMediator(PanelOptionOpener::kName); });
}

}  // namespace app
