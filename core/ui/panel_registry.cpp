/*
 * Holds the panel table and turns each row into a view and a view host. Other modules supply their
 * own classes through SetPanelClasses, which keeps them in a side list while the table itself
 * stays constant, and Effective merges the two whenever rows are registered. RegisterGamePanels
 * hands the views to the service and RegisterPanelViewHosts hands the hosts to the component
 * registry, with a placeholder wherever a row has no function of that kind. The side list is read
 * at that moment, so a view class has to be supplied before RegisterGamePanels runs, which
 * PanelService::Init does.
 */
#include "core/ui/panel_registry.h"

#include <string>
#include <vector>

#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_service.h"
#include "core/ui/panels/overlay/ad_loading_view.h"
#include "core/ui/panels/overlay/toast_view.h"
#include "core/ui/placeholder_panel.h"
#include "engine/core/component_registry.h"

namespace game {

namespace {

namespace N = UiNotification;

// clang-format off
const PanelRow kGamePanels[] = {
    // view                   template                                          layer  anchor opens
    {"MainMenuView",          "Main.ui_window_mainview",                          60, true,  N::MainMenuRefresh},
    {"BattleHudView",         "BattleView.ui_window_battleview",                  60, true,  N::BattleHudInit},
    {ToastView::kTypeName,    "TipView.ui_window_tipview",            kTipCanvasLayer, false, N::ToastShow,
     &MakePanel<ToastView>, &RegisterToastViewHost},
    {"SettingsView",          "SettingView.ui_window_settingview",                90, false, N::SettingsInit},
    {"ReviveView",            "ContinueView.ui_window_continueview",             100, false, N::ReviveInit},
    {"ResultView",            "ResultView.ui_window_resultview",                 100, false, N::ResultInit},
    {"AirDropView",           "AirDropView.ui_window_airfrop",                    80, false, N::AirDropInit},
    {"OnlineGoldPoolView",    "OnlineRevenueView.ui_window_onlinerevenueview",    80, false, N::OnlineGoldPoolInit},
    {"GoldExchangeView",      "ConvertCoinView.ui_window_ConvertCoinView",        90, false, N::GoldExchangeInit},
    {"StaminaExchangeView",   "ConvertStrengthView.ui_window_convertstrengthview",90, false, N::StaminaExchangeInit},
    {"FreeDiamondView",       "GetDiamondsView.ui_window_getdiamondsview",        90, false, N::FreeDiamondInit},
    {"TryWeaponView",         "TryUseView.ui_window_tryuseview",                  80, false, N::TryWeaponInit},
    {"WeaponShopView",        "WeaponShopView.ui_window_weaponshopview",          50, true,  N::WeaponShopInit},
    {"PauseView",             "PauseView.ui_window_pauseview",                   110, false, N::PauseInit},
    {"WeaponUnlockView",      "WeaponUnlockView.ui_window_weaponunlockview",     140, false, N::WeaponUnlockInit},
    {"DailyMissionView",      "DailyMissionView.ui_window_dailymissionView",      60, false, N::DailyMissionInit},
    {"PiggyBankView",         "PiggyBankView.ui_window_piggybankview",            90, false, N::PiggyBankInit},
    {"RateAppView",           "GradeView.ui_window_gradeview",                   110, false, N::RateAppInit},
    {"TutorialView",          "GuidanceView.ui_window_guidanceview",             110, false, N::TutorialInit},
    {AdLoadingView::kTypeName,"LoadAdView.ui_window_loadadview",                 130, false, N::AdLoadingShow,
     &MakePanel<AdLoadingView>, &RegisterAdLoadingViewHost},
    {"BattleSkillView",       "SkillView.ui_window_skillview",                    80, false, N::BattleSkillShow},
    {"SignInView",            "SignInView.ui_window_signinview",                  80, false, N::SignInInit},
    {"OnlineBoxView",         "BoxRewardView.ui_window_boxrewardview",            80, false, N::OnlineBoxInit},
    {"BoxRewardClaimView",    "BoxRewardTypeView.ui_window_boxrewardtypeview",    90, false, N::BoxRewardClaimInit},
    {"DiamondShopView",       "NewShopView.ui_window_newnewshopview",            110, true,  N::DiamondShopInit},
    {"AttributeUpgradeView",  "AttributeView.ui_window_attributeview",            50, true,  N::AttributeUpgradeInit},
    {"LevelMapView",          "MainMapLevelView.ui_window_mainmaplevelview",      50, true,  N::LevelMapInit},
    {"SkinShopView",          "SkinShopView.ui_window_skinshopview",              50, true,  N::SkinShopInit},
    {"BannerBackdropView",    "BannerBgView.ui_bannerbgview",         kTipCanvasLayer, false, ""},
    {"DebugPanelView",        "GMView.ui_window_GMView",                         130, false, ""},
    {"PromoteAppView",        "BonusAppView.ui_window_bonusappview",              80, false, N::PromoteInit},
    {"PromoteWebGameView",    "BonusH5View.ui_window_bonush5view",                80, false, N::PromoteInit},
};
// clang-format on

struct Supplied {
    // An owned copy, because SetPanelClasses receives a string_view whose characters may be gone
    // after the call.
    std::string view;
    std::unique_ptr<PanelView> (*make)(const PanelRow& row);
    void (*registerHost)();
};

// Created on first use, so a module may supply classes during static initialisation.
// SetPanelClasses keeps at most one entry per view.
std::vector<Supplied>& SuppliedClasses() {
    static std::vector<Supplied> supplied;
    return supplied;
}

// The row with the classes a module supplied for it, if any.
PanelRow Effective(const PanelRow& row) {
    // Works on a copy, since the table is const and keeps its own functions.
    PanelRow out = row;
    for (const Supplied& s : SuppliedClasses()) {
        if (s.view == row.view) {
            // Both functions are replaced together, nulls included: supplying a view with a null
            // registerHost gives that row the placeholder host, even if the table named a real
            // one.
            out.make = s.make;
            out.registerHost = s.registerHost;
        }
    }
    return out;
}

// "SettingsView" -> "Settings".
std::string_view StemOf(const PanelRow& row) {
    // The result points into the row's own name, so nothing is allocated and it is valid as long
    // as that name is. A name without the ending comes back whole.
    std::string_view view = row.view;
    if (view.ends_with("View")) view.remove_suffix(4);
    return view;
}

}  // namespace

std::span<const PanelRow> GamePanels() {
    // The table has static storage, so the span stays valid for the whole run. It shows the rows
    // as written: classes given to SetPanelClasses do not appear in make or registerHost here.
    return kGamePanels;
}

std::string MediatorNameOf(const PanelRow& row) {
    // "DebugPanelView" gives "DebugPanelMediator". The name follows from the view name, so
    // renaming a view in the table renames its mediator and its host as well.
    return std::string(StemOf(row)) + "Mediator";
}

std::string HostNameOf(const PanelRow& row) {
    // Templates find their host component under this name, so a host registered by a module has to
    // use the same one to take the placeholder's place.
    return std::string(StemOf(row)) + "ViewHost";
}

PanelConfig PanelConfigOf(const PanelRow& row) {
    // The row's C strings are copied into the config's std::string members, so the config does not
    // depend on the row's lifetime. Designated initialisers must follow the order in which
    // PanelConfig declares its fields.
    return {.typeName = row.view,
            .mediatorName = MediatorNameOf(row),
            .templatePath = row.templatePath,
            .layer = row.layer,
            .anchorTop = row.anchorTop};
}

bool SetPanelClasses(std::string_view view, std::unique_ptr<PanelView> (*make)(const PanelRow& row),
                     void (*registerHost)()) {
    bool known = false;
    // Compares characters, not pointers, because view is a string_view. An unknown name is refused
    // before anything is registered or stored.
    for (const PanelRow& row : kGamePanels) known = known || view == row.view;
    if (!known) return false;
    // The host is registered at once as well: the placeholder hosts may already be registered (the first
    // template components are registered early), and a later registration of the same name replaces them.
    if (registerHost != nullptr) registerHost();
    // A second call for the same view overwrites the first, so the last module to supply classes
    // wins.
    for (Supplied& s : SuppliedClasses()) {
        if (s.view == view) {
            s.make = make;
            s.registerHost = registerHost;
            return true;
        }
    }
    SuppliedClasses().push_back({std::string(view), make, registerHost});
    return true;
}

void RegisterGamePanels(PanelService& service) {
    // Table order matters here: RegisterView calls OnRegister as each view arrives and drops a
    // later view whose type name is already taken.
    for (const PanelRow& tableRow : kGamePanels) {
        const PanelRow row = Effective(tableRow);
        // A make function receives the merged row, so it can build its config from it, as
        // MakePanel does. Ownership of the view passes to the service.
        service.RegisterView(row.make != nullptr ? row.make(row) : std::make_unique<PlaceholderView>(row));
    }
}

void RegisterPanelViewHosts() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    for (const PanelRow& tableRow : kGamePanels) {
        // Merged again rather than shared with RegisterGamePanels, so the hosts can be registered
        // on their own, before or after the views.
        const PanelRow row = Effective(tableRow);
        if (row.registerHost != nullptr) {
            row.registerHost();
        } else {
            // One class is registered under many names, one for each row without a host of its
            // own: the "SettingsView" row registers it as "SettingsViewHost".
            registry.Register<PlaceholderViewHost>(HostNameOf(row));
        }
    }
}

}  // namespace game
