// render_effects_demo: the render effects in one small scene, in a window or headless. A silhouette camera
// draws the caster into a one-channel texture that a projector darkens the floor with; a fountain, a laser,
// a trail circling the caster and a crate that dissolves and comes back.
#include <cmath>

#include <CLI/CLI.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/render.h"

namespace {

// The floor and the caster each get a layer to themselves: the projector can then spare the floor
// alone, and the silhouette camera can draw the caster alone. Whatever Add is given no layer for,
// like the crate, stays on layer 0 and casts no shadow here.
constexpr int kFloorLayer = 11;
constexpr int kCasterLayer = 19;

engine::MeshRenderer& Add(const char* name, engine::PrimitiveType mesh, glm::vec3 at, glm::vec3 scale,
                          engine::Color color, int layer = 0) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.SetLayer(layer);
    go.GetTransform().SetPosition(at);
    go.GetTransform().SetLocalScale(scale);
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = engine::Mesh::Primitive(mesh);
    r.material = engine::Materials::MakeColored(color);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 120;
    bool headless = false;
    std::string screenshot;
    CLI::App cli("Render effects");
    cli.add_option("--frames", frames, "Frames to draw");
    cli.add_flag("--headless", headless, "Null back end, no window");
    cli.add_option("--screenshot", screenshot, "PNG of the last frame");
    // Returns from main at once on a help request or a bad argument, before a world or window
    // exists.
    CLI11_PARSE(cli, argc, argv);

    engine::World world;
    engine::RegisterRenderComponents();
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<engine::Light>();

    engine::GameObject& eye = engine::GameObject::Create("Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({0, 4, -8});
    eye.GetTransform().LookAt({0, 0.5f, 0});
    engine::Camera& view = eye.AddComponent<engine::Camera>();
    // All 32 bits set, so the main view draws layers 11 and 19 as well as layer 0.
    view.cullingMask = ~0u;

    // The shadow: a silhouette of the caster layer from above, cast back down onto the floor layer only.
    auto shadowTexture = engine::RenderTexture::Create({.width = 256,
                                                        .height = 256,
                                                        .depthBits = 0,
                                                        .format = engine::TextureFormat::R8,
                                                        .name = "ShadowRT"});
    // The silhouette camera and the projector sit on this one object and use the same orthographic
    // size of 4. That keeps the shadow under its caster: move or resize one without the other and
    // the dark patch drifts or scales away from the capsule.
    engine::GameObject& above = engine::GameObject::Create("ShadowProjector");
    above.GetTransform().SetPosition({0, 8, 0});
    above.GetTransform().SetEulerAngles({90, 0, 0});
    engine::Camera& silhouette = above.AddComponent<engine::Camera>();
    silhouette.orthographic = true;
    silhouette.orthographicSize = 4.0f;
    silhouette.depth = -100.0f;
    silhouette.backgroundColor = {0, 0, 0, 1};
    // A mask with bit 19 alone set (0x80000). Adding the floor's bit would fill the silhouette
    // with the floor itself.
    silhouette.cullingMask = 1u << kCasterLayer;
    silhouette.targetTexture = shadowTexture;
    silhouette.SetReplacementShader(engine::Shaders::kSilhouette, "RenderType");
    auto& projector = above.AddComponent<engine::Projector>();
    projector.orthographicSize = 4.0f;
    // The projector hangs at y = 8 and the floor's top lies near y = 0, so a reach of 20 passes
    // well beyond it.
    projector.farClipPlane = 20.0f;
    // This mask names the layers to leave out, the reverse of a culling mask: each bit but 11 is
    // set (0xFFFFF7FF), so the caster does not receive its own shadow.
    projector.ignoreLayers = ~(1u << kFloorLayer);
    projector.material->SetTexture("_ShadowTex", shadowTexture);

    Add("Floor", engine::PrimitiveType::Box, {0, -0.1f, 0}, {10, 0.2f, 10}, {0.75f, 0.7f, 0.6f, 1},
        kFloorLayer);
    engine::MeshRenderer& caster = Add("Caster", engine::PrimitiveType::Capsule, {0, 1.2f, 0},
                                       {0.8f, 0.8f, 0.8f}, {0.3f, 0.5f, 0.9f, 1}, kCasterLayer);
    engine::MeshRenderer& crate =
        Add("Crate", engine::PrimitiveType::Box, {2.2f, 0.5f, 0.5f}, glm::vec3(1.0f), {0.6f, 0.4f, 0.2f, 1});

    engine::GameObject& fountain = engine::GameObject::Create("Fountain");
    fountain.GetTransform().SetPosition({-2.2f, 0, 0.5f});
    fountain.GetTransform().SetEulerAngles({-90, 0, 0});  // +Z up
    auto& sparks = fountain.AddComponent<engine::ParticleSystem>();
    // At 40 particles a second, each living 1.2 s, about 48 are alive once the flow is steady; the
    // burst below adds 30 at time zero so the fountain does not start empty.
    sparks.rateOverTime = 40.0f;
    sparks.startSpeed = engine::MinMax(2.5f, 4.0f);
    sparks.startLifetime = 1.2f;
    sparks.startSize = engine::MinMax(0.1f, 0.25f);
    sparks.startColor = {1.0f, 0.6f, 0.2f, 1.0f};
    sparks.gravityModifier = 0.6f;
    sparks.colorOverLifetimeEnabled = true;
    sparks.bursts = {{0.0f, 30}};
    sparks.Rewind();

    auto& laser = engine::GameObject::Create("Laser").AddComponent<engine::LineRenderer>();
    laser.SetPositions({{-4, 1.5f, 3}, {4, 0.3f, 3}});
    laser.startColor = laser.endColor = {1, 0.1f, 0.1f, 1};
    laser.blend = engine::BlendMode::Additive;

    // Has no mesh: the trail it leaves is what shows. At 2 radians a second, 0.8 s of trail spans
    // 1.6 radians, about a quarter of the circle.
    engine::GameObject& orbiter = engine::GameObject::Create("Orbiter");
    auto& trail = orbiter.AddComponent<engine::TrailRenderer>();
    trail.time = 0.8f;
    trail.startWidth = 0.12f;
    trail.startColor = {0.4f, 1.0f, 0.6f, 1.0f};

    std::unique_ptr<engine::Window> window;
    // Stays null when headless, and the back end is then made from a null window.
    if (!headless) window = engine::Window::Create({.title = "Render effects", .width = 960, .height = 540});
    std::unique_ptr<engine::RenderBackend> backend = engine::MakeRenderBackend(window.get(), {960, 540});
    for (int i = 0; i < frames; ++i) {
        // A fixed step instead of the real clock, so frame i shows the same moment on each run;
        // the default 120 frames cover 2 s.
        world.BeginFrame(1.0 / 60.0);
        const float t = static_cast<float>(world.Time().timeSeconds);
        // The circle is centred on the world's axis, not on the caster; its radius of 1.3 keeps it
        // outside the caster's sway of 0.6 to either side.
        orbiter.GetTransform().SetPosition({1.3f * std::cos(t * 2.0f), 1.2f, 1.3f * std::sin(t * 2.0f)});
        caster.GetTransform().SetPosition({0.6f * std::sin(t), 1.2f, 0});
        // Swings between 0 and 1 about every 4.2 s: 0.5 at t = 0, 1 near t = 1.05, 0 near t =
        // 3.14.
        crate.OwnMaterial().SetFloat("_Threshold", 0.5f + 0.5f * std::sin(t * 1.5f));
        // The objects are moved before the updates and the draw, so both work with this frame's
        // positions.
        world.RunUpdate();
        world.RunLateUpdate();
        engine::RenderSystem::Render(world, *backend);
        world.EndFrame();
    }
    int code = 0;
    // Runs while the back end still exists. A failed save gives exit code 2 with a window, but
    // headless it is no error, as there is no picture to save.
    if (!screenshot.empty() && !backend->SaveScreenshot(screenshot)) code = headless ? 0 : 2;
    backend.reset();  // GL objects go before the context
    return code;
}
