// meta/map/level_map_mediator.h: the level map's mediator. LevelMapInit rebuilds the map for the reached
// level and pulses the start button; the start button (or a node) spends a start's stamina, selects the
// level and, after the cost icon's flight, starts the battle. A "starting" latch ignores further taps until
// the start went out or was refused.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/framework/mediator.h"
#include "core/ui/panel_view.h"
#include "engine/time/timer_queue.h"
#include "meta/map/level_map_list.h"

namespace game {

class LevelMapViewHost;

namespace LevelMapNotification {
inline constexpr std::string_view LevelMapNodeClicked = "LEVEL__Kestrune_CLICK";
inline constexpr std::string_view LevelMapLineAnimFinished = "LEVEL_Kestrune_LINEANIFINISH";
inline constexpr std::string_view MainMenuMask = "MAIN_VI_Kestrune_EW_MASK";
inline constexpr std::string_view GameStartClicked = "Kestrune_CLICKSTART";
}  // namespace LevelMapNotification

class LevelMapMediator final : public Mediator {
public:
    static constexpr const char* kName = "LevelMapMediator";
    explicit LevelMapMediator(IPanelView* view) : Mediator(kName, view) {}

    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;

    void HandleInit();
    void OnStartClicked();
    // Runs the start road for a tapped node.
    void OnNodeClicked(int level);
    [[nodiscard]] LevelMapList& List() { return list_; }
    [[nodiscard]] bool IsStarting() const { return starting_; }

    // What starting a selected level does after GameStart went out (the composition root supplies it).
    static void SetStartHandler(std::function<void()> handler) { StartHandler() = std::move(handler); }

private:
    [[nodiscard]] LevelMapViewHost* Host() const;
    void StartLevel();
    void ShowStaminaCost();
    void RefreshSprites();
    static std::function<void()>& StartHandler();

    LevelMapList list_;
    bool starting_ = false;
    bool spritesMissing_ = true;
    engine::Timer loadTimer_;
};

}  // namespace game
