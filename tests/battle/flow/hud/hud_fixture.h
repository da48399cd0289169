// tests/battle/flow/hud/hud_fixture.h: the battle HUD as a real panel over the bundles packed from content/,
// the shipped tables, English texts and a player record over a fresh preference file, stepped at 1/60 s.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/hud/battle_hud_install.h"
#include "battle/flow/tutorial/tutorial_service.h"
#include "battle/player/service/player_service.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/language_service.h"
#include "core/data/localized_texts.h"
#include "core/data/save_data_store.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "tests/core/ui/panel_fixture.h"
#include "tests/support/recording_mediator.h"
#include "tests/support/temp_prefs.h"

namespace game::testing_ui {

// Runs before the panel fixture registers the panels, so the HUD's row points at the real classes.
struct HudInstalled {
    // The resets come before InstallBattleHud so that whatever it registers lands in fresh
    // singletons and not in state left by an earlier test.
    HudInstalled() {
        Facade::ResetForTests();
        ConfigLoader::ResetForTests();
        GlobalState::ResetToDefaults();
        TutorialService::ResetForTests();
        PlayerService::ResetForTests();
        // The bossHpShown hook captures this and counts into bossShown, so the object must stay
        // where it is while the hook can still run. headKillCount is a constant 3 that tests can
        // expect on screen.
        token = InstallBattleHud({.bossHpShown = [this] { ++bossShown; }, .headKillCount = [] { return 3; }});
    }
    // Keeps the installation alive for the whole test. As a member of the first base it is
    // released last, after the HudTest members and the panel fixture are gone.
    std::shared_ptr<void> token;
    int bossShown = 0;
};

// The order of the bases matters: HudInstalled is built first, then PanelFixture, then the
// members, and only then does the constructor body run.
class HudTest : public HudInstalled, public PanelFixture {
protected:
    HudTest() {
        const std::filesystem::path dir = testing_support::SourceDir() / "content" / "GameJson";
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            // Each .json file directly in the folder becomes a table named after the file without
            // its extension; subfolders are not entered.
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            ConfigLoader::Instance().ParseTable(entry.path().stem().string(), text);
        }
        // The override is set before Init so that the texts come out in English whatever language
        // the machine uses.
        LanguageService::Instance().SetLanguageOverride("en");
        LanguageService::Instance().Init();
        // Both records take the ConfigLoader in Init, so the tables must already be parsed by this
        // point.
        auto data = std::make_unique<PlayerData>();
        auto loadout = std::make_unique<WeaponLoadoutData>();
        data->Init(ConfigLoader::Instance(), prefs.Store());
        loadout->Init(ConfigLoader::Instance(), prefs.Store(), saveData);
        // Ownership passes to PlayerService here; the two local pointers are null afterwards.
        PlayerService::Instance().AdoptData(std::move(data), std::move(loadout));
        recorder = testing_support::Listen({std::string(AppNotification::GamePause)}, "HudTestLog");
    }
    // The body runs before the members are destroyed, so PlayerService is reset while prefs and
    // saveData, which its records were initialised with, still exist.
    ~HudTest() override {
        Facade::Instance().RemoveMediator("HudTestLog");
        PlayerService::ResetForTests();
        TutorialService::ResetForTests();
        ConfigLoader::ResetForTests();
        GlobalState::ResetToDefaults();
        LanguageService::ResetForTests();
        LocalizedTexts::ResetToDefaults();
    }

    // Shows the HUD as the battle start does and lets the template arrive.
    void Open() {
        service->ShowPanelWithBody(BattleHudView::kTypeName, UiNotification::BattleHudInit);
        // At 1/60 s a frame, 0.1 s is about six frames.
        Run(0.1);
    }
    [[nodiscard]] BattleHudView* View() const { return service->Find<BattleHudView>(); }
    [[nodiscard]] BattleHudViewHost& Host() const {
        BattleHudViewHost* host = View() != nullptr ? View()->GetHost() : nullptr;
        EXPECT_NE(host, nullptr);
        return *host;
    }
    [[nodiscard]] BattleHudMediator* Mediator() const {
        return View() != nullptr ? View()->GetMediator() : nullptr;
    }

    static void Send(std::string_view name) { Facade::Instance().SendNotification(name); }
    static void Send(std::string_view name, BodyValue body) {
        Facade::Instance().SendNotification(name, std::move(body));
    }
    static void Send(std::string_view name, BodyArray bodys) {
        Facade::Instance().SendNotification(name, std::move(bodys));
    }

    template <class T>
    static bool Shown(const engine::Handle<T>& h) {
        // Checks the whole hierarchy, so a widget under an inactive parent counts as hidden, as
        // does an empty handle.
        return h.Get() != nullptr && h.Get()->GetGameObject().ActiveInHierarchy();
    }
    static std::string TextOf(const engine::Handle<engine::Text>& h) {
        // The marker tells a missing widget apart from one whose text is empty.
        return h.Get() != nullptr ? h.Get()->GetText() : std::string("<none>");
    }
    template <class T>
    static float Alpha(const engine::Handle<T>& h) {
        // A value below zero keeps a missing widget from passing as a fully transparent one.
        return h.Get() != nullptr ? h.Get()->Alpha() : -1.0f;
    }
    static float Fill(const engine::Handle<engine::UiImage>& h) {
        return h.Get() != nullptr ? h.Get()->FillAmount() : -1.0f;
    }

    // Declared before saveData, whose initialiser calls prefs.Store(); members are built in
    // declaration order.
    game::testing::TempPrefs prefs;
    SaveDataStore saveData{prefs.Store()};
    std::shared_ptr<testing_support::RecordingMediator> recorder;
};

}  // namespace game::testing_ui
