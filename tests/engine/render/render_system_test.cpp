/*
 * Builds small scenes in a real World, lets RenderSystem turn them into a FrameSubmission, and
 * checks the cameras, draw items, lighting, overlays and projectors found in it. Frames are
 * obtained in two ways: Render hands one to a NullRenderBackend, whose LastFrame and Stats are
 * read afterwards, while BuildFrame returns one directly for a given pixel size.
 * GameObject::Create is not told which world to use, so the fixture's World has to exist before a
 * test body creates anything. Other cases read a camera from JSON and run a whole example scene
 * for one frame.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "examples/check_scene/check_scene.h"

namespace engine {
namespace {

// GoogleTest constructs a new fixture for each test, so the world's objects and the back end's
// counters start afresh and the exact counts below hold in whatever order the tests run.
class RenderSystemTest : public ::testing::Test {
protected:
    // Mesh and material are both set, so a test can spoil a single property, such as nulling the
    // material, and know that nothing else keeps the renderer out of the frame.
    MeshRenderer& AddRenderer(const char* name, int layer = 0) {
        GameObject& go = GameObject::Create(name);
        go.SetLayer(layer);
        auto& r = go.AddComponent<MeshRenderer>();
        r.mesh = Mesh::Primitive(PrimitiveType::Box);
        r.material = Materials::DefaultLit();
        return r;
    }
    Camera& AddCamera(const char* name, float depth) {
        Camera& c = GameObject::Create(name).AddComponent<Camera>();
        c.depth = depth;
        return c;
    }
    World world;
    NullRenderBackend backend{{320, 480}};
};

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderWithTheRenderersTheirMaskAllows) {
    // The camera with the higher depth is created first, so creation order alone would give the
    // wrong answer: depth -1 must land at index 0 and depth 5 at index 1.
    Camera& ui = AddCamera("UICamera", 5.0f);
    // Bit n of the mask admits layer n. 1u << 5 lets Badge on layer 5 through and rejects Crate on
    // layer 0.
    ui.cullingMask = 1u << 5;
    AddCamera("World", -1.0f);
    AddRenderer("Crate");
    AddRenderer("Badge", 5);
    MeshRenderer& hidden = AddRenderer("Hidden");
    // An inactive object and a disabled component on an active object are separate ways to drop
    // out of the frame, so both are tried.
    hidden.GetGameObject().SetActive(false);
    MeshRenderer& off = AddRenderer("Off");
    off.SetEnabled(false);

    RenderSystem::Render(world, backend);
    const FrameSubmission& frame = backend.LastFrame();
    ASSERT_EQ(frame.cameras.size(), 2u);
    EXPECT_EQ(frame.cameras[0].items.size(), 2u);  // the world camera sees both active layers
    ASSERT_EQ(frame.cameras[1].items.size(), 1u);  // the UI camera only layer 5
    EXPECT_EQ(frame.cameras[1].items[0].layer, 5);
    // Draws are counted per camera, not per renderer: two items for the world camera plus one for
    // the UI camera make 3, with Badge counted twice.
    EXPECT_EQ(backend.Stats().meshDraws, 3);
    EXPECT_EQ(RenderSystem::Of(world).Screen().width, 320);  // cameras map through the back end's size
    EXPECT_EQ(ui.PixelViewport(), (PixelRect{0, 0, 320, 480}));
}

// Frames nobody draws keep the screen size and the lists tidy: a long run of them with renderers coming and
// going (pooled and spawned) leaves a later frame drawing exactly the live ones, each once.
TEST_F(RenderSystemTest, SkippedFramesKeepTheScreenAndLetDestroyedRenderersGo) {
    AddCamera("Cam", 0.0f);
    AddRenderer("Kept");
    MeshRenderer& pooled = AddRenderer("Pooled");
    // This size differs from the fixture's back end, so a width of 800 afterwards can only have
    // come from the skipped frames.
    NullRenderBackend wide{{800, 200}};
    for (int frame = 0; frame < 500; ++frame) {
        MeshRenderer& spawned = AddRenderer("Spawned");
        // Even frames switch the pooled object on and odd ones off. The last frame is 499, so it
        // ends inactive and has to be activated again before the final Render.
        pooled.GetGameObject().SetActive(frame % 2 == 0);
        RenderSystem::SkipFrame(world, wide);
        // The renderer is alive during the skipped frame and gone before the next one. An entry
        // left in a list would refer to a destroyed object by the time Render runs.
        DestroyImmediate(&spawned.GetGameObject());
    }
    EXPECT_EQ(RenderSystem::Of(world).Screen().width, 800);
    EXPECT_EQ(wide.Stats().frames, 0) << "nothing was handed to the back end";
    pooled.GetGameObject().SetActive(true);
    RenderSystem::Render(world, backend);
    ASSERT_EQ(backend.LastFrame().cameras.size(), 1u);
    EXPECT_EQ(backend.LastFrame().cameras[0].items.size(), 2u) << "kept and pooled, once each";
}

TEST_F(RenderSystemTest, RenderListsFollowEnableDisableDestroyAndCopies) {
    AddCamera("Cam", 0.0f);
    MeshRenderer& a = AddRenderer("A");
    // Every call builds a new frame, so it sees the changes made since the previous call. Indexing
    // cameras[0] relies on the camera created above staying active.
    auto count = [&] { return RenderSystem::Of(world).BuildFrame(world, {64, 64}).cameras[0].items.size(); };
    EXPECT_EQ(count(), 1u);
    a.SetEnabled(false);
    EXPECT_EQ(count(), 0u);
    a.SetEnabled(true);
    a.SetEnabled(false);
    a.SetEnabled(true);  // toggled within one frame: still drawn once
    EXPECT_EQ(count(), 1u);

    GameObject& parent = GameObject::Create("Parent");
    // The parent is switched off before the child exists, so the child's renderer is added while
    // already inactive in the hierarchy. It must join later, when the parent is activated and the
    // child itself is not touched.
    parent.SetActive(false);
    GameObject& child = GameObject::Create("Child", &parent.GetTransform());
    child.AddComponent<MeshRenderer>().mesh = Mesh::Primitive(PrimitiveType::Quad);
    EXPECT_EQ(count(), 1u);  // under an inactive parent
    parent.SetActive(true);
    EXPECT_EQ(count(), 2u);

    Instantiate(a.GetGameObject());
    EXPECT_EQ(count(), 3u);  // the copy joins on its own

    Destroy(&a.GetGameObject());
    // Destroy only queues the object, and the end of the frame carries it out. Counting before
    // this call would not test the removal; after it, the child and the copy remain.
    world.EndFrame();
    EXPECT_EQ(count(), 2u);  // gone, and no dangling pointer reached the frame
}

TEST_F(RenderSystemTest, LightAndAmbientComeFromTheSceneAndAMissingMaterialIsMagenta) {
    AddCamera("Cam", 0.0f);
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // straight down
    Light& light = sun.AddComponent<Light>();
    light.color = {1.0f, 0.5f, 0.0f, 1.0f};
    light.intensity = 2.0f;
    world.Service<RenderSettings>().ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    world.Service<RenderSettings>().ambientIntensity = 0.5f;
    AddRenderer("NoMaterial").material = nullptr;

    const FrameSubmission frame = RenderSystem::Of(world).BuildFrame(world, {100, 100});
    ASSERT_EQ(frame.cameras.size(), 1u);
    const LightingInfo& l = frame.cameras[0].lighting;
    EXPECT_NEAR(l.lightDirection.y, -1.0f, 1e-4f);
    // Intensity is multiplied into the colour without clamping: (1, 0.5, 0) times 2 gives (2, 1,
    // 0). Ambient works the same way, 0.2 times 0.5 giving 0.1.
    EXPECT_EQ(glm::vec3(l.lightColor), glm::vec3(2.0f, 1.0f, 0.0f));
    EXPECT_NEAR(l.ambient.r, 0.1f, 1e-6f);
    ASSERT_EQ(frame.cameras[0].items.size(), 1u);
    // The null material is replaced while the frame is built, so the item carries a pointer that
    // can be dereferenced.
    EXPECT_EQ(frame.cameras[0].items[0].material->MainColor(), Color(1, 0, 1, 1));
}

TEST_F(RenderSystemTest, OverlayPassesRunInSortingOrderUntilTheirTokenIsDropped) {
    int runs = 0;
    // The returned token keeps the pass registered, so it has to be stored; resetting it further
    // down is what removes the pass.
    auto back =
        RenderSystem::Of(world).AddOverlayPass([&](std::vector<DrawList2D>& lists, const ScreenInfo& s) {
            ++runs;
            // This reference points into the vector and would dangle if another list were added
            // before the last use of it.
            DrawList2D& l = lists.emplace_back();
            l.sortingOrder = 10;
            l.AddQuad({}, {0, 0}, {static_cast<float>(s.width), 1}, glm::vec4(1));
        });
    auto front = RenderSystem::Of(world).AddOverlayPass(
        [&](std::vector<DrawList2D>& lists, const ScreenInfo&) { lists.emplace_back().sortingOrder = -3; });
    RenderSystem::Render(world, backend);
    ASSERT_EQ(backend.LastFrame().overlays.size(), 2u);
    EXPECT_EQ(backend.LastFrame().overlays[0].sortingOrder, -3);
    // Vertex 2 lies on the quad's right edge, at x = 0 + 320, which shows that the pass received
    // the back end's width.
    EXPECT_EQ(backend.LastFrame().overlays[1].Vertices()[2].position.x, 320.0f);
    back.reset();
    RenderSystem::Render(world, backend);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(backend.LastFrame().overlays.size(), 1u);
}

TEST_F(RenderSystemTest, ComponentsAreRegisteredWithReadersForTemplates) {
    RegisterRenderComponents();
    RegisterRenderComponents();  // twice is harmless
    const ComponentRegistry::Entry* entry = ComponentRegistry::Instance().Find("Camera");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->read);
    GameObject& go = GameObject::Create("FromTemplate");
    // The entry works in two steps: add creates the component with its defaults, then read
    // overwrites the fields it can parse. That is why a string given for fieldOfView leaves 60 in
    // place.
    Component& c = entry->add(go);
    ReadContext ctx(go, "camera.prefab");
    entry->read(c, nlohmann::json::parse(R"({"orthographic":true,"orthographicSize":3,"depth":2,
        "backgroundColor":[0,0,0,0],"clearFlags":"Depth","cullingMask":32,"fieldOfView":"wide"})"),
                ctx);
    auto& cam = static_cast<Camera&>(c);
    EXPECT_TRUE(cam.orthographic);
    EXPECT_FLOAT_EQ(cam.orthographicSize, 3.0f);
    EXPECT_EQ(cam.clearFlags, ClearFlags::DepthOnly);
    EXPECT_EQ(cam.cullingMask, 32u);
    EXPECT_FLOAT_EQ(cam.fieldOfView, 60.0f);  // a bad value keeps the default
    EXPECT_NE(ComponentRegistry::Instance().Find("MeshRenderer"), nullptr);
    EXPECT_NE(ComponentRegistry::Instance().Find("Light"), nullptr);
}

TEST_F(RenderSystemTest, CheckSceneSubmitsItsShapesAndTextHeadless) {
    world.Scenes().RegisterBuilder("EngineCheck", [](Scene& scene) {
        engine_examples::BuildCheckScene(scene);
        return true;
    });
    ASSERT_TRUE(world.Scenes().LoadScene("EngineCheck"));
    // No Runtime drives this test, so one frame is stepped by hand: begin, update, render, end.
    world.BeginFrame(1.0 / 60.0);
    world.RunUpdate();
    RenderSystem::Render(world, backend);
    world.EndFrame();
    EXPECT_EQ(backend.Stats().cameraPasses, 1);
    EXPECT_EQ(backend.Stats().meshDraws, 4);
    EXPECT_EQ(backend.Stats().overlayLists, 1);
    // A quad is two triangles, so this bound asks for more than 20 quads.
    EXPECT_GT(backend.Stats().triangles2D, 2 * 20);  // the band plus a quad per glyph
    ASSERT_NE(Camera::Main(), nullptr);
    EXPECT_FALSE(backend.SaveScreenshot("/tmp/never-written.png"));  // the null back end keeps no pixels
}

TEST_F(RenderSystemTest, ReplacementCamerasKeepTaggedItemsAndProjectorsRedrawOnlyReceiversInside) {
    Camera& silhouette = AddCamera("Silhouette", -10.0f);
    // The second argument names the tag that decides what this camera keeps. Tagged is the one
    // renderer below whose material carries "Kind".
    silhouette.SetReplacementShader(Shaders::kSilhouette, "Kind");
    Camera& view = AddCamera("View", 0.0f);
    GameObject& p = GameObject::Create("Projector");
    // Looking straight down from height 10 with a far plane at 20, the projector reaches past the
    // renderers left at their default position, while the one moved to x = 30 is far outside its
    // orthographic size of 5.
    p.GetTransform().SetPosition({0, 10, 0});
    p.GetTransform().SetEulerAngles({90, 0, 0});
    Projector& projector = p.AddComponent<Projector>();
    projector.orthographicSize = 5.0f;
    projector.farClipPlane = 20.0f;
    projector.ignoreLayers = 1u << 3;

    MeshRenderer& tagged = AddRenderer("Tagged");
    // The tag goes on the renderer's own material, since Plain is set up by the same helper and
    // must stay untagged.
    tagged.OwnMaterial().SetTag("Kind", "Caster");
    AddRenderer("Plain");
    AddRenderer("Ignored", 3);
    AddRenderer("Far").GetTransform().SetPosition({30, 0, 0});
    // Half-transparent and partly dissolved renderers sit inside the projector's volume, so their
    // absence from the redraws comes from their material values and not from their position.
    AddRenderer("Fading").OwnMaterial().SetMainColor({1, 1, 1, 0.5f});
    AddRenderer("Dissolving").OwnMaterial().SetFloat("_Threshold", 0.3f);

    const FrameSubmission frame = RenderSystem::Of(world).BuildFrame(world, {64, 64});
    ASSERT_EQ(frame.cameras.size(), 2u);
    EXPECT_EQ(frame.cameras[0].cameraId, silhouette.GetInstanceID());
    ASSERT_EQ(frame.cameras[0].items.size(), 1u);  // only the tagged one, drawn with the replacement
    EXPECT_EQ(frame.cameras[0].items[0].material, silhouette.ReplacementMaterial().get());
    EXPECT_TRUE(frame.cameras[0].projectors.empty());

    const CameraPass& pass = frame.cameras[1];
    EXPECT_EQ(pass.cameraId, view.GetInstanceID());
    std::vector<const Mesh*> projected;
    for (const DrawItem& item : pass.items) {
        // Ordinary draws and projector redraws share one item list. A negative projector value
        // marks an ordinary draw; a redraw repeats the mesh with the projector's material.
        if (item.projector < 0) continue;
        EXPECT_EQ(item.material, projector.material.get());
        projected.push_back(item.mesh);
    }
    EXPECT_EQ(projected.size(), 2u);  // Tagged and Plain: not the ignored, far, fading or dissolving ones
    ASSERT_EQ(pass.projectors.size(), 1u);
    EXPECT_NEAR(pass.projectors[0].forward.y, -1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
