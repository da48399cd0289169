// Toggles, sliders, input fields, animators and templates that carry UI components.
#include <gtest/gtest.h>

#include "engine/assets/asset.h"
#include "engine/assets/resources.h"
#include "engine/assets/template_reader.h"
#include "engine/time/tween.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

// Gives each test a 1080 x 1920 screen and one canvas, made in SetUp before the test body runs. A
// rect with no position of its own is centred at {540, 960}, which is why most taps land there.
class Controls : public UiFixture {
protected:
    void SetUp() override {
        Ui().SetScreen({1080, 1920});
        canvas = &MakeCanvas("canvas");
    }
    GameObject* canvas = nullptr;
};

// A button's interactability follows the canvas groups above it through every kind of change: a group added,
// a field flipped, a group disabled, re-parented under another, destroyed; clicks and the disabled tint too.
TEST_F(Controls, ButtonsFollowTheCanvasGroupsAboveThem) {
    GameObject& panel = MakeRect("panel", *canvas, {.size = {600, 600}});
    GameObject& other = MakeRect("other", *canvas, {.size = {600, 600}});
    GameObject& go = MakeRect("button", panel, {.size = {200, 100}});
    UiImage& image = go.AddComponent<UiImage>();
    Button& button = go.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    const FrameTime frame{};
    EXPECT_TRUE(button.IsInteractable());

    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.interactable = false;
    EXPECT_FALSE(button.IsInteractable()) << "a group added above";
    // IsInteractable() answers straight away, but the tint is read only after an Update, the step
    // that carries the state over to the image.
    button.Update(frame);
    EXPECT_EQ(image.Tint(), button.colors.disabled);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);

    group.interactable = true;
    EXPECT_TRUE(button.IsInteractable()) << "a field flipped";
    // The field stays false while the group is disabled, so the true answer below can come only
    // from the disabling, and enabling the group again must block the button once more.
    group.interactable = false;
    group.SetEnabled(false);
    EXPECT_TRUE(button.IsInteractable()) << "a disabled group counts for nothing";
    group.SetEnabled(true);
    EXPECT_FALSE(button.IsInteractable());

    // This group's own interactable is left at its default; only the flag that cuts off the
    // panel's group is under test.
    CanvasGroup& own = go.AddComponent<CanvasGroup>();
    own.ignoreParentGroups = true;
    EXPECT_TRUE(button.IsInteractable()) << "its own group stops the walk up";
    own.ignoreParentGroups = false;
    EXPECT_FALSE(button.IsInteractable());
    // Removed so that the re-parenting below is judged against the panel's group alone.
    engine::DestroyImmediate(&own);

    // Both panels are centred and of equal size, and passing false keeps the local placement, so
    // the button stays under {540, 960} for the last tap.
    go.GetTransform().SetParent(&other.GetTransform(), false);
    EXPECT_TRUE(button.IsInteractable()) << "moved out from under the group";
    go.GetTransform().SetParent(&panel.GetTransform(), false);
    EXPECT_FALSE(button.IsInteractable());
    engine::DestroyImmediate(&group);
    EXPECT_TRUE(button.IsInteractable()) << "the group destroyed";
    button.Update(frame);
    EXPECT_NE(image.Tint(), button.colors.disabled) << "the tint leaves the disabled colour";
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, ToggleGroupKeepsExactlyOneOn) {
    GameObject& groupGo = MakeRect("tabs", *canvas, {.size = {600, 100}});
    ToggleGroup& group = groupGo.AddComponent<ToggleGroup>();
    Toggle* tabs[3];
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 3; ++i) {
        // The tabs are centred at -200, 0 and 200 from the middle and are 180 wide, so the third
        // spans x 650 to 830 and a tap at 740 hits only that one.
        GameObject& t = MakeRect("tab" + std::to_string(i), groupGo,
                                 {.position = {-200.0f + 200 * i, 0}, .size = {180, 100}});
        t.AddComponent<UiImage>();
        tabs[i] = &t.AddComponent<Toggle>();
        tabs[i]->SetGroup(&group);
        // Listening starts after the toggle has joined the group, so the list holds just the
        // changes made below.
        tabs[i]->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back({i, on}); });
    }
    tabs[0]->SetIsOn(true);
    Tap({540 + 200, 960});  // the third tab
    EXPECT_FALSE(tabs[0]->IsOn());
    EXPECT_TRUE(tabs[2]->IsOn());
    EXPECT_EQ(group.ActiveToggles().size(), 1u);
    Tap({540 + 200, 960});  // tapping the one that is on keeps it on
    EXPECT_TRUE(tabs[2]->IsOn());
    // The order matters: the old tab reports off before the new one reports on. The second tap on
    // the active tab adds no entry.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {2, true}}));
}

TEST_F(Controls, SliderFollowsThePointerAndMovesItsFill) {
    GameObject& sliderGo = MakeRect("slider", *canvas, {.size = {400, 40}});
    // Anchors from 0 to 1 with no size of its own stretch the area over the whole slider, so the
    // fill's anchors read as fractions of the slider's width.
    GameObject& area = MakeRect("fillArea", sliderGo, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    GameObject& fill = MakeRect("fill", area, {});
    fill.AddComponent<UiImage>();
    sliderGo.AddComponent<UiImage>();
    Slider& slider = sliderGo.AddComponent<Slider>();
    slider.fillRect = &RectTransform::Require(fill);
    slider.SetRange(0, 10);
    // Starts outside the range 0 to 10, so a callback that never came could not pass for a value.
    float reported = -1;
    slider.onValueChanged.AddListener([&](float v) { reported = v; });
    // The slider spans x 340 to 740. A tap at 640 is 300 / 400 = 0.75 of the way, which the range
    // 0 to 10 turns into 7.5, while the fill's right anchor takes the plain 0.75.
    Tap({540 - 200 + 300, 960});  // three quarters along
    EXPECT_NEAR(slider.Value(), 7.5f, 1e-3f);
    EXPECT_NEAR(reported, 7.5f, 1e-3f);
    EXPECT_NEAR(RectTransform::Require(fill).AnchorMax().x, 0.75f, 1e-4f);
    slider.wholeNumbers = true;
    slider.SetValue(42);  // clamped
    EXPECT_EQ(slider.Value(), 10.0f);
}

TEST_F(Controls, InputFieldTakesTypedTextOnlyWhileSelected) {
    GameObject& fieldGo = MakeRect("field", *canvas, {.size = {400, 80}});
    fieldGo.AddComponent<UiImage>();
    Text& label = MakeRect("text", fieldGo, {.size = {400, 80}}).AddComponent<Text>();
    InputField& field = fieldGo.AddComponent<InputField>();
    field.textComponent = &label;
    field.characterLimit = 6;
    std::string ended;
    field.onEndEdit.AddListener([&](const std::string& s) { ended = s; });

    Events().SendText("ignored");  // nothing selected yet
    EXPECT_EQ(field.GetText(), "");
    Tap({540, 960});
    EXPECT_TRUE(Events().WantsTextInput());
    // The limit and Backspace count characters, not UTF-8 bytes. Four characters go in, Backspace
    // takes off the whole last one, and the three left leave room for only "cde" out of "cdefgh".
    // The result is six characters but eight bytes.
    Events().SendText("ab你好");
    Events().SendKey(EditKey::Backspace);
    Events().SendText("cdefgh");  // only what fits the limit
    EXPECT_EQ(field.GetText(), "ab你cde");
    EXPECT_EQ(label.GetText(), "ab你cde");
    // The field covers x 340 to 740 and y 920 to 1000, so this tap falls outside it; losing the
    // selection is what fires onEndEdit with the final text.
    Tap({100, 100});  // elsewhere: editing ends
    EXPECT_FALSE(Events().WantsTextInput());
    EXPECT_EQ(ended, "ab你cde");
}

TEST_F(Controls, AnimatorTriggersBoolsAndIntsPlayTheirStates) {
    GameObject& go = MakeRect("icon", *canvas, {});
    UiAnimator& anim = go.AddComponent<UiAnimator>();
    // Key times are fractions of the state's length. Punch lasts 0.2 s with its peak at 0.5, so
    // scale 1.5 is reached after 0.1 s, or two ticks of 0.05 s.
    anim.states = {{"Punch", 0.2f, false, {{AnimProperty::Scale, {{0, 1}, {0.5f, 1.5f}, {1, 1}}}}},
                   {"Max", 0.1f, false, {{AnimProperty::Scale, {{0, 2}, {1, 2}}}}},
                   {"Idle", 0.1f, false, {{AnimProperty::Scale, {{0, 1}, {1, 1}}}}}};
    anim.triggers = {{"scale", "Punch"}};
    anim.bools = {{"max", {"Max", "Idle"}}};
    anim.ints = {{"state", {{1, "Max"}}}};
    TweenManager& tweens = world.Service<TweenManager>();
    FrameTime t;
    // Both clocks get the same step, so the result does not depend on which one the animation
    // follows.
    t.deltaSeconds = t.unscaledDeltaSeconds = 0.05f;

    anim.SetTrigger("scale");
    tweens.Tick(t);
    tweens.Tick(t);  // halfway through the punch
    EXPECT_NEAR(go.GetTransform().LocalScale().x, 1.5f, 0.05f);
    // Six ticks make 0.3 s, past the end of the 0.2 s state, and the scale rests on the last key.
    for (int i = 0; i < 4; ++i) tweens.Tick(t);
    EXPECT_NEAR(go.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    // The first name of the pair plays on true, and its first key is applied at once: the scale is
    // 2 with no tick in between.
    anim.SetBool("max", true);
    EXPECT_EQ(anim.CurrentState(), "Max");
    EXPECT_NEAR(go.GetTransform().LocalScale().x, 2.0f, 1e-4f);
    anim.SetBool("max", false);
    // Starts halfway in; the zero-length Update then applies the pose there without moving time
    // on, giving the peak of 1.5.
    anim.Play("Punch", 0.5f);
    anim.Update(0.0f);
    EXPECT_NEAR(go.GetTransform().LocalScale().x, 1.5f, 1e-4f);
    LogCapture log;
    anim.SetTrigger("missing");
    anim.SetTrigger("missing");
    EXPECT_EQ(log.Count("trigger 'missing'"), 1);  // warned once, nothing played
    anim.SetInteger("state", 1);
    EXPECT_EQ(anim.CurrentState(), "Max");
}

TEST_F(Controls, TemplatesCarryUiComponentsAndTheUiLayerResourceIsACanvas) {
    // The JSON names its components by type string, so the types are registered before the
    // template is used.
    RegisterUiComponents();
    // Mixes good and bad fields on purpose: colours come as a hex string and as an array,
    // fillAmount lies above its range, and interactable is a string where a bool belongs.
    const char* json = R"({"name": "Panel", "components": [{"type": "RectTransform", "stretch": true}],
      "children": [
        {"name": "Title", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
           "pivot": [0.5, 1], "sizeDelta": [0, 120]},
           {"type": "Text", "text": "设置", "fontSize": 48, "alignment": "MiddleCenter", "color": "#FFFFFF"}]},
        {"name": "Close", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
           {"type": "Image", "color": [1, 0, 0, 1], "type": "Image", "fillAmount": 2},
           {"type": "Button", "interactable": "yes"}]}]})";
    auto asset = TemplateAsset::Parse("Panel", json);
    ASSERT_NE(asset, nullptr);
    // Capturing begins after Parse, so the warning checked below is one raised while
    // instantiating.
    LogCapture log;
    GameObject& panel = Instantiate(*asset, &canvas->GetTransform());
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "interactable"));  // a bad field warns and keeps the default
    Ui().Refresh();
    Text* title = panel.GetTransform().Find("Title")->GetGameObject().GetComponent<Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "设置");
    // The title's anchors span its parent's width and sizeDelta adds 0, so it takes the full 1080
    // of the stretched panel.
    EXPECT_NEAR(RectTransform::Require(title->GetGameObject()).Rect().Width(), 1080, 0.01f);
    UiImage* close = panel.GetTransform().Find("Close")->GetGameObject().GetComponent<UiImage>();
    ASSERT_NE(close, nullptr);
    // The 2 in the template is clamped to 1, as it is when set from code.
    EXPECT_EQ(close->FillAmount(), 1.0f);
    EXPECT_TRUE(panel.GetTransform().Find("Close")->GetGameObject().GetComponent<Button>()->Interactable());

    auto layer = Resources::Load<TemplateAsset>("UILayer");
    ASSERT_NE(layer, nullptr);
    GameObject& layerGo = Instantiate(*layer, &canvas->GetTransform());
    ASSERT_NE(layerGo.GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(RectTransform::Require(layerGo).AnchorMax(), glm::vec2(1.0f));
}

}  // namespace
}  // namespace engine::testing_ui
