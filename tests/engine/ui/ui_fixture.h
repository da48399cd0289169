// tests/engine/ui/ui_fixture.h: a world with a UI of a given screen size and helpers to build widgets.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"

namespace engine::testing_ui {

// The defaults place a 100 by 100 rectangle at its parent's centre. Callers fill this both by
// position and by field name, so the order of the fields is part of its use.
struct RectSpec {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    // This goes to SetSizeDelta, so it is added to the span between the anchors: with anchors from
    // 0 to 1, a size of zero fills the parent.
    glm::vec2 size{100.0f};
};

// The world lives as long as one test. The helpers return references to objects they do not own,
// and a test that checks pixels sets the screen size itself through Ui().
class UiFixture : public ::testing::Test {
protected:
    World world;

    // A root canvas scaled from the 1080 x 1920 reference, with a raycaster.
    GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0, float match = 0.0f) {
        GameObject& go = GameObject::Create(name);
        RectTransform::Require(go);
        Canvas& canvas = go.AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        CanvasScaler& scaler = go.AddComponent<CanvasScaler>();
        scaler.referenceResolution = {kReferenceWidth, kReferenceHeight};
        // At 0 only the width decides the scale, so a screen 540 wide gives 0.5 pixels per unit
        // whatever its height.
        scaler.matchWidthOrHeight = match;
        go.AddComponent<GraphicRaycaster>();
        return go;
    }

    static GameObject& MakeRect(const std::string& name, GameObject& parent, const RectSpec& s) {
        GameObject& go = GameObject::Create(name, &parent.GetTransform());
        RectTransform& rt = RectTransform::Require(go);
        rt.SetAnchors(s.anchorMin, s.anchorMax);
        rt.SetPivot(s.pivot);
        rt.SetSizeDelta(s.size);
        rt.SetAnchoredPosition(s.position);
        return go;
    }

    static UiImage& MakeImage(const std::string& name, GameObject& parent, const RectSpec& s,
                              glm::vec4 color = glm::vec4(1.0f)) {
        UiImage& img = MakeRect(name, parent, s).AddComponent<UiImage>();
        img.SetColor(color);
        return img;
    }

    // Screen-pixel corners (bottom-left, top-right) of a rectangle after a layout pass.
    static std::pair<glm::vec2, glm::vec2> ScreenBox(GameObject& go) {
        // Without this pass the corners could still be those from before the latest changes.
        Ui().Refresh();
        const auto corners = RectTransform::Require(go).WorldCorners();
        // Corners 0 and 2 are diagonal opposites, which describe the whole box only while the
        // rectangle is not rotated.
        const glm::vec2 a = RectUtil::WorldToScreen(go.GetTransform(), corners[0]);
        const glm::vec2 b = RectUtil::WorldToScreen(go.GetTransform(), corners[2]);
        return {a, b};
    }

    // Press and release go in one call at the same point, so there is no movement between them
    // that could count as a drag.
    static void Tap(glm::vec2 p) { Events().Process({{0, PointerPhase::Down, p}, {0, PointerPhase::Up, p}}); }
};

}  // namespace engine::testing_ui
