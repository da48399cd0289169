// Hit-testing: the topmost raycast target across canvases, nested canvases, canvas groups and masks.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

using HitTest = UiFixture;

std::string TopName(glm::vec2 p) {
    Ui().Refresh();
    const UiRaycastHit hit = Ui().Raycast(p);
    return hit.gameObject != nullptr ? hit.gameObject->Name() : "";
}

TEST_F(HitTest, TopmostTargetFollowsCanvasOrderNestedSortingAndSiblingOrder) {
    Ui().SetScreen({1080, 1920});
    GameObject& high = MakeCanvas("high", 10);
    GameObject& low = MakeCanvas("low", 5);  // made later, but sorted below
    const RectSpec full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    MakeImage("lowImage", low, full);
    MakeImage("highImage", high, {.size = {200, 200}});
    // Inside the low canvas, a layer canvas that overrides sorting to draw above everything.
    GameObject& layer = MakeRect("layer", low, full);
    Canvas& nested = layer.AddComponent<Canvas>();
    nested.overrideSorting = true;
    nested.SetSortingOrder(20);
    layer.AddComponent<GraphicRaycaster>();
    MakeImage("layerFirst", layer, {.position = {300, 0}, .size = {200, 200}});
    MakeImage("layerSecond", layer, {.position = {350, 0}, .size = {200, 200}});

    EXPECT_EQ(TopName({540, 960}), "highImage");          // centre: only the high canvas's image and the back
    EXPECT_EQ(TopName({540 + 220, 960}), "layerFirst");   // nested canvas above both roots
    EXPECT_EQ(TopName({540 + 420, 960}), "layerSecond");  // later sibling on top of the earlier one
    EXPECT_EQ(TopName({50, 50}), "lowImage");
    Ui().Refresh();
    EXPECT_EQ(Ui().RaycastAll({540 + 320, 960}).size(), 3u);  // both layer images and the back

    nested.overrideSorting = false;  // now it draws inside the low canvas, under the high one
    high.GetComponent<Canvas>()->SetSortingOrder(30);
    EXPECT_EQ(TopName({540 + 220, 960}), "layerFirst");
    layer.GetComponent<GraphicRaycaster>()->SetEnabled(false);  // no raycaster: its graphics are not hit
    EXPECT_EQ(TopName({540 + 220, 960}), "lowImage");
}

TEST_F(HitTest, CanvasGroupsAndRaycastTargetLetPointersThrough) {
    Ui().SetScreen({1080, 1920});
    GameObject& canvas = MakeCanvas("canvas");
    MakeImage("back", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    GameObject& panel = MakeRect("panel", canvas, {.size = {400, 400}});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    UiImage& front = MakeImage("front", panel, {.size = {400, 400}});

    EXPECT_EQ(TopName({540, 960}), "front");
    group.alpha = 0.0f;  // invisible still catches touches
    EXPECT_EQ(TopName({540, 960}), "front");
    group.blocksRaycasts = false;
    EXPECT_EQ(TopName({540, 960}), "back");
    group.blocksRaycasts = true;
    front.raycastTarget = false;
    EXPECT_EQ(TopName({540, 960}), "back");
    front.raycastTarget = true;
    panel.SetActive(false);
    EXPECT_EQ(TopName({540, 960}), "back");
}

TEST_F(HitTest, MasksClipHitsLikeTheyClipDrawing) {
    Ui().SetScreen({1080, 1920});
    GameObject& canvas = MakeCanvas("canvas");
    // A 200-wide viewport with a rect mask and a child twice as wide.
    GameObject& view = MakeRect("view", canvas, {.size = {200, 200}});
    view.AddComponent<RectMask2D>();
    MakeImage("wide", view, {.size = {400, 200}});
    EXPECT_EQ(TopName({540, 960}), "wide");
    EXPECT_EQ(TopName({540 + 150, 960}), "");  // drawn clipped away, so not hit

    // An inverted stencil mask: a dark cover with a hole; the hole lets touches through to what is below.
    GameObject& hole = MakeRect("hole", canvas, {.position = {0, 500}, .size = {100, 100}});
    UiImage& holeImage = hole.AddComponent<UiImage>();
    holeImage.raycastTarget = false;
    Mask& mask = hole.AddComponent<Mask>();
    mask.inverted = true;
    mask.showMaskGraphic = false;
    GameObject& cover = MakeRect("cover", hole, {.size = {1000, 1000}});
    cover.AddComponent<UiImage>().SetColor({0, 0, 0, 0.7f});
    EXPECT_EQ(TopName({540, 960 + 500}), "");  // inside the hole: the cover is not there
    EXPECT_EQ(TopName({540 + 300, 960 + 500}), "cover");
}

TEST_F(HitTest, CustomMeshGraphicFilterDecidesFineHits) {
    struct LeftHalfOnly final : ComponentBase<LeftHalfOnly, MeshGraphic> {
        bool IsRaycastLocationValid(glm::vec2 local) const override { return local.x < 0.0f; }
    };
    Ui().SetScreen({1080, 1920});
    GameObject& canvas = MakeCanvas("canvas");
    MakeRect("shape", canvas, {.size = {200, 200}}).AddComponent<LeftHalfOnly>();
    EXPECT_EQ(TopName({540 - 50, 960}), "shape");
    EXPECT_EQ(TopName({540 + 50, 960}), "");
}

}  // namespace
}  // namespace engine::testing_ui
