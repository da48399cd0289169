// The developer panel over the real template: an empty field only closes, a level redraws the map at once
// (clamped to the table), and text that is not a number or a negative amount changes nothing.
#include <gtest/gtest.h>

#include "core/data/debug_tuning_service.h"
#include "meta/debug/debug_panel_view.h"
#include "tests/meta/menu/menu_fixture.h"

namespace game::testing_ui {
namespace {

// Types text into one row of the developer panel, taps that row's button and checks the game state
// that results. Enter() is the shared path: it opens the panel afresh, fills the field, taps and
// expects the panel to be closed. The tests open the menu first, because the level cases read the
// map behind the panel. Tuning values live in a singleton, which is reset before and after each
// test so that none leak.
class DebugPanelTest : public MenuTest {
protected:
    DebugPanelTest() { DebugTuningService::ResetForTests(); }
    ~DebugPanelTest() override { DebugTuningService::ResetForTests(); }

    DebugPanelViewHost* Open() {
        service->ShowPanel(DebugPanelView::kTypeName);
        Frames(3);
        return service->Find<DebugPanelView>()->GetHost();
    }
    // Types into a row's field and taps its button.
    void Enter(DebugField field, const std::string& text) {
        DebugPanelViewHost* host = Open();
        // A fatal assertion leaves only this helper, so the calling test goes on to its own
        // checks.
        ASSERT_NE(host, nullptr);
        // Fields and buttons are parallel arrays, both indexed by the enum's value.
        host->fields[static_cast<std::size_t>(field)].Get()->SetText(text);
        Tap(host->buttons[static_cast<std::size_t>(field)].Get()->GetGameObject());
        Frames(1);
        EXPECT_FALSE(service->Find<DebugPanelView>()->IsShown()) << "every button closes the panel";
    }
};

TEST_F(DebugPanelTest, EmptyFieldOnlyCloses) {
    OpenMenu();
    Enter(DebugField::Stamina, "");
    EXPECT_EQ(StaminaService::Instance().GetStamina(), 40);
}

TEST_F(DebugPanelTest, LevelRedrawsTheMapAroundItClampedToTheTable) {
    OpenMenu();
    Enter(DebugField::Level, "25");
    EXPECT_EQ(LevelProgressService::Instance().GetLevel(), 25);
    engine::GameObject* node = Map()->GetMediator()->List().GetCurrentNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetTransform().Find("Number")->GetGameObject().GetComponent<engine::Text>()->GetText(),
              "25");
    Enter(DebugField::Level, "100000");
    // 100000 is cut to the table's last level, 50; the negative entry below is raised to 1, so a
    // level out of range is clamped and not refused.
    EXPECT_EQ(LevelProgressService::Instance().GetReachedLevel(), 50);
    Enter(DebugField::Level, "-3");
    EXPECT_EQ(LevelProgressService::Instance().GetReachedLevel(), 1);
}

TEST_F(DebugPanelTest, BadInputChangesNothing) {
    OpenMenu();
    // Covers different ways to fail: no digits, trailing letters, negative amounts, a fraction for
    // a whole number, an integer too large for 64 bits, and "nan" and "inf", which common float
    // parsers accept.
    const struct {
        DebugField field;
        const char* text;
    } cases[] = {
        {DebugField::Stamina, "abc"},     {DebugField::Stamina, "-5"},
        {DebugField::Gold, "12x"},        {DebugField::Diamonds, "-1"},
        {DebugField::GunInterval, "nan"}, {DebugField::GunInterval, "inf"},
        {DebugField::Speed, "1.5"},       {DebugField::Level, "99999999999999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(Map()->GetMediator() == nullptr);
        Enter(c.field, c.text);
    }
    // Checked once after all the cases, so a change made by any of them still shows here unless a
    // later one undid it.
    EXPECT_EQ(StaminaService::Instance().GetStamina(), 40);
    EXPECT_DOUBLE_EQ(GlobalState::Gold, 0.0);
    EXPECT_EQ(GlobalState::Diamonds, 0);
    EXPECT_EQ(DebugTuningService::Instance().GunInterval, 0.0f);
    EXPECT_EQ(DebugTuningService::Instance().Speed, 0);
    EXPECT_EQ(LevelProgressService::Instance().GetReachedLevel(), 1);
}

TEST_F(DebugPanelTest, GoodInputSetsTuningAndStamina) {
    OpenMenu();
    Enter(DebugField::Stamina, " 10 ");
    // The spaces around the number are ignored and the amount is added, not assigned: 40 + 10 =
    // 50, so the daily 40 is no upper limit here.
    EXPECT_EQ(StaminaService::Instance().GetStamina(), 50);
    Enter(DebugField::GunInterval, "0.25");
    EXPECT_FLOAT_EQ(DebugTuningService::Instance().GunInterval, 0.25f);
    Enter(DebugField::Vibration, "3");
    EXPECT_EQ(DebugTuningService::Instance().VibrationStrength, 3);
}

}  // namespace
}  // namespace game::testing_ui
