/*
 * Finds on-screen widgets for tutorial lessons and supplies the action that a tap on each one
 * runs. InstallTutorialTargets hands Find to TutorialMediator; a lookup returns a transform plus a
 * callable, or an empty result when the widget can't be reached at that moment. Views are fetched
 * through PanelService on each call, so no view pointer is kept between lookups. The same install
 * step gives the talent panel a switch for the menu's side mode tab.
 */
#include "app/tutorial_targets.h"

#include "battle/flow/guidance/tutorial_view.h"
#include "battle/flow/hud/battle_hud_view.h"
#include "core/ui/panel_service.h"
#include "meta/map/level_map_view.h"
#include "meta/menu/main_menu_mediator.h"
#include "meta/menu/main_menu_view.h"
#include "progression/talents/attribute_upgrade_views.h"

namespace game {

namespace {

// Gives a view's host only while that view is shown. A missing service, an absent view and a
// hidden view all come back as null, so callers need a single null check.
template <class View>
auto* HostOf() {
    View* view = PanelService::HasInstance() ? PanelService::Instance().Find<View>() : nullptr;
    return view != nullptr && view->IsShown() ? view->GetHost() : nullptr;
}

// The tab array is indexed by the enum's value, so the two must keep the same order. The tap
// action holds a handle and does nothing once that no longer resolves.
TutorialTargetInfo Tab(MainMenuTabKind kind) {
    MainMenuViewHost* host = HostOf<MainMenuView>();
    engine::Toggle* tab = host != nullptr ? host->tabs[static_cast<std::size_t>(kind)].Get() : nullptr;
    if (tab == nullptr) return {};
    engine::Handle<engine::Toggle> handle(tab);
    return {&tab->GetTransform(), [handle] {
                if (engine::Toggle* t = handle.Get()) t->SetIsOn(true);
            }};
}

TutorialTargetInfo Find(TutorialTarget target) {
    switch (target) {
        case TutorialTarget::LevelStart: {
            LevelMapView* map =
                PanelService::HasInstance() ? PanelService::Instance().Find<LevelMapView>() : nullptr;
            LevelMapViewHost* host = map != nullptr && map->IsShown() ? map->GetHost() : nullptr;
            engine::Button* start = host != nullptr ? host->startButton.Get() : nullptr;
            if (start == nullptr) return {};
            // Captures nothing: the mediator is looked up again at tap time, so a map view
            // replaced since the lookup still gets the click.
            return {&start->GetTransform(), [] {
                        if (LevelMapView* m = PanelService::Instance().Find<LevelMapView>())
                            if (LevelMapMediator* mediator = m->GetMediator()) mediator->OnStartClicked();
                    }};
        }
        case TutorialTarget::TalentTab:
            return Tab(MainMenuTabKind::Talents);
        case TutorialTarget::BattleTab:
            return Tab(MainMenuTabKind::Battle);
        case TutorialTarget::WeaponTab:
            return Tab(MainMenuTabKind::Weapons);
        case TutorialTarget::TalentUpgrade: {
            AttributeUpgradeViewHost* host = HostOf<AttributeUpgradeView>();
            engine::Button* upgrade = host != nullptr ? host->upgradeButton.Get() : nullptr;
            // This target gives only a place to point at; its action stays empty.
            return upgrade != nullptr ? TutorialTargetInfo{&upgrade->GetTransform(), {}}
                                      : TutorialTargetInfo{};
        }
        case TutorialTarget::SecondWeapon: {
            BattleHudViewHost* host = HostOf<BattleHudView>();
            engine::Button* second = host != nullptr ? host->secondWeaponButton.Get() : nullptr;
            if (second == nullptr) return {};
            // The switch runs through the HUD at tap time: the HUD may have been rebuilt meanwhile.
            return {&second->GetTransform(), [] {
                        if (BattleHudViewHost* h = HostOf<BattleHudView>();
                            h != nullptr && h->switchToSecondWeapon)
                            h->switchToSecondWeapon();
                    }};
        }
    }
    return {};
}

}  // namespace

void InstallTutorialTargets() {
    TutorialMediator::SetTargetLookup(&Find);
    // The talent panel holds the main menu's mode tab off while its upgrade lesson runs.
    // Back on, the tab follows its own level lock again.
    AttributeUpgradeMediator::SetModeTabSwitch([](bool interactable) {
        MainMenuView* menu =
            PanelService::HasInstance() ? PanelService::Instance().Find<MainMenuView>() : nullptr;
        // A request made while the menu is hidden is dropped, not stored for later.
        if (menu == nullptr || !menu->IsShown()) return;
        if (interactable) {
            if (MainMenuMediator* mediator = menu->GetMediator()) mediator->RefreshTabs();
        } else if (MainMenuViewHost* host = menu->GetHost()) {
            if (engine::Toggle* side = host->tabs[static_cast<std::size_t>(MainMenuTabKind::SideMode)].Get())
                side->SetInteractable(false);
        }
    });
}

}  // namespace game
