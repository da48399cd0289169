// engine/core/game_object.h: a named node with a transform and components, owned by its parent or scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
public:
    // Creates an object under parent, or as a root of the world's active scene when parent is null.
    // The returned reference lives until Destroy takes effect; keep a Handle beyond one call.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Finds "Root/child/grandchild" across the loaded scenes (inactive objects too); nullptr when missing.
    static GameObject* Find(std::string_view path);

    ~GameObject() override;

    [[nodiscard]] Transform& GetTransform() { return *transform_; }
    [[nodiscard]] const Transform& GetTransform() const { return *transform_; }
    [[nodiscard]] int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    [[nodiscard]] const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] Scene* GetScene() const { return scene_; }

    [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
    [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable/OnDisable (and a first Awake) over the subtree whose activity changes.
    void SetActive(bool active);

    // Adds a component; Awake (and OnEnable) run at once when the object is active in the hierarchy.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), &ComponentType::Of<T>());
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    // First component of the type (or a type derived from it), or nullptr. Compares type ids: cheap
    // enough for every node of every frame.
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        const ComponentType& want = ComponentType::Of<T>();
        // The exact-type array is contiguous: the common case reads no component until it finds one.
        const std::size_t n = types_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (types_[i] != &want) {
                if constexpr (std::is_final_v<T>) continue;
                if (!components_[i]->template IsA<T>(want)) continue;
            }
            if (!components_[i]->IsDestroyPending()) return Cast<T>(components_[i].get());
        }
        return nullptr;
    }
    // Every component of the type, into the caller's buffer (cleared first; no allocation once it has room).
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        const ComponentType& want = ComponentType::Of<T>();
        for (const auto& c : components_) {
            if (c->template IsA<T>(want) && !c->IsDestroyPending()) out.push_back(Cast<T>(c.get()));
        }
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents<T>(out);
        return out;
    }
    // Calls fn(T&) on every component of the type, in the order added; no allocation.
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const {
        const ComponentType& want = ComponentType::Of<T>();
        for (const auto& c : components_) {
            if (c->template IsA<T>(want) && !c->IsDestroyPending()) fn(*Cast<T>(c.get()));
        }
    }
    // Depth first through the subtree, this object first.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Bumped by every change of any object's components (added, removed, destroyed, enabled or disabled),
    // activity or place in a hierarchy. Caches of what hangs where compare against it.
    [[nodiscard]] static std::uint64_t HierarchyVersion() { return hierarchyVersion_; }
    static void TouchHierarchy() { ++hierarchyVersion_; }
    // The same, bumped only by changes to observed objects or their direct children: a cache over one part
    // of the world (the UI's tree) marks the objects it holds and ignores changes everywhere else.
    [[nodiscard]] static std::uint64_t ObservedVersion() { return observedVersion_; }
    void MarkObserved() { observed_ = true; }
    [[nodiscard]] bool IsObserved() const { return observed_; }
    // Records a structural change of this object (its components, activity or place).
    void TouchStructure();

private:
    friend class Transform;
    friend class Scene;
    friend class World;
    friend class SceneManager;
    friend void DontDestroyOnLoad(GameObject& root);
    struct PrivateTag {};

public:
    GameObject(PrivateTag, std::string name);  // use Create or Instantiate

private:
    void Attach(std::unique_ptr<Component> component, const ComponentType* exact = nullptr);
    template <class T>
    static T* Cast(Component* c) {
        if constexpr (requires { static_cast<T*>(c); }) {
            return static_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);  // an interface beside Component: a cross-cast
        }
    }
    void SetSceneRecursive(Scene* scene);
    void RefreshActive(bool parentActive);
    template <class T>
    static void Collect(const GameObject& go, bool includeInactive, std::vector<T*>& out, bool firstOnly);

    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    std::vector<const ComponentType*> types_;             // components_[i]->Type(), side by side
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once placed under an active parent or scene
    bool destroying_ = false;         // its OnDisable/OnDestroy pass is running
    bool observed_ = false;
    inline static std::uint64_t hierarchyVersion_ = 1;
    inline static std::uint64_t observedVersion_ = 1;
};

// Copies of objects made by one Instantiate, so components can point their handles at the copies.
class CloneMap {
public:
    // The copy of an object inside the copied subtree, or the object itself when it was outside.
    [[nodiscard]] Object* Map(Object* original) const;
    template <class T>
    void Remap(Handle<T>& handle) const {
        if (T* t = handle.Get()) handle = Handle<T>(static_cast<T*>(Map(t)));
    }
    void Add(const Object* original, Object* copy) { pairs_[original] = copy; }

private:
    std::unordered_map<const Object*, Object*>
        pairs_;  // a big template remaps every handle: keep lookups O(1)
};

// Deep copy of original's subtree under parent (or as a root of the active scene). The copy gets new ids;
// handles inside the subtree are pointed at the copies. Awake/OnEnable run once the whole copy is built.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
// Deferred to the end of the frame: the object (and its subtree) or the component is then destroyed and
// every handle to it reads as empty. Destroying the transform destroys the object.
void Destroy(Object* object);
// At once; for loaders and tests. Never call it on an object whose callback is running.
void DestroyImmediate(Object* object);
// Keeps a root object (and its subtree) alive across single-mode scene loads.
void DontDestroyOnLoad(GameObject& root);

template <class T>
void GameObject::Collect(const GameObject& go, bool includeInactive, std::vector<T*>& out, bool firstOnly) {
    if (!includeInactive && !go.ActiveInHierarchy()) return;
    for (const auto& c : go.components_) {
        if (c->template IsA<T>() && !c->IsDestroyPending()) {
            out.push_back(Cast<T>(c.get()));
            if (firstOnly) return;
        }
    }
    for (const auto& child : go.transform_->children_) {
        Collect<T>(*child, includeInactive, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Collect<T>(*this, includeInactive, out, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Collect<T>(*this, includeInactive, out, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t != nullptr; t = t->Parent()) {
        if (T* found = t->GetGameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
