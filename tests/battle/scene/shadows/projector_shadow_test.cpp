// Projector shadows headless: the set-up a projector makes at start, following, and the caster lists.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/scene/shadows/shadow_layers.h"
#include "battle/scene/shadows/shadows.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render.h"

namespace game {
namespace {

// Gives each test its own world and empties the state that outlives a test. Frame only steps the
// world by a thirtieth of a second; a test that needs draw lists must call the render system
// itself.
class ShadowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The caster lists and the texture pool are shared by the whole process. A texture left in
        // the pool by an earlier test could otherwise be handed out here and upset the check on
        // which texture comes back.
        ShadowCasterService::ResetForTests();
        engine::RenderTexture::ClearTemporaryPool();
    }
    // Runs before the world member is destroyed, so the service lets go of its casters while they
    // still exist.
    void TearDown() override { ShadowCasterService::ResetForTests(); }
    void Frame() {
        world.BeginFrame(1.0 / 30.0);
        world.RunUpdate();
        world.RunLateUpdate();
        world.EndFrame();
    }
    // The tilt and the clip planes of 0.5 and 80 are there to be recognised later, when the shadow
    // camera must show the same planes. The player flag is set after the component is added, which
    // is early enough because it is read in the first frame.
    ProjectorShadowRenderer& AddProjector(const char* name, bool player) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.GetTransform().SetPosition({1, 20, -3});
        go.GetTransform().SetEulerAngles({60, 30, 0});
        auto& p = go.AddComponent<engine::Projector>();
        p.nearClipPlane = 0.5f;
        p.farClipPlane = 80.0f;
        auto& shadow = go.AddComponent<ProjectorShadowRenderer>();
        shadow.isPlayerProjector = player;
        return shadow;
    }
    // A caster object with one mesh renderer child, activated after its flags are set (as a template is).
    ShadowCaster& AddCaster(const char* name, bool autoCollect, bool playerAutoCollect,
                            bool listWeapon = false) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.SetActive(false);
        // The renderer sits on a child, so collecting has to search below the caster's own object
        // to find it.
        engine::GameObject& gun = engine::GameObject::Create("Gun", &go.GetTransform());
        auto& renderer = gun.AddComponent<engine::MeshRenderer>();
        auto& caster = go.AddComponent<ShadowCaster>();
        caster.autoCollect = autoCollect;
        caster.playerAutoCollect = playerAutoCollect;
        if (listWeapon) caster.weaponRenderers.emplace_back(&renderer);
        // Activation registers the caster at once: the tests read the service's lists straight
        // after this call, without running a frame.
        go.SetActive(true);
        return caster;
    }
    engine::World world;
};

TEST_F(ShadowTest, StartSetsUpTheShadowCameraTextureAndProjector) {
    struct Case {
        bool player;
        float size;
    };
    // Both cases run in one world, one after the other, so each pass has to clean up its own
    // projector before the next begins.
    for (const Case c : {Case{true, 2.0f}, Case{false, 9.0f}}) {
        SCOPED_TRACE(c.player ? "player" : "enemies");
        ProjectorShadowRenderer& shadow = AddProjector("ProjectorShadow", c.player);
        // Nothing has started yet, so the field still holds its default of 23. The first frame
        // replaces it with 2 for the player or 9 for the enemies.
        EXPECT_EQ(shadow.projectorSize, 23.0f);
        Frame();
        EXPECT_EQ(shadow.projectorSize, c.size);
        ASSERT_NE(shadow.shadowTexture, nullptr);
        EXPECT_EQ(shadow.shadowTexture->Width(), 512);
        EXPECT_EQ(shadow.shadowTexture->Height(), 512);
        EXPECT_EQ(shadow.shadowTexture->DepthBits(), 0);
        EXPECT_EQ(shadow.shadowTexture->Format(), engine::TextureFormat::R8);
        EXPECT_EQ(shadow.shadowTexture->Name(), "ShadowRT");

        engine::Projector* projector = shadow.projector.Get();
        ASSERT_NE(projector, nullptr);
        EXPECT_TRUE(projector->orthographic);
        EXPECT_EQ(projector->orthographicSize, c.size);
        EXPECT_EQ(projector->material->GetTexture("_ShadowTex"), shadow.shadowTexture);
        // The projector's mask names the layers to leave out: a set bit means no shadow falls
        // there. Layer 0 is therefore ignored, while floor and cover have their bits clear.
        // receiverMask holds the same bits with the same meaning.
        EXPECT_TRUE(projector->IgnoresLayer(0));
        EXPECT_FALSE(projector->IgnoresLayer(ShadowLayers::kFloorLand));
        EXPECT_FALSE(projector->IgnoresLayer(ShadowLayers::kOBSystem));
        EXPECT_EQ(shadow.receiverMask, projector->ignoreLayers);

        engine::Camera* camera = shadow.shadowCamera.Get();
        ASSERT_NE(camera, nullptr);
        // The camera lives on the projector's own object, so moving that object moves what is
        // captured and where it is cast together.
        EXPECT_EQ(&camera->GetGameObject(), &shadow.GetGameObject());
        EXPECT_TRUE(camera->orthographic);
        EXPECT_EQ(camera->orthographicSize, c.size);
        EXPECT_EQ(camera->depth, -100.0f);
        // These are the projector's own clip planes from AddProjector, so the camera captures
        // casters over the same depth range that the projector covers.
        EXPECT_EQ(camera->nearClipPlane, 0.5f);
        EXPECT_EQ(camera->farClipPlane, 80.0f);
        EXPECT_EQ(camera->backgroundColor, engine::Color(0, 0, 0, 1));
        EXPECT_EQ(camera->targetTexture, shadow.shadowTexture);
        // Written as raw bits, 0x84000 in all, so that the check pins the layer numbers
        // themselves. Built from the ShadowLayers constants, it would silently follow a
        // renumbering.
        EXPECT_EQ(camera->cullingMask, (1u << 19) | (1u << 14));
        ASSERT_TRUE(camera->HasReplacementShader());
        EXPECT_EQ(camera->ReplacementMaterial()->Shader(), "ProjectorShadow/ShadowCaster");
        EXPECT_EQ(camera->ReplacementTag(), "RenderType");
        EXPECT_FALSE(camera->allowMsaa || camera->allowHdr || camera->useOcclusionCulling);

        // Keeps a handle to the texture, because the component that owns it is about to go and the
        // pool check below still needs something to compare with.
        const auto texture = shadow.shadowTexture;
        engine::Destroy(&shadow);  // the component alone: its camera must stop drawing into the texture
        // Destruction takes effect during a frame. From here on the shadow reference must not be
        // used, but the camera pointer stays good because only the component was destroyed, not
        // the object.
        Frame();
        EXPECT_FALSE(camera->IsEnabled());
        EXPECT_EQ(camera->targetTexture, nullptr);
        engine::Destroy(&camera->GetGameObject());
        // The request below leaves the name empty although the texture was called ShadowRT, so
        // reuse goes by size, depth and format and not by name.
        Frame();
        // Released to the pool: the next request of that shape gets the same texture back.
        EXPECT_EQ(engine::RenderTexture::GetTemporary({.width = 512,
                                                       .height = 512,
                                                       .depthBits = 0,
                                                       .format = engine::TextureFormat::R8,
                                                       .name = ""}),
                  texture);
    }
}

TEST_F(ShadowTest, TheShadowCameraDrawsOnlyCastersIntoTheTextureAndReceiversGetTheProjection) {
    // This backend needs no window and keeps what was submitted, so the test can inspect the draw
    // lists instead of pixels.
    engine::NullRenderBackend backend({64, 64});
    ProjectorShadowRenderer& shadow = AddProjector("ProjectorShadow", false);
    // Replaces the helper's tilted placement with one straight above the origin, which makes it
    // easy to tell which boxes lie under the projector.
    shadow.GetTransform().SetPosition({0, 10, 0});
    shadow.GetTransform().SetEulerAngles({90, 0, 0});
    engine::GameObject& view = engine::GameObject::Create("BattleCamera");
    view.AddComponent<engine::Camera>();
    view.GetTransform().SetPosition({0, 5, -10});
    auto add = [](const char* name, int layer, glm::vec3 at) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.SetLayer(layer);
        go.GetTransform().SetPosition(at);
        go.AddComponent<engine::MeshRenderer>().mesh = engine::Mesh::Primitive(engine::PrimitiveType::Box);
    };
    add("Floor", ShadowLayers::kFloorLand, {0, 0, 0});
    add("Crate", ShadowLayers::kOBSystem, {2, 0.5f, 0});
    add("Wall", 0, {-2, 0.5f, 0});
    add("Soldier", ShadowLayers::kNoHightShadow, {0, 1, 0});
    add("FarFloor", ShadowLayers::kFloorLand, {40, 0, 0});  // outside the projector's box
    Frame();
    engine::RenderSystem::Render(world, backend);

    const std::vector<int> drawers = backend.CamerasDrawingInto(shadow.shadowTexture.get());
    // Exactly one camera may target the texture; a second one would draw over the silhouettes. The
    // list holds instance ids, which is why the next check compares ids.
    ASSERT_EQ(drawers.size(), 1u);
    EXPECT_EQ(drawers[0], shadow.shadowCamera.Get()->GetInstanceID());
    const engine::FrameSubmission& frame = backend.LastFrame();
    ASSERT_EQ(frame.cameras.size(), 2u);
    // The shadow camera comes first in the frame, so its texture is filled before the viewing
    // camera's items sample it. Of the five boxes only the soldier is on a caster layer.
    ASSERT_EQ(frame.cameras[0].items.size(), 1u);  // the soldier, as a silhouette
    EXPECT_EQ(frame.cameras[0].items[0].layer, ShadowLayers::kNoHightShadow);
    EXPECT_EQ(frame.cameras[0].items[0].material->Shader(), "ProjectorShadow/ShadowCaster");
    std::vector<int> projected;
    for (const engine::DrawItem& item : frame.cameras[1].items) {
        // An index of zero or more marks an item drawn for a projector; the ordinary draws of the
        // same boxes are passed over.
        if (item.projector >= 0) projected.push_back(item.layer);
    }
    // Wall would add a 0 here if layers were not checked, and FarFloor a second kFloorLand if
    // distance were not: it sits at x = 40, while the enemy projector's size is 9. The comparison
    // also depends on order, floor before crate.
    EXPECT_EQ(projected, (std::vector<int>{ShadowLayers::kFloorLand, ShadowLayers::kOBSystem}));
}

TEST_F(ShadowTest, AProjectorFollowsFromFiftyUnitsBehindOrStaysWherePlaced) {
    // With no followObject this one must keep the helper's position, even while another projector
    // in the same world is moving.
    ProjectorShadowRenderer& fixed = AddProjector("Fixed", false);
    ProjectorShadowRenderer& following = AddProjector("Following", true);
    engine::GameObject& player = engine::GameObject::Create("Player");
    player.GetTransform().SetPosition({4, 0, 7});
    following.followObject = &player.GetTransform();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(fixed.GetTransform().Position(), glm::vec3(1, 20, -3));
    // The projector backs away from its target along its own view direction and keeps its
    // rotation. At 50 units the target lies between the clip planes at 0.5 and 80, so it stays
    // inside the projected volume.
    const glm::vec3 expected = glm::vec3(4, 0, 7) - 50.0f * following.GetTransform().Forward();
    EXPECT_NEAR(glm::distance(following.GetTransform().Position(), expected), 0.0f, 1e-3f);
    player.GetTransform().SetPosition({-2, 0, 1});
    Frame();
    // Going 50 units forward from the projector must land on the player's new place after a single
    // frame, so following neither eases nor lags behind.
    EXPECT_NEAR(
        glm::distance(following.GetTransform().Position() + 50.0f * following.GetTransform().Forward(),
                      glm::vec3(-2, 0, 1)),
        0.0f, 1e-3f);
}

TEST_F(ShadowTest, CastersRegisterOncePerListAsTheirFlagsSay) {
    // A caster with weapon renderers, whether listed or gathered by autoCollect, goes on the enemy
    // list. The player list needs playerAutoCollect: listed weapons alone give one enemy entry and
    // no player entry.
    struct Case {
        const char* name;
        bool autoCollect;
        bool playerAutoCollect;
        bool listWeapon;
        std::size_t enemies;
        std::size_t players;
    };
    const Case cases[] = {
        {"no flags, no weapons", false, false, false, 0, 0},
        {"weapons listed on the template", false, false, true, 1, 0},
        {"auto-collect", true, false, false, 1, 0},
        {"player auto-collect", false, true, false, 0, 1},  // collected after the enemy-side check
        {"both flags", true, true, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Casters from earlier cases are still alive in the world, so the lists must be emptied
        // for the counts to describe this case alone.
        ShadowCasterService::ResetForTests();
        ShadowCaster& caster = AddCaster(c.name, c.autoCollect, c.playerAutoCollect, c.listWeapon);
        EXPECT_EQ(ShadowCasterService::Instance().EnemyCasters().size(), c.enemies);
        EXPECT_EQ(ShadowCasterService::Instance().PlayerCasters().size(), c.players);
        // One renderer, even with both flags set, shows that collecting for both sides does not
        // list the same gun twice. The listed-weapon case is left out because it has its one entry
        // without collecting.
        if (c.autoCollect || c.playerAutoCollect) {
            EXPECT_EQ(caster.weaponRenderers.size(), 1u);
        }
    }
}

TEST_F(ShadowTest, RegisteringTwiceKeepsOneEntryAndPruningRemovesOnlyTheDestroyed) {
    ShadowCaster& a = AddCaster("A", true, false);
    ShadowCaster& b = AddCaster("B", true, false);
    ShadowCaster& c = AddCaster("C", true, true);
    ShadowCasterService& service = ShadowCasterService::Instance();
    // Each caster already registered itself on activation, A, B and C on the enemy side and C on
    // the player side too, so all three calls are repeats and must change no count.
    service.AddEnemyCaster(&a);
    service.AddEnemyCaster(&a);
    service.AddPlayerCaster(&c);
    ASSERT_EQ(service.EnemyCasters().size(), 3u);
    EXPECT_EQ(service.PlayerCasters().size(), 1u);

    service.PruneEnemyCasters();  // all alive: nothing changes
    ASSERT_EQ(service.EnemyCasters().size(), 3u);
    // Pruning keeps the order of the survivors, so B is still in the middle.
    EXPECT_EQ(service.EnemyCasters()[1].Get(), &b);

    engine::Destroy(&b.GetGameObject());
    Frame();
    EXPECT_EQ(service.EnemyCasters().size(), 3u);  // stays until a prune
    // Despite its name this does not empty the list: it drops the destroyed B and keeps A and C in
    // their order.
    service.ResetEnemyCasters();
    ASSERT_EQ(service.EnemyCasters().size(), 2u);
    EXPECT_EQ(service.EnemyCasters()[0].Get(), &a);
    EXPECT_EQ(service.EnemyCasters()[1].Get(), &c);

    engine::Destroy(&c.GetGameObject());
    // No frame has run since the call to Destroy, so C is only marked for destruction here, and
    // pruning must already treat it as gone.
    service.PrunePlayerCasters();  // destroy pending counts as destroyed
    EXPECT_TRUE(service.PlayerCasters().empty());
}

TEST_F(ShadowTest, TemplatesSetTheFlagsAndBadValuesKeepDefaults) {
    RegisterShadowComponents();
    RegisterShadowComponents();  // twice is fine
    engine::GameObject& root = engine::GameObject::Create("Unit");
    // Kept inactive so that the flags are read before activation, the moment at which a caster
    // decides whether to register.
    root.SetActive(false);
    engine::GameObject& gun = engine::GameObject::Create("Gun", &root.GetTransform());
    gun.AddComponent<engine::MeshRenderer>();
    auto& caster = root.AddComponent<ShadowCaster>();
    auto& shadow = root.AddComponent<ProjectorShadowRenderer>();
    // Names in the data are looked up from this root: "Gun" becomes the child's renderer in the
    // weapon list and the child's transform in followObject.
    const engine::ReadContext ctx(root, "test");
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Find("ShadowCaster")
        ->read(caster, nlohmann::json::parse(R"({"largeCaster": true, "weaponRenderers": ["Gun"],
                                               "autoCollect": 3})"),
               ctx);
    registry.Find("ProjectorShadowRenderer")
        ->read(shadow, nlohmann::json::parse(R"({"isPlayerProjector": true, "textureSize": -4,
                                               "followObject": "Gun"})"),
               ctx);
    EXPECT_TRUE(caster.IsLargeCaster());
    // A number is not accepted for a flag, nor a negative size for the texture. Each keeps its
    // default, false and 512, while the valid values beside them are still read.
    EXPECT_FALSE(caster.autoCollect);
    ASSERT_EQ(caster.weaponRenderers.size(), 1u);
    EXPECT_TRUE(shadow.isPlayerProjector);
    EXPECT_EQ(shadow.textureSize, 512);
    EXPECT_EQ(shadow.followObject.Get(), &gun.GetTransform());
    root.SetActive(true);
    EXPECT_EQ(ShadowCasterService::Instance().EnemyCasters().size(), 1u);  // listed weapons register it

    caster.CollectRenderers();
    // The gun is already listed as a weapon, so collecting neither adds it to the body renderers
    // nor lists it a second time.
    EXPECT_TRUE(caster.bodyRenderers.empty());
    EXPECT_EQ(caster.weaponRenderers.size(), 1u);
}

}  // namespace
}  // namespace game
