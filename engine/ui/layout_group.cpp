/*
 * Measures and places the children of horizontal, vertical and grid groups, and fits a rectangle
 * to its content. Measuring is recursive: PreferredSizeOf asks an enabled group on the object for
 * its size, and that group asks PreferredSizeOf about its own children in turn. Arrange works on
 * one level only, taking the participating children, computing sizes and offsets inside the
 * padding, then pinning each child to its parent's left and top edges. Measuring and arranging
 * must use the same child list and spacing rules, or a fitted rectangle would not match what is
 * placed in it.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/detail/json_read.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

const char* const kAnchors[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

// 0, 0.5 or 1 along x (left to right) and y (top to bottom) for an alignment.
glm::vec2 AlignFraction(TextAnchor a) {
    // The arithmetic needs TextAnchor numbered from 0, row by row, as in kAnchors: index 5,
    // MiddleRight, gives (1, 0.5).
    const int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

}  // namespace

glm::vec2 PreferredSizeOf(RectTransform& rect) {
    glm::vec2 size = rect.Size();
    GameObject& go = rect.GetGameObject();
    // A group takes precedence over a text on the same object, and disabled components are passed
    // over. With neither, the current size stands.
    if (auto* group = go.GetComponent<LayoutGroup>(); group != nullptr && group->IsEnabled()) {
        size = group->PreferredSize(rect);
    } else if (auto* text = go.GetComponent<Text>(); text != nullptr && text->IsEnabled()) {
        size = {text->PreferredWidth(), text->PreferredHeight()};
    }
    // Applied last and per axis, so one axis can be overridden alone: width 80 with height -1
    // keeps the measured height. Zero counts as set.
    if (auto* e = go.GetComponent<LayoutElement>(); e != nullptr && e->IsEnabled()) {
        if (e->preferredWidth >= 0.0f) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0.0f) size.y = e->preferredHeight;
    }
    return size;
}

// Looks at direct children only and keeps sibling order, which becomes the placement order. Only
// the child's own active flag is tested, so an inactive ancestor does not empty the list.
std::vector<RectTransform*> LayoutGroup::LayoutChildren(RectTransform& self) {
    std::vector<RectTransform*> out;
    const Transform& t = self.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.GetChild(i)->GetGameObject();
        if (!child.ActiveSelf()) continue;
        if (auto* e = child.GetComponent<LayoutElement>(); e != nullptr && e->IsEnabled() && e->ignoreLayout)
            continue;
        // Require adds a rectangle to a child that lacks one, so even a measuring call can add
        // components.
        out.push_back(&RectTransform::Require(child));
    }
    return out;
}

void LayoutGroup::ReadGroupProperties(const nlohmann::json& props, const ReadContext& ctx) {
    // Seeded with the current padding, which is replaced only when the read succeeds. The four
    // numbers are left, right, top, bottom.
    glm::vec4 p(padding.left, padding.right, padding.top, padding.bottom);
    if (detail::ReadVec4(props, "padding", p, ctx)) padding = {p.x, p.y, p.z, p.w};
    detail::ReadEnum(props, "childAlignment", childAlignment, kAnchors, ctx);
}

// Sums sizes along the main axis and takes the largest across it. Widths 50, 30 and 20 with
// spacing 10 make a row 120 wide before padding.
glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(RectTransform& self) {
    const int axis = vertical_ ? 1 : 0;
    const std::vector<RectTransform*> children = LayoutChildren(self);
    glm::vec2 total(0.0f);
    for (RectTransform* c : children) {
        const glm::vec2 s = PreferredSizeOf(*c);
        total[axis] += s[axis];
        total[1 - axis] = std::max(total[1 - axis], s[1 - axis]);
    }
    // The count is unsigned, so without this check an empty group would wrap to a huge gap total
    // instead of returning just its padding.
    if (!children.empty()) total[axis] += spacing * static_cast<float>(children.size() - 1);
    return total + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

// Works in two passes: the first settles every size, the second places. The starting offset needs
// the total length, and placing rewrites a child's anchors and size, so the passes cannot be
// merged.
void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self) {
    const int axis = vertical_ ? 1 : 0;
    const int cross = 1 - axis;
    const std::vector<RectTransform*> children = LayoutChildren(self);
    if (children.empty()) return;
    const glm::vec2 inner =
        self.Size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    std::vector<glm::vec2> sizes;
    float used = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) {
        const glm::vec2 preferred = PreferredSizeOf(*c);
        glm::vec2 s = c->Size();
        for (int k = 0; k < 2; ++k) {
            // An axis that is not controlled keeps the child's present size, and force-expand has
            // no effect on it.
            if (control[k]) s[k] = preferred[k];
        }
        if (control[cross] && expand[cross]) s[cross] = inner[cross];
        sizes.push_back(s);
        used += s[axis];
    }
    // Shares leftover space equally, whatever the children's sizes: 300 inside with 240 used gives
    // three children 20 more each. Children are not shrunk when they overflow.
    if (control[axis] && expand[axis] && used < inner[axis]) {
        const float extra = (inner[axis] - used) / static_cast<float>(children.size());
        for (glm::vec2& s : sizes) s[axis] += extra;
        used = inner[axis];
    }
    const glm::vec2 align = AlignFraction(childAlignment);
    // Clamped at 0, so an overfull run starts at the padding and spills past the far edge only.
    float pos = std::max(0.0f, inner[axis] - used) * align[axis];
    for (std::size_t i = 0; i < children.size(); ++i) {
        const glm::vec2 s = sizes[i];
        // Not clamped, unlike the main axis: a centred child of 120 in 100 gets -10 and overhangs
        // both sides equally.
        const float crossPos = (inner[cross] - s[cross]) * align[cross];
        // Each call sets the anchors, size and position of one axis, so both are needed. Insets
        // from the top grow downward, which puts the first child of a column highest.
        if (vertical_) {
            children[i]->SetInsetAndSizeFromParentEdge(RectEdge::Top, padding.top + pos, s.y);
            children[i]->SetInsetAndSizeFromParentEdge(RectEdge::Left, padding.left + crossPos, s.x);
        } else {
            children[i]->SetInsetAndSizeFromParentEdge(RectEdge::Left, padding.left + pos, s.x);
            children[i]->SetInsetAndSizeFromParentEdge(RectEdge::Top, padding.top + crossPos, s.y);
        }
        pos += s[axis] + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::ReadLinearProperties(const nlohmann::json& props,
                                                           const ReadContext& ctx) {
    ReadGroupProperties(props, ctx);
    detail::ReadFloat(props, "spacing", spacing, ctx);
    detail::ReadBool(props, "childControlWidth", childControlWidth, ctx);
    detail::ReadBool(props, "childControlHeight", childControlHeight, ctx);
    detail::ReadBool(props, "childForceExpandWidth", childForceExpandWidth, ctx);
    detail::ReadBool(props, "childForceExpandHeight", childForceExpandHeight, ctx);
}

// Returns columns and rows for count cells; (0, 0) marks an empty grid, which callers test before
// using the result.
glm::ivec2 GridLayoutGroup::Grid(RectTransform& self, int count) const {
    if (count <= 0) return {0, 0};
    int cols = 1;
    // At least 1, since the fixed-row case divides by it.
    const int fixed = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        cols = fixed;
    } else if (constraint == GridConstraint::FixedRowCount) {
        cols = (count + fixed - 1) / fixed;
    } else {
        const float inner = self.Size().x - padding.left - padding.right;
        const float step = cellSize.x + spacing.x;
        // Solves n * cell + (n - 1) * spacing <= inner for n: inner 320, cells 100 and spacing 10
        // give 330 / 110 = 3. The small addend keeps rounding from losing a column that fits
        // exactly.
        cols =
            step > 0.0f ? std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step))) : 1;
    }
    // Unused columns are dropped so that alignment sees only the occupied block. Rows then follow
    // from columns: 4 children with 3 fixed rows make 2 columns and 2 rows.
    cols = std::min(cols, count);
    return {cols, (count + cols - 1) / cols};
}

glm::vec2 GridLayoutGroup::PreferredSize(RectTransform& self) {
    const glm::ivec2 g = Grid(self, static_cast<int>(LayoutChildren(self).size()));
    glm::vec2 size(padding.left + padding.right, padding.top + padding.bottom);
    // Skipped for an empty grid, where g - 1 would subtract a spacing. For a Flexible grid the
    // result depends on the rectangle's current width.
    if (g.x > 0) size += glm::vec2(g) * cellSize + glm::vec2(g - 1) * spacing;
    return size;
}

void GridLayoutGroup::Arrange(RectTransform& self) {
    const std::vector<RectTransform*> children = LayoutChildren(self);
    const glm::ivec2 g = Grid(self, static_cast<int>(children.size()));
    if (g.x == 0) return;
    const glm::vec2 block = glm::vec2(g) * cellSize + glm::vec2(g - 1) * spacing;
    const glm::vec2 inner =
        self.Size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    // Aligns the block as a whole: inner 400 by 300 and block 320 by 210 start at (40, 45) for
    // MiddleCenter. A part-filled last row stays in the left columns.
    const glm::vec2 start = glm::max(glm::vec2(0.0f), inner - block) * AlignFraction(childAlignment);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // With 3 columns, index 4 lands in column 1, row 1.
        const int col = static_cast<int>(i) % g.x;
        const int row = static_cast<int>(i) / g.x;
        children[i]->SetInsetAndSizeFromParentEdge(
            RectEdge::Left, padding.left + start.x + col * (cellSize.x + spacing.x), cellSize.x);
        children[i]->SetInsetAndSizeFromParentEdge(
            RectEdge::Top, padding.top + start.y + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

void GridLayoutGroup::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    ReadGroupProperties(props, ctx);
    detail::ReadVec2(props, "cellSize", cellSize, ctx);
    detail::ReadVec2(props, "spacing", spacing, ctx);
    // Listed in the order GridConstraint declares its values; keep the two in step.
    static const char* const kConstraints[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
    detail::ReadEnum(props, "constraint", constraint, kConstraints, ctx);
    detail::ReadInt(props, "constraintCount", constraintCount, ctx);
}

void LayoutElement::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    detail::ReadBool(props, "ignoreLayout", ignoreLayout, ctx);
    detail::ReadFloat(props, "preferredWidth", preferredWidth, ctx);
    detail::ReadFloat(props, "preferredHeight", preferredHeight, ctx);
}

void ContentSizeFitter::Fit() {
    // Leaves before Require, so an unconstrained fitter does not add a rectangle.
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    RectTransform& rt = RectTransform::Require(GetGameObject());
    // Width first: a wrapping text's preferred height depends on the width it gets, so asking for both at
    // once would take a second pass to settle.
    if (horizontalFit != FitMode::Unconstrained)
        rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, PreferredSizeOf(rt).x);
    // Measured afresh so that the height reflects the width just set; a Flexible grid also
    // recounts its columns from it.
    if (verticalFit != FitMode::Unconstrained)
        rt.SetSizeWithCurrentAnchors(RectAxis::Vertical, PreferredSizeOf(rt).y);
}

void ContentSizeFitter::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    static const char* const kModes[] = {"Unconstrained", "MinSize", "PreferredSize"};
    detail::ReadEnum(props, "horizontalFit", horizontalFit, kModes, ctx);
    detail::ReadEnum(props, "verticalFit", verticalFit, kModes, ctx);
}

}  // namespace engine
