// engine/physics/spring_bone.h: secondary motion for a chain of child transforms (a tail, an antenna):
// each link follows where its parent would carry it, through a damped spring, keeping its length.
// Template key "SpringBone" {stiffness, damping, gravity, enabled}.
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class ReadContext;

class SpringBone final : public ComponentBase<SpringBone> {
public:
    [[nodiscard]] const char* TypeName() const override { return "SpringBone"; }

    float stiffness = 60.0f;  // pull toward the rest place, 1/s²
    float damping = 8.0f;     // 1/s
    glm::vec3 gravity{0.0f};  // m/s², added to the pull

    // The chain: this object's first child, its first child, and so on.
    [[nodiscard]] int LinkCount() const { return static_cast<int>(links_.size()); }

    void OnEnable() override;   // gathers the chain and starts from the rest pose
    void OnDisable() override;  // puts every link back at its rest pose
    void LateUpdate(const FrameTime& time) override;
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

private:
    struct Link {
        Handle<Transform> transform;
        glm::vec3 restLocal{0.0f};
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float length = 0.0f;
    };
    std::vector<Link> links_;
};

}  // namespace engine
