// meta/missions/daily_mission_view.h: the daily-mission panel ("DailyMissionView.ui_window_dailymissionView",
// UI layer 60): one row per mission with its text, progress, reward and claim button, and the time to the
// next 05:00 reset. The panel binds its own close button.
#pragma once

#include <array>

#include "core/framework/mediator.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_view.h"
#include "core/ui/panel_view_host.h"
#include "engine/time/timer_queue.h"
#include "engine/ui/rect_transform.h"

namespace game {

class DailyMissionViewHost final : public engine::ComponentBase<DailyMissionViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "DailyMissionViewHost"; }
    static constexpr int kRows = 6;

    engine::Handle<engine::Button> close;                      // "close"
    engine::Handle<engine::Text> resetText;                    // "resetText": "Refreshes in " and the time
    std::array<engine::Handle<engine::Text>, kRows> texts;     // "texts"
    std::array<engine::Handle<engine::Text>, kRows> progress;  // "progress"
    std::array<engine::Handle<engine::Text>, kRows> rewards;   // "rewards"
    std::array<engine::Handle<engine::RectTransform>, kRows> goldIcons;     // "goldIcons"
    std::array<engine::Handle<engine::RectTransform>, kRows> diamondIcons;  // "diamondIcons"
    std::array<engine::Handle<engine::Button>, kRows> claimButtons;         // "claimButtons"
    std::array<engine::Handle<engine::Text>, kRows> claimLabels;            // "claimLabels"
    std::array<engine::Handle<engine::RectTransform>, kRows> claimed;       // "claimed"

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

class DailyMissionMediator final : public Mediator {
public:
    static constexpr const char* kName = "DailyMissionMediator";
    explicit DailyMissionMediator(IPanelView* view) : Mediator(kName, view) {}
    ~DailyMissionMediator() override { timer_.Cancel(); }

    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;
    void Refresh();
    void Claim(int row);

private:
    [[nodiscard]] DailyMissionViewHost* Host() const;
    void ShowResetTime();
    engine::Timer timer_;
};

class DailyMissionView final : public BasicPanelView<DailyMissionViewHost, DailyMissionMediator> {
public:
    static constexpr const char* kTypeName = "DailyMissionView";
    explicit DailyMissionView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

void RegisterDailyMissionViewHost();
// Points the daily-mission row of the panel table at these classes (before the panels register).
void InstallDailyMissionPanel();

}  // namespace game
