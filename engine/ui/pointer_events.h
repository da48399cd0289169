// engine/ui/pointer_events.h: pointer event data and the handler interfaces components implement to get them.
// A handler receives an event when the pointer's target is its object or one of its children (the nearest
// object up the tree that has a handler of that kind gets it, every such component on that object).
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {

class Graphic;

struct UiRaycastHit {
    Graphic* graphic = nullptr;  // valid for the call only
    GameObject* gameObject = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // draw position in the frame: larger is on top
    glm::vec2 screenPosition{0.0f};
};

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, bottom-left origin
    glm::vec2 delta{0.0f};          // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};  // where it went down
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    Handle<GameObject> pointerEnter;     // object under the pointer
    Handle<GameObject> pointerPress;     // object that took the down (click target)
    Handle<GameObject> rawPointerPress;  // object hit at the down
    Handle<GameObject> pointerDrag;      // object that takes the drag
    UiRaycastHit currentRaycast;         // the hit this event is about (gameObject may be null)
    UiRaycastHit pressRaycast;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent at the down to the object that would take a drag (scroll views stop their inertia here).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

// Live components of go implementing the interface H (handler interfaces are not components themselves).
template <class H>
std::vector<H*> HandlersOn(const GameObject& go) {
    std::vector<H*> out;
    for (const auto& c : go.Components()) {
        if (c->IsDestroyPending() || !c->template IsA<H>()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);  // a cross-cast, on matches only
    }
    return out;
}

// The nearest object from go upward with a live, enabled component implementing H; nullptr when none.
template <class H>
GameObject* FindEventHandler(GameObject* go) {
    for (GameObject* g = go; g != nullptr;) {
        for (const auto& c : g->Components()) {
            if (c->IsDestroyPending() || !c->template IsA<H>()) continue;
            auto* b = c->template IsA<Behaviour>() ? static_cast<Behaviour*>(c.get()) : nullptr;
            if (b == nullptr || b->IsActiveAndEnabled()) return g;
        }
        Transform* parent = g->GetTransform().Parent();
        g = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

}  // namespace engine
