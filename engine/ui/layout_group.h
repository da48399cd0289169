// engine/ui/layout_group.h: automatic layout of children (horizontal, vertical, grid), per-child layout
// settings, and fitting a rectangle to its content. The UI pass runs fitters bottom-up, then groups top-down.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"

namespace engine {

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Per-child settings: left out of layout, or preferred sizes (negative: not set).
class LayoutElement final : public ComponentBase<LayoutElement, Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "LayoutElement"; }
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);
};

class LayoutGroup : public Behaviour {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places (and, when controlling, sizes) the children inside this object's rectangle.
    virtual void Arrange(RectTransform& self) = 0;
    // The size that fits all children, padding included.
    [[nodiscard]] virtual glm::vec2 PreferredSize(RectTransform& self) = 0;

protected:
    // Active children taking part in layout.
    [[nodiscard]] static std::vector<RectTransform*> LayoutChildren(RectTransform& self);
    void ReadGroupProperties(const nlohmann::json& props, const ReadContext& ctx);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Arrange(RectTransform& self) override;
    [[nodiscard]] glm::vec2 PreferredSize(RectTransform& self) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void ReadLinearProperties(const nlohmann::json& props, const ReadContext& ctx);

private:
    bool vertical_;
};

class HorizontalLayoutGroup final
    : public ComponentBase<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    HorizontalLayoutGroup() : ComponentBase(false) {}
    [[nodiscard]] const char* TypeName() const override { return "HorizontalLayoutGroup"; }
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
        ReadLinearProperties(props, ctx);
    }
};

class VerticalLayoutGroup final : public ComponentBase<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    VerticalLayoutGroup() : ComponentBase(true) {}
    [[nodiscard]] const char* TypeName() const override { return "VerticalLayoutGroup"; }
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
        ReadLinearProperties(props, ctx);
    }
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size, filled row by row from the top-left.
class GridLayoutGroup final : public ComponentBase<GridLayoutGroup, LayoutGroup> {
public:
    [[nodiscard]] const char* TypeName() const override { return "GridLayoutGroup"; }
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Arrange(RectTransform& self) override;
    [[nodiscard]] glm::vec2 PreferredSize(RectTransform& self) override;
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

private:
    [[nodiscard]] glm::ivec2 Grid(RectTransform& self, int count) const;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Resizes its rectangle to its content: the layout group on the same object, else the text on it.
// MinSize fits like PreferredSize (our layouts have no separate minimum sizes).
class ContentSizeFitter final : public ComponentBase<ContentSizeFitter, Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "ContentSizeFitter"; }
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void Fit();
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);
};

// A child's preferred size: its layout element, else its layout group, else its text, else its rectangle.
[[nodiscard]] glm::vec2 PreferredSizeOf(RectTransform& rect);

}  // namespace engine
