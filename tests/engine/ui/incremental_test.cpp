// The per-frame UI pass only redoes what changed. One screen of every widget type is changed in many small
// ways; after each change the incremental pass must give exactly what a full rebuild gives: every
// rectangle's place, the draw order and the hit-test answers over the whole screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

// Builds one screen, changes it, and compares the state left by Ui().Update() with the state left
// by Ui().Refresh(). Take copies the current state into a Snapshot without running a pass, so a
// test calls it once after Update, once after Refresh, and hands both to ExpectSame. Draw lists
// get the same treatment: a UiRenderer kept across changes is checked against a new one by
// ExpectSameLists. The incremental side has to be read before Refresh, which replaces the state
// under test. Two tests compare group version counters instead, to show that unchanged groups were
// left alone.
struct Snapshot {
    std::vector<std::array<glm::vec3, 4>> corners;  // every rectangle, in a fixed order
    std::vector<std::string> drawOrder;             // group, item kind, graphic, clip, stencil, alpha
    // One matrix per drawOrder entry, at the same index. The matrices stay as floats so they can
    // be compared with a tolerance, while the strings must match exactly.
    std::vector<glm::mat4> toScreen;
    std::vector<std::string> hits;  // per probe point: every hit, topmost first
};

// The pointers are filled by SetUp and don't own their objects. The tests change the screen
// through them, so one that names a destroyed widget must not be used again.
class IncrementalUi : public UiFixture {
protected:
    GameObject* canvas = nullptr;
    GameObject* overlay = nullptr;
    GameObject* panel = nullptr;
    GameObject* list = nullptr;
    GameObject* row = nullptr;
    GameObject* grid = nullptr;
    GameObject* icon = nullptr;
    GameObject* fitted = nullptr;
    GameObject* masked = nullptr;
    GameObject* inverse = nullptr;
    GameObject* scroll = nullptr;
    GameObject* content = nullptr;
    GameObject* nested = nullptr;
    GameObject* empty = nullptr;
    UiImage* background = nullptr;
    UiImage* bar = nullptr;
    Text* label = nullptr;
    Text* fittedText = nullptr;
    Slider* slider = nullptr;
    Toggle* toggle = nullptr;
    InputField* input = nullptr;
    RawImage* raw = nullptr;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    VerticalLayoutGroup* vertical = nullptr;
    GridLayoutGroup* gridLayout = nullptr;
    LayoutElement* element = nullptr;
    // The rectangles that Take measures, in creation order, which fixes the index of their
    // corners. Objects made with MakeRect or MakeImage directly don't enter it.
    std::vector<GameObject*> all;

    GameObject& Rect(const std::string& name, GameObject& parent, const RectSpec& s) {
        GameObject& go = MakeRect(name, parent, s);
        all.push_back(&go);
        return go;
    }

    void SetUp() override {
        // Both sides are half of the 1080 x 1920 design size, so the canvas scale is 0.5 and the
        // 900 x 1000 panel below covers 450 x 500 screen pixels.
        Ui().SetScreen({540, 960});
        canvas = &MakeCanvas("canvas");
        overlay = &MakeCanvas("overlay", 5);
        // Assigning starts the list afresh with the two canvases, which are not made through Rect
        // and would otherwise go unmeasured.
        all = {canvas, overlay};
        // The braces give anchor min, anchor max, pivot, anchored position and size. The size is
        // added to the span between the anchors; here the anchors meet in one point, so the panel
        // is exactly 900 x 1000.
        panel = &Rect("panel", *canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {900, 1000}});
        background = &panel->AddComponent<UiImage>();
        group = &panel->AddComponent<CanvasGroup>();
        // The left half of the panel, with stretched anchors: 900 x 0.5 - 20 = 430 wide and 1000 -
        // 20 = 980 tall. Its size therefore follows the panel's when a change resizes that.
        list = &Rect("list", *panel, {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {}, {-20, -20}});
        vertical = &list->AddComponent<VerticalLayoutGroup>();
        vertical->spacing = 10;

        GameObject& button = Rect("button", *list, {{}, {}, {0.5f, 0.5f}, {}, {300, 80}});
        button.AddComponent<UiImage>();
        button.AddComponent<Button>();
        element = &button.AddComponent<LayoutElement>();
        element->preferredHeight = 90;
        GameObject& buttonLabel = Rect("label", button, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
        label = &buttonLabel.AddComponent<Text>();
        label->SetText("Play");

        GameObject& toggleGo = Rect("toggle", *list, {{}, {}, {0.5f, 0.5f}, {}, {300, 60}});
        toggleGo.AddComponent<UiImage>();
        GameObject& check = Rect("check", toggleGo, {{}, {}, {0.5f, 0.5f}, {-120, 0}, {40, 40}});
        toggle = &toggleGo.AddComponent<Toggle>();
        toggle->graphic = &check.AddComponent<UiImage>();

        GameObject& sliderGo = Rect("slider", *list, {{}, {}, {0.5f, 0.5f}, {}, {300, 40}});
        sliderGo.AddComponent<UiImage>();
        GameObject& fill = Rect("fill", sliderGo, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
        fill.AddComponent<UiImage>();
        slider = &sliderGo.AddComponent<Slider>();
        slider->fillRect = &RectTransform::Require(fill);
        slider->SetValue(0.3f);

        GameObject& inputGo = Rect("input", *list, {{}, {}, {0.5f, 0.5f}, {}, {300, 60}});
        inputGo.AddComponent<UiImage>();
        GameObject& inputText = Rect("text", inputGo, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
        input = &inputGo.AddComponent<InputField>();
        input->textComponent = &inputText.AddComponent<Text>();
        input->SetText("name");

        // The 10 x 10 size is only a start, since the fitter replaces it with the text's preferred
        // size. The rect also sits in a layout group, so a longer text has to carry through to its
        // own rect and then to its siblings.
        fitted = &Rect("fitted", *list, {{}, {}, {0.5f, 0.5f}, {}, {10, 10}});
        fittedText = &fitted->AddComponent<Text>();
        fittedText->SetText("Fits");
        ContentSizeFitter& fitter = fitted->AddComponent<ContentSizeFitter>();
        fitter.horizontalFit = FitMode::PreferredSize;
        fitter.verticalFit = FitMode::PreferredSize;

        // The lower right quarter of the panel, 430 x 480. The grid below takes the upper right
        // quarter at the same size.
        row = &Rect("row", *panel, {{0.5f, 0}, {1, 0.5f}, {0.5f, 0.5f}, {}, {-20, -20}});
        row->AddComponent<HorizontalLayoutGroup>().spacing = 8;
        for (int i = 0; i < 3; ++i) {
            GameObject& ic = Rect("icon" + std::to_string(i), *row, {{}, {}, {0.5f, 0.5f}, {}, {60, 60}});
            ic.AddComponent<UiImage>();
            // The middle icon is kept, so a change to it has a neighbour on both sides that could
            // be wrongly moved.
            if (i == 1) icon = &ic;
        }
        grid = &Rect("grid", *panel, {{0.5f, 0.5f}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20}});
        gridLayout = &grid->AddComponent<GridLayoutGroup>();
        gridLayout->cellSize = {80, 80};
        gridLayout->spacing = {6, 6};
        // The cells get an empty spec because the grid group gives them both place and size.
        for (int i = 0; i < 4; ++i)
            Rect("cell" + std::to_string(i), *grid, {})
                .AddComponent<UiImage>()
                .SetColor({0.2f, 0.4f, 0.8f, 1});

        // The child is as wide as the mask, 300, but off its centre, so part of it lies outside
        // and the stencil matters to the result.
        masked = &Rect("masked", *canvas, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-250, 150}, {300, 200}});
        masked->AddComponent<UiImage>();
        mask = &masked->AddComponent<Mask>();
        Rect("inside", *masked, {{}, {}, {0.5f, 0.5f}, {100, 0}, {300, 150}}).AddComponent<UiImage>();
        // The child is larger than this 200 x 200 rect, so something is left to draw outside it,
        // where an inverted mask shows its content.
        inverse = &Rect("inverse", *canvas, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {250, 150}, {200, 200}});
        inverse->AddComponent<UiImage>();
        inverse->AddComponent<Mask>().inverted = true;
        Rect("around", *inverse, {{}, {}, {0.5f, 0.5f}, {}, {300, 300}}).AddComponent<UiImage>();

        scroll = &Rect("scroll", *canvas, {{0, 0}, {0, 0}, {0, 0}, {20, 450}, {300, 250}});
        scroll->AddComponent<RectMask2D>();
        content = &Rect("content", *scroll, {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 600}});
        // Entries are 100 tall and start 110 apart. In the 250 tall window entries 0 and 1 fit,
        // entry 2 (220 to 320) is cut, and entries 3 and 4 start below the edge, so the clip meets
        // all three cases.
        for (int i = 0; i < 5; ++i)
            Rect("entry" + std::to_string(i), *content,
                 {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -i * 110.0f}, {280, 100}})
                .AddComponent<UiImage>();

        // A canvas inside a canvas that sorts on its own. Order 2 keeps it below the overlay's 5
        // until a later change raises it to 9.
        nested = &Rect("nested", *canvas, {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 200}});
        Canvas& nestedCanvas = nested->AddComponent<Canvas>();
        nestedCanvas.overrideSorting = true;
        nestedCanvas.SetSortingOrder(2);
        nested->AddComponent<GraphicRaycaster>();
        nested->AddComponent<UiImage>();
        Rect("badge", *nested, {{}, {}, {0.5f, 0.5f}, {30, 30}, {60, 60}}).AddComponent<RaycastGraphic>();

        raw =
            &Rect("raw", *overlay, {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {120, 120}}).AddComponent<RawImage>();
        GameObject& shape = Rect("shape", *overlay, {{1, 0}, {1, 0}, {1, 0}, {-20, 20}, {100, 100}});
        CustomMeshGraphic& mesh = shape.AddComponent<CustomMeshGraphic>();
        const Vertex2D quad[4] = {{{-50, -50}, {0, 0}, glm::vec4(1)},
                                  {{-50, 50}, {0, 1}, glm::vec4(1)},
                                  {{50, 50}, {1, 1}, glm::vec4(1)},
                                  {{50, -50}, {1, 0}, glm::vec4(1)}};
        mesh.AddQuad(quad);
        // Has no graphic, so at first it shows up in the corners but not in the draw order. The
        // "add an image" change gives it its first one.
        empty = &Rect("empty", *overlay, {{}, {}, {0.5f, 0.5f}, {0, -200}, {150, 150}});
        bar = &Rect("bar", *overlay, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -60}, {500, 40}})
                   .AddComponent<UiImage>();
        bar->SetType(ImageType::Filled);
        bar->SetFillMethod(FillMethod::Horizontal);
        bar->SetFillAmount(0.5f);
        // A full pass before any test body, so the first Update has a finished state to build on.
        Ui().Refresh();
    }

    Snapshot Take() {
        Snapshot s;
        for (GameObject* go : all) {
            if (Handle<GameObject>(go).Get() == nullptr) continue;
            s.corners.push_back(RectTransform::Require(*go).WorldCorners());
        }
        for (const UiSortGroup& g : Ui().Groups()) {
            for (const UiDrawItem& item : g.items) {
                // std::to_string writes floats with six decimals, so alpha, clip and rect have to
                // agree that closely, unlike the corners and matrices, which get a tolerance of
                // 0.001.
                std::string line =
                    std::to_string(g.sortingOrder) + " " + std::to_string(static_cast<int>(item.kind)) + " " +
                    item.graphic->GetGameObject().Name() + " a=" + std::to_string(item.alpha) +
                    " s=" + std::to_string(item.stencilLevel) + (item.stencilInverted ? "i" : "") +
                    " m=" + std::to_string(item.maskNode) + " r=" + std::to_string(item.raycastable);
                if (item.clip)
                    line += " clip=" + std::to_string(item.clip->x) + "," + std::to_string(item.clip->y) +
                            "," + std::to_string(item.clip->width) + "," + std::to_string(item.clip->height);
                line += " rect=" + std::to_string(item.rect.min.x) + "," + std::to_string(item.rect.min.y) +
                        "," + std::to_string(item.rect.max.x) + "," + std::to_string(item.rect.max.y);
                s.drawOrder.push_back(line);
                s.toScreen.push_back(item.toScreen);
            }
        }
        // The probes form 42 rows of 32 points, stored row by row, so a failure at probe 100 means
        // row 3, column 4, the point (73, 74). The grid stays the same when a change alters the
        // screen size.
        for (float y = 5; y < 960; y += 23) {
            for (float x = 5; x < 540; x += 17) {
                std::string line;
                for (const UiRaycastHit& h : Ui().RaycastAll({x, y}))
                    line += h.gameObject->Name() + "@" + std::to_string(h.depth) + " ";
                // A point that hits nothing still stores an empty string, which keeps the probe
                // index in step with its position.
                s.hits.push_back(line);
            }
        }
        return s;
    }
};

// Sizes are asserted before the loops because those index both snapshots. A failed ASSERT leaves
// only this function, so the calling test still goes on to its next change.
void ExpectSame(const Snapshot& incremental, const Snapshot& full) {
    ASSERT_EQ(incremental.corners.size(), full.corners.size());
    for (std::size_t i = 0; i < full.corners.size(); ++i)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 3; ++k)
                ASSERT_NEAR(incremental.corners[i][c][k], full.corners[i][c][k], 1e-3f) << "rect " << i;
    EXPECT_EQ(incremental.drawOrder, full.drawOrder);
    ASSERT_EQ(incremental.toScreen.size(), full.toScreen.size());
    for (std::size_t i = 0; i < full.toScreen.size(); ++i)
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                ASSERT_NEAR(incremental.toScreen[i][c][r], full.toScreen[i][c][r], 1e-3f);
    ASSERT_EQ(incremental.hits.size(), full.hits.size());
    for (std::size_t i = 0; i < full.hits.size(); ++i)
        EXPECT_EQ(incremental.hits[i], full.hits[i]) << "probe " << i;
}

// The lists a long-lived renderer hands out (runs from its cache) equal those of a fresh one.
void ExpectSameLists(const std::vector<DrawList2D>& cached, const std::vector<DrawList2D>& fresh) {
    // Lists are compared by position, so the cached renderer must cut a canvas into the same runs,
    // in the same order, as a new one.
    ASSERT_EQ(cached.size(), fresh.size());
    for (std::size_t l = 0; l < fresh.size(); ++l) {
        const DrawList2D& a = cached[l];
        const DrawList2D& b = fresh[l];
        EXPECT_EQ(a.sortingOrder, b.sortingOrder);
        ASSERT_EQ(a.Vertices().size(), b.Vertices().size()) << "list " << l;
        for (std::size_t v = 0; v < b.Vertices().size(); ++v) {
            const Vertex2D& x = a.Vertices()[v];
            const Vertex2D& y = b.Vertices()[v];
            ASSERT_NEAR(glm::distance(x.position, y.position), 0.0f, 1e-3f)
                << "list " << l << " vertex " << v;
            // UVs and colours get a tighter tolerance than positions, as their values are small
            // fractions where 0.001 would already be a real difference.
            ASSERT_NEAR(glm::distance(x.uv, y.uv), 0.0f, 1e-5f) << "list " << l << " vertex " << v;
            ASSERT_NEAR(glm::distance(x.color, y.color), 0.0f, 1e-5f) << "list " << l << " vertex " << v;
        }
        EXPECT_EQ(a.Indices(), b.Indices()) << "list " << l;
        ASSERT_EQ(a.Commands().size(), b.Commands().size()) << "list " << l;
        for (std::size_t c = 0; c < b.Commands().size(); ++c) {
            const DrawCommand2D& x = a.Commands()[c];
            const DrawCommand2D& y = b.Commands()[c];
            EXPECT_EQ(x.texture, y.texture);
            EXPECT_EQ(x.stencil, y.stencil);
            EXPECT_EQ(x.stencilLevel, y.stencilLevel);
            EXPECT_EQ(x.writeColor, y.writeColor);
            // Only the presence of a clip is compared here; its numbers are part of the text that
            // Take writes.
            EXPECT_EQ(x.clip.has_value(), y.clip.has_value());
            EXPECT_EQ(x.firstIndex, y.firstIndex);
            EXPECT_EQ(x.indexCount, y.indexCount);
        }
    }
}

TEST_F(IncrementalUi, EveryKindOfChangeGivesWhatAFullRebuildGives) {
    UiRenderer kept;  // keeps its cached runs across the changes, as the overlay pass does
    std::vector<DrawList2D> warm;
    // Fills the cache before the first change, so that change already meets old runs that must be
    // either reused or rebuilt. The lists themselves are not read.
    kept.Build(Ui(), warm);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes run in this order on the same screen and are not undone, so later ones build on
    // earlier ones: the icon is in the grid by the time it is rotated. Inserting or moving an
    // entry alters the start state of those after it.
    const std::vector<Change> changes = {
        {"move an icon in a row",
         [&] {
             // The row's layout group also places this icon, so the pass has to lay the row out
             // again and not just accept the new position.
             RectTransform::Require(*icon).SetAnchoredPosition({5, 7});
         }},
        {"resize the panel",
         [&] {
             RectTransform::Require(*panel).SetSizeDelta({800, 1100});
         }},
        {"anchors of the scroll view",
         [&] {
             RectTransform::Require(*scroll).SetAnchors({0, 0.1f}, {0, 0.1f});
         }},
        {"pivot of the masked panel",
         [&] {
             RectTransform::Require(*masked).SetPivot({0, 0});
         }},
        {"stretch the empty rect", [&] { RectTransform::Require(*empty).Stretch(); }},
        {"offsets of the bar",
         [&] {
             // The bar's offsets run from (-250, -100) to (250, -60). Moving only the minimum
             // corner to (-300, -80) leaves it 550 x 20, so both its size and its centre change.
             RectTransform::Require(bar->GetGameObject()).SetOffsetMin({-300, -80});
         }},
        {"longer fitted text", [&] { fittedText->SetText("A much longer fitted label"); }},
        {"button label text", [&] { label->SetText("Continue the campaign"); }},
        {"image colour",
         [&] {
             // The snapshot holds no red, green or blue, so a stale colour is caught only by the
             // vertex comparison in ExpectSameLists.
             background->SetColor({0.5f, 0.1f, 0.1f, 0.8f});
         }},
        {"fill amount", [&] { bar->SetFillAmount(0.8f); }},
        {"slider value", [&] { slider->SetValue(0.9f); }},
        {"toggle off", [&] { toggle->SetIsOn(false); }},
        {"input text", [&] { input->SetText("another name"); }},
        {"uv rect",
         [&] {
             raw->SetUvRect({0.25f, 0.25f, 0.5f, 0.5f});
         }},
        {"deactivate the row", [&] { row->SetActive(false); }},
        {"activate the row", [&] { row->SetActive(true); }},
        {"disable the background graphic", [&] { background->SetEnabled(false); }},
        {"enable the background graphic", [&] { background->SetEnabled(true); }},
        {"sibling order in the list", [&] { fitted->GetTransform().SetAsFirstSibling(); }},
        {"sibling order of the masks", [&] { masked->GetTransform().SetAsLastSibling(); }},
        {"re-parent an icon into the grid",
         [&] { icon->GetTransform().SetParent(&grid->GetTransform(), false); }},
        {"nested canvas sorting order", [&] { nested->GetComponent<Canvas>()->SetSortingOrder(9); }},
        {"nested canvas stops overriding", [&] { nested->GetComponent<Canvas>()->overrideSorting = false; }},
        {"root sorting order", [&] { overlay->GetComponent<Canvas>()->SetSortingOrder(-1); }},
        {"scaler match", [&] { canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1.0f; }},
        {"screen size",
         [&] {
             // The screen so far had the shape of the design size, where matching by width or
             // height gives 0.5 alike. Here the match set just before counts: the main canvas
             // scales by 900 / 1920 = 0.469, not by 600 / 1080 = 0.556.
             Ui().SetScreen({600, 900});
         }},
        {"group alpha", [&] { group->alpha = 0.5f; }},
        {"group blocks raycasts", [&] { group->blocksRaycasts = false; }},
        {"raycast target off", [&] { bar->raycastTarget = false; }},
        {"mask inverted", [&] { mask->inverted = true; }},
        {"mask graphic hidden", [&] { mask->showMaskGraphic = false; }},
        {"layout spacing", [&] { vertical->spacing = 30; }},
        {"preferred height", [&] { element->preferredHeight = 150; }},
        {"grid cell size",
         [&] {
             // The panel is 800 wide by now, so the grid is 800 / 2 - 20 = 380. Three cells fit in
             // a row (3 x 120 + 2 x 6 = 372), so its five children, the moved icon included, go
             // from 4 + 1 to 3 + 2.
             gridLayout->cellSize = {120, 50};
         }},
        {"add an image",
         [&] {
             empty->AddComponent<UiImage>().SetColor({0, 1, 0, 1});
         }},
        {"add a rect mask", [&] { grid->AddComponent<RectMask2D>(); }},
        {"create a widget in the list",
         [&] {
             Rect("late", *list, {{}, {}, {0.5f, 0.5f}, {}, {200, 50}}).AddComponent<UiImage>();
         }},
        {"destroy a widget",
         [&] {
             // Taken from the component while it still exists. After this change toggle points at
             // a destroyed object, so no later entry may use it.
             GameObject* toggleGo = &toggle->GetGameObject();
             // The toggle and its check mark leave the list before they are destroyed, so Take
             // doesn't measure them. Without a child the loop looks for null, which the list
             // doesn't hold, and erases nothing.
             std::erase(all, toggleGo);
             for (GameObject* go : {toggleGo->GetTransform().GetChild(0)
                                        ? &toggleGo->GetTransform().GetChild(0)->GetGameObject()
                                        : nullptr})
                 std::erase(all, go);
             DestroyImmediate(toggleGo);
         }},
        {"move a transform directly",
         [&] {
             // Writes the plain transform and not the rect's anchored position, so the pass must
             // notice moves that bypass RectTransform, and carry them to the entries below.
             content->GetTransform().SetLocalPosition({0, 180, 0});
         }},
        {"scale a transform",
         [&] {
             panel->GetTransform().SetLocalScale({0.8f, 0.8f, 1});
         }},
        {"rotate an icon",
         [&] {
             // A turned rectangle is no longer aligned with the axes, which is why snapshots keep
             // four corners and a matrix and not just a box.
             icon->GetTransform().SetLocalEulerAngles({0, 0, 30});
         }},
        {"tint",
         [&] {
             background->SetTint({0.5f, 0.5f, 0.5f, 1});
         }},
    };
    // A floor on the number of cases, so a list cut short by mistake fails instead of passing with
    // less covered.
    ASSERT_GE(changes.size(), 30u);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        Ui().Update();
        const Snapshot incremental = Take();
        std::vector<DrawList2D> cachedLists;
        // Built between Update and Refresh, so the kept renderer sees just what the incremental
        // pass left. The full pass that follows also gives the next change a settled base, so
        // errors don't add up from one entry to the next.
        kept.Build(Ui(), cachedLists);
        Ui().Refresh();
        const Snapshot full = Take();
        ExpectSame(incremental, full);
        UiRenderer fresh;
        std::vector<DrawList2D> freshLists;
        fresh.Build(Ui(), freshLists);
        ExpectSameLists(cachedLists, freshLists);
    }
}

TEST_F(IncrementalUi, ChangesChainedOverManyFramesMatchAFullRebuild) {
    // Several frames of small moves with no full pass between them, as the game's frames run.
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        RectTransform::Require(*icon).SetAnchoredPosition({frame * 3.0f, 0});
        content->GetTransform().SetLocalPosition({0, frame * 20.0f, 0});
        // Frames 0, 3, 6 and 9 set 1, 4, 7 and 10 characters. In the frames between, the text's
        // layout must survive while other things move.
        if (frame % 3 == 0) fittedText->SetText(std::string(static_cast<std::size_t>(frame + 1), 'x'));
        // Runs from 0 to 11/12, so the first frame also covers a bar with no fill at all.
        bar->SetFillAmount(frame / 12.0f);
        Ui().Update();
    }
    const Snapshot incremental = Take();
    Ui().Refresh();
    ExpectSame(incremental, Take());
}

TEST_F(IncrementalUi, AFrameWithNoChangeKeepsEveryGroupVersion) {
    // Settles whatever is still pending, so the versions read next belong to a screen at rest.
    Ui().Update();
    std::vector<std::uint64_t> before;
    for (const UiSortGroup& g : Ui().Groups()) before.push_back(g.version);
    Ui().Update();
    std::vector<std::uint64_t> after;
    for (const UiSortGroup& g : Ui().Groups()) after.push_back(g.version);
    EXPECT_EQ(before, after);
    // A colour change touches only the canvas that draws it.
    bar->SetColor({1, 0, 0, 1});
    Ui().Update();
    int changed = 0;
    // Adds one for a group whose version moved. Groups are matched by index, which holds because
    // neither change here adds, removes or reorders them.
    for (std::size_t i = 0; i < Ui().Groups().size(); ++i) changed += Ui().Groups()[i].version != after[i];
    EXPECT_EQ(changed, 1);
    // So does a canvas group's fade (a plain field, written by animators every frame).
    const std::vector<std::uint64_t> faded = [] {
        // A new baseline is needed because the colour change has already moved one version away
        // from the earlier list.
        std::vector<std::uint64_t> v;
        for (const UiSortGroup& g : Ui().Groups()) v.push_back(g.version);
        return v;
    }();
    // The assignment calls no setter that could mark the canvas, so Update has to find the new
    // value by itself. The group's panel lies in the main canvas, and the nested and overlay
    // canvases must keep their versions.
    group->alpha = 0.25f;
    Ui().Update();
    changed = 0;
    for (std::size_t i = 0; i < Ui().Groups().size(); ++i) changed += Ui().Groups()[i].version != faded[i];
    EXPECT_EQ(changed, 1);
}

// Objects outside the UI come and go every frame in a battle; the UI pass ignores them.
TEST_F(IncrementalUi, ChangesOutsideTheUiLeaveItAlone) {
    Ui().Update();
    std::vector<std::uint64_t> before;
    for (const UiSortGroup& g : Ui().Groups()) before.push_back(g.version);
    for (int frame = 0; frame < 5; ++frame) {
        GameObject& bullet = GameObject::Create("bullet");
        // A layout component on an object with no canvas above it: the component type alone must
        // not make the bullet count as UI.
        bullet.AddComponent<LayoutElement>();
        bullet.GetTransform().SetLocalPosition({1.0f * frame, 0, 0});
        GameObject::Create("trail", &bullet.GetTransform()).SetActive(false);
        Ui().Update();
        DestroyImmediate(&bullet);
        // A second pass after the destruction, so that both the arrival and the removal of outside
        // objects are seen by an Update of their own.
        Ui().Update();
    }
    std::vector<std::uint64_t> after;
    for (const UiSortGroup& g : Ui().Groups()) after.push_back(g.version);
    EXPECT_EQ(before, after);
    // A subtree made while hidden and then shown is seen (its parent is part of the UI).
    GameObject& hidden = Rect("hidden", *panel, {{}, {}, {0.5f, 0.5f}, {50, 50}, {80, 80}});
    hidden.SetActive(false);
    Ui().Update();
    // Created under an inactive parent, with no Update before the parent is shown, so the pass
    // first meets this image when the subtree turns active.
    Rect("inner", hidden, {}).AddComponent<UiImage>();
    hidden.SetActive(true);
    Ui().Update();
    const Snapshot incremental = Take();
    Ui().Refresh();
    ExpectSame(incremental, Take());
}

// A big canvas is drawn as several runs; a change rebuilds some of them, and a long mask is never cut.
TEST_F(IncrementalUi, ABigCanvasDrawnInRunsMatchesAFreshBuild) {
    std::vector<UiImage*> images;
    // Ten columns and fifteen rows, 40 apart with 30 wide tiles, so none overlap: tile 47 is
    // column 7, row 4, at (80, -140). They stay out of the measured list, since this test compares
    // draw lists and not snapshots.
    for (int i = 0; i < 150; ++i)
        images.push_back(
            &MakeImage("tile" + std::to_string(i), *overlay,
                       {{}, {}, {0.5f, 0.5f}, {(i % 10) * 40.0f - 200, (i / 10) * 40.0f - 300}, {30, 30}}));
    GameObject& window = Rect("window", *overlay, {{}, {}, {0.5f, 0.5f}, {0, 300}, {400, 200}});
    window.AddComponent<UiImage>();
    window.AddComponent<Mask>();
    for (int i = 0; i < 90; ++i)
        MakeImage("masked" + std::to_string(i), window,
                  {{}, {}, {0.5f, 0.5f}, {i * 5.0f - 200, 0}, {20, 20}});
    Ui().Update();
    UiRenderer kept;
    std::vector<DrawList2D> lists;
    kept.Build(Ui(), lists);
    std::size_t overlayLists = 0;
    // Counts the lists that carry the overlay's sorting order, 5. More than one means that the
    // canvas was split into runs.
    for (const DrawList2D& l : lists) overlayLists += l.sortingOrder == 5;
    EXPECT_GE(overlayLists, 3u);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        // Recolours tiles 0, 40 and 80 in turn while tile 100 moves in all three frames, so the
        // changes fall in different places of the draw order and the rest can come from the cache.
        images[static_cast<std::size_t>(frame * 40)]->SetColor({1, 0, 0, 1});
        RectTransform::Require(images[100]->GetGameObject()).SetAnchoredPosition({frame * 7.0f, 0});
        Ui().Update();
        std::vector<DrawList2D> cached;
        kept.Build(Ui(), cached);
        Ui().Refresh();
        UiRenderer fresh;
        std::vector<DrawList2D> freshLists;
        fresh.Build(Ui(), freshLists);
        ExpectSameLists(cached, freshLists);
        for (const DrawList2D& l : cached) {
            // Counts open masks within one list. A push must find its pop in the same list, so the
            // 90 masked images have to stay in one run however long it gets.
            int level = 0;
            for (const DrawCommand2D& c : l.Commands()) {
                if (c.stencil == StencilMode::PushMask) ++level;
                if (c.stencil == StencilMode::PopMask) --level;
            }
            EXPECT_EQ(level, 0) << "a list ends inside a mask";
        }
    }
}

// A fitted, wrapping text settles in one pass (its height is asked for at the width it gets).
TEST_F(IncrementalUi, AFullRebuildIsSettledAfterOnePass) {
    // SetUp has run exactly one full pass by now. If the fitted text needed a second one to find
    // its size, the corners of it or its siblings would differ after the next Refresh.
    const Snapshot once = Take();
    Ui().Refresh();
    ExpectSame(once, Take());
}

}  // namespace
}  // namespace engine::testing_ui
