// check_scene_demo: draws the engine check scene for N frames, in a window or headless, and can save the last
// frame as a PNG. Stands in for `bulwark --example check` where the app is not built.
#include <CLI/CLI.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/render.h"
#include "examples/check_scene/check_scene.h"

int main(int argc, char** argv) {
    int frames = 30;
    bool headless = false;
    std::string screenshot;
    int width = 540;
    int height = 960;
    CLI::App cli("Engine check scene");
    cli.add_option("--frames", frames, "Frames to draw");
    cli.add_flag("--headless", headless, "Null back end, no window");
    cli.add_option("--screenshot", screenshot, "PNG of the last frame");
    cli.add_option("--width", width);
    cli.add_option("--height", height);
    CLI11_PARSE(cli, argc, argv);

    engine::World world;
    engine::RegisterRenderComponents();
    world.Scenes().RegisterBuilder("EngineCheck", [](engine::Scene& scene) {
        engine_examples::BuildCheckScene(scene);
        return true;
    });
    if (!world.Scenes().LoadScene("EngineCheck")) return 1;

    std::unique_ptr<engine::Window> window;
    if (!headless)
        window = engine::Window::Create({.title = "Engine check", .width = width, .height = height});
    std::unique_ptr<engine::RenderBackend> backend = engine::MakeRenderBackend(window.get(), {width, height});
    for (int i = 0; i < frames; ++i) {
        world.BeginFrame(1.0 / 60.0);
        world.RunUpdate();
        world.RunLateUpdate();
        engine::RenderSystem::Render(world, *backend);
        world.EndFrame();
    }
    int code = 0;
    if (!screenshot.empty() && !backend->SaveScreenshot(screenshot)) code = headless ? 0 : 2;
    backend.reset();  // GL objects go before the context
    return code;
}
