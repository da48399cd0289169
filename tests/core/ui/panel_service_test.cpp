// The panel service over the real UI templates: every panel opens by notification on its layer and closes
// again, the layers are built in id order, and the shared fallbacks behave.
#include <gtest/gtest.h>

#include <string>

#include "core/framework/facade.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_view_host.h"
#include "core/ui/placeholder_panel.h"
#include "engine/core/log.h"
#include "tests/core/ui/panel_fixture.h"

namespace game::testing_ui {
namespace {

// One expected row per panel, walked in order by both the registration test and the open-and-close
// test. Layer 0 is a marker and not a layer id, so such a row is looked up under "TipCanvas" and
// never passed to GetLayer.
struct PanelRow {
    const char* view;
    const char* notification;  // what opens it with data; "" for panels opened bare
    int layer;                 // 0: the tip canvas
    bool closeButton;  // the base view binds it; full screens and panels that bind their own have none
};

// The game's 32 panels in registration order.
const PanelRow kPanels[] = {
    {"MainMenuView", "MAIN_VI_Kestrune_EW_REFRESH", 60, false},
    {"BattleHudView", "BATTLE_VIEW_Kestrune__INIT", 60, false},
    {"ToastView", "TIP_VIEW_Kestrune__SHOW", 0, false},
    {"SettingsView", "SETTING_VI_Kestrune_EW_INIT", 90, false},
    {"ReviveView", "CONTINUE_VIEW_Kestrune_INIT", 100, false},
    {"ResultView", "RESULT_VIEW_Kestrune_INIT", 100, false},
    {"AirDropView", "AIRDROP_VIEW_Kestrune_INIT", 80, true},
    {"OnlineGoldPoolView", "ONLINE_VIEW_Kestrune_INIT", 80, true},
    {"GoldExchangeView", "CONVERTCOIN_VIEW_Kestrune_INIT", 90, false},
    {"StaminaExchangeView", "CONVERTSTRENGTH_VIEW_Kestrune_INIT", 90, false},
    {"FreeDiamondView", "GETDIAMONDS_VIEW_Kestrune_INIT", 90, true},
    {"TryWeaponView", "TRYUSW_VIEW_Kestrune_INIT", 80, true},
    {"WeaponShopView", "WEAPONSHOP_VIEW_Kestrune_INIT", 50, true},
    {"PauseView", "PAUSE_VIEW_Kestrune_INIT", 110, false},
    {"WeaponUnlockView", "WEAPONUNLOCK_VIEW_Kestrune_INIT", 140, true},
    {"DailyMissionView", "DAILYMISSION_VIEW_Kestrune_INIT", 60, false},
    {"PiggyBankView", "PIGGYBANK_VIEW_Kestrune_INIT", 90, true},
    {"RateAppView", "GRADE_VIEW_Kestrune_INIT", 110, false},
    {"TutorialView", "GUIDANCE_VIEW_Kestrune_INIT", 110, false},
    {"AdLoadingView", "LOADAD_VIEW_Kestrune_SHOW", 130, false},
    {"BattleSkillView", "SKILL_VIEW_Kestrune_SHOW", 80, true},
    {"SignInView", "SIGN_IN_VIEW_Kestrune_INIT", 80, false},
    {"OnlineBoxView", "BOXREWAED_VIEW_Kestrune_INIT", 80, false},
    {"BoxRewardClaimView", "BOXREWARDTYPE_VIEW_Kestrune_INIT", 90, true},
    {"DiamondShopView", "NEWSHOP_VIEW_Kestrune_INIT", 110, false},
    {"AttributeUpgradeView", "ATTRIBUTE_VIEW_Kestrune_INIT", 50, true},
    {"LevelMapView", "LEVEL_VI_Kestrune_EW_INIT", 50, false},
    {"SkinShopView", "SKINSHOP_VIEW_Kestrune_INT", 50, true},
    {"BannerBackdropView", "", 0, false},
    {"DebugPanelView", "", 130, false},
    {"PromoteAppView", "PROMOTE_H5_VIEW_Kestrune_INIT", 80, true},
    {"PromoteWebGameView", "PROMOTE_H5_VIEW_Kestrune_INIT", 80, true},
};

// Mediator and host names are built on this stem: "SettingsView" has 12 characters, so the first 8
// give "Settings", hence "SettingsMediator" and "SettingsViewHost". The suffix itself is not
// checked, so a name must really end in "View".
std::string Stem(const std::string& view) {
    return view.substr(0, view.size() - 4);
}  // drops "View"

class PanelServiceTest : public PanelFixture {};

// The size is asserted first because the loop indexes ViewOrder by the table's length; a shorter
// order would otherwise be read past its end.
TEST_F(PanelServiceTest, RegistersTheThirtyTwoPanelsInTheGamesOrder) {
    ASSERT_EQ(service->ViewOrder().size(), std::size(kPanels));
    for (std::size_t i = 0; i < std::size(kPanels); ++i) EXPECT_EQ(service->ViewOrder()[i], kPanels[i].view);
}

// All rows run in one fixture, so by the later rows the earlier panels are loaded and hidden, with
// their mediators still registered.
TEST_F(PanelServiceTest, EveryPanelOpensByNotificationOnItsLayerAndCloses) {
    for (const PanelRow& row : kPanels) {
        SCOPED_TRACE(row.view);
        const std::string stem = Stem(row.view);
        const std::string mediatorName = stem + "Mediator";
        BodyValue body;
        // The toast ignores an empty body, so its row needs a real text; the other rows open with
        // an empty one.
        if (std::string(row.view) == "ToastView") body = "hello";
        service->ShowPanelWithBody(row.view, row.notification, body);
        // A first show only starts the template's load. The panel, its root and its mediator can
        // be checked once a few frames have let the load finish.
        Frames(3);

        PanelView* view = service->FindView(row.view);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->IsShown());
        engine::GameObject* root = view->Root();
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->ActiveInHierarchy());
        // A row with layer 60 expects the parent "LayerUI_60"; layer 0 expects "TipCanvas".
        const std::string layerName = row.layer == 0 ? "TipCanvas" : "LayerUI_" + std::to_string(row.layer);
        ASSERT_NE(root->GetTransform().Parent(), nullptr);
        EXPECT_EQ(root->GetTransform().Parent()->GetGameObject().Name(), layerName);
        auto* host = root->GetComponent<PanelViewHost>();
        ASSERT_NE(host, nullptr);
        // TypeName returns a C string, so it is wrapped in a std::string to compare the text and
        // not the pointers.
        EXPECT_EQ(std::string(host->TypeName()), stem + "ViewHost");
        ASSERT_TRUE(Facade::Instance().HasMediator(mediatorName));
        // The cast gives null for a panel with a mediator class of its own, such as the toast's,
        // which has no heard count to read. Rows without a notification are left out too, since
        // nothing was sent for them to hear.
        if (auto* placeholder =
                dynamic_cast<PlaceholderMediator*>(Facade::Instance().RetrieveMediator(mediatorName).get());
            placeholder != nullptr && *row.notification != '\0') {
            // A lower bound is enough here: a registered mediator goes on hearing its
            // notifications even while its panel is hidden.
            EXPECT_GE(placeholder->HeardCount(), 1);
            EXPECT_EQ(placeholder->LastHeard(), row.notification);
        }

        if (row.closeButton) {
            ASSERT_NE(host->closeButton.Get(), nullptr);
            // The fixture collects clips for the whole test, so the list is emptied to leave just
            // the sound of this tap.
            sounds.clear();
            // The tap goes through the event system at the button's centre, so the button must be
            // reachable on its layer, not merely bound to the host.
            Tap(host->closeButton.Get()->GetGameObject());
            EXPECT_EQ(sounds, std::vector<std::string>{"ui_sound_Rp_viewClose"});
        } else {
            service->HidePanel(row.view);
        }
        // No frame runs between the close and these checks, so hiding has to take effect within
        // the call. The root is still read afterwards: closing deactivates the object and does not
        // destroy it.
        EXPECT_FALSE(view->IsShown());
        EXPECT_FALSE(root->ActiveSelf());
    }
}

// Two kinds of layer come from the same GetLayer call. The first list holds canvases nested under
// the main canvas; the second holds plain transforms under "GameManager".
TEST_F(PanelServiceTest, BuildsSortedUiLayersAndSceneLayersAtTheOrigin) {
    int previous = -1;
    for (int id : {20, 50, 60, 80, 90, 100, 110, 130, 140}) {
        SCOPED_TRACE(id);
        engine::Transform* layer = service->GetLayer(id);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetGameObject().Name(), "LayerUI_" + std::to_string(id));
        auto* canvas = layer->GetGameObject().GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        // With the override set, a nested canvas sorts by its own order, which must equal the
        // layer id: layer 90 therefore draws over layer 80.
        EXPECT_TRUE(canvas->overrideSorting);
        EXPECT_EQ(canvas->EffectiveSortingOrder(), id);
        EXPECT_GT(id, previous);
        previous = id;
        EXPECT_NE(layer->GetGameObject().GetComponent<engine::GraphicRaycaster>(), nullptr);
        EXPECT_EQ(layer->Parent(), &service->MainCanvas()->GetTransform());
    }
    for (int id : {70, 75, 85, 120}) {
        SCOPED_TRACE(id);
        engine::Transform* layer = service->GetLayer(id);
        EXPECT_EQ(layer->GetGameObject().Name(), "Layer_" + std::to_string(id));
        ASSERT_NE(layer->Parent(), nullptr);
        EXPECT_EQ(layer->Parent()->GetGameObject().Name(), "GameManager");
        EXPECT_EQ(layer->Position(), glm::vec3(0.0f));
    }
}

// The ids 33 and 34 belong to no layer. A caller still gets a usable transform, the same one for
// both, and the warning is logged per call, hence two entries for one shared object.
TEST_F(PanelServiceTest, UnknownLayerLogsAndSharesOneErrorObject) {
    engine::LogCapture log;
    engine::Transform* first = service->GetLayer(33);
    engine::Transform* second = service->GetLayer(34);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetGameObject().Name(), "ErrorObj");
    EXPECT_EQ(log.Count("no layer"), 2);
}

TEST_F(PanelServiceTest, FindsTheSceneCamerasAndCanvasesAndSizesTheUiCamera) {
    ASSERT_NE(service->UiCamera(), nullptr);
    ASSERT_NE(service->MainCanvas(), nullptr);
    ASSERT_NE(service->TipCanvas(), nullptr);
    // 10.8 units across a 540 x 960 screen: half the height is 10.8 / (2 * 0.5625).
    EXPECT_FLOAT_EQ(service->UiCamera()->orthographicSize, 9.6f);
    // Half of the 540 x 960 screen given by the fixture, in screen pixels and not in canvas units.
    EXPECT_FLOAT_EQ(service->GetHalfScreenWidth(), 270.0f);
    EXPECT_FLOAT_EQ(service->GetHalfScreenHeight(), 480.0f);
    // The toasts draw above every panel layer.
    EXPECT_GT(service->TipCanvas()->SortingOrder(), 140);
    // The screen's centre is the main canvas's centre.
    const glm::vec2 centre = service->ScreenToCanvasPoint({270.0f, 480.0f});
    EXPECT_NEAR(centre.x, 0.0f, 0.5f);
    EXPECT_NEAR(centre.y, 0.0f, 0.5f);
}

// A notch of 60 screen pixels at the top; the canvas is at half scale (540 of 1080 reference pixels).
class SafeAreaTest : public PanelFixture {
protected:
    // The rectangle is given by its lower and upper corners: it spans y from 30 to 900, which
    // leaves 960 - 900 = 60 pixels above it and 30 below.
    SafeAreaTest() : PanelFixture({540.0f, 960.0f}, engine::UiRect{{0.0f, 30.0f}, {540.0f, 900.0f}}) {}
};

TEST_F(SafeAreaTest, TopAnchoredPanelDropsItsTopByTheTopInsetInCanvasUnits) {
    // Only the band above the safe area counts (the 30 px at the bottom do not): 60 px / 0.5 = 120 units.
    service->ShowPanel("MainMenuView");
    Frames(3);
    engine::GameObject* root = service->FindView("MainMenuView")->Root();
    ASSERT_NE(root, nullptr);
    // OffsetMax is measured from the top anchor, so a negative y moves the top edge down.
    EXPECT_FLOAT_EQ(engine::RectTransform::Require(*root).OffsetMax().y, -120.0f);
    // A panel without the anchoring keeps its full height.
    service->ShowPanel("SettingsView");
    Frames(3);
    EXPECT_FLOAT_EQ(engine::RectTransform::Require(*service->FindView("SettingsView")->Root()).OffsetMax().y,
                    0.0f);
}

}  // namespace
}  // namespace game::testing_ui
