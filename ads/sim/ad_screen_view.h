// ads/sim/ad_screen_view.h: draws the stand-in SDK's ads on their own canvas above every panel layer: the
// full-screen card with its large "AD" picture, the countdown ("Reward in N s") and the close button, and
// the 1080 x 150 banner strip at the bottom. The full-screen backdrop catches every pointer, so input reaches
// only the ad. Main thread; Sync once a frame, which touches the widgets only when something changed.
#pragma once

#include <string>

#include "ads/sim/ad_sim_settings.h"
#include "ads/sim/local_ad_sdk.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class AdScreenView {
public:
    static constexpr int kSortingOrder = 30000;  // above the game's layers (20..140) and the tip canvas

    explicit AdScreenView(LocalAdSdk& sdk) : sdk_(sdk) {}
    ~AdScreenView();
    AdScreenView(const AdScreenView&) = delete;
    AdScreenView& operator=(const AdScreenView&) = delete;

    void SetTexts(AdSimTexts texts);
    void Sync();

    [[nodiscard]] engine::GameObject* Root() const;
    // The texts now shown, for tests: countdown and button label ("" while hidden).
    [[nodiscard]] const std::string& CountdownText() const { return countdown_; }
    [[nodiscard]] const std::string& ButtonText() const { return button_; }

private:
    void Build();
    void ShowFullScreen(bool on);

    LocalAdSdk& sdk_;
    AdSimTexts texts_;
    engine::Handle<engine::GameObject> root_;
    engine::Handle<engine::GameObject> full_;
    engine::Handle<engine::GameObject> card_;
    engine::Handle<engine::GameObject> banner_;
    engine::Handle<engine::GameObject> closeButton_;
    engine::Handle<engine::Text> titleText_;
    engine::Handle<engine::Text> countdownText_;
    engine::Handle<engine::Text> buttonText_;
    bool fullShown_ = false;
    bool bannerShown_ = false;
    bool closeShown_ = false;
    int kindShown_ = -1;
    std::string countdown_;
    std::string button_;
};

}  // namespace game
