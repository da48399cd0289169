/*
 * Plays value, transform and path tweens, and sequences of them, by turning elapsed time into an
 * eased factor and handing it to a stored closure. Builders wrap start and end values in a shared
 * TweenState, and the manager keeps that state while Tween handles share it. Each Tick adds the
 * frame step to a top-level tween's position and calls EvaluateAt, which for a sequence recurses
 * into its children on the sequence's own clock. Callbacks may start, kill or complete tweens at
 * any point, so code re-checks IsDone after them, kills merely mark the state, and removal waits
 * for Compact at the end of Tick.
 */
#include "engine/time/tween.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/time/detail/path_curve.h"
#include "engine/time/detail/safe_call.h"
#include "engine/time/detail/tween_state.h"

namespace engine {

using detail::TweenState;

namespace {

// See timers: fixed 1/60 s float steps fall a hair short of round durations.
constexpr double kEndSlackSeconds = 1e-5;
// A step in the path's 0 to 1 parameter, not in seconds or world units.
constexpr float kLookAhead = 0.01f;

// hasTarget tells a tween that never had a target from one whose target has been destroyed; Get
// returns null for both.
bool TargetGone(const TweenState& s) {
    return s.hasTarget && s.target.Get() == nullptr;
}

// Runs a callback of a tween; a throwing one kills it, as it would throw again every frame.
bool Run(TweenState& s, const std::function<void()>& fn) {
    // A callback that was not set counts as success, so callers need no check of their own.
    if (!fn) return true;
    if (detail::SafeCall("tweens", fn)) return true;
    s.killed = true;
    return false;
}

// Declared ahead because the two recurse: EvaluateAt drives a sequence's children, and DriveChild
// calls EvaluateAt for each of them.
bool EvaluateAt(TweenState& s, double time, bool forward);

void RewindChildren(TweenState& seq) {
    // Back to front, so the earliest tween on a shared property has the last word: the start pose.
    for (auto it = seq.children.rbegin(); it != seq.children.rend(); ++it) {
        TweenState& c = *it->tween;
        // A child that has not started has captured no start value yet, so there is no pose to
        // return it to.
        if (c.IsDone() || !c.started) continue;
        // The delay itself is the earliest time that gets past the delay check; it gives t = 0,
        // the start of the first loop. A smaller time would return without applying anything.
        EvaluateAt(c, c.delay, false);
        c.completeFired = false;
    }
}

// Places one child at a time measured from its own slot. A killed child or one with a lost target
// drops out alone, and the rest of the sequence plays on.
void DriveChild(TweenState& c, double localTime, bool forward) {
    if (c.IsDone()) return;
    if (TargetGone(c)) {
        c.killed = true;
        return;
    }
    const double span = c.Span();
    // The clamp holds a child at its end once the sequence has moved past it, and at time 0 when
    // backward play has gone before its slot. With the slot at 2 s and the sequence at 1.5 s, the
    // local time of -0.5 becomes 0.
    const bool finished = EvaluateAt(c, std::clamp(localTime, 0.0, span), forward);
    if (c.IsDone()) return;
    // A finished child is evaluated again on later frames, so completeFired keeps onComplete to
    // one call per forward leg. The complete flag stays unset here, which leaves the child
    // playable in the next loop.
    if (finished && forward && !c.completeFired) {
        c.completeFired = true;
        Run(c, c.onComplete);
    }
}

void DriveChildren(TweenState& seq, double t, bool forward) {
    const auto visit = [&](TweenState::Child& child) {
        TweenState& c = *child.tween;
        if (t < child.at && !c.started) return;  // not reached yet: its start value is read when it is
        DriveChild(c, t - child.at, forward);
    };
    // Children are driven in the direction of play, so consecutive tweens of one property hand over cleanly.
    if (forward) {
        // Indices rather than iterators: a child's callback may add to this sequence and make the
        // vector reallocate.
        for (std::size_t i = 0; i < seq.children.size(); ++i) visit(seq.children[i]);
    } else {
        for (std::size_t i = seq.children.size(); i-- > 0;) visit(seq.children[i]);
    }
}

// Applies the tween at a time since it was played (delay included). True when that time is at or past its
// end.
bool EvaluateAt(TweenState& s, double time, bool forward) {
    // During the delay nothing is touched: started stays false, so neither the capture nor onStart
    // has run yet.
    if (s.delay > 0.0 && time < s.delay) return false;
    // The start value is read at the first evaluation after the delay, not when the tween is
    // created, so a tween later in a sequence sets off from where the earlier ones left the
    // property. The capture comes before onStart and runs once, even if the sequence loops.
    if (!s.started) {
        s.started = true;
        if (s.capture && !detail::SafeCall("tweens", s.capture)) {
            s.killed = true;
            return false;
        }
        if (!Run(s, s.onStart)) return false;
    }
    const double t = std::max(0.0, time - s.delay);
    const double d = s.duration;
    bool finished = false;
    int loop = 0;
    double progress = 1.0;
    // With no duration there is nothing to divide by: progress stays 1, and the tween finishes at
    // once unless it loops for ever. The loop index is still set to the last one, so an even Yoyo
    // count ends on the start value here too.
    if (d <= 0.0) {
        finished = s.loops >= 0;
        loop = s.loops > 0 ? s.loops - 1 : 0;
    } else if (s.loops >= 0 && t + kEndSlackSeconds >= d * s.loops) {
        finished = true;
        loop = std::max(0, s.loops - 1);
    } else {
        // For example, with d = 2, 3 loops and t = 5, loop is 2 and progress is (5 - 4) / 2 = 0.5.
        // From t = 6, less the slack, the branch above pins it to loop 2 at progress 1 instead of
        // opening a fourth loop.
        loop = static_cast<int>(std::floor(t / d));
        progress = (t - loop * d) / d;
    }
    // Odd loops run backwards under Yoyo, so 2 loops finish in loop 1 with progress 1 - 1 = 0,
    // back at the start value.
    const bool backwards = s.loopKind == LoopKind::Yoyo && (loop % 2) == 1;
    if (backwards) progress = 1.0 - progress;

    if (s.isSequence) {
        if (loop != s.lastLoop) {
            // Finish the leg that just ended, so its last tweens reach their end values and report
            // completion.
            const bool wasBackwards = s.loopKind == LoopKind::Yoyo && (s.lastLoop % 2) == 1;
            // A frame rarely lands exactly on the loop boundary, so without this step the last
            // children would stop just short of their end. A backward leg closes at 0 and reports
            // no completions.
            DriveChildren(s, wasBackwards ? 0.0 : d, forward && !wasBackwards);
            if (!backwards) {
                if (s.loopKind == LoopKind::Restart) RewindChildren(s);  // replay from the start pose
                // Lets the children report completion again in the forward leg that begins now.
                for (auto& c : s.children) c.tween->completeFired = false;
            }
            s.lastLoop = loop;
        }
        const float eased = engine::Evaluate(s.ease, static_cast<float>(progress));
        // The ease bends the sequence's clock, not the values: with d = 4 and an eased factor of
        // 0.25, the children are placed at 1 s, whatever their own eases do.
        DriveChildren(s, static_cast<double>(eased) * d, forward && !backwards);
    } else if (s.apply) {
        const float eased = engine::Evaluate(s.ease, static_cast<float>(progress));
        if (!detail::SafeCall("tweens", s.apply, eased)) {
            s.killed = true;
            return false;
        }
    }
    // The setter or a child's callback may have killed this tween, in which case onUpdate must not
    // follow. Callers check IsDone as well, since finished can still be true here.
    if (s.IsDone()) return finished;
    Run(s, s.onUpdate);
    return finished;
}

// Handles can outlive the tween and keep its state alive, so the closures are dropped here to free
// what they captured. A sequence does the same for its children, however deeply nested.
void ReleaseCallbacks(TweenState& s) {
    s.capture = nullptr;
    s.apply = nullptr;
    s.onStart = nullptr;
    s.onUpdate = nullptr;
    s.onComplete = nullptr;
    for (auto& c : s.children) ReleaseCallbacks(*c.tween);
    s.children.clear();
}

std::shared_ptr<TweenState> NewState(float duration, Handle<Object> target) {
    auto s = std::make_shared<TweenState>();
    s->duration = duration > 0.0f ? duration : 0.0;  // NaN and negatives become instant
    s->target = target;
    // Generation 0 marks a handle that was never set, so such a tween is not taken for one whose
    // target died.
    s->hasTarget = target.RawGeneration() != 0;
    return s;
}

template <class T>
std::shared_ptr<TweenState> ValueState(T from, T to, float duration, std::function<void(T)> setter,
                                       Handle<Object> target, std::function<T()> getter = nullptr) {
    auto s = NewState(duration, target);
    if (!setter) return s;  // an empty tween: only time passes
    struct Range {
        T from, to;
    };
    // Shared because capture writes from and apply reads it later; separate copies would leave
    // apply with the old start value.
    auto range = std::make_shared<Range>(Range{from, to});
    if (getter) s->capture = [range, getter = std::move(getter)] { range->from = getter(); };
    s->apply = [range, setter = std::move(setter)](float e) {
        // With from = 10, to = 20 and e = 0.25 the setter receives 12.5. The factor is not clamped
        // here, so an eased value outside 0 to 1 goes beyond the range.
        setter(range->from + (range->to - range->from) * e);
    };
    return s;
}

// Ends a tween early, first jumping to its end and reporting completion if asked and the target
// still exists. It marks the state but releases nothing, because the call may come from one of the
// tween's own callbacks; Compact lets go of the closures later.
void KillState(const std::shared_ptr<TweenState>& state, bool complete) {
    if (!state || state->IsDone()) return;
    const std::shared_ptr<TweenState> keep = state;  // OnComplete may drop the last handle
    if (complete && !TargetGone(*keep)) {
        // An endless tween stops at the end of its first loop.
        const double end = keep->loops < 0 ? keep->delay + keep->duration : keep->Span();
        EvaluateAt(*keep, end, true);
        if (!keep->IsDone()) {
            // Set before onComplete runs, so a callback that kills this same tween again finds it
            // done and returns.
            keep->complete = true;
            // A child of a sequence may already have reported in the current leg; it must not
            // report twice.
            if (!keep->completeFired) {
                keep->completeFired = true;
                Run(*keep, keep->onComplete);
            }
        }
    }
    keep->killed = true;
}

}  // namespace

// ---- Tween handle ----

void Tween::Kill(bool complete) {
    KillState(state_, complete);
}

bool Tween::IsActive() const {
    return state_ && !state_->IsDone();
}
bool Tween::IsComplete() const {
    return state_ && state_->complete;
}
bool Tween::IsPaused() const {
    return state_ && state_->paused;
}
// The length of one loop, without delay or repeats.
float Tween::Duration() const {
    return state_ ? static_cast<float>(state_->duration) : 0.0f;
}
// Time played since the start, with the delay and all loops counted. Tick alone advances it, so it
// does not move for a tween driven by a sequence.
float Tween::Elapsed() const {
    return state_ ? static_cast<float>(state_->position) : 0.0f;
}

// The paused and unscaled flags are read in Tick for top-level tweens; a child inside a sequence
// follows the sequence's clock whatever its own flags say.
Tween& Tween::Pause() {
    if (state_) state_->paused = true;
    return *this;
}
Tween& Tween::Play() {
    if (state_) state_->paused = false;
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}
// Set the delay and loops before adding the tween to a sequence: Add reads its span once to place
// the end of the sequence, and later changes do not extend it.
Tween& Tween::SetDelay(float seconds) {
    if (state_) state_->delay = seconds > 0.0f ? seconds : 0.0;
    return *this;
}
Tween& Tween::SetLoops(int count, LoopKind kind) {
    if (!state_) return *this;
    if (count == 0 || count < -1) {
        Log::Warn("tweens: loop count {} read as 1", count);
        count = 1;
    }
    if (count < 0 && state_->inSequence) {
        Log::Warn("tweens: a tween inside a sequence cannot loop for ever; it plays once");
        count = 1;
    }
    state_->loops = count;
    state_->loopKind = kind;
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (state_) state_->unscaled = unscaled;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (state_) state_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (state_) state_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (state_) state_->onComplete = std::move(fn);
    return *this;
}

// ---- Sequence ----

bool Sequence::Add(double at, Tween& tween, const char* verb) {
    if (!state_) return false;
    TweenState* c = tween.state_.get();
    if (c == nullptr || c == state_.get()) {
        Log::Warn("tweens: {} of an empty tween (or the sequence itself) ignored", verb);
        return false;
    }
    // A child must be untouched, because its start value has to be read when the sequence reaches
    // it, and it can have just one clock.
    if (c->inSequence || c->started || c->IsDone()) {
        Log::Warn("tweens: {} of a tween that is already playing or in a sequence ignored", verb);
        return false;
    }
    if (c->loops < 0) {
        Log::Warn("tweens: a tween inside a sequence cannot loop for ever; it plays once");
        c->loops = 1;
    }
    // From here on Tick skips the tween and Compact drops it from the manager's list; the child
    // entry below keeps it alive.
    c->inSequence = true;
    auto& kids = state_->children;
    // Keeps children sorted by start time, with equal times in the order they were added. That
    // order decides which tween writes a shared property last.
    const auto pos = std::upper_bound(kids.begin(), kids.end(), at,
                                      [](double t, const TweenState::Child& k) { return t < k.at; });
    kids.insert(pos, TweenState::Child{at, tween.state_});
    state_->lastInsertAt = at;
    // Appending a 2 s tween to an empty sequence gives 2; joining a 3 s one at 0 gives max(2, 3) =
    // 3, and the next Append starts at 3.
    state_->duration = std::max(state_->duration, at + c->Span());
    return true;
}

Sequence& Sequence::Append(Tween tween) {
    if (state_) Add(state_->duration, tween, "Append");
    return *this;
}
Sequence& Sequence::Join(Tween tween) {
    // lastInsertAt is the slot of the latest addition of any kind, so a Join after InsertCallback
    // starts together with that callback.
    if (state_) Add(state_->lastInsertAt, tween, "Join");
    return *this;
}
Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    Add(atSeconds > 0.0f ? atSeconds : 0.0, tween, "Insert");
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // A gap is just extra duration with no child in it; the next Append starts after it, and at
    // the end it holds the sequence open.
    if (state_ && seconds > 0.0f) state_->duration += seconds;
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (state_) InsertCallback(static_cast<float>(state_->duration), std::move(fn));
    return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    // The callback rides on a tween of zero length, which finishes the moment the sequence reaches
    // it. As completions are reported on forward play, it stays silent on the backward legs of a
    // Yoyo.
    Tween marker(NewState(0.0f, {}));
    marker.state_->onComplete = std::move(fn);
    Add(atSeconds > 0.0f ? atSeconds : 0.0, marker, "InsertCallback");
    return *this;
}

// ---- Manager ----

TweenManager::~TweenManager() {
    // Handles may outlive the manager; marking the states makes them read as inactive. No
    // completion runs.
    for (auto& s : active_) s->killed = true;
    for (auto& s : added_) s->killed = true;
}

// A tween started from a callback during Tick goes to added_ and first moves on the next Tick, so
// active_ does not reallocate under the loop.
Tween TweenManager::Add(std::shared_ptr<TweenState> state) {
    (ticking_ ? added_ : active_).push_back(state);
    return Tween(std::move(state));
}

Tween TweenManager::To(float from, float to, float duration, std::function<void(float)> setter,
                       Handle<Object> target) {
    return Add(ValueState<float>(from, to, duration, std::move(setter), target));
}
Tween TweenManager::To(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> setter,
                       Handle<Object> target) {
    return Add(ValueState<glm::vec2>(from, to, duration, std::move(setter), target));
}
Tween TweenManager::To(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> setter,
                       Handle<Object> target) {
    return Add(ValueState<glm::vec3>(from, to, duration, std::move(setter), target));
}
Tween TweenManager::To(glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> setter,
                       Handle<Object> target) {
    return Add(ValueState<glm::vec4>(from, to, duration, std::move(setter), target));
}
Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration, Handle<Object> target) {
    // With a getter, the zero is a placeholder that the capture overwrites at the start. Without
    // one, from equals to and the setter gets the end value throughout.
    const float from = getter ? 0.0f : to;
    return Add(ValueState<float>(from, to, duration, std::move(setter), target, std::move(getter)));
}
Tween TweenManager::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 to,
                       float duration, Handle<Object> target) {
    const glm::vec4 from = getter ? glm::vec4(0.0f) : to;
    return Add(ValueState<glm::vec4>(from, to, duration, std::move(setter), target, std::move(getter)));
}

namespace {

// A vec3 property of a transform, read when the tween starts. Sets the transform directly rather than through
// a setter function: one indirection less per tween per frame.
std::shared_ptr<TweenState> TransformVec3(Transform& transform, glm::vec3 to, float duration,
                                          glm::vec3 (Transform::*get)() const,
                                          void (Transform::*set)(const glm::vec3&)) {
    Handle<Transform> h(&transform);
    auto s = NewState(duration, Handle<Object>(&transform));
    struct Range {
        glm::vec3 from, to;
    };
    auto range = std::make_shared<Range>(Range{to, to});
    s->capture = [h, range, get] {
        if (const Transform* t = h.Get()) range->from = (t->*get)();
    };
    s->apply = [h, range, set](float e) {
        // The handle is read again on each call, since onStart runs between capture and apply and
        // may destroy the transform.
        if (Transform* t = h.Get()) (t->*set)(range->from + (range->to - range->from) * e);
    };
    return s;
}

std::shared_ptr<TweenState> TransformRotation(Transform& transform, glm::vec3 eulerDegrees, float duration,
                                              bool local) {
    Handle<Transform> h(&transform);
    auto s = NewState(duration, Handle<Object>(&transform));
    struct Range {
        glm::quat from{1.0f, 0.0f, 0.0f, 0.0f};
        glm::quat to;
    };
    auto range = std::make_shared<Range>();
    range->to = QuatFromEuler(eulerDegrees);
    s->capture = [h, range, local] {
        if (const Transform* t = h.Get()) range->from = local ? t->LocalRotation() : t->Rotation();
    };
    s->apply = [h, range, local](float e) {
        Transform* t = h.Get();
        if (t == nullptr) return;
        // slerp takes the shorter arc, so a turn from 0 to 270 degrees goes 90 degrees the other
        // way, and a full 360 does not turn at all.
        const glm::quat q = glm::normalize(glm::slerp(range->from, range->to, e));
        local ? t->SetLocalRotation(q) : t->SetRotation(q);
    };
    return s;
}

}  // namespace

Tween TweenManager::MoveTo(Transform& transform, glm::vec3 to, float duration) {
    return Add(TransformVec3(transform, to, duration, &Transform::Position, &Transform::SetPosition));
}
Tween TweenManager::LocalMoveTo(Transform& transform, glm::vec3 to, float duration) {
    return Add(
        TransformVec3(transform, to, duration, &Transform::LocalPosition, &Transform::SetLocalPosition));
}
Tween TweenManager::ScaleTo(Transform& transform, glm::vec3 to, float duration) {
    return Add(TransformVec3(transform, to, duration, &Transform::LocalScale, &Transform::SetLocalScale));
}
Tween TweenManager::RotateTo(Transform& transform, glm::vec3 eulerDegrees, float duration) {
    return Add(TransformRotation(transform, eulerDegrees, duration, false));
}
Tween TweenManager::LocalRotateTo(Transform& transform, glm::vec3 eulerDegrees, float duration) {
    return Add(TransformRotation(transform, eulerDegrees, duration, true));
}

Tween TweenManager::Path(Transform& transform, std::vector<glm::vec3> points, float duration, PathKind kind,
                         bool local, int resolution, PathOrient orient) {
    Handle<Transform> h(&transform);
    auto s = NewState(duration, Handle<Object>(&transform));
    if (points.empty()) {
        Log::Warn("tweens: a path with no points stays put");
        return Add(std::move(s));
    }
    // The curve is built in the capture because it may need the transform's position at that
    // moment; until then it is an empty object shared with apply.
    auto curve = std::make_shared<detail::PathCurve>();
    // Moves the points out of the closure, so it relies on EvaluateAt running a capture no more
    // than once.
    s->capture = [h, curve, points = std::move(points), kind, local, resolution]() mutable {
        const Transform* t = h.Get();
        if (t == nullptr) return;
        const glm::vec3 start = local ? t->LocalPosition() : t->Position();
        // The path runs from where the transform stands, unless that is already the first point; a
        // duplicate would add a segment of no length.
        if (glm::distance(start, points.front()) > 1e-5f) points.insert(points.begin(), start);
        *curve = detail::PathCurve(std::move(points), kind, resolution);
    };
    s->apply = [h, curve, local, orient](float e) {
        Transform* t = h.Get();
        if (t == nullptr) return;
        const glm::vec3 p = curve->At(e);
        local ? t->SetLocalPosition(p) : t->SetPosition(p);
        // At e = 0.995 the look-ahead would reach 1.005, past the end, so the direction is taken
        // from 0.985 to 0.995 instead.
        if (orient != PathOrient::Side2D) return;
        // Look a little ahead (behind, at the very end) to find the direction of travel.
        const glm::vec3 dir =
            e + kLookAhead <= 1.0f ? curve->At(e + kLookAhead) - p : p - curve->At(e - kLookAhead);
        if (dir.x * dir.x + dir.y * dir.y < 1e-12f) return;  // standing still: keep the last heading
        // The heading is measured from the +x axis: moving straight along +y gives 90 degrees
        // about z.
        const float degrees = glm::degrees(std::atan2(dir.y, dir.x));
        const glm::vec3 euler(0.0f, 0.0f, degrees);
        local ? t->SetLocalEulerAngles(euler) : t->SetEulerAngles(euler);
    };
    return Add(std::move(s));
}

Sequence TweenManager::CreateSequence() {
    auto s = NewState(0.0f, {});
    s->isSequence = true;
    // Linear keeps the children's start times true to the clock; another ease would shift them.
    s->ease = Ease::Linear;
    // The sequence is live at once with duration 0, and an empty one finishes on its first Tick,
    // so add its children before then.
    Add(s);
    return Sequence(std::move(s));
}

namespace {

int KillMatching(const std::shared_ptr<TweenState>& s, const Object& target, bool complete) {
    // A child can sit in both the manager's list and its sequence until the next Compact. It is
    // done by the second visit, so it is counted once.
    if (s->IsDone()) return 0;
    // Slot and generation are compared together, so a newer object reusing the slot does not
    // match.
    if (s->hasTarget && s->target.RawSlot() == target.HandleSlot() &&
        s->target.RawGeneration() == target.HandleGeneration()) {
        KillState(s, complete);
        return 1;
    }
    int n = 0;
    for (std::size_t i = 0; i < s->children.size(); ++i)
        n += KillMatching(s->children[i].tween, target, complete);
    return n;
}

}  // namespace

int TweenManager::KillTarget(const Object& target, bool complete) {
    int n = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) n += KillMatching(active_[i], target, complete);
    for (std::size_t i = 0; i < added_.size(); ++i) n += KillMatching(added_[i], target, complete);
    return n;
}

void TweenManager::KillAll(bool complete) {
    // The size is read afresh on each pass, so a tween started by an onComplete in this loop is
    // killed as well.
    for (std::size_t i = 0; i < active_.size(); ++i) KillState(active_[i], complete);
    for (std::size_t i = 0; i < added_.size(); ++i) KillState(added_[i], complete);
}

void TweenManager::Tick(const FrameTime& time) {
    ticking_ = true;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        TweenState& s = *active_[i];
        if (s.IsDone() || s.inSequence) continue;
        if (TargetGone(s)) {
            s.killed = true;  // its object is gone: nothing to move, nothing to report
            continue;
        }
        if (s.paused) continue;
        const double step = s.unscaled ? time.unscaledDeltaSeconds : time.deltaSeconds;
        // A negative or NaN step counts as 0, so position never runs backwards.
        s.position += step > 0.0 ? step : 0.0;
        const bool finished = EvaluateAt(s, s.position, true);
        if (finished && !s.IsDone()) {
            // Both flags are set before the callback, so a Kill(true) from inside onComplete
            // cannot run it again.
            s.complete = true;
            s.completeFired = true;
            Run(s, s.onComplete);
        }
    }
    ticking_ = false;
    Compact();
    if (!added_.empty()) {
        active_.insert(active_.end(), std::make_move_iterator(added_.begin()),
                       std::make_move_iterator(added_.end()));
        added_.clear();
    }
}

void TweenManager::Compact() {
    std::erase_if(active_, [](const std::shared_ptr<TweenState>& s) {
        // Tested before IsDone and without releasing anything, because the sequence still needs
        // this child's closures.
        if (s->inSequence) return true;  // played by its sequence from now on
        if (!s->IsDone()) return false;
        ReleaseCallbacks(*s);
        return true;
    });
}

std::size_t TweenManager::Count() const {
    // Paused tweens count; children do not, as their sequence stands for them.
    auto live = [](const std::shared_ptr<TweenState>& s) { return !s->IsDone() && !s->inSequence; };
    return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), live) +
                                    std::count_if(added_.begin(), added_.end(), live));
}

}  // namespace engine
