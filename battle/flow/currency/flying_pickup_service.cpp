/*
 * Gives each of the five flying icon classes a template pool, narrows the battle coin's
 * collisions, and holds the burst code that isn't a template. RegisterPools comes first, since the
 * bursts take their icons from those pools. A battle coin burst draws one start angle, spreads the
 * coins around the circle from there and starts each one's motion; after that the coin runs by
 * itself until it goes back to its pool.
 */
#include "battle/flow/currency/flying_pickup_service.h"

#include <memory>
#include <string>
#include <utility>

#include "battle/random/battle_random.h"
#include "battle/scene/overlays/overlay_space.h"
#include "core/services/audio_service.h"
#include "core/ui/panel_service.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/time/time.h"

namespace game {
namespace {

template <class T>
void RegisterOne(std::string_view name, engine::Transform* parent, const TemplateLoadFn& load) {
    TemplatePoolService& pools = TemplatePoolService::Instance();
    if (pools.GetPool<T>() != nullptr) return;  // the first registration of a class wins
    pools.RegisterPool<T>(std::make_unique<TemplatePool<T>>(std::string(name), parent, load));
}

// The battle coin's collider touches only the floor, so coins never block shots, covers or each other.
void KeepBattleCoinsOnTheFloor() {
    engine::World* world = engine::World::Current();
    const std::optional<int> gold = engine::LayerFromName("FightGold");
    if (world == nullptr || !gold) return;
    const std::optional<int> floor = engine::LayerFromName("FloorLand");
    const std::optional<int> ground = engine::LayerFromName("Ground");
    engine::Physics& physics = engine::Physics::Of(*world);
    // Sets both cases for the whole layer table, so a repeated call gives the same result. A floor
    // name that isn't found matches no layer.
    for (int layer = 0; layer < engine::kLayerCount; ++layer) {
        const bool isFloor = (floor && layer == *floor) || (ground && layer == *ground);
        physics.IgnoreLayerCollision(*gold, layer, !isFloor);
    }
}

}  // namespace

void FlyingPickupService::RegisterPools() {
    RegisterPools(PanelService::Instance().GetLayer(kLayer));
}

void FlyingPickupService::RegisterPools(engine::Transform* parent, TemplateLoadFn load) {
    RegisterOne<FlyingCoin>(kCoinTemplate, parent, load);
    RegisterOne<FlyingDiamond>(kDiamondTemplate, parent, load);
    RegisterOne<FlyingStamina>(kStaminaTemplate, parent, load);
    RegisterOne<FlyingFirstRewardEffect>(kFirstRewardTemplate, parent, load);
    RegisterOne<FlyingBattleCoin>(kBattleCoinTemplate, parent, load);
    KeepBattleCoinsOnTheFloor();
    // Icons are placed at world points through the layer's inverse, so a moved layer costs a conversion only.
    const bool identity = parent == nullptr || parent->LocalToWorldMatrix() == glm::mat4(1.0f);
    engine::Log::Info("currency: the 5 pickup pools are registered under '{}'{}",
                      parent != nullptr ? parent->GetGameObject().Name() : std::string("the scene root"),
                      identity ? "" : " (not the identity: icon positions are converted)");
}

std::vector<engine::Handle<FlyingBattleCoin>> FlyingPickupService::BurstBattleCoins(
    int count, const FlyingPickupArgs& args, bool /*showSound*/) {
    std::vector<engine::Handle<FlyingBattleCoin>> coins;
    // Leaving early also keeps 360 / count from dividing by zero and uses up no random number.
    if (count <= 0) return coins;
    coins.reserve(static_cast<std::size_t>(count));
    const int b = DrawStartAngle();
    // Whole degrees, rounded down: 7 coins get a step of 51, so the last sits at b + 306, 54 short
    // of the first. Above 360 coins the step is 0 and they share one angle.
    const int step = 360 / count;
    for (int i = 0; i < count; ++i) {
        FlyingBattleCoin* coin = SpawnScaled<FlyingBattleCoin>(1.0f);
        // A coin that can't be spawned leaves its angle empty, so the list may be shorter than
        // count.
        if (coin == nullptr) continue;
        coin->ScatterMove(static_cast<float>(b + step * i), args);
        coins.emplace_back(coin);
    }
    return coins;
}

int FlyingPickupService::DrawStartAngle() {
    return Rng().Range(0, 360);
}

engine::Random& FlyingPickupService::Rng() {
    return BattleRandom::Instance().Stream(RandomStream::Cosmetic);
}

glm::vec3 FlyingPickupService::DepthPointUnder(const engine::Transform& anchor) {
    return DepthPointUnder(anchor.Position());
}

glm::vec3 FlyingPickupService::DepthPointUnder(const glm::vec3& anchorWorld) {
    const engine::Camera* ui = PanelService::HasInstance() ? PanelService::Instance().UiCamera() : nullptr;
    const engine::Camera* battle = BattleCamera();
    if (ui == nullptr || battle == nullptr) return anchorWorld;
    // Screen x and y link the two cameras; the UI camera's own depth is dropped for kTargetDepth.
    const glm::vec3 screen = ui->WorldToScreenPoint(anchorWorld);
    return battle->ScreenToWorldPoint({screen.x, screen.y, FlyingBattleCoin::kTargetDepth});
}

void PlayBurstSound(bool diamond) {
    AudioService::Instance().PlaySound(diamond ? "ui_sound_Rp_getdiamond" : "ui_sound_Rp_getcoins");
}

// BurstToPoint calls this after its loop, so the delay counts from the burst, not from an arrival,
// and runs even if no icon could be spawned.
void RunOnceAfter(float seconds, std::function<void()> fn) {
    engine::Timers().Once(seconds, std::move(fn));
}

}  // namespace game
