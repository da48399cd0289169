// battle/player/visuals/shell_casing.h: the ejected casing: plays its particles and returns to its pool.
#pragma once

#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "core/framework/template_pool.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/render/particle_system.h"
#include "engine/time/timer_queue.h"

namespace game {

class ShellCasing final : public engine::ComponentBase<ShellCasing>, public IPooledTemplateItem {
public:
    ShellCasing() = default;
    ShellCasing(const ShellCasing& other);
    [[nodiscard]] const char* TypeName() const override { return "ShellCasing"; }

    // Plays the particles and (re)starts the return timer on scaled time; when it fires the casing hands
    // itself back through the recycle hook.
    void Play();

    [[nodiscard]] engine::ParticleSystem* Particles() const { return particles_.Get(); }
    [[nodiscard]] bool IsReturnPending() const { return returnTimer_.IsValid() && !returnTimer_.IsDone(); }

    float returnDelay = 1.0f;                      // seconds
    std::function<void(ShellCasing&)> onReturned;  // set by the casing's pool

    // Keys: "returnDelay", "particles" (child path; the first particle system below when missing).
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(particles_); }

    void Awake() override;
    void OnDestroy() override { returnTimer_.Cancel(); }

    [[nodiscard]] bool IsRecycled() const override { return recycled_; }
    void SetRecycled(bool recycled) override { recycled_ = recycled; }
    // Stops the particles, cancels the timer and parks the casing far away.
    void OnRecycle() override;

private:
    engine::Handle<engine::ParticleSystem> particles_;
    engine::Timer returnTimer_;
    bool recycled_ = false;
};

}  // namespace game
