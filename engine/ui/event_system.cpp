/*
 * Keeps one record per pointer id and turns raw pointer events into handler calls. Each event
 * first updates the record's position and topmost hit, then its phase drives hover, press, drag
 * and release. The press and drag targets are chosen at pointer down and kept until release, so
 * later calls go to them even when the pointer has moved elsewhere. Text and key input takes a
 * separate path, to the selected object that a press sets or clears.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/time/detail/safe_call.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Needs a current world, since the pointer is used without a check.
EventSystem& Events() {
    return World::Current()->Service<EventSystem>();
}

namespace {

// Calls fn on every enabled component of go implementing H. A handler that throws is logged.
template <class H, class F>
void Execute(GameObject* go, F&& fn) {
    // Lets callers pass a handle's Get() or a failed handler search straight in.
    if (go == nullptr) return;
    for (H* h : HandlersOn<H>(*go)) {
        auto* b = dynamic_cast<Behaviour*>(h);
        // Tested just before each call, so a handler that disables a later component on the same
        // object also stops its call.
        if (b != nullptr && !b->IsActiveAndEnabled()) continue;
        detail::SafeCall("ui", fn, *h);
    }
}

bool Contains(const std::vector<Handle<GameObject>>& list, const Handle<GameObject>& h) {
    return std::find(list.begin(), list.end(), h) != list.end();
}

}  // namespace

// Adding a new id can move the stored records, so a reference or a PointerData result must not be
// kept across that.
EventSystem::Pointer& EventSystem::State(int id) {
    for (Pointer& p : pointers_) {
        if (p.id == id) return p;
    }
    pointers_.push_back({});
    pointers_.back().id = id;
    pointers_.back().data.pointerId = id;
    return pointers_.back();
}

void EventSystem::Process(const std::vector<PointerEvent>& events) {
    // Without events the layout refresh is skipped too.
    if (events.empty()) return;
    Ui().Update();
    for (const PointerEvent& e : events) ProcessEvent(e);
}

void EventSystem::ProcessEvent(const PointerEvent& event) {
    Pointer& p = State(event.pointerId);
    PointerEventData& d = p.data;
    // Must come before position is overwritten: moving from x 100 to 112 gives 12, while the other
    // order would give 0.
    d.delta = event.position - d.position;
    d.position = event.position;
    Ui().RaycastAll(event.position, hits_);
    d.currentRaycast = hits_.empty() ? UiRaycastHit{} : hits_.front();
    p.overUi = d.currentRaycast.gameObject != nullptr;
    switch (event.phase) {
        case PointerPhase::Down:
            if (p.down) Release(p, false);  // a lost up: finish the old press first
            Down(p);
            break;
        case PointerPhase::Move:
            Move(p);
            break;
        case PointerPhase::Up:
            Release(p, true);
            break;
        case PointerPhase::Cancel:
            Release(p, false);
            break;
    }
}

// Compares the old and new chains from object to root and tells only the difference. Moving from
// button A to its sibling B under a panel sends exit to A and enter to B, and nothing to the
// panel. p.hovered is replaced last because both loops compare against it; a null target exits
// everything.
void EventSystem::UpdateHover(Pointer& p, GameObject* target) {
    std::vector<Handle<GameObject>> chain;
    for (GameObject* g = target; g != nullptr;) {
        chain.emplace_back(g);
        Transform* parent = g->GetTransform().Parent();
        g = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
    PointerEventData& d = p.data;
    for (const Handle<GameObject>& old : p.hovered) {
        if (!Contains(chain, old))
            Execute<IPointerExitHandler>(old.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    }
    d.pointerEnter = target;
    for (const Handle<GameObject>& now : chain) {
        if (!Contains(p.hovered, now))
            Execute<IPointerEnterHandler>(now.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    }
    p.hovered = std::move(chain);
}

void EventSystem::Down(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* hit = d.currentRaycast.gameObject;
    p.down = true;
    d.pressPosition = d.position;
    d.pressRaycast = d.currentRaycast;
    // The jump from the pointer's last known place to the press point is not movement.
    d.delta = glm::vec2(0.0f);
    d.dragging = false;
    d.eligibleForClick = true;
    UpdateHover(p, hit);

    GameObject* press = FindEventHandler<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not downs must still be remembered as pressed, or Release
    // would never click it.
    if (press == nullptr) press = FindEventHandler<IPointerClickHandler>(hit);
    d.pointerPress = press;
    d.rawPointerPress = hit;
    GameObject* drag = FindEventHandler<IDragHandler>(hit);
    d.pointerDrag = drag;
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });

    // Touching anything else ends editing; touching a text field starts it.
    GameObject* editable = FindEventHandler<ITextInputHandler>(hit);
    SetSelected(editable);
}

void EventSystem::Move(Pointer& p) {
    PointerEventData& d = p.data;
    // Touch pointers hover only while pressed; the mouse hovers always.
    if (p.down || p.id == 0) UpdateHover(p, d.currentRaycast.gameObject);
    if (!p.down) return;
    GameObject* drag = d.pointerDrag.Get();
    if (drag == nullptr) return;
    // Measures the straight distance from the press point, not the path travelled: from (100, 100)
    // to (106, 108) is exactly 10, enough at the default threshold. The same event then also sends
    // the first OnDrag.
    if (!d.dragging && glm::length(d.position - d.pressPosition) >= dragThresholdPixels) {
        d.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        GameObject* press = d.pointerPress.Get();
        // A control that handles both press and drag, such as Slider, keeps its press. Otherwise
        // pointerPress is cleared so that Release does not send a second up.
        if (press != nullptr && press != drag) {
            // The drag takes the pointer: the pressed control lets go without a click.
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
        }
    }
    if (d.dragging) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Pointer& p, bool click) {
    PointerEventData& d = p.data;
    if (!p.down) {
        // An up or cancel without a press still ends a touch pointer's hover; pointer 0 keeps its
        // own.
        if (p.id != 0) UpdateHover(p, nullptr);
        return;
    }
    GameObject* hit = d.currentRaycast.gameObject;
    GameObject* press = d.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The release must lead to the same object as the press, so sliding off a button before
    // lifting gives an up but no click.
    if (click && press != nullptr && d.eligibleForClick &&
        FindEventHandler<IPointerClickHandler>(hit) == press) {
        d.clickCount += 1;
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging)
        Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Cleared only after the up, click and end-drag handlers, which can still read the press and
    // drag targets from the data.
    p.down = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.rawPointerPress = nullptr;
    UpdateHover(p, p.id == 0 ? hit : nullptr);  // a lifted finger leaves whatever it was over
}

bool EventSystem::IsPointerOverUi(int pointerId) const {
    for (const Pointer& p : pointers_) {
        // Release leaves overUi as the last hit test set it, so the answer still holds after the
        // pointer is lifted.
        if (p.id == pointerId) return p.overUi;
    }
    return false;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
    for (const Pointer& p : pointers_) {
        if (p.id == pointerId) return &p.data;
    }
    return nullptr;
}

void EventSystem::SetSelected(GameObject* go) {
    if (selected_.Get() == go) return;
    GameObject* old = selected_.Get();
    // Stored before the callbacks, so OnDeselect already sees the new object through Selected().
    // Either side may be null, and Execute then does nothing.
    selected_ = go;
    Execute<ITextInputHandler>(old, [](ITextInputHandler& h) { h.OnDeselect(); });
    Execute<ITextInputHandler>(go, [](ITextInputHandler& h) { h.OnSelect(); });
}

void EventSystem::SendText(std::string_view utf8) {
    Execute<ITextInputHandler>(selected_.Get(), [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::SendKey(EditKey key) {
    Execute<ITextInputHandler>(selected_.Get(), [&](ITextInputHandler& h) { h.OnEditKey(key); });
}

bool EventSystem::WantsTextInput() const {
    return selected_.Get() != nullptr;
}

}  // namespace engine
