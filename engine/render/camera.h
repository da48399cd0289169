// engine/render/camera.h: the camera component: projection, clear, draw order, culling mask, target texture,
// and mapping between world and screen. Screen points are pixels from the bottom-left.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/render/camera_math.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"

namespace engine {

class Camera final : public ComponentBase<Camera, Behaviour> {
public:
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
    [[nodiscard]] const char* TypeName() const override { return "Camera"; }

    // The enabled camera tagged "MainCamera", else the active screen camera with the lowest depth, else the
    // lowest offscreen one; nullptr if none.
    [[nodiscard]] static Camera* Main();

    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;                            // lower draws first
    std::uint32_t cullingMask = kEverything;       // bit n draws objects on layer n
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};        // viewport, normalised x, y, width, height
    std::shared_ptr<RenderTexture> targetTexture;  // nullptr: the screen
    // Kept for cameras set up for small offscreen targets; our targets have no multisampling, no high
    // dynamic range and no occlusion culling, so these change nothing.
    bool allowMsaa = true;
    bool allowHdr = false;
    bool useOcclusionCulling = true;

    // Draws every item whose material has a value for the tag (every item when tag is empty) with the
    // shader instead of its own material, and leaves the rest out. Projected items are not drawn.
    void SetReplacementShader(std::string shader, std::string tag);
    void ResetReplacementShader();
    [[nodiscard]] bool HasReplacementShader() const { return replacement_ != nullptr; }
    [[nodiscard]] const std::string& ReplacementTag() const { return replacementTag_; }
    // The material the replacement shader draws with (white "_Color"); nullptr without one.
    [[nodiscard]] const std::shared_ptr<Material>& ReplacementMaterial() const { return replacement_; }

    // Whether objects on this layer are drawn. Layers past 31 have no bit: only an all-layers mask draws
    // them.
    [[nodiscard]] bool SeesLayer(int layer) const;
    // Size of what it draws into: the target texture, else the screen.
    [[nodiscard]] ScreenInfo TargetSize() const;
    [[nodiscard]] PixelRect PixelViewport() const;
    [[nodiscard]] float Aspect() const;
    [[nodiscard]] int PixelWidth() const { return PixelViewport().width; }
    [[nodiscard]] int PixelHeight() const { return PixelViewport().height; }
    [[nodiscard]] ProjectionParams Projection() const;
    [[nodiscard]] glm::mat4 ViewMatrix() const;
    [[nodiscard]] glm::mat4 ProjectionMatrix() const;

    // x, y in pixels; z = distance in front of the camera in world units.
    [[nodiscard]] glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // z is the distance in front of the camera at which to place the point.
    [[nodiscard]] glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    [[nodiscard]] Ray ScreenPointToRay(const glm::vec2& screen) const;
    // 0..1 across the viewport; z as WorldToScreenPoint.
    [[nodiscard]] glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

    // Keys: "orthographic", "fieldOfView", "orthographicSize", "nearClipPlane", "farClipPlane", "clearFlags"
    // ("Skybox", "SolidColor", "Depth", "Nothing"), "backgroundColor" [r,g,b,a], "depth", "cullingMask",
    // "rect", "allowMsaa", "allowHdr", "useOcclusionCulling", "replacementShader" with "replacementTag".
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

    // Joins the world's render lists.
    void OnEnable() override;

private:
    friend class RenderSystem;
    RenderListSlot slot_;
    std::shared_ptr<Material> replacement_;
    std::string replacementTag_;
};

}  // namespace engine
