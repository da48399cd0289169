// tests/core/ui/panel_fixture.h: a world with the "Major" scene's UI, the panel service over real bundles
// packed from content/ (the UI templates), a stepped frame and taps.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/panel_service.h"
#include "core/ui/ui_extensions.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "tests/support/major_scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace game::testing_ui {

namespace fs = std::filesystem;

// The UI templates and scenes of content/, packed once per test binary by the real bundle builder.
inline const fs::path& PackedUiBundles() {
    static testing_support::TempDir dir;
    static const bool built = testing_support::PackContentBundles(dir, {"UI"});
    EXPECT_TRUE(built);
    static const fs::path out = dir.Path() / "out";
    return out;
}

class PanelFixture : public testing_support::MajorSceneFixture {
protected:
    explicit PanelFixture(glm::vec2 screen = {540.0f, 960.0f},
                          std::optional<engine::UiRect> safeArea = std::nullopt) {
        engine::Ui().SetScreen(screen, safeArea);
        LoadMajorScene();
        UiExtensions::SetClickSoundPlayer([this](std::string_view clip) { sounds.emplace_back(clip); });
        OpenPanels(PackedUiBundles());
        service = &PanelService::Instance();
    }
    ~PanelFixture() override { UiExtensions::SetClickSoundPlayer({}); }

    void LoadMajorScene() {
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        BuildMajorScene();
    }

    void Frames(int n, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
    // Taps the centre of an object's rectangle through the event system.
    static void Tap(engine::GameObject& go) {
        engine::Ui().Refresh();
        const auto corners = engine::RectTransform::Require(go).WorldCorners();
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        const glm::vec2 p = engine::RectUtil::WorldToScreen(go.GetTransform(), centre);
        engine::Events().Process({{0, engine::PointerPhase::Down, p}, {0, engine::PointerPhase::Up, p}});
    }

    PanelService* service = nullptr;
    std::vector<std::string> sounds;
};

}  // namespace game::testing_ui
