// engine/time/tween.h: tweens of values, transforms and paths, sequences of them, and the manager that ticks
// them. A tween with a target stops silently (no completion) once the target handle reads empty.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/frame_time.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/time/ease.h"

namespace engine {

class Transform;

namespace detail {
struct TweenState;
}

enum class LoopKind { Restart, Yoyo };
enum class PathKind { Linear, CatmullRom };
// Side2D turns the object about Z so that its +X axis looks along the path (side-on 2D motion).
enum class PathOrient { None, Side2D };

// A copyable handle to a tween; dropping it does not stop the tween. Setters chain and are ignored on an
// empty handle. Set options before the first Tick; an ease or loop changed mid-run applies from the next
// frame.
class Tween {
public:
    Tween() = default;

    // Stops the tween. With complete, it first jumps to its end value and runs OnComplete.
    void Kill(bool complete = false);
    // Not yet complete and not killed (paused tweens are active).
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsComplete() const;  // ran to its end (or was killed with complete)
    [[nodiscard]] bool IsPaused() const;
    [[nodiscard]] bool IsValid() const { return state_ != nullptr; }
    // One loop, without the delay, in seconds.
    [[nodiscard]] float Duration() const;
    // Seconds played so far, the delay included.
    [[nodiscard]] float Elapsed() const;

    Tween& Pause();
    Tween& Play();
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count: number of plays, -1 for ever. Yoyo plays every second one backwards.
    Tween& SetLoops(int count, LoopKind kind = LoopKind::Restart);
    // Runs on real time, so it keeps moving while the time scale is 0.
    Tween& SetUnscaled(bool unscaled = true);
    // Once, when the delay is over and the tween reads its start value.
    Tween& OnStart(std::function<void()> fn);
    // After every frame's new value is applied.
    Tween& OnUpdate(std::function<void()> fn);
    // Once, when the last loop ends. Not run when killed without complete, or when the target dies.
    Tween& OnComplete(std::function<void()> fn);

protected:
    friend class TweenManager;
    friend class Sequence;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::TweenState> state_;
};

// Tweens played one after another on one timeline. A tween added to a sequence is played by it alone.
// Sequences ease linearly unless told otherwise.
class Sequence : public Tween {
public:
    Sequence() = default;
    // Starts after everything added so far.
    Sequence& Append(Tween tween);
    // Starts together with the tween appended or inserted last.
    Sequence& Join(Tween tween);
    // Starts at the given second of the sequence, whatever else is there.
    Sequence& Insert(float atSeconds, Tween tween);
    // A pause at the end of the timeline.
    Sequence& AppendInterval(float seconds);
    // Runs fn when the timeline reaches its end as it stands now.
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    friend class TweenManager;
    explicit Sequence(std::shared_ptr<detail::TweenState> state) : Tween(std::move(state)) {}
    bool Add(double at, Tween& tween, const char* verb);
};

class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();  // kills whatever is still running, without completions
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Any value through a setter, from a fixed start. A null setter gives an empty tween (a delay).
    Tween To(float from, float to, float duration, std::function<void(float)> setter,
             Handle<Object> target = {});
    Tween To(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> setter,
             Handle<Object> target = {});
    Tween To(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> setter,
             Handle<Object> target = {});
    Tween To(glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> setter,
             Handle<Object> target = {});
    // From whatever the getter reads when the tween starts (after its delay, or when a sequence reaches it).
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
             Handle<Object> target = {});
    Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 to,
             float duration, Handle<Object> target = {});

    // Transform tweens start from the transform's pose when they start; the transform is their target.
    Tween MoveTo(Transform& transform, glm::vec3 to, float duration);
    Tween LocalMoveTo(Transform& transform, glm::vec3 to, float duration);
    Tween ScaleTo(Transform& transform, glm::vec3 to, float duration);  // local scale
    // Euler degrees; turns the short way round.
    Tween RotateTo(Transform& transform, glm::vec3 eulerDegrees, float duration);
    Tween LocalRotateTo(Transform& transform, glm::vec3 eulerDegrees, float duration);
    // Moves through the points at an even speed, starting from the transform's position when the tween starts
    // (a first point equal to that position is not repeated). resolution: samples per segment that measure
    // the curve's length.
    Tween Path(Transform& transform, std::vector<glm::vec3> points, float duration,
               PathKind kind = PathKind::CatmullRom, bool local = false, int resolution = 10,
               PathOrient orient = PathOrient::None);

    // An empty sequence to fill with Append, Join and Insert.
    Sequence CreateSequence();

    // Kills every tween whose target is this object (also inside sequences); returns how many. The target of
    // a transform tween is its Transform, not the game object.
    int KillTarget(const Object& target, bool complete = false);
    void KillAll(bool complete = false);

    // Advances every playing tween by the frame's scaled (or real) step. Tweens made inside a callback start
    // on the next Tick.
    void Tick(const FrameTime& time);
    // Tweens that are active and not inside a sequence.
    [[nodiscard]] std::size_t Count() const;

private:
    Tween Add(std::shared_ptr<detail::TweenState> state);
    void Compact();

    std::vector<std::shared_ptr<detail::TweenState>> active_;
    std::vector<std::shared_ptr<detail::TweenState>> added_;  // made during Tick, merged after it
    bool ticking_ = false;
};

}  // namespace engine
