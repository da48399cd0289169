/*
 * Moves a ring of ready-made bullet holes onto struck objects instead of creating one per hit.
 * Init asks for the template, and its callback fills the ring through MakeHole; until then the
 * ring is empty and PlaceHole does nothing. After that PlaceHole takes slots in turn, replaces a
 * hole that died with its parent, and shows it.
 */
#include "battle/player/visuals/bullet_hole_service.h"

#include <string>

#include "core/framework/template_source.h"
#include "core/ui/panel_service.h"
#include "engine/core/log.h"

namespace game {

engine::Transform* BulletHoleService::Layer() const {
    if (layerSource_) return layerSource_(kLayer);
    return PanelService::Instance().GetLayer(kLayer);
}

BulletHole* BulletHoleService::MakeHole(engine::Transform* layer) {
    engine::GameObject* source = template_.Get();
    if (source == nullptr) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*source, layer);
    if (!copy.ActiveSelf()) copy.SetActive(true);  // templates are kept inactive; holes wait active, far away
    BulletHole* hole = copy.GetComponent<BulletHole>();
    // A copy without the component is destroyed at once, so it doesn't linger under the layer.
    if (hole == nullptr) {
        engine::Destroy(&copy);
        return nullptr;
    }
    hole->SetParkLayer(layer);
    copy.GetTransform().SetLocalPosition(kFarPosition);
    return hole;
}

void BulletHoleService::Init() {
    // Placed holes may hang under struck colliders rather than the layer, so they are found
    // through the ring's handles.
    for (const engine::Handle<BulletHole>& h : ring_)
        if (BulletHole* hole = h.Get()) engine::Destroy(&hole->GetGameObject());
    ring_.clear();
    currentIndex_ = 0;
    // The callback keeps its own copy to compare: after two Inits, the first load holds 1 against
    // 2 and stops.
    const int generation = ++loadGeneration_;
    engine::Transform* layer = Layer();
    TemplateSource::Current().Load(
        std::string(kTemplatePath), engine::Handle<engine::Object>(layer),
        [this, alive = std::weak_ptr<bool>(alive_), generation,
         layerHandle = engine::Handle<engine::Transform>(layer)](engine::GameObject* root) {
            // The alive test must come first, because loadGeneration_ is read through this.
            if (alive.expired() || generation != loadGeneration_) return;  // a later Init owns the ring
            if (root == nullptr || root->GetComponent<BulletHole>() == nullptr) {
                engine::Log::Warn("visuals: '{}' did not load as a bullet hole; armour hits show no holes",
                                  kTemplatePath);
                return;
            }
            template_ = root;
            engine::Transform* parkLayer = layerHandle.Get();
            // Counts 0 to 15, giving 16 holes; failed copies are left out, so the ring can be
            // shorter.
            for (int i = 0; i <= kExtraCopies; ++i)
                if (BulletHole* hole = MakeHole(parkLayer)) ring_.emplace_back(hole);
        });
}

BulletHole* BulletHoleService::Hole(int index) const {
    if (index < 0 || index >= RingSize()) return nullptr;
    return ring_[static_cast<std::size_t>(index)].Get();
}

void BulletHoleService::PlaceHole(const glm::vec3& point, engine::Transform* parent) {
    if (ring_.empty()) {
        engine::Log::Debug("visuals: bullet holes are not loaded yet; the hole is skipped");
        return;
    }
    engine::Handle<BulletHole>& slot = ring_[static_cast<std::size_t>(currentIndex_)];
    // Wraps by the real ring size: with 16 holes, 15 goes to 0. It advances even if the slot can't
    // be refilled, so one bad slot doesn't block later hits.
    currentIndex_ = (currentIndex_ + 1) % RingSize();
    // A hole stuck to a collider that was destroyed went with it: the slot gets a fresh copy.
    if (slot.Get() == nullptr) slot = MakeHole(Layer());
    BulletHole* hole = slot.Get();
    if (hole == nullptr) return;
    engine::Transform& t = hole->GetTransform();
    t.SetPosition(point);
    t.SetParent(parent != nullptr ? parent : Layer(), true);
    // Set after the parent, so a local scale changed by reparenting doesn't stay.
    t.SetLocalScale(glm::vec3(1.0f));
    if (playerPosition_) {
        if (const std::optional<glm::vec3> player = playerPosition_()) {
            const glm::vec3 target{player->x, point.y, player->z};
            const glm::vec3 flat = target - point;
            // The target shares the hole's height, so the hole turns level. A player within 0.0001
            // units horizontally gives no usable direction, and the old rotation stays.
            if (flat.x * flat.x + flat.z * flat.z > 1e-8f) t.LookAt(target);
        }
    }
    hole->Show();
}

void BulletHoleService::ParkAll() {
    for (const engine::Handle<BulletHole>& h : ring_)
        if (BulletHole* hole = h.Get()) hole->Park();
}

}  // namespace game
