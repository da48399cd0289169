// engine/ui/controls.h: the clickable controls: Button, Toggle (with ToggleGroup) and Slider, over a shared
// Selectable that tints its target graphic by state and honours interactable and canvas groups.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace engine {

class CanvasGroup;

struct ColorBlock {
    glm::vec4 normal{1.0f};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    // The graphic tinted by state (defaults to the graphic on this object when first needed).
    Handle<Graphic> targetGraphic;
    ColorBlock colors;
    bool tintTransition = true;

    [[nodiscard]] bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, and no canvas group above turns interaction off.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] SelectionState State() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void Update(const FrameTime&) override { ApplyTint(); }  // canvas groups can change under it

protected:
    void ApplyTint();
    void ReadSelectableProperties(const nlohmann::json& props, const ReadContext& ctx);
    [[nodiscard]] Graphic* Target();

private:
    // The enabled canvas groups from this object up, gathered again whenever any hierarchy changed (adding,
    // enabling or removing a group is such a change): the per-frame check reads only their fields. A copy
    // starts empty, so a clone gathers its own.
    struct GroupChain {
        std::uint64_t seen = 0;  // GameObject::HierarchyVersion() when gathered; 0: never
        std::vector<const CanvasGroup*> groups;
        GroupChain() = default;
        GroupChain(const GroupChain& /*other*/) {}
        GroupChain& operator=(const GroupChain& /*other*/) {
            seen = 0;
            return *this;
        }
    };
    [[nodiscard]] const std::vector<const CanvasGroup*>& Groups() const;

    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    mutable GroupChain groupChain_;
};

class Button final : public ComponentBase<Button, Selectable>, public IPointerClickHandler {
public:
    [[nodiscard]] const char* TypeName() const override { return "Button"; }
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
        ReadSelectableProperties(props, ctx);
    }
};

class Toggle;

// At most one toggle of the group is on; with allowSwitchOff false, one always is once any was.
class ToggleGroup final : public ComponentBase<ToggleGroup, Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "ToggleGroup"; }
    bool allowSwitchOff = false;
    [[nodiscard]] bool AnyTogglesOn() const;
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

private:
    friend class Toggle;
    void Add(Toggle& t);
    void Remove(Toggle& t);
    void NotifyOn(Toggle& on);
    std::vector<Handle<Toggle>> toggles_;
};

class Toggle final : public ComponentBase<Toggle, Selectable>, public IPointerClickHandler {
public:
    [[nodiscard]] const char* TypeName() const override { return "Toggle"; }
    // Shown while on (the check mark).
    Handle<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    [[nodiscard]] bool IsOn() const { return isOn_; }
    // Sends onValueChanged when the value changes (and notify is true).
    void SetIsOn(bool on, bool notify = true);
    [[nodiscard]] ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

private:
    void ShowGraphic();
    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between min and max, shown by a fill rectangle and a handle, set by pressing or dragging.
class Slider final : public ComponentBase<Slider, Selectable>,
                     public IDragHandler,
                     public IInitializePotentialDragHandler {
public:
    [[nodiscard]] const char* TypeName() const override { return "Slider"; }
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    [[nodiscard]] float Value() const { return value_; }
    // Clamped to min..max (rounded with wholeNumbers); sends onValueChanged when it changes.
    void SetValue(float value, bool notify = true);
    [[nodiscard]] float MinValue() const { return min_; }
    [[nodiscard]] float MaxValue() const { return max_; }
    void SetRange(float min, float max);
    [[nodiscard]] float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData&) override {}
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

private:
    void UpdateVisuals();
    void SetFromPointer(glm::vec2 screen);
    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
};

}  // namespace engine
