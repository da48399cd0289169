/*
 * Owns the loaded scenes and carries out loads and unloads. LoadScene makes an empty scene active,
 * has Build fill it, then either rolls back or retires the old scenes, and Finish tells the
 * listeners. LoadSceneAsync only queues a request, which Tick later hands to the same LoadScene.
 * The kept scene is held apart from scenes_, so neither a single load nor an unload touches it.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// OnDestroy of one root may destroy another at once, so the roots are held by handle while they go.
void DestroyRoots(const Scene& scene) {
    World* world = World::Current();
    if (world == nullptr) return;
    std::vector<Handle<GameObject>> roots;
    for (GameObject* root : scene.Roots()) roots.emplace_back(root);
    for (const Handle<GameObject>& h : roots)
        if (GameObject* root = h.Get()) world->DestroyNow(root);
}

}  // namespace

Scene::Scene(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

// Roots already marked for destruction are passed over, so a replacement with the same name is
// found within the same frame.
GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->Name() == name && !r->IsDestroyPending()) return r.get();
    return nullptr;
}

void SceneLoadOperation::OnCompleted(std::function<void(SceneLoadOperation&)> fn) {
    // An empty std::function would throw when called, so it is dropped here.
    if (!fn) return;
    if (done_) {
        fn(*this);
        return;
    }
    completed_.push_back(std::move(fn));
}

SceneManager::SceneManager() : kept_(std::make_unique<Scene>("DontDestroyOnLoad", "DontDestroyOnLoad")) {
    kept_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterBuilder(std::string name, Builder builder, std::string path) {
    // This copy must come before name is moved into the new entry below.
    if (path.empty()) path = name;
    for (Registered& r : builders_) {
        if (r.name == name) {
            r.builder = std::move(builder);
            r.path = std::move(path);
            return;
        }
    }
    builders_.push_back({std::move(name), std::move(path), std::move(builder)});
}

void SceneManager::AddSource(Source source) {
    sources_.push_back(std::move(source));
}

Scene& SceneManager::ActiveScene() {
    // Also true after UnloadScene removed the last scene, so callers still get a valid reference.
    if (active_ == nullptr) {
        // Objects made before any load (tests, start-up) live in an untitled scene.
        scenes_.push_back(std::make_unique<Scene>("Untitled", ""));
        active_ = scenes_.back().get();
        active_->loaded_ = true;
    }
    return *active_;
}

Scene* SceneManager::FindScene(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->Name() == name) return s.get();
    if (kept_->Name() == name) return kept_.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    out.push_back(kept_.get());
    return out;
}

// The first builder with the name decides: if it returns false, the sources are not asked. A
// source leaves path alone, so it stays equal to the scene name.
bool SceneManager::Build(std::string_view name, Scene& scene, std::string& path) {
    for (Registered& r : builders_) {
        if (r.name == name) {
            path = r.path;
            return r.builder(scene);
        }
    }
    for (Source& source : sources_) {
        if (source(name, scene)) return true;
    }
    return false;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto scene = std::make_unique<Scene>(std::string(name), std::string(name));
    Scene* raw = scene.get();
    raw->loaded_ = true;
    scenes_.push_back(std::move(scene));
    Scene* previousActive = active_;
    active_ = raw;  // roots made by the builder go here
    std::string path = raw->path_;
    if (!Build(name, *raw, path)) {
        // The scenes already loaded stay as they were: a failed load never leaves the player with nothing.
        Log::Error("scene: could not load '{}': no builder or bundle provides it", name);
        DestroyRoots(*raw);
        // Searched for again because the builder or the teardown of roots can change scenes_.
        auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == raw; });
        if (it != scenes_.end()) scenes_.erase(it);
        active_ = previousActive;
        return false;
    }
    raw->path_ = path;
    if (mode == LoadSceneMode::Single) {
        // Everything not kept goes once the new scene stands.
        std::vector<std::unique_ptr<Scene>> old;
        // Old scenes leave scenes_ before their roots are destroyed, so teardown code that looks
        // up scenes no longer finds them. With {A, B, raw}, old becomes {A, B} and scenes_ goes
        // from {null, null, raw} to {raw}.
        for (auto& s : scenes_)
            if (s.get() != raw) old.push_back(std::move(s));
        scenes_.erase(std::remove(scenes_.begin(), scenes_.end(), nullptr), scenes_.end());
        for (auto& s : old) {
            DestroyRoots(*s);
            s->loaded_ = false;
        }
    } else if (previousActive != nullptr) {
        // An additive load gives the active role back; if no scene was active before, the new one
        // keeps it.
        active_ = previousActive;
    }
    Finish(*raw, mode);
    return true;
}

void SceneManager::Finish(Scene& scene, LoadSceneMode mode) {
    const SceneLoadedEvent event{scene.Name(), scene.Path(), mode};
    Log::Info("scene: loaded '{}' ({})", scene.Name(), mode == LoadSceneMode::Single ? "single" : "additive");
    // Strong references are collected before any call, so a listener may subscribe or drop its
    // token while the loop runs. One dropped midway still gets this event.
    std::vector<std::shared_ptr<LoadedListener>> live;
    for (auto& w : listeners_)
        if (auto l = w.lock()) live.push_back(std::move(l));
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [](const auto& w) { return w.expired(); }),
        listeners_.end());
    for (auto& l : live) (*l)(event);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneLoadOperation>();
    // A count of 1 means the next Tick runs the load.
    pending_.push_back({std::string(name), mode, op, 1});
    return op;
}

bool SceneManager::UnloadScene(std::string_view name) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s->Name() == name; });
    if (it == scenes_.end()) return false;
    std::unique_ptr<Scene> scene = std::move(*it);
    scenes_.erase(it);
    // The oldest remaining scene takes over; with none left, ActiveScene makes a new one on
    // demand.
    if (active_ == scene.get()) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    DestroyRoots(*scene);
    return true;
}

std::shared_ptr<void> SceneManager::SubscribeLoaded(LoadedListener listener) {
    auto owned = std::make_shared<LoadedListener>(std::move(listener));
    // Stored as a weak_ptr, which leaves the returned token as the owner.
    listeners_.push_back(owned);
    return owned;
}

// Due requests are moved out of pending_ before any load runs, so a builder or callback may call
// LoadSceneAsync; its request waits for the next Tick.
void SceneManager::Tick() {
    if (pending_.empty()) return;
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->op->progress_ = 0.5f;
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) {
        p.op->succeeded_ = LoadScene(p.name, p.mode);
        p.op->done_ = true;
        // done_ is already set, so a callback registered from within a callback runs at once.
        // Callbacks also run after a failed load and can check Succeeded.
        auto callbacks = std::move(p.op->completed_);
        for (auto& fn : callbacks) fn(*p.op);
    }
}

}  // namespace engine
