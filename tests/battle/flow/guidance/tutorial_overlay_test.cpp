// The tutorial overlay over its real template: the cut-out's shapes and the touches they let through, the
// inverted stencil, the shrinking highlight over another panel's widget and the tap that runs its action,
// a second lesson replacing a running one, the hint pulses, the weapon-switch lesson's timer and the
// pointer catcher's life.
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "battle/flow/guidance/inverted_mask_image.h"
#include "battle/flow/guidance/tutorial_view.h"
#include "battle/flow/tutorial/tutorial_notifications.h"
#include "battle/flow/tutorial/tutorial_service.h"
#include "core/data/config_loader.h"
#include "core/data/language_service.h"
#include "core/data/level_progress_service.h"
#include "core/data/localized_texts.h"
#include "core/data/named_timer_service.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_registry.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_system.h"
#include "tests/core/ui/panel_fixture.h"
#include "tests/support/menu_service_fixture.h"

namespace game::testing_ui {
namespace {

struct TutorialPanelInstalled {
    TutorialPanelInstalled() {
        Facade::ResetForTests();
        LevelProgressService::ResetForTests();
        TutorialService::ResetForTests();
        InstallTutorialPanel();
    }
};

class TutorialOverlayTest : public TutorialPanelInstalled, public PanelFixture {
protected:
    TutorialOverlayTest() {
        recorder = std::make_shared<testing::BodyRecorder>(
            std::vector<std::string>{std::string(GuidanceNotification::BattleHudUnlockSecondWeapon),
                                     std::string(GuidanceNotification::AttributeUpgradeTutorialUpgrade)});
        Facade::Instance().RegisterMediator(recorder);
        UseShippedLanguageTable();
        // A stand-in for another panel's widget on the menu's layer, and a second one away from it.
        target = &MakeButton("Target", {0.0f, -300.0f}, [this] { ++targetTaps; });
        other = &MakeButton("Other", {0.0f, 500.0f}, [this] { ++otherTaps; });
        TutorialMediator::SetTargetLookup([this](TutorialTarget t) {
            looked.push_back(t);
            if (!targetPresent) return TutorialTargetInfo{};
            return TutorialTargetInfo{&target->GetTransform(), [this] { ++actions; }};
        });
    }
    ~TutorialOverlayTest() override {
        TutorialMediator::SetTargetLookup({});
        NamedTimerService::Instance().CancelAll();
        TutorialService::ResetForTests();
        LevelProgressService::ResetForTests();
        LanguageService::ResetForTests();
        LocalizedTexts::ResetToDefaults();
        ConfigLoader::ResetForTests();
    }

    static void UseShippedLanguageTable() {
        std::ifstream in(testing_support::SourceDir() / "content" / "GameJson" / "Langu_cs_age.json");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(ConfigLoader::Instance().ParseTable("Langu_cs_age", text));
        LanguageService::Instance().SetLanguageOverride("en");
        LanguageService::Instance().Init();
    }

    engine::GameObject& MakeButton(const char* name, glm::vec2 at, std::function<void()> press) {
        engine::GameObject& go = engine::GameObject::Create(name, service->GetLayer(50));
        engine::RectTransform& rt = engine::RectTransform::Require(go);
        rt.SetSizeDelta({300, 120});
        rt.SetAnchoredPosition(at);
        go.AddComponent<engine::UiImage>().SetColor({0.2f, 0.6f, 0.2f, 1.0f});
        go.AddComponent<engine::Button>().onClick.AddListener(std::move(press));
        return go;
    }

    TutorialViewHost* Open(int lesson) {
        service->ShowPanelWithBody(TutorialView::kTypeName, UiNotification::TutorialInit, BodyValue(lesson));
        Frames(2);
        TutorialView* view = service->Find<TutorialView>();
        return view != nullptr ? view->GetHost() : nullptr;
    }
    [[nodiscard]] TutorialMediator* Mediator() const {
        TutorialView* view = service->Find<TutorialView>();
        return view != nullptr ? view->GetMediator() : nullptr;
    }
    static bool Active(engine::Component* c) {
        return c != nullptr && c->GetGameObject().ActiveInHierarchy();
    }
    static glm::vec2 ScreenCentre(engine::GameObject& go) {
        engine::Ui().Refresh();
        const auto corners = engine::RectTransform::Require(go).WorldCorners();
        return engine::RectUtil::WorldToScreen(go.GetTransform(), (corners[0] + corners[2]) * 0.5f);
    }
    static void TapAt(glm::vec2 p) {
        engine::Ui().Refresh();
        engine::Events().Process({{0, engine::PointerPhase::Down, p}, {0, engine::PointerPhase::Up, p}});
    }

    std::shared_ptr<testing::BodyRecorder> recorder;
    engine::GameObject* target = nullptr;
    engine::GameObject* other = nullptr;
    bool targetPresent = true;
    std::vector<TutorialTarget> looked;
    int targetTaps = 0;
    int otherTaps = 0;
    int actions = 0;
};

TEST_F(TutorialOverlayTest, HoleMeshHasAQuadPerRectangleAndAClosedFanPerCircle) {
    engine::GameObject& go = engine::GameObject::Create("Holes", service->GetLayer(50));
    engine::RectTransform& rt = engine::RectTransform::Require(go);
    rt.SetSizeDelta({200, 100});
    TutorialHoleGraphic& hole = go.AddComponent<TutorialHoleGraphic>();
    hole.AddRect(0.25f, 0.5f, 0.5f, 0.25f);
    hole.AddCircle(0.5f, 0.5f, 0.2f);
    const engine::UiMesh& mesh = hole.Mesh({});
    ASSERT_EQ(mesh.vertices.size(), 4u + 37u);
    EXPECT_EQ(mesh.indices.size(), (2u + 36u) * 3u);
    // Corners: origin + size x (x, y), (x, y + h), (x + w, y + h), (x + w, y) for a rectangle centred at 0.
    EXPECT_EQ(mesh.vertices[0].position, glm::vec2(-50.0f, 0.0f));
    EXPECT_EQ(mesh.vertices[1].position, glm::vec2(-50.0f, 25.0f));
    EXPECT_EQ(mesh.vertices[2].position, glm::vec2(50.0f, 25.0f));
    EXPECT_EQ(mesh.vertices[3].position, glm::vec2(50.0f, 0.0f));
    // The circle: centre, then the rim at 10 degree steps with the radius in heights; the last triangle
    // closes.
    EXPECT_EQ(mesh.vertices[4].position, glm::vec2(0.0f, 0.0f));
    EXPECT_NEAR(mesh.vertices[5].position.x, 20.0f, 1e-4f);
    EXPECT_NEAR(mesh.vertices[14].position.y, 20.0f, 1e-4f);  // 90 degrees
    EXPECT_EQ(mesh.indices[mesh.indices.size() - 1], 5u);

    // Touches: inside a hole pass (not blocked), outside are blocked; edges count as inside.
    const glm::vec2 screen(1000.0f, 500.0f);
    struct Case {
        glm::vec2 point;
        bool blocked;
    };
    for (const Case c :
         {Case{{500, 300}, false}, Case{{250, 250}, false}, Case{{750, 375}, false}, Case{{100, 100}, true},
          Case{{500, 360}, false}, Case{{500, 400}, true}, Case{{590, 240}, false}, Case{{620, 240}, true}}) {
        EXPECT_EQ(hole.IsPointBlocked(c.point, screen), c.blocked) << c.point.x << "," << c.point.y;
    }
    hole.Clear();
    EXPECT_TRUE(hole.IsPointBlocked({500, 250}, screen));
    EXPECT_TRUE(hole.Mesh({}).IsEmpty());
}

TEST_F(TutorialOverlayTest, InvertedImageTakesTheStencilIdOfItsDepthAndInvertsItsMask) {
    engine::Transform* parent = service->GetLayer(50);
    engine::GameObject* image = nullptr;
    for (int depth = 1; depth <= 3; ++depth) {
        engine::GameObject& m = engine::GameObject::Create("Mask", parent);
        engine::RectTransform::Require(m);
        m.AddComponent<engine::UiImage>();
        m.AddComponent<engine::Mask>();
        parent = &m.GetTransform();
        image = &engine::GameObject::Create("Dark", parent);
        engine::RectTransform::Require(*image);
        auto& dark = image->AddComponent<InvertedMaskImage>();
        EXPECT_EQ(dark.StencilDepth(), depth);
        EXPECT_EQ(dark.MakeInvertedMaterial(), (InvertedStencil{(1 << depth) - 1, (1 << depth) - 1, true}));
        EXPECT_TRUE(m.GetComponent<engine::Mask>()->inverted);
    }
    auto& dark = *image->GetComponent<InvertedMaskImage>();
    dark.maskable = false;
    EXPECT_EQ(dark.MakeInvertedMaterial(), std::nullopt);
}

TEST_F(TutorialOverlayTest, StartLessonShrinksTheCutOutOntoTheTargetAndItsTapRunsTheStart) {
    TutorialViewHost* host = Open(0);
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(Active(host->startPhase.Get()));
    EXPECT_TRUE(Active(host->hole.Get()));
    EXPECT_TRUE(Active(host->pointerCatcher.Get()));  // the first stage is not done
    EXPECT_FALSE(Active(host->handIcon.Get()));
    Run(0.6);
    EXPECT_TRUE(Active(host->handIcon.Get()));
    // 6 x 1.75 UI world units around the target, in the hole's units (the screen is 10.8 units across).
    const HoleRect cut = host->startHighlight.Get()->current;
    const glm::vec2 screen = engine::Ui().ScreenSize();
    EXPECT_NEAR(cut.width, 6.0f / 10.8f, 1e-3f);
    EXPECT_NEAR(cut.height, 1.75f / (10.8f * screen.y / screen.x), 1e-3f);
    const glm::vec2 centre = ScreenCentre(*target);
    EXPECT_NEAR((cut.x + cut.width / 2.0f) * screen.x, centre.x, 1.0f);
    EXPECT_NEAR((cut.y + cut.height / 2.0f) * screen.y, centre.y, 1.0f);

    // Outside the hole the dark overlay takes the touch; the other widget never hears it.
    TapAt(ScreenCentre(*other));
    EXPECT_EQ(otherTaps, 0);
    // On the target the overlay's own button takes it and runs the real start action once.
    TapAt(centre);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(TutorialService::Instance().GetStep(), TutorialStep::FirstBattle);
    EXPECT_FALSE(Active(host->startPhase.Get()));
    EXPECT_FALSE(Active(host->hole.Get()));
}

TEST_F(TutorialOverlayTest, ABattleStartedAnotherWayLeavesTheStartLessonAndNoDarknessOverTheBattle) {
    TutorialViewHost* host = Open(0);
    ASSERT_NE(host, nullptr);
    Run(0.2);
    Facade::Instance().SendNotification(AppNotification::GameStart);
    Run(0.5);
    EXPECT_FALSE(Active(host->hole.Get()));
    EXPECT_FALSE(Active(host->handIcon.Get()));
    EXPECT_FALSE(Active(host->startPhase.Get()));
    EXPECT_EQ(actions, 0);
    // Not the tutorial battle: the overlay goes, so nothing covers the HUD or the result panel.
    EXPECT_FALSE(service->Find<TutorialView>()->IsShown());
}

TEST_F(TutorialOverlayTest, TheTutorialBattleKeepsTheOverlayWithItsPointerCatcher) {
    TutorialViewHost* host = Open(0);
    ASSERT_NE(host, nullptr);
    Run(0.6);
    Tap(host->startButton.Get()->GetGameObject());  // step 1, and the start runs
    ASSERT_EQ(TutorialService::Instance().GetStep(), TutorialStep::FirstBattle);
    Facade::Instance().SendNotification(AppNotification::GameStart);
    Frames(2);
    EXPECT_TRUE(service->Find<TutorialView>()->IsShown());
    EXPECT_TRUE(Active(host->pointerCatcher.Get()));
    EXPECT_FALSE(Active(host->hole.Get()));
}

TEST_F(TutorialOverlayTest, ATouchInsideAHoleReachesTheWidgetBelow) {
    TutorialService::Instance().SetStep(TutorialStep::BattleTab);  // the first stage is done: no catcher
    TutorialViewHost* host = Open(5);  // the battle-tab lesson: its button shows only after the tween
    ASSERT_NE(host, nullptr);
    Frames(3);
    ASSERT_FALSE(Active(host->battleTabButton.Get()));
    TapAt(ScreenCentre(*target));
    EXPECT_EQ(targetTaps, 1);  // through the hole
    TapAt(ScreenCentre(*other));
    EXPECT_EQ(otherTaps, 0);  // blocked by the dark image
}

TEST_F(TutorialOverlayTest, ASecondLessonRestartsTheHighlightAndTheOldButtonNeverShows) {
    TutorialViewHost* host = Open(6);
    ASSERT_NE(host, nullptr);
    Run(0.25);
    EXPECT_LT(host->levelHighlight.Get()->current.width, 10.0f / 10.8f);
    Facade::Instance().SendNotification(UiNotification::TutorialInit, BodyValue(5));
    // Restarted from the start values.
    EXPECT_NEAR(host->levelHighlight.Get()->current.width, 10.0f / 10.8f, 0.02f);
    Run(0.7);
    EXPECT_FALSE(Active(host->levelButton.Get()));
    EXPECT_TRUE(Active(host->battleTabButton.Get()));
    Tap(host->battleTabButton.Get()->GetGameObject());
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(TutorialService::Instance().GetStep(), TutorialStep::LevelButton);
    Frames(1);
    EXPECT_FALSE(service->Find<TutorialView>()->IsShown());
}

TEST_F(TutorialOverlayTest, HintsPulseThreeRoundsAndAStageAtAnotherStepChangesNothing) {
    TutorialService::Instance().SetStep(TutorialStep::TalentLesson);
    TutorialViewHost* host = Open(2);  // shows nothing
    ASSERT_NE(host, nullptr);
    Facade::Instance().SendNotification(TutorialNotification::TutorialStage);
    Frames(2);
    EXPECT_FALSE(Active(host->shootPhase.Get()));
    EXPECT_FALSE(Active(host->releasePhase.Get()));

    TutorialService::Instance().SetStep(TutorialStep::FirstBattle);
    Facade::Instance().SendNotification(TutorialNotification::TutorialStage);
    ASSERT_TRUE(Active(host->shootPhase.Get()));
    engine::Text* text = host->shootHintText.Get();
    EXPECT_EQ(text->GetText(), "Press to shoot");
    // In 0.7 s, hold 1 s, out 0.7 s, 0.5 s pause: rounds start at 0, 2.9 and 5.8 s.
    struct Sample {
        double at;
        float alpha;
    };
    double now = 0.0;
    for (const Sample s : {Sample{1.2, 1.0f}, Sample{2.6, 0.0f}, Sample{4.1, 1.0f}, Sample{7.0, 1.0f},
                           Sample{8.6, 0.0f}, Sample{10.0, 0.0f}, Sample{12.0, 0.0f}}) {
        Run(s.at - now);
        now = s.at;
        EXPECT_NEAR(text->Alpha(), s.alpha, 0.05f) << "at " << s.at;
    }
    EXPECT_EQ(Mediator()->HintRound, 3);

    // A death stops a running hint at once.
    Facade::Instance().SendNotification(TutorialNotification::TutorialStage);
    Run(1.2);
    Facade::Instance().SendNotification(TutorialNotification::TutorialEnemyDeath);
    EXPECT_EQ(text->Alpha(), 0.0f);
    Run(3.0);
    EXPECT_EQ(text->Alpha(), 0.0f);
}

TEST_F(TutorialOverlayTest, SwitchLessonFliesTheSymbolForOneSecondThenUnlocksTheSecondWeapon) {
    TutorialService::Instance().SetStep(TutorialStep::WeaponSwitch);
    TutorialViewHost* host = Open(7);
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(Active(host->switchSymbol.Get()));
    EXPECT_FALSE(Active(host->switchGroup.Get()));
    EXPECT_TRUE(NamedTimerService::Instance().IsRunning(GuidanceNotification::GetGunTimer));
    Run(0.9);
    EXPECT_EQ(recorder->Count(GuidanceNotification::BattleHudUnlockSecondWeapon), 0);
    Run(0.2);
    EXPECT_EQ(recorder->Count(GuidanceNotification::BattleHudUnlockSecondWeapon), 1);
    EXPECT_FALSE(Active(host->switchSymbol.Get()));
    Run(0.6);
    ASSERT_TRUE(Active(host->switchGroup.Get()));
    Tap(host->switchButton.Get()->GetGameObject());
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(TutorialService::Instance().GetStep(), TutorialStep::WeaponTab);
}

TEST_F(TutorialOverlayTest, TheHudsCircleIsCutAboutItsWidgetWithoutSwitchingTheCutOutOn) {
    CutTutorialCircle(target->GetTransform(), 4.3f);  // before the overlay's template: nothing to cut
    TutorialService::Instance().SetStep(TutorialStep::FirstBattle);
    TutorialViewHost* host = Open(1);
    ASSERT_NE(host, nullptr);
    TutorialHoleGraphic* hole = host->hole.Get();
    ASSERT_NE(hole, nullptr);
    ASSERT_FALSE(hole->GetGameObject().ActiveSelf());  // the shoot lesson shows no cut-out
    CutTutorialCircle(target->GetTransform(), 4.3f);
    EXPECT_FALSE(hole->GetGameObject().ActiveSelf());  // a hidden cut-out must not start blocking touches
    ASSERT_EQ(hole->Circles().size(), 1u);
    EXPECT_TRUE(hole->Rects().empty());
    // Centred on the widget, with the radius in units of the graphic's height.
    engine::Ui().Refresh();
    const engine::UiRect rect = hole->Rect().Rect();
    const glm::mat4 toWorld = hole->GetTransform().LocalToWorldMatrix();
    const glm::vec4 local = glm::inverse(toWorld) * glm::vec4(target->GetTransform().Position(), 1.0f);
    const glm::vec2 expected = (glm::vec2(local) - rect.min) / rect.Size();
    const HoleCircle& circle = hole->Circles()[0];
    EXPECT_NEAR(circle.centerX, expected.x, 1e-4f);
    EXPECT_NEAR(circle.centerY, expected.y, 1e-4f);
    const float unitWorld = rect.Size().y * glm::length(glm::vec3(toWorld[1]));
    EXPECT_NEAR(circle.radius, 4.3f / unitWorld, 1e-4f);
}

TEST_F(TutorialOverlayTest, CatcherIsGoneOnceTheFirstStageIsDoneAndAMissingTargetShowsNothing) {
    TutorialService::Instance().SetStep(TutorialStep::TalentUpgrade);
    targetPresent = false;
    TutorialViewHost* host = Open(3);
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(Active(host->pointerCatcher.Get()));
    Run(0.6);
    EXPECT_FALSE(Active(host->hole.Get()));
    EXPECT_FALSE(Active(host->talentTabButton.Get()));
    EXPECT_EQ(looked.back(), TutorialTarget::TalentTab);
}

// A target pivoted at its bottom edge (the talent panel's upgrade button) still gets the cut-out and the
// overlay's button over its middle, at every pivot.
TEST_F(TutorialOverlayTest, TheCutOutAndButtonSitOverTheMiddleOfTheTargetWhateverItsPivot) {
    for (const glm::vec2 pivot : {glm::vec2(0.5f, 0.5f), glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 1.0f)}) {
        SCOPED_TRACE(pivot.x * 10 + pivot.y);
        engine::RectTransform::Require(*target).SetPivot(pivot);
        TutorialViewHost* host = Open(4);
        ASSERT_NE(host, nullptr);
        Run(0.6);
        ASSERT_TRUE(Active(host->upgradeButton.Get()));
        const glm::vec2 centre = ScreenCentre(*target);
        const HoleRect cut = host->talentHighlight.Get()->current;
        const glm::vec2 screen = engine::Ui().ScreenSize();
        EXPECT_NEAR((cut.x + cut.width / 2.0f) * screen.x, centre.x, 1.0f);
        EXPECT_NEAR((cut.y + cut.height / 2.0f) * screen.y, centre.y, 1.0f);
        EXPECT_LT(glm::distance(ScreenCentre(host->upgradeButton.Get()->GetGameObject()), centre), 1.0f);
        // The tap lands on the overlay's button: step 5 and the panel's upgrade.
        TutorialService::Instance().SetStep(TutorialStep::TalentUpgrade);
        TapAt(centre);
        EXPECT_EQ(TutorialService::Instance().GetStep(), TutorialStep::BattleTab);
    }
}

}  // namespace
}  // namespace game::testing_ui
