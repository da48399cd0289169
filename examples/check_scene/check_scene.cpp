/*
 * Builds a small fixed scene for screenshots: a camera, a light, four coloured shapes and a label.
 * The camera, the three standing shapes and the text take their places from CheckSceneLayout, so a
 * changed constant moves the picture and the projected spots together. The shapes are ordinary
 * objects made by AddShape, while the text is drawn by CheckSceneLabel through an overlay pass.
 */
#include "examples/check_scene/check_scene.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render.h"

namespace engine_examples {
namespace {

using engine::Color;

// Draws the scene's line of text through an overlay pass while it is enabled.
class CheckSceneLabel final : public engine::ComponentBase<CheckSceneLabel, engine::Behaviour> {
public:
    void OnEnable() override {
        engine::World* world = engine::World::Current();
        if (world == nullptr) return;
        // The returned token stands for the pass, so it has to be stored until OnDisable lets it
        // go. The callback captures nothing and reads the screen size on each call, so it follows
        // a resize.
        token_ = engine::RenderSystem::Of(*world).AddOverlayPass([](std::vector<engine::DrawList2D>& lists,
                                                                    const engine::ScreenInfo& screen) {
            engine::DrawList2D& list = lists.emplace_back();
            list.sortingOrder = 100;
            // The layout counts from the top and the draw list from the bottom: on a screen 960
            // high the pen is at y = 960 - 96 = 864.
            const glm::vec2 pen(CheckSceneLayout::kTextLeft,
                                static_cast<float>(screen.height) - CheckSceneLayout::kTextBaselineFromTop);
            engine::Font& font = *engine::Font::Default();
            // Measured first because the band has to fit the text: it reaches 12 pixels past each
            // end and 16 below the pen.
            const glm::vec2 size = font.MeasureText(kCheckSceneText, CheckSceneLayout::kTextSize);
            // A dark band behind the text keeps it readable whatever is drawn below.
            list.AddQuad({}, pen + glm::vec2(-12.0f, -16.0f), pen + glm::vec2(size.x + 12.0f, size.y),
                         {0.0f, 0.0f, 0.0f, 0.6f});
            list.AddText({}, font, kCheckSceneText, pen, CheckSceneLayout::kTextSize,
                         {1.0f, 1.0f, 1.0f, 1.0f});
        });
    }
    void OnDisable() override { token_.reset(); }

private:
    std::shared_ptr<void> token_;
};

// The object goes into whichever scene is active, so call this only while the scene is being
// built.
engine::GameObject& AddShape(const char* name, engine::PrimitiveType type, const glm::vec3& position,
                             const glm::vec3& scale, const Color& color) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.GetTransform().SetPosition(position);
    go.GetTransform().SetLocalScale(scale);
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::Mesh::Primitive(type);
    renderer.material = engine::Materials::MakeColored(color);
    return go;
}

}  // namespace

void BuildCheckScene(engine::Scene& /*scene*/) {
    // The scene manager makes the scene being built the active one, so new roots land in it.
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition(CheckSceneLayout::kCameraPosition);
    cameraObject.GetTransform().LookAt(CheckSceneLayout::kCameraTarget);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = CheckSceneLayout::kFieldOfView;
    camera.backgroundColor = CheckSceneLayout::kSky;

    engine::GameObject& lightObject = engine::GameObject::Create("Directional Light");
    lightObject.GetTransform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    auto& light = lightObject.AddComponent<engine::Light>();
    light.intensity = 0.8f;
    // Ambient light is a render setting, not an object; it keeps faces turned away from the light
    // from going black.
    engine::CurrentRenderSettings().ambientLight = {0.45f, 0.45f, 0.45f, 1.0f};

    AddShape("Floor", engine::PrimitiveType::Plane, {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f),
             {0.6f, 0.6f, 0.6f, 1.0f});
    AddShape("Red Box", engine::PrimitiveType::Box, CheckSceneLayout::kBox, glm::vec3(1.0f),
             {0.9f, 0.1f, 0.1f, 1.0f});
    AddShape("Green Sphere", engine::PrimitiveType::Sphere, CheckSceneLayout::kSphere, glm::vec3(1.2f),
             {0.1f, 0.85f, 0.15f, 1.0f});
    AddShape("Blue Capsule", engine::PrimitiveType::Capsule, CheckSceneLayout::kCapsule, glm::vec3(1.0f),
             {0.15f, 0.3f, 0.95f, 1.0f});

    engine::GameObject::Create("Label").AddComponent<CheckSceneLabel>();
}

}  // namespace engine_examples
