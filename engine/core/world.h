// engine/core/world.h: the live game world: its scenes, its clock and the lifecycle of every behaviour.
// One world is current at a time; the runtime makes one, and each test may make its own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/frame_time.h"
#include "engine/core/scene.h"

namespace engine {

class World {
public:
    // Becomes the current world; the previous one is current again after this one is destroyed. A world
    // destroyed while a newer one lives leaves the newer one current.
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world. Creating objects with no world is a programmer error (asserts in debug).
    static World* Current();

    [[nodiscard]] GameClock& Clock() { return clock_; }
    [[nodiscard]] const FrameTime& Time() const { return clock_.Frame(); }
    [[nodiscard]] SceneManager& Scenes() { return *scenes_; }

    // Frame phases, in the order the runtime calls them.
    void BeginFrame(double realStepSeconds);  // advances the clock and pending scene loads
    void RunUpdate();                         // Start for new behaviours, then Update
    void RunLateUpdate();
    void EndFrame();  // end-of-frame callbacks, then the deferred destroys

    // Runs once at the end of the current frame (before the deferred destroys).
    void AtEndOfFrame(std::function<void()> fn);

    // Application hooks, sent to every live behaviour.
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    // An engine subsystem owned by this world (timer queue, tweens, audio, ...), default-constructed on first
    // use and destroyed with the world in reverse order of creation. Modules offer shortcuts over it.
    template <class T>
    T& Service() {
        const void* key = &ServiceKey<T>::id;
        for (auto& s : services_) {
            if (s.key == key) return *static_cast<T*>(s.ptr.get());
        }
        services_.push_back({key, std::shared_ptr<void>(std::make_shared<T>())});
        return *static_cast<T*>(services_.back().ptr.get());
    }
    template <class T>
    [[nodiscard]] bool HasService() const {
        for (const auto& s : services_) {
            if (s.key == &ServiceKey<T>::id) return true;
        }
        return false;
    }

    // Destroys every object of every scene at once, with OnDisable/OnDestroy. The destructor does it first;
    // a runtime calls it while it is still current, so teardown callbacks can reach it.
    void DestroyAllObjects();

    // Number of behaviours that get Update (tests, benchmarks).
    [[nodiscard]] std::size_t LiveBehaviourCount() const;

    // Bookkeeping for the object model (not for game code).
    void QueueDestroy(Object* object);
    void DestroyNow(Object* object);
    void OnBehaviourEnabled(Behaviour& b);
    void OnBehaviourDisabled(Behaviour& b);

private:
    template <class T>
    struct ServiceKey {
        static constexpr char id = 0;
    };
    struct ServiceSlot {
        const void* key;
        std::shared_ptr<void> ptr;
    };
    void ProcessDestroys();
    void CompactUpdateList();

    GameClock clock_;
    std::unique_ptr<SceneManager> scenes_;
    // A behaviour in the update list with what the passes skip, side by side so a pass reads only this list
    // for the behaviours that do nothing each frame.
    struct LiveEntry {
        Behaviour* behaviour = nullptr;  // null once disabled: compacted later
        bool skipsUpdate = false;
        bool skipsLateUpdate = false;
    };
    std::vector<LiveEntry> live_;  // enabled and active, in enable order
    // The slots of live_ whose Update (LateUpdate) is not known to be the default, in order: a pass walks
    // only these. Rebuilt when live_ is compacted.
    std::vector<std::uint32_t> updateOrder_;
    std::vector<std::uint32_t> lateOrder_;
    template <class Fn>
    void RunPass(std::vector<std::uint32_t>& order, bool LiveEntry::*skips, bool Behaviour::*learned,
                 const char* hook, Fn&& fn);
    std::vector<Handle<Behaviour>> pendingStart_;
    std::vector<Handle<Object>> pendingDestroy_;
    std::vector<std::function<void()>> endOfFrame_;
    bool updating_ = false;
    int nullSlots_ = 0;
    World* previous_ = nullptr;
    std::vector<ServiceSlot> services_;  // destroyed last-first in ~World
};

}  // namespace engine
