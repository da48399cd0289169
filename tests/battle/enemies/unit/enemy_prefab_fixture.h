// tests/battle/enemies/unit/enemy_prefab_fixture.h: the enemy fixture with the committed content: the
// components a soldier template names are registered, the soldier's animator controllers read from
// content/, and Build instantiates a template from content/Prefabs the way the game's bundles do.
//   engine::GameObject& go = Build("Evildoer/Evildoer_Rifle.prefab");
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/game_object.h"
#include "tests/battle/enemies/unit/enemy_unit_fixture.h"

namespace enemy_test {

// The repository's content folder (BULWARK_SOURCE_DIR, else the working directory).
[[nodiscard]] std::filesystem::path ContentDir();
// A whole text file; empty when it cannot be read.
[[nodiscard]] std::string ReadText(const std::filesystem::path& path);

class EnemyPrefabFixture : public EnemyFixture {
protected:
    EnemyPrefabFixture();

    // An active copy of the template at content/Prefabs/<rel>, at the origin and without a parent.
    engine::GameObject& Build(const std::string& rel);

    std::vector<std::shared_ptr<engine::TemplateAsset>> templates_;
};

}  // namespace enemy_test
