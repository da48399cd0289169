/*
 * Builds, finds, activates, copies and re-homes objects in a tree where a parent's child list, or
 * a scene's root list, owns each placed node. Changes to components, activity or place call
 * TouchStructure, which bumps the counters that caches compare against. Attach and RefreshActive
 * run the lifecycle: Awake once, on first activation, then OnEnable or OnDisable as activity
 * changes. Those callbacks can destroy or switch off the object being worked on, so both methods
 * check handles again after calling out. Instantiate builds its copy inactive and activates it
 * last, so the same two methods give it a normal start.
 */
#include "engine/core/game_object.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(PrivateTag, std::string name) : Object(std::move(name)) {
    // The transform is wired by hand because Attach calls TouchStructure, which reads transform_
    // before it would be set. awoken_ is preset so RefreshActive does not wake it. It must take
    // index 0: the destructor and Instantiate both count on that.
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->type_ = &ComponentType::Of<Transform>();
    t->awoken_ = true;
    transform_ = t.get();
    types_.push_back(t->type_);
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then our components in reverse order of adding; the transform goes last.
    transform_->children_.clear();
    // Stopping at one keeps transform_ valid while the other components are destroyed; slot 0 is
    // freed with the members afterwards. types_ shrinks alongside because GetComponent uses one
    // index for both arrays.
    while (components_.size() > 1) {
        components_.pop_back();
        types_.pop_back();
    }
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    World* world = World::Current();
    assert(world != nullptr && "GameObject::Create needs a current World");
    auto owned = std::make_unique<GameObject>(PrivateTag{}, std::move(name));
    GameObject& go = *owned;
    // A child takes its parent's scene and current activity, so under an inactive parent it starts
    // inactive. No callbacks are needed here, as the object holds only its transform. go stays
    // valid after the move, since only the owning pointer changes hands.
    if (parent != nullptr) {
        go.transform_->parent_ = parent;
        go.scene_ = parent->GetGameObject().scene_;
        go.activeInHierarchy_ = parent->GetGameObject().activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
        ++parent->version_;
    } else {
        Scene& scene = world->Scenes().ActiveScene();
        go.scene_ = &scene;
        go.activeInHierarchy_ = true;
        scene.roots_.push_back(std::move(owned));
    }
    // Called after parent_ is set, because an observed parent is what makes a new child count
    // towards ObservedVersion.
    go.TouchStructure();
    return go;
}

namespace {

// The next non-empty step of a path ("a//b" and leading or trailing slashes read as "a/b").
std::string_view NextStep(std::string_view& path) {
    // Cuts one step off the front and leaves the remainder in path. For "a//b" the first call
    // returns "a" and leaves "/b"; the second skips the empty step before the slash and returns
    // "b". An empty result means the path is used up.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (!step.empty()) return step;
    }
    return {};
}

}  // namespace

GameObject* GameObject::Find(std::string_view path) {
    World* world = World::Current();
    if (world == nullptr) return nullptr;
    const std::string_view rootName = NextStep(path);
    if (rootName.empty()) return nullptr;
    // Objects waiting for their end-of-frame destroy are already gone as far as lookups are concerned.
    for (Scene* scene : world->Scenes().LoadedScenes()) {
        for (const auto& root : scene->roots_) {
            if (root->Name() != rootName || root->IsDestroyPending()) continue;
            GameObject* current = root.get();
            // Every matching root starts from its own copy of the remaining path, so if the first
            // "Level" has no "Gate", a second root named "Level" is still tried.
            std::string_view rest = path;
            for (std::string_view step = NextStep(rest); current != nullptr && !step.empty();
                 step = NextStep(rest)) {
                // The first child with the name is taken and the walk does not back up: if two
                // children are called "A" and only the second holds "B", "A/B" is not found under
                // this root.
                GameObject* next = nullptr;
                for (const auto& child : current->transform_->children_) {
                    if (child->Name() == step && !child->IsDestroyPending()) {
                        next = child.get();
                        break;
                    }
                }
                current = next;
            }
            if (current != nullptr) return current;
        }
    }
    return nullptr;
}

void GameObject::TouchStructure() {
    ++hierarchyVersion_;
    const Transform* parent = transform_->Parent();
    // Only the direct parent is checked, so a change to a grandchild of an observed object counts
    // only if the grandchild or its own parent is marked as well.
    if (observed_ || (parent != nullptr && parent->GetGameObject().observed_)) ++observedVersion_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    TouchStructure();
    const Transform* parent = transform_->Parent();
    // A root has no parent to ask, so being in a scene counts as an active parent. Under an
    // inactive parent only activeSelf_ changes and no callback runs; the flag takes effect when
    // the parent is activated.
    const bool parentActive =
        parent != nullptr ? parent->GetGameObject().activeInHierarchy_ : scene_ != nullptr;
    RefreshActive(parentActive);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = activeSelf_ && parentActive && !IsDestroyPending();
    // An unchanged result ends the walk for the whole subtree. When a parent turns on, a child
    // whose own flag is off stays inactive here, and nothing below it is visited.
    if (now == activeInHierarchy_) return;
    // Stored before any callback, so a component added from one sees the new state in Attach, and
    // a nested SetActive has something to compare with.
    activeInHierarchy_ = now;
    TouchStructure();
    World* world = World::Current();
    const Handle<GameObject> self(this);
    // Callbacks may add, destroy or re-activate while we walk, so walk a snapshot of handles. Components
    // added meanwhile already ran their own Awake/OnEnable in Attach. A callback that flips our activity back
    // ran its own full pass, so this one stops.
    auto interrupted = [&] { return self.Get() == nullptr || activeInHierarchy_ != now; };
    std::vector<Handle<Component>> components;
    components.reserve(components_.size());
    for (const auto& c : components_) components.emplace_back(c.get());
    for (const Handle<Component>& h : components) {
        if (now) {
            if (Component* c = h.Get(); c != nullptr && !c->awoken_ && !c->IsDestroyPending()) {
                c->awoken_ = true;
                c->Awake();
                if (interrupted()) return;
            }
            // Fetched again because Awake may have destroyed this component. The live_ test below
            // skips a behaviour that a callback has already brought live, so it does not get a
            // second OnEnable.
            Component* hc = h.Get();
            auto* b = hc != nullptr && hc->IsA<Behaviour>() ? static_cast<Behaviour*>(hc) : nullptr;
            if (b != nullptr && b->enabled_ && !b->live_ && !b->IsDestroyPending()) {
                if (world != nullptr) world->OnBehaviourEnabled(*b);
                b->OnEnable();
            }
        } else {
            Component* hc = h.Get();
            auto* b = hc != nullptr && hc->IsA<Behaviour>() ? static_cast<Behaviour*>(hc) : nullptr;
            if (b != nullptr && b->live_) {
                if (world != nullptr) world->OnBehaviourDisabled(*b);
                b->OnDisable();
            }
        }
        if (interrupted()) return;
    }
    std::vector<Handle<GameObject>> children;
    children.reserve(transform_->children_.size());
    for (const auto& child : transform_->children_) children.emplace_back(child.get());
    for (const Handle<GameObject>& h : children) {
        GameObject* child = h.Get();
        if (child == nullptr || child->transform_->parent_ != transform_) continue;  // moved away meanwhile
        child->RefreshActive(now);
        if (interrupted()) return;
    }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

// A null exact means the class is read from the object itself, as for the unique_ptr overload of
// AddComponent, where only a Component pointer is known.
void GameObject::Attach(std::unique_ptr<Component> component, const ComponentType* exact) {
    Component* c = component.get();
    c->gameObject_ = this;
    // The exact class, so that look-ups can trust it: a class derived from a component without its own
    // ComponentBase still gets an id of its own here.
    c->type_ = exact != nullptr ? exact : &ComponentType::ForTypeInfo(typeid(*c));
    TouchStructure();
    types_.push_back(c->type_);
    components_.push_back(std::move(component));
    // An object in its destroy pass only tears down: a component added by OnDisable/OnDestroy gets no
    // lifecycle.
    if (!activeInHierarchy_ || destroying_) return;
    Handle<Component> alive(c);
    c->awoken_ = true;
    c->Awake();
    // Awake may have destroyed the component or switched its object off. In the second case
    // OnEnable is left to the RefreshActive pass of the next activation, which will not repeat
    // Awake.
    if (alive.Get() == nullptr || !activeInHierarchy_) return;
    if (auto* b = c->IsA<Behaviour>() ? static_cast<Behaviour*>(c) : nullptr;
        b != nullptr && b->enabled_ && !b->live_) {
        if (World* world = World::Current()) world->OnBehaviourEnabled(*b);
        b->OnEnable();
    }
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : transform_->children_) child->SetSceneRecursive(scene);
}

Object* CloneMap::Map(Object* original) const {
    const auto it = pairs_.find(original);
    return it != pairs_.end() ? it->second : original;
}

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    assert(World::Current() != nullptr);
    CloneMap map;
    // Build the copy as an inactive root first, so Awake and OnEnable only run once it is complete.
    GameObject& root = GameObject::Create(original.Name());
    // Create makes an active root in the active scene. Switching it off while it has only a
    // transform runs no callbacks, and children created below then start inactive too.
    root.SetActive(false);
    map.Add(&original, &root);
    map.Add(&original.GetTransform(), &root.GetTransform());
    root.SetLayer(original.Layer());
    root.SetTag(original.Tag());
    // A copy placed as a root, or under a parent keeping the world pose, stands where the original stands in
    // the world; one placed under a parent in local space takes the original's local pose.
    const Transform& from = original.GetTransform();
    // With no rotation or scaling, an original at local x = 2 under a parent at x = 10 gives the
    // copy x = 12 in world pose and x = 2 in local pose.
    const bool worldPose = parent == nullptr || worldPositionStays;
    root.GetTransform().SetLocalPosition(worldPose ? from.Position() : from.LocalPosition());
    root.GetTransform().SetLocalRotation(worldPose ? from.Rotation() : from.LocalRotation());
    root.GetTransform().SetLocalScale(worldPose ? from.LossyScale() : from.LocalScale());

    struct Job {
        const GameObject* src;
        GameObject* dst;
    };
    std::vector<Job> jobs{{&original, &root}};
    std::vector<Component*> copies;
    // Works breadth first through a list that grows as children are found. The job is copied out
    // because push_back may reallocate jobs and leave a reference dangling.
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        const Job job = jobs[j];
        // Starts at 1: slot 0 is the transform, which Create has already made and whose values are
        // set separately.
        for (std::size_t i = 1; i < job.src->Components().size(); ++i) {
            const Component& sc = *job.src->Components()[i];
            if (sc.IsDestroyPending()) continue;
            std::unique_ptr<Component> cc = sc.Clone();
            if (!cc) {
                Log::Warn("instantiate: component '{}' on '{}' cannot be copied; left out", sc.TypeName(),
                          job.src->Name());
                continue;
            }
            map.Add(&sc, cc.get());
            copies.push_back(cc.get());
            job.dst->AddComponent(std::move(cc));  // inactive: no lifecycle yet
        }
        const Transform& st = job.src->GetTransform();
        for (int c = 0; c < st.ChildCount(); ++c) {
            const GameObject& sChild = st.GetChild(c)->GetGameObject();
            if (sChild.IsDestroyPending()) continue;
            GameObject& dChild = GameObject::Create(sChild.Name(), &job.dst->GetTransform());
            map.Add(&sChild, &dChild);
            map.Add(&sChild.GetTransform(), &dChild.GetTransform());
            dChild.SetLayer(sChild.Layer());
            dChild.SetTag(sChild.Tag());
            dChild.GetTransform().SetLocalPosition(sChild.GetTransform().LocalPosition());
            dChild.GetTransform().SetLocalRotation(sChild.GetTransform().LocalRotation());
            dChild.GetTransform().SetLocalScale(sChild.GetTransform().LocalScale());
            // Runs no callbacks, as the copy is still inactive; it only records the flag, so this
            // child stays off when the root is turned on.
            if (!sChild.ActiveSelf()) dChild.SetActive(false);
            jobs.push_back({&sChild, &dChild});
        }
    }
    // Waits until the map is complete. Remapped earlier, a handle to an object not yet copied
    // would keep pointing at the original.
    for (Component* c : copies) c->RemapReferences(map);

    // The parent is set before activation, so Awake and OnEnable see the final place in the tree.
    // A copy of an object whose own flag is off stays off, and its Awake waits for the first
    // activation.
    if (parent != nullptr) root.GetTransform().SetParent(parent, worldPositionStays);
    if (original.ActiveSelf()) root.SetActive(true);
    return root;
}

// Null is accepted and ignored, and without a current World the call does nothing.
void Destroy(Object* object) {
    if (object == nullptr) return;
    if (World* world = World::Current()) world->QueueDestroy(object);
}

void DestroyImmediate(Object* object) {
    if (object == nullptr) return;
    if (World* world = World::Current()) world->DestroyNow(object);
}

void DontDestroyOnLoad(GameObject& root) {
    World* world = World::Current();
    if (world == nullptr) return;
    if (root.GetTransform().Parent() != nullptr) {
        Log::Warn("scene: DontDestroyOnLoad works on roots only; '{}' has a parent", root.Name());
        return;
    }
    Scene& kept = world->Scenes().KeptScene();
    Scene* from = root.GetScene();
    // An object already in the kept scene is left alone, so a repeated call has no effect.
    if (from == &kept || from == nullptr) return;
    auto& roots = from->roots_;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() == &root) {
            // Ownership is taken out before the erase, because erasing a slot that still owned the
            // object would destroy it. The object keeps its address and activity, so no callbacks
            // run; only its owner and the subtree's scene pointers change.
            std::unique_ptr<GameObject> owned = std::move(*it);
            roots.erase(it);
            kept.roots_.push_back(std::move(owned));
            root.TouchStructure();
            root.SetSceneRecursive(&kept);
            return;
        }
    }
}

}  // namespace engine
