// battle/scene/effects/obstacle_break_effect.h: the crush of destroyed cover, one action per effect name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "battle/scene/effects/effect_action.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class SceneEffect;

// Loads "Effect.DudizOvare.<name>" under scene layer 85 at construction. Spawns reuse a free copy from the
// scene-effect pool, else make a new one: the template's arrival counts as one, and copies are made only
// while the count is 9 or less, so at most 9 copies exist (10 after a Clean). Spawns beyond that, and
// spawns before the template has arrived, are dropped.
class ObstacleBreakEffect final : public IEffectAction {
public:
    static constexpr std::string_view KeyPrefix = "DudizOvare.";
    static constexpr int kCopyLimit = 9;  // copies are made while the counter is at most this

    explicit ObstacleBreakEffect(std::string_view effectName);
    ~ObstacleBreakEffect() override;

    void SpawnAt(const glm::vec3& /*position*/) override {}
    // Local scale is the size factor alone: the passed scale is not used.
    void SpawnScaled(const glm::vec3& position, const glm::vec3& scale) override;
    void SpawnScaledIndexed(const glm::vec3& /*position*/, const glm::vec3& /*scale*/,
                            int /*index*/) override {}
    void SpawnTinted(const glm::vec3& /*position*/, const engine::Color& /*colour*/) override {}
    // Destroys every copy and resets the counter.
    void Clean() override;
    void SpawnRotated(const glm::vec3& position, const glm::vec3& scale, const glm::quat& rotation) override;
    // As SpawnScaled with the passed scale, then plays an animator state on the copy.
    void SpawnKeyed(std::string_view state, const glm::vec3& position, const glm::vec3& scale);

    [[nodiscard]] const std::string& Key() const { return key_; }
    [[nodiscard]] const std::string& TemplatePath() const { return templatePath_; }
    [[nodiscard]] bool IsLoaded() const { return template_.Get() != nullptr; }
    // The template's arrival plus every copy made since the last Clean.
    [[nodiscard]] int CopyCounter() const { return copyCounter_; }

private:
    // A free copy, activated, or a new one while under the limit; nullptr when the spawn is dropped.
    SceneEffect* Take(const glm::vec3& localScale);

    struct LoadState;  // shared with the template's load, which may end after this action is gone
    std::string key_;
    std::string templatePath_;
    engine::Handle<engine::Transform> parent_;
    int copyCounter_ = 0;
    std::shared_ptr<LoadState> load_;
    engine::Handle<engine::GameObject> template_;
};

}  // namespace game
