/*
 * Checks how a gun model tints its material for dusk, reads its template keys and survives being
 * copied. The tint sets one property, chosen by the kind of model, and does so on a copy of the
 * material, because other guns may share the original. Template paths are resolved to objects
 * below the gun's root, and a value of the wrong type is logged while the default stays. Each test
 * builds its guns inside a rig that owns the world they live in.
 */
#include "battle/player/data/gun_model.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;

// A gun with its renderer on a child, as the models are built.
struct GunRig {
    // Member order matters here: the world must exist before the first object is created, and each
    // parent before its children, since the initialisers below use them in turn.
    engine::World world;
    GameObject& root = GameObject::Create("Gun_Test");
    GameObject& body = GameObject::Create("Body", &root.GetTransform());
    GameObject& muzzle = GameObject::Create("Muzzle", &body.GetTransform());
    GameObject& shell = GameObject::Create("Shell", &body.GetTransform());
    MeshRenderer& renderer = body.AddComponent<MeshRenderer>();
    GunModel& gun = root.AddComponent<GunModel>();
};

TEST(GunModel, DuskTintUsesTheAlbedoFactorOnMaximumModelsAndTheColourOnOthers) {
    const Color dusk(0.4f, 0.45f, 0.6f, 1.0f);
    struct Case {
        const char* name;
        bool maxModel;
        bool hasAlbedo;
        bool hasColor;
        bool isDusk;
        // The -1 is the fallback passed to GetFloat, so it stands for a property that was not
        // there and was not added.
        float albedo;  // expected "_CAlbedoC"; -1 when absent
        Color color;   // expected "_Color"; 0.9 grey when absent
    };
    // Starting from a factor of 0.3 and a colour of 0.9, a maximum model gets 0.5 at dusk or 0.8
    // by day and keeps its colour. A plain model keeps 0.3 and gets the dusk colour or white.
    // Where the needed property is absent, nothing changes.
    const Case cases[] = {
        {"max, dusk", true, true, true, true, 0.5f, Color(0.9f)},
        {"max, day", true, true, false, false, 0.8f, Color(0.9f)},
        {"max without the factor", true, false, true, true, -1.0f, Color(0.9f)},
        {"plain, dusk", false, false, true, true, -1.0f, dusk},
        {"plain, day", false, true, true, false, 0.3f, Color(1.0f)},
        {"plain without colour", false, true, false, true, 0.3f, Color(0.9f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunRig rig;
        auto shared = std::make_shared<Material>();
        if (c.hasAlbedo) shared->SetFloat("_CAlbedoC", 0.3f);
        if (c.hasColor) shared->SetColor("_Color", Color(0.9f));
        rig.renderer.material = shared;
        rig.gun.isMaxModel = c.maxModel;
        rig.gun.duskColor = dusk;
        rig.gun.ApplyDuskTint(c.isDusk);

        EXPECT_EQ(rig.gun.meshRenderer.Get(), &rig.renderer);  // found among the children
        // Taken after the tint, because the call may have put a copy in the renderer; an earlier
        // reference would still show the shared material.
        const Material& m = *rig.renderer.material;
        EXPECT_EQ(m.HasProperty("_CAlbedoC"), c.hasAlbedo);
        EXPECT_EQ(m.HasProperty("_Color"), c.hasColor);
        EXPECT_FLOAT_EQ(m.GetFloat("_CAlbedoC", -1.0f), c.albedo);
        EXPECT_EQ(m.GetColor("_Color", Color(0.9f)), c.color);
        // The shared material is never edited: a changed model owns a copy.
        EXPECT_FLOAT_EQ(shared->GetFloat("_CAlbedoC", 0.3f), 0.3f);
        EXPECT_EQ(shared->GetColor("_Color", Color(0.9f)), Color(0.9f));
    }
}

TEST(GunModel, AMaterialWithNeitherPropertyKeepsItsLookAndStaysShared) {
    GunRig rig;
    auto shared = std::make_shared<Material>();
    rig.renderer.material = shared;
    // Comparing the pointers shows that no copy is made when there is nothing to change, for
    // either kind of model.
    for (const bool maxModel : {false, true}) {
        rig.gun.isMaxModel = maxModel;
        rig.gun.ApplyDuskTint(true);
        EXPECT_EQ(rig.renderer.material, shared);
        EXPECT_TRUE(shared->Properties().empty());
    }
    GunRig bare;  // no material at all
    bare.gun.ApplyDuskTint(true);
    EXPECT_EQ(bare.renderer.material, nullptr);
}

TEST(GunModel, ReadsItsTemplateKeysAndKeepsDefaultsForBadValues) {
    GunRig rig;
    // The context carries the root, from which paths such as "Body/Muzzle" are followed.
    engine::ReadContext ctx(rig.root, "Gun_Test.prefab");
    rig.gun.ReadProperties(nlohmann::json::parse(R"({"muzzlePoint": "Body/Muzzle", "shellPoint": "Body/Shell",
        "meshRenderer": "Body", "duskColor": [0.5, 0.5, 0.7, 1], "maxModel": true})"),
                           ctx);
    EXPECT_EQ(rig.gun.muzzlePoint.Get(), &rig.muzzle.GetTransform());
    EXPECT_EQ(rig.gun.shellPoint.Get(), &rig.shell.GetTransform());
    EXPECT_EQ(rig.gun.meshRenderer.Get(), &rig.renderer);
    EXPECT_EQ(rig.gun.duskColor, Color(0.5f, 0.5f, 0.7f, 1.0f));
    EXPECT_TRUE(rig.gun.isMaxModel);
    // The template leaves both factors out, so these are the defaults.
    EXPECT_FLOAT_EQ(rig.gun.dayAlbedoFactor, 0.8f);
    EXPECT_FLOAT_EQ(rig.gun.duskAlbedoFactor, 0.5f);

    GunRig bad;
    // Has to be in place before the read, or the messages would be missed.
    engine::LogCapture log;
    engine::ReadContext badCtx(bad.root, "Gun_Bad.prefab");
    bad.gun.ReadProperties(
        nlohmann::json::parse(R"({"duskColor": "grey", "maxModel": 1, "duskAlbedoFactor": "x"})"), badCtx);
    EXPECT_EQ(bad.gun.duskColor, Color(1.0f));
    // The number 1 is not taken as true; the key needs a real boolean.
    EXPECT_FALSE(bad.gun.isMaxModel);
    EXPECT_FLOAT_EQ(bad.gun.duskAlbedoFactor, 0.5f);
    // One entry for each of the three bad values, so one failure does not stop the reading of the
    // keys after it.
    EXPECT_EQ(log.Count("GunModel"), 3);
}

TEST(GunModel, CopiesPointAtTheirOwnPointsAndTheRegistryKnowsTheType) {
    // Registration comes first, since the lookup by name below depends on it.
    RegisterGunModelComponent();
    ASSERT_NE(engine::ComponentRegistry::Instance().Find("GunModel"), nullptr);
    GunRig rig;
    rig.gun.muzzlePoint = &rig.muzzle.GetTransform();
    rig.gun.gunId = 4;
    GameObject& copy = engine::Instantiate(rig.root);
    const GunModel* copied = copy.GetComponent<GunModel>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->gunId, 4);
    ASSERT_NE(copied->muzzlePoint.Get(), nullptr);
    // The copy must refer to the muzzle in its own hierarchy; the name check below confirms that
    // it is the matching child and not some other object.
    EXPECT_NE(copied->muzzlePoint.Get(), &rig.muzzle.GetTransform());
    EXPECT_EQ(copied->muzzlePoint.Get()->GetGameObject().Name(), "Muzzle");
}

}  // namespace
}  // namespace game
