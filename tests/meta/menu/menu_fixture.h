// tests/meta/menu/menu_fixture.h: the panel fixture over the real bundles with the main menu and the level
// map installed as real panels, the shipped level and gun tables, and a recorder of the start road's
// notifications.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/data/big_number_format.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/language_service.h"
#include "core/data/level_config_service.h"
#include "core/data/level_progress_service.h"
#include "core/data/localized_texts.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "meta/map/level_map_view.h"
#include "meta/menu/main_menu_view.h"
#include "meta/stamina/stamina_service.h"
#include "tests/core/ui/panel_fixture.h"
#include "tests/support/menu_service_fixture.h"

namespace game::testing_ui {

// Runs before the panel fixture registers the panels, so the table rows point at the real classes.
struct MenuPanelsInstalled {
    MenuPanelsInstalled() {
        Facade::ResetForTests();
        ConfigLoader::ResetForTests();
        GlobalState::ResetToDefaults();
        LevelProgressService::ResetForTests();
        LevelConfigService::ResetForTests();
        StaminaService::ResetForTests();
        LevelMapList::FirstLoadSent = false;
        InstallMenuPanels();
    }
};

class MenuTest : public MenuPanelsInstalled, public PanelFixture {
protected:
    // What the talent panel hears as its close (it lives in progression/, which these tests do not link).
    static constexpr std::string_view kTalentPanelClose = "ATTRIBUTE_VIEW_Kestrune_CLOSEFROM";
    MenuTest() {
        for (const char* table : {"Level_cs_Config", "Gun_cs_Config", "Langu_cs_age"}) UseShippedTable(table);
        LanguageService::Instance().SetLanguageOverride("en");
        LanguageService::Instance().Init();
        LevelMapMediator::SetStartHandler([this] { ++starts; });
        recorder = std::make_shared<testing::BodyRecorder>(std::vector<std::string>{
            std::string(AppNotification::LoadCamera), std::string(AppNotification::GameStart),
            std::string(LevelMapNotification::MainMenuMask), std::string(UiNotification::StaminaExchangeInit),
            std::string(AppNotification::DiamondGainAnim), std::string(kTalentPanelClose)});
        Facade::Instance().RegisterMediator(recorder);
    }
    ~MenuTest() override {
        LevelMapMediator::SetStartHandler({});
        StaminaService::ResetForTests();
        LevelProgressService::ResetForTests();
        ConfigLoader::ResetForTests();
        GlobalState::ResetToDefaults();
        LanguageService::ResetForTests();
        LocalizedTexts::ResetToDefaults();
    }

    static void UseShippedTable(const char* table) {
        std::ifstream in(testing_support::SourceDir() / "content" / "GameJson" /
                         (std::string(table) + ".json"));
        ASSERT_TRUE(in) << table;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(ConfigLoader::Instance().ParseTable(table, text)) << table;
    }

    // Opens the menu as sign-in does and lets the templates arrive and the 0.1 s map timer run.
    void OpenMenu() {
        service->ShowPanelWithBody(MainMenuView::kTypeName, MainMenuNotification::MainMenuInit);
        Run(0.3);
    }
    [[nodiscard]] MainMenuView* Menu() const { return service->Find<MainMenuView>(); }
    [[nodiscard]] LevelMapView* Map() const { return service->Find<LevelMapView>(); }
    [[nodiscard]] MainMenuViewHost* MenuHost() const {
        return Menu() != nullptr ? Menu()->GetHost() : nullptr;
    }
    [[nodiscard]] LevelMapViewHost* MapHost() const { return Map() != nullptr ? Map()->GetHost() : nullptr; }

    std::shared_ptr<testing::BodyRecorder> recorder;
    int starts = 0;
};

}  // namespace game::testing_ui
