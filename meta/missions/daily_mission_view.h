// meta/missions/daily_mission_view.h: the daily-mission panel ("DailyMissionView.ui_window_dailymissionView",
// UI layer 60): one row per mission with its text, progress, reward and claim button, the time to the next
// 05:00 reset, and the claim pop-up that pays a reward once or, after a rewarded video, three times. The
// all-done mission pays once after a video from its row. The panel binds its own close button.
#pragma once

#include <array>
#include <string>

#include "core/framework/mediator.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_view.h"
#include "core/ui/panel_view_host.h"
#include "engine/time/timer_queue.h"
#include "engine/ui/image.h"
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
    std::array<engine::Handle<engine::Button>, kRows> videoButtons;         // "videoButtons": all-done row
    std::array<engine::Handle<engine::Text>, kRows> videoLabels;            // "videoLabels"
    // The claim pop-up: the amount with its icon and caption, the single claim and the x3 video, whose
    // holder is what moves.
    engine::Handle<engine::RectTransform> popup;             // "popup"
    engine::Handle<engine::Text> popupCaption;               // "popupCaption"
    engine::Handle<engine::UiImage> popupIcon;               // "popupIcon"
    engine::Handle<engine::Text> popupAmount;                // "popupAmount"
    engine::Handle<engine::Button> popupClaim;               // "popupClaim"
    engine::Handle<engine::Text> popupClaimLabel;            // "popupClaimLabel"
    engine::Handle<engine::RectTransform> popupVideoHolder;  // "popupVideoHolder"
    engine::Handle<engine::Button> popupVideo;               // "popupVideo"
    engine::Handle<engine::Text> popupVideoLabel;            // "popupVideoLabel"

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
    // A done mission's claim button: opens the pop-up with its reward.
    void Claim(int row);
    // The pop-up for a reward: amount, gold or diamonds, the icon's sprite name and the mission id.
    void ShowRewardPopup(int amount, bool gold, const std::string& icon, int id);
    // The pop-up's claim: the reward once.
    void ClaimSingle();
    // The pop-up's video: a watched video pays the reward three times.
    void ClaimTripleByVideo();
    // The all-done row's video: a watched video pays its reward once.
    void ClaimFinalByVideo(int row);
    void Close();

    // Opened by its init and still shown (the close button, or the level start hiding the menu's panels,
    // ends it): what every payment asks.
    [[nodiscard]] bool Showing() const;
    [[nodiscard]] bool IsPopupShown() const;
    [[nodiscard]] int PopupMission() const { return popupId_; }

    static constexpr const char* kVideoScene = "reward_vorn_mission";
    // The pop-up's claim button becomes reachable after the video button's grow.
    static constexpr float kVideoGrowSeconds = 3.0f;
    static constexpr float kSpreadSeconds = 0.4f;
    static constexpr float kSpreadX = 200.0f;

private:
    [[nodiscard]] DailyMissionViewHost* Host() const;
    void ShowResetTime();
    void HidePopup();
    void RefreshSprites();
    [[nodiscard]] glm::vec3 HolderPosition() const;
    engine::Timer timer_;
    bool open_ = false;
    int popupId_ = 0;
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
