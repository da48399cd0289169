// The settings and rate panels over their real templates: the switches, the sliders through the camera
// hooks, the Chinese texts, and the rate prompt's due levels and store link.
#include <gtest/gtest.h>

#include "core/services/audio_service.h"
#include "engine/platform/url_opener.h"
#include "tests/meta/panels/reward_panel_fixture.h"

namespace game::testing_ui {
namespace {

// Two plain floats play the part of the camera: the hooks read and write them, so a test sees what
// the panel sent and can change a value behind its back. The start values differ, which would show
// up two hooks that were swapped.
class SettingsPanel : public RewardPanelTest {
protected:
    SettingsPanel() {
        SettingsMediator::SetCameraHooks({.getSensitivity = [this] { return general; },
                                          .setSensitivity = [this](float v) { general = v; },
                                          .getSniperSensitivity = [this] { return sniper; },
                                          .setSniperSensitivity = [this](float v) { sniper = v; }});
    }
    // The hooks capture this fixture, and the mediator keeps them statically. They are emptied
    // here so that none is called after the fixture is gone.
    ~SettingsPanel() override { SettingsMediator::SetCameraHooks({}); }
    float general = 0.25f;
    float sniper = 0.75f;
};

TEST_F(SettingsPanel, TheSwitchesFlipTheirPairsAndTheGlobalState) {
    // The states are set before opening because the panel takes its switches from them. Music
    // starts off while sound is on, which makes it visible if the sound switch touches the music.
    GlobalState::IsSoundOn = true;
    GlobalState::IsMusicOn = false;
    GlobalState::IsShakeOn = true;
    SettingsViewHost* host = Open<SettingsView>(UiNotification::SettingsInit);
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(Active(host->soundOn.Get()));
    EXPECT_FALSE(Active(host->musicOn.Get()));
    EXPECT_TRUE(Active(host->musicOff.Get()));
    EXPECT_EQ(TextOf(host->soundOnLabel.Get()), "On");
    EXPECT_EQ(TextOf(host->soundOffLabel.Get()), "Off");
    // Each switch is a pair of buttons of which one is shown: tapping the shown On button turns
    // the setting off and brings up the Off button, and the other way round.
    Click(host->soundOn.Get());
    EXPECT_FALSE(GlobalState::IsSoundOn);
    EXPECT_TRUE(Active(host->soundOff.Get()));
    EXPECT_FLOAT_EQ(AudioService::Instance().SoundVolume(), 0.0f);
    Click(host->soundOff.Get());
    EXPECT_TRUE(GlobalState::IsSoundOn);
    EXPECT_FALSE(GlobalState::IsMusicOn) << "sound on leaves the music switched off";
    EXPECT_FLOAT_EQ(AudioService::Instance().SoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(AudioService::Instance().MusicVolume(), 0.0f) << "and its volume at 0, not 0.5";
    Click(host->vibrationOn.Get());
    EXPECT_FALSE(GlobalState::IsShakeOn);
    Click(host->musicOff.Get());
    EXPECT_TRUE(GlobalState::IsMusicOn);
    EXPECT_FLOAT_EQ(AudioService::Instance().MusicVolume(), 1.0f);
    // The sound goes off and on once more, this time with the music on. Together with the check
    // above this covers both cases: the music volume after sound on is 0 with the music off and 1
    // with it on.
    Click(host->soundOn.Get());
    Click(host->soundOff.Get());
    EXPECT_FLOAT_EQ(AudioService::Instance().MusicVolume(), 1.0f)
        << "sound on with the music on plays it at 1";
}

TEST_F(SettingsPanel, TheSlidersReachTheCameraAndReopeningShowsItsValues) {
    SettingsViewHost* host = Open<SettingsView>(UiNotification::SettingsInit);
    ASSERT_NE(host, nullptr);
    // Opening reads both values through the hooks, so the sliders and texts start from the
    // fixture's 0.25 and 0.75.
    EXPECT_FLOAT_EQ(host->sensitivitySlider.Get()->Value(), 0.25f);
    EXPECT_EQ(TextOf(host->sensitivityValue.Get()), "0.25");
    EXPECT_EQ(TextOf(host->sniperValue.Get()), "0.75");
    // Setting a slider goes the whole way: the hook receives the value and the text beside the
    // slider follows. A whole number is written without decimals, so 1.0 reads "1".
    host->sensitivitySlider.Get()->SetValue(0.5f);
    host->sniperSlider.Get()->SetValue(1.0f);
    EXPECT_FLOAT_EQ(general, 0.5f);
    EXPECT_FLOAT_EQ(sniper, 1.0f);
    EXPECT_EQ(TextOf(host->sniperValue.Get()), "1");
    // The value now differs from the 0.5 the slider was left at. Reopening must take 0.1 from the
    // hook; a value remembered by the panel would show 0.5 and could overwrite the newer one.
    general = 0.1f;  // changed elsewhere (the pause panel)
    service->HidePanel(SettingsView::kTypeName);
    Frames(1);
    host = Open<SettingsView>(UiNotification::SettingsInit);
    EXPECT_FLOAT_EQ(host->sensitivitySlider.Get()->Value(), 0.1f);
    EXPECT_FLOAT_EQ(general, 0.1f) << "showing the value does not write it back";
}

using RatePanel = RewardPanelTest;

TEST_F(RatePanel, DueOnlyAtSixSixteenAndThirtySixUntilRated) {
    RateAppService& rate = RateAppService::Instance();
    // All levels from 1 to 40 are tried, so the neighbours of the due levels, such as 5 and 7, are
    // covered as well as levels past the last due one.
    for (int level = 1; level <= 40; ++level) {
        SaveDataStore store = Save();
        store.SetLevelId(level);
        LevelProgressService::Instance().Load(store);
        EXPECT_EQ(rate.ShouldPrompt(), level == 6 || level == 16 || level == 36) << level;
    }
    rate.SetRated();
    EXPECT_FALSE(rate.ShouldPrompt());
    // The rated flag has to survive a restart: it is written to a store, the service is reset and
    // the flag is read back. The instance is fetched again after the reset instead of using the
    // earlier reference.
    SaveDataStore store = Save();
    rate.Save(store);
    RateAppService::ResetForTests();
    RateAppService::Instance().Load(store);
    EXPECT_TRUE(RateAppService::Instance().HasRated());
}

TEST_F(RatePanel, ThreeStarsOpenNothingFourOpenTheStoreLinkAndTheStarsStay) {
    // Opened links are recorded so that they can be counted. The recording and its list belong to
    // the whole process, so the list is emptied first and both are put back at the end.
    engine::SetUrlRecording(true);
    engine::ClearOpenedUrls();
    GlobalState::StoreLink = "https://store.example/bulwark";
    RateAppViewHost* host = Open<RateAppView>(UiNotification::RateAppInit);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(TextOf(host->headline.Get()), "Enjoying the game?");
    // The buttons count from 0, so index 2 is the third star. Stars 0 to 2 light up and star 3
    // stays dark.
    Click(host->starButtons[2].Get());
    EXPECT_FALSE(Active(host->starImages[3].Get()));
    EXPECT_TRUE(Active(host->starImages[2].Get()));
    // Three stars count as a rating, so the prompt is done with, but the player is not sent to the
    // store.
    Click(host->submitButton.Get());
    EXPECT_TRUE(RateAppService::Instance().HasRated());
    EXPECT_TRUE(engine::OpenedUrls().empty());

    host = Open<RateAppView>(UiNotification::RateAppInit);
    EXPECT_EQ(service->Find<RateAppView>()->GetMediator()->StarIndex(), 2) << "the stars chosen last";
    // Index 3 means four stars, the first choice in this test that opens the link.
    Click(host->starButtons[3].Get());
    Click(host->submitButton.Get());
    ASSERT_EQ(engine::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::OpenedUrls().front(), "https://store.example/bulwark");

    // The four stars are still chosen from the opening before, so the emptied link is the only
    // thing that differs. The list keeps its one entry from the previous submit.
    GlobalState::StoreLink.clear();
    host = Open<RateAppView>(UiNotification::RateAppInit);
    Click(host->submitButton.Get());
    EXPECT_EQ(engine::OpenedUrls().size(), 1u) << "an empty link opens nothing";
    engine::ClearOpenedUrls();
    engine::SetUrlRecording(false);
}

}  // namespace
}  // namespace game::testing_ui
