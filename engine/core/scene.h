// engine/core/scene.h: scenes (named sets of root objects) and the scene manager's loads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    Scene(std::string name, std::string path);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] const std::string& Path() const { return path_; }
    [[nodiscard]] bool IsLoaded() const { return loaded_; }
    [[nodiscard]] int RootCount() const { return static_cast<int>(roots_.size()); }
    [[nodiscard]] std::vector<GameObject*> Roots() const;
    // A root by name (first match), or nullptr.
    [[nodiscard]] GameObject* FindRoot(std::string_view name) const;

private:
    friend class SceneManager;
    friend class Transform;
    friend class GameObject;
    friend class World;
    friend void DontDestroyOnLoad(GameObject& root);
    std::string name_;
    std::string path_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

struct SceneLoadedEvent {
    std::string name;
    std::string path;
    LoadSceneMode mode = LoadSceneMode::Single;
};

// An asynchronous load in flight; it finishes on a later frame.
class SceneLoadOperation {
public:
    [[nodiscard]] bool IsDone() const { return done_; }
    [[nodiscard]] bool Succeeded() const { return succeeded_; }
    [[nodiscard]] float Progress() const { return done_ ? 1.0f : 0.9f * progress_; }
    // Runs once when the load finished (at once if it already has).
    void OnCompleted(std::function<void(SceneLoadOperation&)> fn);

private:
    friend class SceneManager;
    bool done_ = false;
    bool succeeded_ = false;
    float progress_ = 0.0f;
    std::vector<std::function<void(SceneLoadOperation&)>> completed_;
};

class SceneManager {
public:
    // Fills a new scene; returns false when it cannot (the load then fails and logs).
    using Builder = std::function<bool(Scene&)>;
    // A source of scenes by name, tried after the registered builders (asset bundles plug in here).
    using Source = std::function<bool(std::string_view name, Scene& scene)>;

    SceneManager();
    ~SceneManager();

    // A builder under a scene name; a second registration replaces the first.
    void RegisterBuilder(std::string name, Builder builder, std::string path = "");
    void AddSource(Source source);

    // Loads at once. Single mode first destroys every loaded scene's roots except the kept ones.
    // Returns false (and logs) when no builder or source knows the name.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Starts a load that completes on a later frame (the world's frame drives it).
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                       LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys an additive scene's roots and removes it; false when no such scene is loaded.
    bool UnloadScene(std::string_view name);

    // The scene new roots go to.
    [[nodiscard]] Scene& ActiveScene();
    // The scene of objects kept across loads ("DontDestroyOnLoad").
    [[nodiscard]] Scene& KeptScene() { return *kept_; }
    [[nodiscard]] Scene* FindScene(std::string_view name) const;
    // Loaded scenes in load order, the kept scene last.
    [[nodiscard]] std::vector<Scene*> LoadedScenes() const;

    // Called after every completed load. Returns a token: the subscription ends with it.
    using LoadedListener = std::function<void(const SceneLoadedEvent&)>;
    [[nodiscard]] std::shared_ptr<void> SubscribeLoaded(LoadedListener listener);

    // Advances asynchronous loads; the world calls it once a frame.
    void Tick();

private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<SceneLoadOperation> op;
        int framesLeft;
    };
    struct Registered {
        std::string name;
        std::string path;
        Builder builder;
    };
    bool Build(std::string_view name, Scene& scene, std::string& path);
    void Finish(Scene& scene, LoadSceneMode mode);

    std::vector<Registered> builders_;
    std::vector<Source> sources_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> kept_;
    Scene* active_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<std::weak_ptr<LoadedListener>> listeners_;
};

}  // namespace engine
