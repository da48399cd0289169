/*
 * Fills the engine's component and animator registries, then turns prefab text from disk into live
 * objects for the enemy tests. The constructor does the registering, so it is finished before a
 * test calls Build, which parses templates that name those components. Both steps read their files
 * through ReadText below ContentDir.
 */
#include "tests/battle/enemies/unit/enemy_prefab_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "battle/player/visuals/shot_visuals.h"
#include "battle/scene/overlays/overlays.h"
#include "battle/scene/shadows/shadows.h"
#include "engine/anim/animator.h"
#include "engine/anim/controller_library.h"
#include "engine/assets/template_reader.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"

namespace enemy_test {

std::filesystem::path ContentDir() {
    const char* root = std::getenv("BULWARK_SOURCE_DIR");
    return std::filesystem::path(root != nullptr ? root : ".") / "content";
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

EnemyPrefabFixture::EnemyPrefabFixture() {
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimComponents();
    engine::RegisterNavComponents();
    engine::RegisterRenderComponents();
    game::RegisterShotVisualComponents();
    game::RegisterOverlayComponents();
    game::RegisterShadowComponents();
    // Each name is both the registry key and the file stem, so EnemySoldier is read from
    // content/Animators/EnemySoldier.json.
    for (const char* name : {"EnemySoldier", "FloorWarnRing"}) {
        engine::AnimatorControllers::Instance().Register(
            name, ReadText(ContentDir() / "Animators" / (std::string(name) + ".json")));
    }
}

engine::GameObject& EnemyPrefabFixture::Build(const std::string& rel) {
    const std::string text = ReadText(ContentDir() / "Prefabs" / rel);
    EXPECT_FALSE(text.empty()) << rel;
    // The fixture holds on to the parsed template, so it outlives this call and stays available
    // while the test uses the object.
    templates_.push_back(engine::TemplateAsset::Parse(rel, text));
    EXPECT_NE(templates_.back(), nullptr) << rel;
    return engine::Instantiate(*templates_.back(), nullptr, {.active = true, .position = {}, .rotation = {}});
}

}  // namespace enemy_test
