// Windowed: the first-start consent tip of the "Loading" scene drawn at 540x960, with the shipped English tip
// and documents: the tip's frame, its legible title and text, and its agree and disagree buttons.
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "core/data/language_service.h"
#include "core/data/localized_texts.h"
#include "engine/assets/asset.h"
#include "engine/assets/template_reader.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "meta/privacy/privacy_consent_screen.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_screenshot.h"

namespace game {
namespace {

// Reads a content file as raw bytes. A file that cannot be opened gives an empty string, not an
// error, so a wrong path only shows in a later check.
std::string ReadContent(const std::string& relative) {
    std::ifstream in(testing_support::SourceDir() / "content" / relative, std::ios::binary);
    return {(std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()};
}

struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

// Corners 0 and 2 lie opposite each other, so two converted points span the whole rect. The min
// and max order them on both axes, which the pixel loops below rely on: a box with min above max
// would count nothing.
ScreenRect ScreenRectOf(engine::Component& c) {
    engine::GameObject& go = c.GetGameObject();
    const auto corners = engine::RectTransform::Require(go).WorldCorners();
    const glm::vec2 a = engine::RectUtil::WorldToScreen(go.GetTransform(), corners[0]);
    const glm::vec2 b = engine::RectUtil::WorldToScreen(go.GetTransform(), corners[2]);
    return {glm::min(a, b), glm::max(a, b)};
}

TEST(ConsentScreenshot, TheFirstStartTipIsDrawnWithItsTextAndButtons) {
    auto window = testing_support::OpenScreenshotWindow("consent tip");
    // Without a window there is nothing to draw, so the test ends before the backend is made.
    if (window == nullptr) return;
    engine::GlRenderBackend backend(*window);
    ASSERT_TRUE(backend.IsReady());
    const engine::ScreenInfo screen = backend.Screen();

    testing_support::TempDir data;
    // Preferences go to a fresh folder before the world exists, because a consent kept from an
    // earlier run would mean that no tip is due.
    engine::SetPreferencesFolder(data.Path());
    engine::World world;
    // The UI is laid out at the backend's own size, so that rects in screen units match pixels of
    // the shot.
    engine::Ui().SetScreen({static_cast<float>(screen.width), static_cast<float>(screen.height)});
    // The component types must be registered before the scene is built, since the build creates
    // components by their registered types.
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    RegisterPrivacyComponents();
    const auto scene = engine::SceneAsset::Parse("Loading", ReadContent("Scenes/Loading.scene"));
    ASSERT_NE(scene, nullptr);
    engine::BuildSceneRoots(*scene, world.Scenes().ActiveScene());
    // The consent screen comes from the scene just built, so this lookup has to follow the build.
    PrivacyConsentScreen* tip = PrivacyConsentScreen::Current();
    ASSERT_NE(tip, nullptr);

    LanguageService::Instance().SetLanguageOverride("en");
    LanguageService::Instance().Init();
    // The words are set by hand, so the test needs no text table. They must be in place before the
    // tip is shown and its texts are applied.
    LocalizedTexts::PrivacyNoticeTitle = "Privacy Notice";
    LocalizedTexts::PrivacyAgree = "Agree";
    LocalizedTexts::PrivacyDisagree = "Disagree";
    LocalizedTexts::PrivacyPolicyName = "Privacy Policy";
    LocalizedTexts::UserAgreementName = "User Agreement";
    // The tip is not allowed unless this is set, and ShowTipIfDue would then refuse.
    PrivacyConsentScreen::SetTipAllowed(true);
    ASSERT_TRUE(tip->ShowTipIfDue());
    tip->ApplyTexts(ReadContent("Texts/Privacy/privacy_tip_en.txt"),
                    ReadContent("Texts/Privacy/privacy_policy_en.txt"),
                    ReadContent("Texts/Privacy/privacy_agreement_en.txt"));

    const std::optional<engine::Image> shot = testing_support::DrawUi(backend, screen);
    ASSERT_TRUE(shot.has_value());
    testing_support::KeepScreenshot(*shot, "consent_tip.png");
    // Counts the pixels of r that match. The box is clamped to the 540x960 shot, so a rect that
    // reaches past the screen never reads outside the image. Screen y grows upwards while image
    // rows grow downwards, hence the flip: y = 0 reads row 959.
    auto count = [&](const ScreenRect& r, auto match) {
        int n = 0;
        for (int x = static_cast<int>(std::max(r.min.x, 0.0f));
             x < static_cast<int>(std::min(r.max.x, 539.0f)); ++x)
            for (int y = static_cast<int>(std::max(r.min.y, 0.0f));
                 y < static_cast<int>(std::min(r.max.y, 959.0f)); ++y)
                n += match(shot->At(x, shot->height - 1 - y)) ? 1 : 0;
        return n;
    };
    auto bright = [](glm::u8vec4 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    const ScreenRect frame = ScreenRectOf(*tip->tip.Get());
    // At least 30 % of the frame's area must show its own colour, as texts and buttons cover the
    // rest. A frame of 400x500, for example, needs more than 60000 such pixels.
    EXPECT_GT(count(frame,
                    [](glm::u8vec4 p) {
                        return testing_support::NearColour(p, {0x1B / 255.0f, 0x2A / 255.0f, 0x44 / 255.0f});
                    }),
              static_cast<int>((frame.max.x - frame.min.x) * (frame.max.y - frame.min.y) * 0.3f))
        << "the tip's frame";
    // The text counts are low floors: they tell drawn glyphs from an empty rect and do not depend
    // on exact letter shapes.
    EXPECT_GT(count(ScreenRectOf(*tip->titleText.Get()), bright), 40) << "the title";
    EXPECT_GT(count(ScreenRectOf(*tip->tipText.Get()), bright), 200) << "the tip's text";
    // Pixels cannot tell which words were drawn, so the filled link is looked up in the string.
    EXPECT_NE(tip->tipText.Get()->GetText().find("Privacy Policy"), std::string::npos) << "the link word";
    EXPECT_GT(count(ScreenRectOf(*tip->agreeButton.Get()),
                    [](glm::u8vec4 p) {
                        return testing_support::NearColour(p, {0x3B / 255.0f, 0xAA / 255.0f, 0x5C / 255.0f});
                    }),
              1000)
        << "the agree button";
    EXPECT_GT(count(ScreenRectOf(*tip->agreeText.Get()), bright), 20) << "its label";
    // The channels add up as int, so the sum cannot wrap at 255. The frame colour sums to 27 + 42
    // + 68 = 137 and stays below 150, so bare frame does not pass for the button.
    EXPECT_GT(
        count(ScreenRectOf(*tip->disagreeButton.Get()), [](glm::u8vec4 p) { return p.r + p.g + p.b > 150; }),
        1000)
        << "the disagree button";
}

}  // namespace
}  // namespace game
