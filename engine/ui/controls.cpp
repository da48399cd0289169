/*
 * Pointer callbacks only record pressed and hovered flags; a control's look is worked out from
 * those flags, its own interactable switch and the canvas groups above it, then written to the
 * target graphic as a tint. Toggles settle which one is on through their group, which calls back
 * into SetIsOn on the others, so a toggle sets its own flag before telling the group. Slider value
 * changes from range, pointer or template all end in SetValue, which limits the value and moves
 * the rectangles. Reading properties sends no change events.
 */
#include "engine/ui/controls.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/json_read.h"

namespace engine {

// Selectable

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // Otherwise a control switched off in mid-press would show as pressed when switched on again;
    // hovered_ stays, as the pointer may still be there.
    if (!interactable) pressed_ = false;
    ApplyTint();
}

const std::vector<const CanvasGroup*>& Selectable::Groups() const {
    const std::uint64_t version = GameObject::HierarchyVersion();
    if (groupChain_.seen != version) {
        groupChain_.seen = version;
        groupChain_.groups.clear();
        // Starting at this object puts the nearest group first, the order IsInteractable relies on
        // when it stops early.
        for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
            const CanvasGroup* g = t->GetGameObject().GetComponent<CanvasGroup>();
            if (g != nullptr && g->IsEnabled()) groupChain_.groups.push_back(g);
        }
    }
    return groupChain_.groups;
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // As ResolveGroups, over the gathered chain (its fields may change any frame).
    for (const CanvasGroup* g : Groups()) {
        // Tested before ignoreParentGroups, so a group that cuts off its parents can still block
        // its own controls. If the nearest group is interactable and ignores parents, a blocked
        // group further up has no effect.
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

SelectionState Selectable::State() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::Target() {
    // Adopts a graphic only while the handle is empty with instance id 0; an empty handle that
    // still carries an id is left alone.
    if (targetGraphic.IsEmpty() && targetGraphic.InstanceId() == 0)
        targetGraphic = GetGameObject().GetComponent<Graphic>();
    return targetGraphic.Get();
}

void Selectable::ApplyTint() {
    if (!tintTransition) return;
    Graphic* g = Target();
    if (g == nullptr) return;
    glm::vec4 c = colors.normal;
    switch (State()) {
        case SelectionState::Normal:
            c = colors.normal;
            break;
        case SelectionState::Highlighted:
            c = colors.highlighted;
            break;
        case SelectionState::Pressed:
            c = colors.pressed;
            break;
        case SelectionState::Disabled:
            c = colors.disabled;
            break;
    }
    // The multiplier scales alpha too: at 2, the default disabled colour (0.78, 0.78, 0.78, 0.5)
    // clamps to opaque white.
    g->SetTint(glm::clamp(c * colors.colorMultiplier, glm::vec4(0.0f), glm::vec4(1.0f)));
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
    ApplyTint();
}
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyTint();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyTint();
}
void Selectable::OnDisable() {
    // The event system skips disabled components, so the matching up or exit may never arrive;
    // stale flags would otherwise show at the next enable.
    pressed_ = hovered_ = false;
    if (Graphic* g = targetGraphic.Get(); g != nullptr && tintTransition) g->SetTint(colors.normal);
}

void Selectable::ReadSelectableProperties(const nlohmann::json& props, const ReadContext& ctx) {
    detail::ReadBool(props, "interactable", interactable_, ctx);
    detail::ReadBool(props, "tintTransition", tintTransition, ctx);
    std::string target;
    if (detail::ReadString(props, "targetGraphic", target, ctx))
        targetGraphic = ctx.ResolveComponent<Graphic>(target);
    detail::ReadColor(props, "normalColor", colors.normal, ctx);
    detail::ReadColor(props, "highlightedColor", colors.highlighted, ctx);
    detail::ReadColor(props, "pressedColor", colors.pressed, ctx);
    detail::ReadColor(props, "disabledColor", colors.disabled, ctx);
    detail::ReadFloat(props, "colorMultiplier", colors.colorMultiplier, ctx);
}

// Button

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// ToggleGroup

void ToggleGroup::Add(Toggle& t) {
    Handle<Toggle> h(&t);
    // SetGroup and OnEnable can both register a toggle; a second entry would count it twice in
    // ActiveToggles and defeat SetIsOn's test for the last one on.
    if (std::find(toggles_.begin(), toggles_.end(), h) == toggles_.end()) toggles_.push_back(h);
}

void ToggleGroup::Remove(Toggle& t) {
    std::erase(toggles_, Handle<Toggle>(&t));
}

// Expects the toggle to be on and registered already. With allowSwitchOff false, A on and B just
// turned on, ActiveToggles holds two, so A may go off; were B not in the list, A would count as
// the last one and refuse.
void ToggleGroup::NotifyOn(Toggle& on) {
    for (const Handle<Toggle>& h : toggles_) {
        Toggle* t = h.Get();
        if (t != nullptr && t != &on && t->IsOn()) t->SetIsOn(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Handle<Toggle>& h : toggles_) {
        if (Toggle* t = h.Get(); t != nullptr && t->IsOn()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool keep = allowSwitchOff;
    // Raised for the loop, because SetIsOn would otherwise refuse to turn off the last toggle.
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) t->SetIsOn(false);
    allowSwitchOff = keep;
}

void ToggleGroup::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    detail::ReadBool(props, "allowSwitchOff", allowSwitchOff, ctx);
}

// Toggle

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = group_.Get();
    // This toggle is on here, so a count of one means it is the last; clicking it again changes
    // nothing and sends no event.
    if (!on && group != nullptr && !group->allowSwitchOff && IsActiveAndEnabled() &&
        group->ActiveToggles().size() == 1) {
        return;  // the group keeps one toggle on
    }
    isOn_ = on;
    // The others go off and send their events before this toggle sends its own. Passing notify as
    // false silences only this toggle, not the others.
    if (on && group != nullptr && IsActiveAndEnabled()) group->NotifyOn(*this);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Remove(*this);
    group_ = group;
    if (group != nullptr && IsActiveAndEnabled()) {
        group->Add(*this);
        if (isOn_) group->NotifyOn(*this);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) {
        glm::vec4 t = g->Tint();
        t.a = isOn_ ? 1.0f : 0.0f;
        g->SetTint(t);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->Add(*this);
        if (isOn_) g->NotifyOn(*this);
    }
    ShowGraphic();
}

// The toggle keeps isOn_ while out of the group; if another is turned on meanwhile, OnEnable turns
// that one off in favour of this one.
void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get()) g->Remove(*this);
}

void Toggle::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    ReadSelectableProperties(props, ctx);
    detail::ReadBool(props, "isOn", isOn_, ctx);
    std::string path;
    if (detail::ReadString(props, "graphic", path, ctx)) graphic = ctx.ResolveComponent<Graphic>(path);
    if (detail::ReadString(props, "group", path, ctx)) group_ = ctx.ResolveComponent<ToggleGroup>(path);
}

// Slider

void Slider::SetRange(float min, float max) {
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    SetValue(value_);
}

void Slider::SetValue(float value, bool notify) {
    // NaN fails every comparison, so clamp alone would let it through, and it would then count as
    // changed on each call.
    float v = std::isnan(value) ? min_ : std::clamp(value, min_, max_);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, since SetRange may have moved its relative position.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    SetValue(min_ + (max_ - min_) * t);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool reverse =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 min(0.0f), max(1.0f);
        if (reverse) {
            min[axis] = 1.0f - t;
        } else {
            max[axis] = t;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 min(0.0f), max(1.0f);
        min[axis] = max[axis] = reverse ? 1.0f - t : t;
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(glm::vec2 screen) {
    // Measures against the parent of the fill, else of the handle, since their anchors are
    // fractions of it; with neither, the slider's own rectangle serves.
    RectTransform* area = nullptr;
    if (RectTransform* r = fillRect.Get()) area = r->ParentRectTransform();
    if (area == nullptr) {
        if (RectTransform* r = handleRect.Get()) area = r->ParentRectTransform();
    }
    if (area == nullptr) area = &RectTransform::Require(GetGameObject());
    const std::optional<glm::vec2> local = RectUtil::ScreenToLocal(*area, screen);
    if (!local) return;
    const UiRect r = area->Rect();
    const int axis =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    const float extent = r.Size()[axis];
    if (extent <= 0.0f) return;
    // For an area from -100 to 100, local 50 gives 150 / 200 = 0.75, mirrored to 0.25 for
    // RightToLeft to match UpdateVisuals. Pointers beyond the area stick to the nearer end.
    float t = std::clamp(((*local)[axis] - r.min[axis]) / extent, 0.0f, 1.0f);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    ReadSelectableProperties(props, ctx);
    // Must keep the order of SliderDirection, because ReadEnum casts the index.
    static const char* const kDirections[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    detail::ReadEnum(props, "direction", direction, kDirections, ctx);
    detail::ReadBool(props, "wholeNumbers", wholeNumbers, ctx);
    detail::ReadFloat(props, "minValue", min_, ctx);
    detail::ReadFloat(props, "maxValue", max_, ctx);
    if (max_ < min_) std::swap(min_, max_);
    // Held back until range and rounding are known: a value of 50 with maxValue 100 would be cut
    // to 1 by the default range. Starting from value_ fits the old value to the new range when the
    // key is missing.
    float v = value_;
    detail::ReadFloat(props, "value", v, ctx);
    std::string path;
    if (detail::ReadString(props, "fillRect", path, ctx))
        fillRect = ctx.ResolveComponent<RectTransform>(path);
    if (detail::ReadString(props, "handleRect", path, ctx))
        handleRect = ctx.ResolveComponent<RectTransform>(path);
    SetValue(v, false);
}

}  // namespace engine
