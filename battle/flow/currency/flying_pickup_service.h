// battle/flow/currency/flying_pickup_service.h: the five icon pools and the circular bursts that spawn them.
//   FlyingPickupService::Instance().RegisterPools();                       // at bootstrap, after the layers
//   FlyingPickupService::Instance().BurstAround<FlyingCoin>(10, args, true);
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "battle/flow/currency/flying_pickup.h"
#include "battle/flow/currency/flying_pickup_args.h"
#include "core/framework/singleton.h"
#include "core/framework/template_pool.h"
#include "core/framework/template_pool_service.h"
#include "engine/time/random.h"

namespace game {

class FlyingPickupService final : public Singleton<FlyingPickupService> {
public:
    static constexpr int kLayer = 120;  // the scene layer the icons live under
    static constexpr std::string_view kCoinTemplate = "GameItem.Game_coin_Drop";
    static constexpr std::string_view kDiamondTemplate = "GameItem.Game_diamond_Drop";
    static constexpr std::string_view kStaminaTemplate = "GameItem.Game_strength_Drop";
    static constexpr std::string_view kFirstRewardTemplate = "GameItem.Game_GetFirst_Effect";
    static constexpr std::string_view kBattleCoinTemplate = "GameItem.Battle_Drop_Gold";

    // One pool per class, without a maximum, copies under scene layer 120 of the panel service (a pool
    // already registered for a class stays). Also keeps the battle coin's layer from hitting anything but
    // the floor.
    void RegisterPools();
    // The same under a given parent, with an optional template loader (tests).
    void RegisterPools(engine::Transform* parent, TemplateLoadFn load = {});

    // A free icon of T's pool (a new copy when none is free); nullptr while T's template is not loaded.
    template <class T>
    T* Spawn() {
        return TemplatePoolService::Instance().Take<T>().Get();
    }
    // Gives the icon back; a second return is ignored.
    template <class T>
    void ReturnToPool(T& icon) {
        TemplatePoolService::Instance().Return<T>(engine::Handle<T>(&icon));
    }

    // Bursts of count icons, icon i at angle b + (360 div count) x i, b a whole number in [0, 360) drawn once
    // per burst from the cosmetic stream. A count of 0 or less spawns nothing. showSound is not read.
    template <class T>
    void BurstAround(int count, const FlyingPickupArgs& args, bool showSound);
    template <class T>
    void BurstCollectScaled(int count, const FlyingPickupArgs& args, bool showSound, float scale);
    template <class T>
    void BurstCollect(int count, const FlyingPickupArgs& args, bool showSound);
    // The coins spawned, in order.
    std::vector<engine::Handle<FlyingBattleCoin>> BurstBattleCoins(int count, const FlyingPickupArgs& args,
                                                                   bool showSound);
    // Icon i at b + 90 x i; then the diamond sound when the last icon is a diamond, else the coin sound,
    // also for an empty burst.
    template <class T>
    void BurstQuarterTurns(int count, const FlyingPickupArgs& args);
    // Each icon placed at (start, 0), angle (360 / count) x i, a pre-move of random radius 2.5..4.3 over
    // duration, then to end; onComplete runs once, 1 s after the burst.
    template <class T>
    void BurstToPoint(int count, glm::vec2 start, glm::vec2 end, float duration,
                      std::function<void()> onComplete);
    // One icon along a two-point curve ending at target over 0.5 s (count is not used).
    template <class T>
    void BurstAlongPath(int count, glm::vec2 position, glm::vec2 target);

    // The start angle of the next burst, from the cosmetic stream.
    [[nodiscard]] int DrawStartAngle();
    [[nodiscard]] static engine::Random& Rng();
    // The world point kTargetDepth in front of the battle camera under the anchor's screen point (UI
    // camera); without the cameras, the anchor's own world position.
    [[nodiscard]] static glm::vec3 DepthPointUnder(const engine::Transform& anchor);
    [[nodiscard]] static glm::vec3 DepthPointUnder(const glm::vec3& anchorWorld);

private:
    friend class Singleton<FlyingPickupService>;
    FlyingPickupService() = default;
    template <class T>
    T* SpawnScaled(float scale);
};

// ---- templates ----

template <class T>
T* FlyingPickupService::SpawnScaled(float scale) {
    T* icon = Spawn<T>();
    if (icon == nullptr) return nullptr;
    icon->GetTransform().SetLocalScale(glm::vec3(scale));
    icon->GetGameObject().SetActive(true);
    return icon;
}

template <class T>
void FlyingPickupService::BurstAround(int count, const FlyingPickupArgs& args, bool /*showSound*/) {
    if (count <= 0) return;
    const int b = DrawStartAngle();
    const int step = 360 / count;
    for (int i = 0; i < count; ++i) {
        if (T* icon = SpawnScaled<T>(1.0f)) icon->ScatterMove(static_cast<float>(b + step * i), args);
    }
}

template <class T>
void FlyingPickupService::BurstCollectScaled(int count, const FlyingPickupArgs& args, bool /*showSound*/,
                                             float scale) {
    if (count <= 0) return;
    const int b = DrawStartAngle();
    const int step = 360 / count;
    for (int i = 0; i < count; ++i) {
        if (T* icon = SpawnScaled<T>(scale))
            icon->CollectMoveScaled(static_cast<float>(b + step * i), args, scale);
    }
}

template <class T>
void FlyingPickupService::BurstCollect(int count, const FlyingPickupArgs& args, bool /*showSound*/) {
    if (count <= 0) return;
    const int b = DrawStartAngle();
    const int step = 360 / count;
    for (int i = 0; i < count; ++i) {
        if (T* icon = SpawnScaled<T>(1.0f)) icon->CollectMove(static_cast<float>(b + step * i), args);
    }
}

void PlayBurstSound(bool diamond);

template <class T>
void FlyingPickupService::BurstQuarterTurns(int count, const FlyingPickupArgs& args) {
    bool lastIsDiamond = false;
    if (count > 0) {
        const int b = DrawStartAngle();
        for (int i = 0; i < count; ++i) {
            T* icon = Spawn<T>();
            if (icon == nullptr) continue;
            icon->GetGameObject().SetActive(true);
            icon->ScatterMove(static_cast<float>(b + 90 * i), args);
            lastIsDiamond = dynamic_cast<FlyingDiamond*>(static_cast<FlyingPickup*>(icon)) != nullptr;
        }
    }
    PlayBurstSound(lastIsDiamond);
}

void RunOnceAfter(float seconds, std::function<void()> fn);

template <class T>
void FlyingPickupService::BurstToPoint(int count, glm::vec2 start, glm::vec2 end, float duration,
                                       std::function<void()> onComplete) {
    if (count <= 0) return;
    for (int i = 0; i < count; ++i) {
        T* icon = Spawn<T>();
        if (icon == nullptr) continue;
        icon->GetGameObject().SetActive(true);
        icon->GetTransform().SetPosition({start, 0.0f});
        const float angle = (360.0f / static_cast<float>(count)) * static_cast<float>(i);
        icon->MoveWithPreMove(angle, end, Rng().RangeInclusive(2.5f, 4.3f), duration);
    }
    if (onComplete) RunOnceAfter(1.0f, std::move(onComplete));
}

template <class T>
void FlyingPickupService::BurstAlongPath(int /*count*/, glm::vec2 position, glm::vec2 target) {
    T* icon = Spawn<T>();
    if (icon == nullptr) return;
    icon->GetGameObject().SetActive(true);
    const glm::vec2 u = Rng().InsideUnitCircle();
    std::vector<glm::vec3> path{
        {target.x + (position.x - target.x) * 0.25f + u.x * 0.5f, target.y - 2.0f + u.y * 0.5f, 0.0f},
        {target.x, target.y, 0.0f}};
    icon->MoveAlongPath(position, 0.5f, std::move(path));
}

}  // namespace game
