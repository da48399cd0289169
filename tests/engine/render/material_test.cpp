/*
 * Covers how materials store and resolve their settings and how mesh renderers hold them. Named
 * properties carry a kind, and a read with an unset name or the wrong kind gives a fallback.
 * Blend, queue and depth write are worked out on request from the stored fields and the main
 * colour. Built-in materials are shared objects, so a renderer edits through OwnMaterial, and two
 * cases check that the shared DefaultLit is still white afterwards.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

TEST(Material, NamedPropertiesKeepTheirKindAndFallBackWhenMissing) {
    Material m;
    EXPECT_EQ(m.MainColor(), Color(1.0f));  // unset _Color reads white
    m.SetColor("_Color", {1, 0, 0, 1});
    m.SetFloat("_Threshold", 0.25f);
    auto tex = std::make_shared<Texture>(2, 2);
    m.SetTexture("_MainTex", tex);
    EXPECT_EQ(m.MainColor(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("_Threshold"), 0.25f);
    EXPECT_EQ(m.MainTexture(), tex);
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing", 7.0f), 7.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Color", -1.0f), -1.0f);  // wrong kind reads as the fallback

    m.SetFloat("_Color", 3.0f);  // a new kind under the same name replaces the old value
    EXPECT_EQ(m.MainColor(), Color(1.0f));
    EXPECT_FLOAT_EQ(m.GetFloat("_Color"), 3.0f);
    // The three are _Color, _Threshold and _MainTex: a change of kind reuses the entry, and the
    // fallback read of _Missing adds none.
    EXPECT_EQ(m.Properties().size(), 3u);
}

TEST(Material, FadedOpaqueMaterialsBlendAndTagsReadTheirBlend) {
    Material m(Shaders::kLit);
    EXPECT_EQ(m.EffectiveBlend(), BlendMode::Opaque);
    EXPECT_EQ(m.EffectiveQueue(), RenderQueue::kGeometry);
    EXPECT_TRUE(m.EffectiveDepthWrite());
    EXPECT_EQ(m.Tag("RenderType"), "Opaque");
    m.SetMainColor({1, 1, 1, 0.5f});  // a cover obstacle fading out
    EXPECT_EQ(m.EffectiveBlend(), BlendMode::AlphaBlend);
    EXPECT_EQ(m.EffectiveQueue(), RenderQueue::kTransparent);
    EXPECT_FALSE(m.EffectiveDepthWrite());
    EXPECT_EQ(m.blend, BlendMode::Opaque);  // the material itself is unchanged
    // The effective values are derived from the current colour, so going back to alpha 1 is enough
    // to undo the fade.
    m.SetMainColor({1, 1, 1, 1});
    EXPECT_EQ(m.EffectiveBlend(), BlendMode::Opaque);

    Material glass(Shaders::kUnlit);
    glass.MakeTransparent();
    EXPECT_EQ(glass.Tag("RenderType"), "Transparent");
    // RenderType follows the blend until a tag is stored under that name; the stored one then
    // wins.
    glass.SetTag("RenderType", "Glass");
    EXPECT_EQ(glass.Tag("RenderType"), "Glass");
    EXPECT_EQ(glass.Tag("Queue"), "");

    Shaders::AddAlias("Test/Alias", Shaders::kSilhouette);
    Shaders::AddAlias("Test/Alias", Shaders::kUnlit);  // a later alias replaces the earlier
    EXPECT_EQ(Shaders::Resolve("Test/Alias"), Shaders::kUnlit);
    EXPECT_EQ(Shaders::Resolve("Lit"), "Lit");
}

TEST(Material, CopiesOwnTheirProperties) {
    Material a(Shaders::kUnlit, "a");
    a.SetMainColor({0, 1, 0, 1});
    Material b = a;
    // Only b changes after the copy, so a staying green and opaque proves that neither the named
    // properties nor the plain fields are shared.
    b.SetMainColor({0, 0, 1, 1});
    EXPECT_EQ(a.MainColor(), Color(0, 1, 0, 1));
    b.MakeTransparent();
    EXPECT_TRUE(b.IsTransparent());
    EXPECT_FALSE(b.depthWrite);
    EXPECT_GE(b.renderQueue, RenderQueue::kTransparent);
    EXPECT_FALSE(a.IsTransparent());
}

TEST(Materials, BuiltInsAreFoundByNameAndUnknownNamesWarn) {
    const auto grey = Materials::Find("Gray/gray_image_001m");
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->Shader(), Shaders::kUiGrey);
    EXPECT_EQ(grey, Materials::GreyUi());  // one shared resource
    EXPECT_EQ(Materials::Find("UI/Default")->Shader(), Shaders::kUi);
    EXPECT_EQ(Materials::Find("Default/Lit")->Shader(), Shaders::kLit);
    // The capture starts after the known lookups, so the warning can only come from the failed
    // one.
    LogCapture log;
    EXPECT_EQ(Materials::Find("Nope/none"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "Nope/none"));
}

TEST(MeshRenderer, OwnMaterialLeavesTheSharedOneAloneAndCopiesDoNotShareIt) {
    World world;
    GameObject& go = GameObject::Create("R");
    auto& r = go.AddComponent<MeshRenderer>();
    r.material = Materials::DefaultLit();
    // OwnMaterial puts a private material into r.material before the edit. Writing through
    // r.material directly would recolour everything that uses DefaultLit.
    r.OwnMaterial().SetMainColor({1, 0, 0, 1});
    EXPECT_EQ(Materials::DefaultLit()->MainColor(), Color(1.0f));
    EXPECT_EQ(r.material->MainColor(), Color(1, 0, 0, 1));

    GameObject& copy = Instantiate(go);
    auto* r2 = copy.GetComponent<MeshRenderer>();
    ASSERT_NE(r2, nullptr);
    // The copied renderer must get a material of its own here; if both still edited one object,
    // this blue would replace the original's red.
    r2->OwnMaterial().SetMainColor({0, 0, 1, 1});
    EXPECT_EQ(r.material->MainColor(), Color(1, 0, 0, 1));  // the original keeps its red
}

TEST(MeshRenderer, ReadsTemplatePropertiesAndKeepsDefaultsForBadValues) {
    World world;
    GameObject& go = GameObject::Create("R");
    ReadContext ctx(go, "test.prefab");
    auto& r = go.AddComponent<MeshRenderer>();
    // Three colour numbers are enough, as alpha then reads 1. Entries in floats are judged one by
    // one, so 0.8 is stored although its neighbour is a string.
    r.ReadProperties(nlohmann::json::parse(R"({"mesh":"Sphere","color":[0.5,0.25,1],"renderQueue":2500,
                                               "floats":{"_CAlbedoC":0.8,"_Threshold":"high"}})"),
                     ctx);
    EXPECT_FLOAT_EQ(r.material->GetFloat("_CAlbedoC"), 0.8f);
    EXPECT_FALSE(r.material->HasProperty("_Threshold"));  // not a number: left unset
    EXPECT_EQ(r.mesh, Mesh::Primitive(PrimitiveType::Sphere));
    ASSERT_NE(r.material, nullptr);
    EXPECT_EQ(r.material->MainColor(), Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(r.material->renderQueue, 2500);
    EXPECT_EQ(Materials::DefaultLit()->MainColor(), Color(1.0f));

    LogCapture log;
    auto& bad = go.AddComponent<MeshRenderer>();
    // Each bad value warns separately and does not stop the reading of the others, so one call
    // must leave all three warnings, with the mesh still at its Box default.
    bad.ReadProperties(nlohmann::json::parse(R"({"mesh":"teapot","color":"red","material":"Nope"})"), ctx);
    EXPECT_EQ(bad.mesh, Mesh::Primitive(PrimitiveType::Box));
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "teapot"));
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "'color'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "Nope"));
}

}  // namespace
}  // namespace engine
