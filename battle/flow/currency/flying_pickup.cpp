/*
 * Moves pooled icons from a start point to a counter and hands them back to their pool. Each move
 * begins with BeginFlight, which ends the previous motion and issues a new flight number; the
 * tween and timer callbacks carry that number and do nothing once it is out of date. Most moves
 * have two legs, a scatter and then a fly-in, and end in Arrive, which reports the landing and
 * cleans the item. The subclasses choose the motion and add a per-frame animation or, for the
 * battle coin, a physics pop.
 */
#include "battle/flow/currency/flying_pickup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include "battle/flow/currency/flying_pickup_service.h"
#include "core/services/haptic_service.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace game {
namespace {

constexpr float kCoinFlySpeed = 14.0f;  // units per second of the coin's fly-in
constexpr float kCoinJitter = 0.3f;     // seconds either way, so one burst's arrivals spread
// Keeps the duration above zero when a short distance meets a negative jitter.
constexpr float kMinFlySeconds = 0.05f;

float Distance(const engine::Transform& t, const glm::vec3& end) {
    return glm::distance(t.Position(), end);
}

}  // namespace

// ---- FlyingPickup ----

glm::vec3 FlyingPickup::Direction2D(float angleDegrees) {
    const float a = glm::radians(angleDegrees);
    // 0 degrees points up and 90 points left, so angles run counter-clockwise from the vertical.
    return {-std::sin(a), std::cos(a), 0.0f};
}

std::uint32_t FlyingPickup::BeginFlight() {
    // Must come before the subclass starts its own timers, animation or physics, because
    // StopOwnMotion shuts those down.
    StopFlight();
    flying_ = true;
    // The new number makes callbacks left over from an earlier use of this pooled item fail their
    // IsCurrent test.
    return ++flight_;
}

void FlyingPickup::StopFlight() {
    StopOwnMotion();
    // The tweens are tied to the transform, so this ends a running scale tween together with the
    // move.
    engine::Tweens().KillTarget(GetTransform());
    flying_ = false;
}

void FlyingPickup::Clean() {
    StopFlight();
    PooledSceneItem::Clean();
    // Comes last: the motion has to be over before the pool may hand this item out again.
    ReturnSelf();
}

void FlyingPickup::OnRecycle() {
    StopFlight();
    if (GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
}

glm::vec3 FlyingPickup::ToLocal(const glm::vec3& world) const {
    const engine::Transform* parent = GetTransform().Parent();
    return parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

void FlyingPickup::PlaceAt(const glm::vec3& world) {
    GetTransform().SetLocalPosition(ToLocal(world));
}

void FlyingPickup::Arrive(const FlyingPickupArgs& args) {
    // Called before Clean, because args may be held by the very tween callback that Clean
    // destroys. Nothing after Clean touches args.
    if (args.OnComplete) args.OnComplete();
    Clean();
    HapticService::MediumImpact();
}

void FlyingPickup::MoveAlongPath(glm::vec2 position, float duration, std::vector<glm::vec3> path) {
    const std::uint32_t flight = BeginFlight();
    engine::Transform& t = GetTransform();
    t.SetLocalPosition({position, 0.0f});
    engine::Tweens()
        .Path(t, std::move(path), duration, engine::PathKind::CatmullRom, false, 10,
              engine::PathOrient::Side2D)
        .OnComplete([this, flight] {
            // This move takes no arguments to report to, so the item is cleaned directly and no
            // completion callback runs.
            if (IsCurrent(flight)) Clean();
        });
}

void FlyingPickup::MoveWithPreMove(float angle, glm::vec2 target, float preMoveRadius,
                                   float preMoveDuration) {
    const std::uint32_t flight = BeginFlight();
    engine::Transform& t = GetTransform();
    const glm::vec3 out = t.Position() + Direction2D(angle) * preMoveRadius;
    engine::Tweens()
        .MoveTo(t, out, preMoveDuration)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([this, flight, target] {
            if (!IsCurrent(flight)) return;
            engine::Transform& self = GetTransform();
            const glm::vec3 end{target, 0.0f};
            // A steady 20 units per second in the plane: 10 units take half a second. It is
            // measured here, after the first leg, from where the item really is.
            const float seconds = glm::distance(glm::vec2(self.Position()), target) / 20.0f;
            engine::Tweens().MoveTo(self, end, seconds).OnComplete([this, flight] {
                if (IsCurrent(flight)) Clean();
            });
        });
}

void FlyingPickup::ScatterMove(float angle, const FlyingPickupArgs& args) {
    const std::uint32_t flight = BeginFlight();
    engine::Transform& t = GetTransform();
    // The start is given in world space but the scatter below runs in local space, so the point is
    // converted to the parent's frame first.
    PlaceAt(args.Start);
    const float r = FlyingPickupService::Rng().Range(0.0f, args.CircleRadius);
    engine::Tweens()
        .LocalMoveTo(t, t.LocalPosition() + Direction2D(angle) * r, 0.2f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([this, flight, args] {
            // args is captured by value because the caller's object may be gone by the time the
            // first leg ends.
            if (!IsCurrent(flight)) return;
            engine::Transform& self = GetTransform();
            // 0.125 seconds per unit is 8 units per second, so 4 units take half a second.
            engine::Tweens()
                .MoveTo(self, args.End, Distance(self, args.End) * 0.125f)
                .OnComplete([this, flight, args] {
                    if (IsCurrent(flight)) Arrive(args);
                });
        });
}

void FlyingPickup::CollectMove(float angle, const FlyingPickupArgs& args) {
    const std::uint32_t flight = BeginFlight();
    engine::Transform& t = GetTransform();
    // Unlike ScatterMove, both legs run in world space, and the scatter is nearly instant at 0.02
    // seconds. The fly-in covers 7 units per second.
    t.SetPosition(args.Start);
    const float r = FlyingPickupService::Rng().Range(0.0f, args.CircleRadius);
    engine::Tweens()
        .MoveTo(t, t.Position() + Direction2D(angle) * r, 0.02f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([this, flight, args] {
            if (!IsCurrent(flight)) return;
            engine::Transform& self = GetTransform();
            engine::Tweens()
                .MoveTo(self, args.End, Distance(self, args.End) / 7.0f)
                .SetEase(engine::Ease::Linear)
                .OnComplete([this, flight, args] {
                    if (IsCurrent(flight)) Arrive(args);
                });
        });
}

// The default does nothing: a pickup type that does not override it starts no flight here, and its
// OnComplete is not called.
void FlyingPickup::CollectMoveScaled(float /*angle*/, const FlyingPickupArgs& /*args*/, float /*scale*/) {}

void FlyingPickup::CoinScatter(float angle, const FlyingPickupArgs& args) {
    const std::uint32_t flight = BeginFlight();
    engine::Transform& t = GetTransform();
    PlaceAt(args.Start);
    engine::Random& rng = FlyingPickupService::Rng();
    // The lower bound gives way for small circles so that the range stays in order: radius 4 draws
    // from 2 to 4, radius 1 gives exactly 1.
    const float r = rng.Range(std::min(2.0f, args.CircleRadius), args.CircleRadius);
    const float jitter = rng.Range(-kCoinJitter, kCoinJitter);  // drawn now, so draws follow burst order
    engine::Tweens()
        .LocalMoveTo(t, t.LocalPosition() + Direction2D(angle) * r, 0.5f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([this, flight, args, jitter] {
            if (!IsCurrent(flight)) return;
            engine::Transform& self = GetTransform();
            // 7 units take 0.5 seconds, spread by the jitter to between 0.2 and 0.8. At 2.8 units
            // a jitter of -0.3 would give -0.1, so the floor of 0.05 applies.
            const float seconds = std::max(kMinFlySeconds, Distance(self, args.End) / kCoinFlySpeed + jitter);
            // Shrinks alongside the move and has no callback of its own; the move alone decides
            // when the icon arrives.
            engine::Tweens().ScaleTo(self, glm::vec3(0.8f), seconds);
            engine::Tweens().MoveTo(self, args.End, seconds).OnComplete([this, flight, args] {
                if (IsCurrent(flight)) Arrive(args);
            });
        });
}

void FlyingPickup::ScaledCollect(float angle, const FlyingPickupArgs& args) {
    const std::uint32_t flight = BeginFlight();
    engine::Transform& t = GetTransform();
    PlaceAt(args.Start);
    engine::Random& rng = FlyingPickupService::Rng();
    const float r = rng.Range(std::min(2.0f, args.CircleRadius), args.CircleRadius);
    const float jitter = rng.Range(-kCoinJitter, kCoinJitter);
    // The first leg already heads for the target and stops on a ring around it, not around the
    // start. With radius 5 the icon halts 2 to 5 local units from the end.
    engine::Tweens()
        .LocalMoveTo(t, ToLocal(args.End) + Direction2D(angle) * r, 0.5f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([this, flight, args, jitter] {
            if (!IsCurrent(flight)) return;
            engine::Transform& self = GetTransform();
            const float seconds = std::max(kMinFlySeconds, Distance(self, args.End) / kCoinFlySpeed + jitter);
            // The delay lets the icons rest on the ring for a moment before they close in.
            engine::Tweens().MoveTo(self, args.End, seconds).SetDelay(0.2f).OnComplete([this, flight, args] {
                if (IsCurrent(flight)) Arrive(args);
            });
        });
}

// ---- FramedPickup ----

void FramedPickup::StartFrameTimer() {
    // A reused item may still have a timer; cancelling it first keeps one tick per frame.
    frameTimer_.Cancel();
    // Period 0 ticks once every frame; real time, so the spin runs on while the game is paused.
    frameTimer_ = engine::Timers().Repeat(0.0f, [this] { OnFrameTick(); },
                                          {.realTime = true, .owner = engine::Handle<engine::Object>(this)});
}

// ---- FlyingCoin ----

void FlyingCoin::Awake() {
    FramedPickup::Awake();
    // Looked up only if the handle is still empty, so an animator that is already set is kept.
    if (animator_.Get() == nullptr) animator_ = GetGameObject().GetComponent<SpriteFrameAnimator>();
}

void FlyingCoin::ReadProperties(const nlohmann::json& /*props*/, const engine::ReadContext& /*ctx*/) {}

void FlyingCoin::ScatterMove(float angle, const FlyingPickupArgs& args) {
    CoinScatter(angle, args);
    StartFrameTimer();
    // Has to follow CoinScatter: starting the flight calls StopOwnMotion, which pauses the
    // animator.
    if (SpriteFrameAnimator* animator = animator_.Get()) animator->Play();
}

void FlyingCoin::StopOwnMotion() {
    FramedPickup::StopOwnMotion();
    if (SpriteFrameAnimator* animator = animator_.Get()) animator->Pause();
}

void FlyingCoin::OnFrameTick() {
    if (SpriteFrameAnimator* animator = animator_.Get()) animator->Tick();
}

void FlyingCoin::ReturnSelf() {
    // Repeated in each concrete class so that *this has the concrete type when it is passed to the
    // pool.
    FlyingPickupService::Instance().ReturnToPool(*this);
}

// ---- FlyingDiamond, FlyingStamina ----

void FlyingDiamond::ScatterMove(float angle, const FlyingPickupArgs& args) {
    CoinScatter(angle, args);
    StartFrameTimer();
}
void FlyingDiamond::CollectMoveScaled(float angle, const FlyingPickupArgs& args, float /*scale*/) {
    // The scale is not applied here; this only starts the motion.
    ScaledCollect(angle, args);
    StartFrameTimer();
}
void FlyingDiamond::ReturnSelf() {
    FlyingPickupService::Instance().ReturnToPool(*this);
}

void FlyingStamina::ScatterMove(float angle, const FlyingPickupArgs& args) {
    CoinScatter(angle, args);
    StartFrameTimer();
}
void FlyingStamina::CollectMoveScaled(float angle, const FlyingPickupArgs& args, float /*scale*/) {
    ScaledCollect(angle, args);
    StartFrameTimer();
}
void FlyingStamina::ReturnSelf() {
    FlyingPickupService::Instance().ReturnToPool(*this);
}

// ---- FlyingFirstRewardEffect ----

void FlyingFirstRewardEffect::ScatterMove(float /*angle*/, const FlyingPickupArgs& args) {
    const std::uint32_t flight = BeginFlight();
    PlaceAt(args.Start);
    // No scatter and no angle: the glow goes straight to the end in half a second, whatever the
    // distance.
    engine::Tweens().MoveTo(GetTransform(), args.End, 0.5f).OnComplete([this, flight, args] {
        if (IsCurrent(flight)) Arrive(args);
    });
    StartFrameTimer();
}
void FlyingFirstRewardEffect::CollectMoveScaled(float angle, const FlyingPickupArgs& args, float /*scale*/) {
    ScaledCollect(angle, args);
    StartFrameTimer();
}
void FlyingFirstRewardEffect::ReturnSelf() {
    FlyingPickupService::Instance().ReturnToPool(*this);
}

void FlyingFirstRewardEffect::Arrive(const FlyingPickupArgs& args) {
    std::function<void()> done = args.OnComplete;  // args may belong to the flight that Clean ends
    // Cleaned before the callback, the reverse of the base class, so the glow has been handed back
    // by the time the caller reacts.
    Clean();
    HapticService::MediumImpact();
    if (done) done();
}

// ---- FlyingBattleCoin ----

void FlyingBattleCoin::Awake() {
    FlyingPickup::Awake();
    body_ = GetGameObject().GetComponent<engine::Rigidbody>();
    if (body_.Get() == nullptr)
        engine::Log::Warn("currency: battle coin '{}' has no rigid body", GetGameObject().Name());
}

void FlyingBattleCoin::ScatterMove(float angle, const FlyingPickupArgs& args) {
    // Comes before the body is released below, because starting a flight makes the body kinematic
    // and cancels the pop timer.
    const std::uint32_t flight = BeginFlight();
    engine::Transform& t = GetTransform();
    // The coin starts at half size and StartFollow grows it to full size; a reused coin has to be
    // set back first.
    t.SetLocalScale(glm::vec3(0.5f));
    PlaceAt(args.Start);
    engine::Random& rng = FlyingPickupService::Rng();
    const float a = glm::radians(angle);
    const glm::vec3 direction{std::sin(a), 0.0f, std::cos(a)};  // forward turned about the vertical axis
    const float r = rng.Range(0.5f, 1.0f);
    const glm::vec3 position = t.Position();
    const glm::vec3 aim = position + direction * r + glm::vec3(0.0f, 4.0f, 0.0f);
    const int k = rng.Range(250, 301);
    if (engine::Rigidbody* body = body_.Get()) {
        // A kinematic body ignores forces, so it is released first. The velocities are then
        // cleared so that a reused coin does not carry over its last motion.
        body->SetKinematic(false);
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        // The push is mostly upward: 4 up against 0.5 to 1 sideways. With angle 90, r = 1 and k =
        // 250 the force is (250, 1000, 0).
        body->AddForce((aim - position) * static_cast<float>(k));
    }
    popTimer_ = engine::Timers().Once(kPopSeconds,
                                      [this, flight, args] {
                                          if (IsCurrent(flight)) StartFollow(flight, args);
                                      },
                                      {.owner = engine::Handle<engine::Object>(this)});
}

void FlyingBattleCoin::StartFollow(std::uint32_t flight, FlyingPickupArgs args) {
    // Takes the coin away from physics, which would otherwise work against the positions set
    // below.
    if (engine::Rigidbody* body = body_.Get()) body->SetKinematic(true);
    engine::Transform& t = GetTransform();
    const float seconds = std::max(kMinFlySeconds, Distance(t, args.End) / 35.0f);
    // Target and fallback are copied out because args is moved into the completion callback
    // further down.
    const engine::Handle<engine::Transform> target = args.EndTransform;
    const glm::vec3 fallback = args.End;
    // The scale tween doubles as the clock of the flight: its updates move the coin, and its end
    // counts as the arrival, however close the coin has come. At 35 units per second, 7 units give
    // 0.2 seconds.
    engine::Tweens()
        .ScaleTo(t, glm::vec3(1.0f), seconds)
        .OnUpdate([this, target, fallback] {
            engine::Transform& self = GetTransform();
            const engine::Transform* anchor = target.Get();
            // Worked out again on each update, so the coin keeps heading for a counter that moves.
            const glm::vec3 goal =
                anchor != nullptr ? FlyingPickupService::DepthPointUnder(*anchor) : fallback;
            const engine::World* world = engine::World::Current();
            const float dt = world != nullptr ? world->Time().deltaSeconds : 0.0f;
            // The coin covers this fraction of the remaining way: 0.16 for a frame of 0.016
            // seconds. The clamp makes frames of 0.1 seconds or more land on the goal and not
            // shoot past it.
            const float f = std::clamp(dt * 10.0f, 0.0f, 1.0f);
            self.SetPosition(self.Position() + (goal - self.Position()) * f);
        })
        .OnComplete([this, flight, args = std::move(args)] {
            if (IsCurrent(flight)) Arrive(args);
        });
}

void FlyingBattleCoin::StopOwnMotion() {
    // Without this, a coin cleaned during its pop would leave the timer pending.
    popTimer_.Cancel();
    if (engine::Rigidbody* body = body_.Get()) {
        if (!body->IsKinematic()) body->SetKinematic(true);
    }
}

void FlyingBattleCoin::ReturnSelf() {
    FlyingPickupService::Instance().ReturnToPool(*this);
}

void FlyingBattleCoin::Arrive(const FlyingPickupArgs& args) {
    // Same order as the base class, but without the haptic pulse.
    if (args.OnComplete) args.OnComplete();
    Clean();
}

void RegisterFlyingPickupComponents() {
    // InstallCurrencyAnimation calls this before it arranges the pool registration, so the
    // component names are known by then.
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<FlyingCoin>("FlyingCoin");
    registry.Register<FlyingDiamond>("FlyingDiamond");
    registry.Register<FlyingStamina>("FlyingStamina");
    registry.Register<FlyingFirstRewardEffect>("FlyingFirstRewardEffect");
    registry.Register<FlyingBattleCoin>("FlyingBattleCoin");
}

}  // namespace game
