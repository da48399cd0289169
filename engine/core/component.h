// engine/core/component.h: components attached to game objects, and behaviours with the frame lifecycle.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/component_type.h"
#include "engine/core/frame_time.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class World;
class CloneMap;
class Collider;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    ~Component() override = default;

    [[nodiscard]] GameObject& GetGameObject() const { return *gameObject_; }
    [[nodiscard]] Transform& GetTransform() const;
    // The exact class of this component, set when it is attached to an object (nullptr before that).
    [[nodiscard]] const ComponentType* Type() const { return type_; }
    // Whether this component is a T (T itself, a class derived from it, or one implementing it), by its
    // type id: an integer compare, no walk of the language's type information after the first answer.
    template <class T>
    [[nodiscard]] bool IsA() const {
        return IsA<T>(ComponentType::Of<T>());
    }
    // The same with want = ComponentType::Of<T>() looked up once by the caller (loops over components).
    template <class T>
    [[nodiscard]] bool IsA(const ComponentType& want) const {
        if constexpr (std::is_same_v<T, Component>) {
            return true;
        } else {
            if (type_ == nullptr) return dynamic_cast<const T*>(this) != nullptr;
            return type_->Is<T>(want, *this);
        }
    }
    // The registered type name ("MeshRenderer"), or "" for unregistered types.
    [[nodiscard]] virtual const char* TypeName() const { return ""; }

    // A deep copy for Instantiate. Components made with ComponentBase get it for free; others that
    // return nullptr are left out of copies (with a warning).
    [[nodiscard]] virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a whole subtree was copied: point handles at the copies of objects inside the subtree.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

    // Called once, when the object is first active in the hierarchy (or at once when added to one).
    virtual void Awake() {}
    virtual void OnDestroy() {}

protected:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;     // set by GameObject::AddComponent; the object owns this component
    const ComponentType* type_ = nullptr;  // the exact class; set with gameObject_
    bool awoken_ = false;
};

// A component with an enabled flag and the per-frame hooks.
// Order: Awake; OnEnable when enabled and active; Start before its first Update (on the frame after it
// was created, or the first frame it is enabled); Update and LateUpdate each frame; OnDisable when
// disabled, deactivated or destroyed; OnDestroy last.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
    ~Behaviour() override;

    [[nodiscard]] bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const;

    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The defaults do nothing and note so: the world then leaves this behaviour out of those passes (a
    // frame walks only the behaviours that do something each frame).
    virtual void Update(const FrameTime& /*time*/) { skipsUpdate_ = true; }
    virtual void LateUpdate(const FrameTime& /*time*/) { skipsLateUpdate_ = true; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics contacts, sent to the behaviours of both objects after the fixed step that found them, with
    // the other object's collider. Triggers get enter/exit; solid pairs with a rigid body get enter/exit.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}
    virtual void OnCollisionExit(Collider& /*other*/) {}

private:
    friend class World;
    friend class GameObject;
    bool enabled_ = true;
    bool started_ = false;
    bool live_ = false;             // OnEnable ran and OnDisable has not: it is in the world's update list
    bool skipsUpdate_ = false;      // its Update is the default one
    bool skipsLateUpdate_ = false;  // its LateUpdate is the default one
    int updateIndex_ = -1;
};

// Base for concrete components: gives Clone() through the copy constructor and the registered name.
//   class Spinner final : public ComponentBase<Spinner, Behaviour> { ... };
template <class Derived, class Base = Behaviour>
class ComponentBase : public Base {
public:
    using Base::Base;
    [[nodiscard]] std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
