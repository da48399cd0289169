// battle/scene/effects/template_effect_action.h: an effect action that copies one loaded template. It loads
// "Effect.<key>" under scene layer 85 at construction; spawns reuse a free copy from the scene-effect pool,
// else make a new one while the copy counter (the template's arrival counts as one) is at most the limit, so
// at most `limit` copies exist at first (one more after a Clean). Spawns beyond that, and spawns before the
// template has arrived, are dropped. SpawnScaled does not apply its scale: a copy takes its template's size
// factor. The obstacle crushes and the boss's four effects are such actions.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "battle/scene/effects/effect_action.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class SceneEffect;

class TemplateEffectAction : public IEffectAction {
public:
    TemplateEffectAction(std::string key, int copyLimit);
    ~TemplateEffectAction() override;
    TemplateEffectAction(const TemplateEffectAction&) = delete;
    TemplateEffectAction& operator=(const TemplateEffectAction&) = delete;

    void SpawnAt(const glm::vec3& /*position*/) override {}
    void SpawnScaled(const glm::vec3& position, const glm::vec3& scale) override;
    void SpawnScaledIndexed(const glm::vec3& /*position*/, const glm::vec3& /*scale*/,
                            int /*index*/) override {}
    void SpawnTinted(const glm::vec3& /*position*/, const engine::Color& /*colour*/) override {}
    // Destroys every copy and resets the counter.
    void Clean() override;
    void SpawnRotated(const glm::vec3& /*position*/, const glm::vec3& /*scale*/,
                      const glm::quat& /*rotation*/) override {}
    // As SpawnScaled with the passed scale, then plays an animator state on the copy.
    void SpawnKeyed(std::string_view state, const glm::vec3& position, const glm::vec3& scale);

    [[nodiscard]] const std::string& Key() const { return key_; }
    [[nodiscard]] const std::string& TemplatePath() const { return templatePath_; }
    [[nodiscard]] bool IsLoaded() const { return template_.Get() != nullptr; }
    // The template's arrival plus every copy made since the last Clean.
    [[nodiscard]] int CopyCounter() const { return copyCounter_; }

protected:
    // A free copy, activated, or a new one while under the limit; nullptr when the spawn is dropped.
    SceneEffect* Take(const glm::vec3& localScale);

private:
    struct LoadState;  // shared with the template's load, which may end after this action is gone
    std::string key_;
    std::string templatePath_;
    int copyLimit_;
    engine::Handle<engine::Transform> parent_;
    int copyCounter_ = 0;
    std::shared_ptr<LoadState> load_;
    engine::Handle<engine::GameObject> template_;
};

}  // namespace game
