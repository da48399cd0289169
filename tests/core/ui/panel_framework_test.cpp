// The panel framework's timing rules on a real panel: when a panel's notification arrives, which shows are
// dropped, delayed shows on scaled time, and a template that fails to load.
#include <gtest/gtest.h>

#include <string>

#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_registry.h"
#include "core/ui/placeholder_panel.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "tests/core/ui/panel_fixture.h"

namespace game::testing_ui {
namespace {

class PanelFrameworkTest : public PanelFixture {
protected:
    PlaceholderView& Settings() { return *service->Find<PlaceholderView>("SettingsView"); }
    // The mediator exists once the panel was first initialised.
    int Heard() {
        PlaceholderMediator* m = Settings().GetMediator();
        return m != nullptr ? m->HeardCount() : -1;
    }
    void Open() { service->ShowPanelWithBody("SettingsView", UiNotification::SettingsInit); }
};

TEST_F(PanelFrameworkTest, FirstShowLoadsThenRegistersTheMediatorBeforeTheNotification) {
    Open();
    EXPECT_TRUE(Settings().IsLoading());
    EXPECT_TRUE(Settings().IsLoaded());  // marked as the load starts
    EXPECT_FALSE(Settings().IsShown());
    EXPECT_FALSE(Facade::Instance().HasMediator("SettingsMediator"));
    Frames(3);
    EXPECT_TRUE(Settings().IsShown());
    EXPECT_TRUE(Settings().IsInit());
    EXPECT_EQ(Settings().ViewName(), "ui_window_settingview");
    EXPECT_EQ(Heard(), 1);  // registered in time to hear its own opening
}

TEST_F(PanelFrameworkTest, VisiblePanelGetsNoSecondNotificationAndAHiddenOneGetsItAtOnce) {
    Open();
    Frames(3);
    Open();
    EXPECT_EQ(Heard(), 1);
    service->HidePanel("SettingsView");
    Open();  // loaded and hidden: shown and told within the call
    EXPECT_TRUE(Settings().IsShown());
    EXPECT_EQ(Heard(), 2);
}

TEST_F(PanelFrameworkTest, SecondShowDuringTheFirstLoadIsDropped) {
    int shownCallbacks = 0;
    service->ShowPanelWithCallback(
        "SettingsView", UiNotification::SettingsInit,
        [&](const std::string& type) { shownCallbacks += type == "SettingsView"; });
    service->ShowPanelWithCallback("SettingsView", UiNotification::SettingsInit,
                                   [&](const std::string&) { shownCallbacks += 100; });
    Frames(3);
    EXPECT_EQ(Heard(), 1);
    EXPECT_EQ(shownCallbacks, 1);
}

TEST_F(PanelFrameworkTest, HiddenPanelsMediatorStillHearsItsNotifications) {
    Open();
    Frames(3);
    service->HidePanel("SettingsView");
    Facade::Instance().SendNotification(UiNotification::SettingsInit);
    EXPECT_EQ(Heard(), 2);
    EXPECT_FALSE(Settings().IsShown());
}

TEST_F(PanelFrameworkTest, UnregisteredTypesAreIgnored) {
    service->ShowPanelWithBody("NoSuchView", UiNotification::SettingsInit);
    service->HidePanel("NoSuchView");
    Frames(2);
    EXPECT_EQ(service->FindView("NoSuchView"), nullptr);
}

TEST_F(PanelFrameworkTest, DelayedShowWaitsItsDelayInScaledTime) {
    world.Clock().SetTimeScale(0.5f);  // one scaled second takes two real ones
    service->ShowPanelDelayed("ReviveView", UiNotification::ReviveInit, 1.0f);
    Run(1.9);
    PlaceholderView& revive = *service->Find<PlaceholderView>("ReviveView");
    EXPECT_FALSE(revive.IsShown());
    EXPECT_FALSE(revive.IsLoading());
    Run(0.15);
    Frames(3);
    EXPECT_TRUE(revive.IsShown());
    ASSERT_NE(revive.GetMediator(), nullptr);
    EXPECT_EQ(revive.GetMediator()->HeardCount(), 1);
}

TEST_F(PanelFrameworkTest, TemplateThatFailsToLoadLogsAndTheNextShowRetries) {
    int attempts = 0;
    service->SetTemplateLoader([&](const std::string& path, PanelTemplateDone done) {
        if (++attempts == 1) {
            done(nullptr);  // a corrupt or missing bundle
            return;
        }
        bundles.Load(path, [done](AssetBundleInfo* info) {
            done(info != nullptr ? info->InstantiateActive(false) : nullptr);
        });
    });
    engine::LogCapture log;
    Open();
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "did not load"));
    EXPECT_FALSE(Settings().IsLoading());
    EXPECT_FALSE(Settings().IsLoaded());
    EXPECT_FALSE(Settings().IsShown());

    Open();
    Frames(3);
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(Settings().IsShown());
    EXPECT_EQ(Heard(), 1);
}

}  // namespace
}  // namespace game::testing_ui

namespace game::testing_ui {
namespace {

// A view host of a panel supplied late, standing in for a real one.
class LateViewHost final : public engine::ComponentBase<LateViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "PauseViewHost"; }
};

TEST_F(PanelFrameworkTest, APanelSuppliedAfterTheHostsWereRegisteredStillGetsItsOwnHost) {
    // The placeholder hosts are registered by now; a row supplied later must not be left with one.
    ASSERT_TRUE(SetPanelClasses("PauseView", nullptr, [] {
        engine::ComponentRegistry::Instance().Register<LateViewHost>("PauseViewHost");
    }));
    engine::GameObject& go = engine::GameObject::Create("Probe");
    const engine::ComponentRegistry::Entry* entry =
        engine::ComponentRegistry::Instance().Find("PauseViewHost");
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(dynamic_cast<LateViewHost*>(&entry->add(go)), nullptr);
    // Back to the placeholder for the other tests of this binary.
    SetPanelClasses("PauseView", nullptr, nullptr);
    engine::ComponentRegistry::Instance().Register<PlaceholderViewHost>("PauseViewHost");
}

}  // namespace
}  // namespace game::testing_ui
