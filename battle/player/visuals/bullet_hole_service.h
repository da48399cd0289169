// battle/player/visuals/bullet_hole_service.h: a fixed ring of 16 bullet holes under scene layer 85, reused
// in turn: the 17th hole placed takes the first even if it still shows.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "battle/player/visuals/bullet_hole.h"
#include "core/framework/singleton.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class BulletHoleService : public Singleton<BulletHoleService> {
public:
    static constexpr std::string_view kTemplatePath =
        "Assets.Pro_ca_ject.Prefabs.ZiDan.Bullet_ZiDan_Kong.prefab";
    static constexpr int kLayer = 85;
    static constexpr int kExtraCopies = 15;
    static constexpr glm::vec3 kFarPosition{10000.0f, 10000.0f, 10000.0f};

    using LayerSource = std::function<engine::Transform*(int layerId)>;
    using PlayerPositionSource = std::function<std::optional<glm::vec3>()>;

    // Builds the ring: loads the template, then puts it and 15 copies far away under layer 85. Run once at
    // start-up, after the scene layers exist; a second call rebuilds the ring.
    void Init();
    // Shows the next hole of the ring at a world point, stuck to parent (the struck collider; layer 85 when
    // null) and turned to face the player horizontally. Nothing happens before the template has arrived.
    void PlaceHole(const glm::vec3& point, engine::Transform* parent);
    // Parks every hole (the battle reset).
    void ParkAll();

    // Where scene layers come from; by default the panel service's layers.
    void SetLayerSource(LayerSource source) { layerSource_ = std::move(source); }
    // Where the player stands; holes keep the rotation they had when none is set or there is no player.
    void SetPlayerPositionSource(PlayerPositionSource source) { playerPosition_ = std::move(source); }

    [[nodiscard]] int RingSize() const { return static_cast<int>(ring_.size()); }
    [[nodiscard]] BulletHole* Hole(int index) const;
    [[nodiscard]] int CurrentIndex() const { return currentIndex_; }

private:
    friend class Singleton<BulletHoleService>;
    BulletHoleService() = default;

    [[nodiscard]] engine::Transform* Layer() const;
    // A fresh copy of the template far away under the layer; nullptr without a template.
    BulletHole* MakeHole(engine::Transform* layer);

    std::vector<engine::Handle<BulletHole>> ring_;
    engine::Handle<engine::GameObject> template_;
    int currentIndex_ = 0;
    int loadGeneration_ = 0;  // a load started by an earlier Init is ignored when it arrives
    std::shared_ptr<bool> alive_ =
        std::make_shared<bool>(true);  // loads that end after this service do nothing
    LayerSource layerSource_;
    PlayerPositionSource playerPosition_;
};

}  // namespace game
