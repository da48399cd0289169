// Windowed: the result panel of a win and of a loss over packed bundles, drawn by the GL back end and checked
// by the colours of their regions (the template is 1080 units wide; the picture is 540 x 960).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "battle/flow/panels/result_view.h"
#include "core/data/language_service.h"
#include "engine/render/gl_render_backend.h"
#include "tests/battle/flow/panels/flow_panels_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_screenshot.h"

namespace game {
namespace {

// Pixels of a rectangle (top-left origin, inclusive) that pass a colour test.
template <class Test>
int Count(const engine::Image& image, glm::ivec2 from, glm::ivec2 to, Test test) {
    int n = 0;
    for (int y = from.y; y <= to.y; ++y)
        for (int x = from.x; x <= to.x; ++x) n += test(glm::ivec3(glm::u8vec3(image.At(x, y)))) ? 1 : 0;
    return n;
}
bool Light(glm::ivec3 c) {
    return c.r > 170 && c.g > 170 && c.b > 170;
}
bool Gold(glm::ivec3 c) {
    return c.r > 180 && c.g > 140 && c.b < 120;
}
bool Near(glm::ivec3 c, glm::ivec3 want) {
    return std::abs(c.r - want.r) < 24 && std::abs(c.g - want.g) < 24 && std::abs(c.b - want.b) < 24;
}
glm::ivec3 At(const engine::Image& image, int x, int y) {
    return glm::ivec3(glm::u8vec3(image.At(x, y)));
}

// What both panels show: the header with its title, the wallet balance before the payment, the three gold
// lines with their captions and values, and the tip below the total line, not over it.
void CheckCommon(const engine::Image& image) {
    EXPECT_TRUE(Near(At(image, 100, 175), {59, 130, 196})) << "the blue header";
    EXPECT_GE(Count(image, {220, 178}, {320, 208}, Light), 40) << "the header's title";
    EXPECT_GE(Count(image, {205, 225}, {335, 255}, Gold), 20) << "the wallet's balance";
    for (const int y : {340, 395, 450}) {
        SCOPED_TRACE("the gold line at y " + std::to_string(y));
        EXPECT_TRUE(Near(At(image, 300, y), {29, 40, 56})) << "its background";
        EXPECT_GE(Count(image, {88, y - 11}, {200, y + 11}, Light), 30) << "its caption";
        EXPECT_GE(Count(image, {428, y - 14}, {458, y + 14}, Gold), 15) << "its value";
    }
    EXPECT_EQ(Count(image, {200, 432}, {400, 468},
                    [](glm::ivec3 c) {
                        return !Near(c, {29, 40, 56});
                    }),
              0)
        << "nothing is written over the total line's middle";
    EXPECT_GE(Count(image, {120, 478}, {420, 502}, Light), 60) << "the tip under the total line";
}

class ResultScreenshot : public ResultPanelTest {
protected:
    // The shipped language table, so the captions show as a player reads them.
    ResultScreenshot() {
        std::ifstream in(testing_support::SourceDir() / "content" / "GameJson" / "Langu_cs_age.json",
                         std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(ConfigLoader::Instance().ParseTable("Langu_cs_age", text));
        LanguageService::Instance().SetLanguageOverride("en");
        LanguageService::Instance().Init();
    }
    ~ResultScreenshot() override { LanguageService::ResetForTests(); }

    std::optional<engine::Image> Draw(bool passed, const char* keep) {
        window_ = testing_support::OpenScreenshotWindow("result panel");
        if (window_ == nullptr) return std::nullopt;
        backend_ = std::make_unique<engine::GlRenderBackend>(*window_);
        EXPECT_TRUE(backend_->IsReady());
        screen_ = backend_->Screen();
        engine::Ui().SetScreen({static_cast<float>(screen_.width), static_cast<float>(screen_.height)});
        enemies.kills = 12;
        GlobalState::Gold = 4321.0;
        EXPECT_NE(OpenResult(passed), nullptr);
        Frames(3);
        std::optional<engine::Image> shot = testing_support::DrawUi(*backend_, screen_);
        if (shot) testing_support::KeepScreenshot(*shot, keep);
        return shot;
    }

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::GlRenderBackend> backend_;
    engine::ScreenInfo screen_{};
};

TEST_F(ResultScreenshot, AWinShowsItsTitleGoldLinesAndTheDiamondOffer) {
    const std::optional<engine::Image> shot = Draw(true, "result_win.png");
    if (!shot) return;
    CheckCommon(*shot);
    EXPECT_TRUE(Near(At(*shot, 270, 290), {242, 193, 46})) << "the victory icon";
    EXPECT_EQ(Count(*shot, {215, 270}, {330, 305}, [](glm::ivec3 c) { return c.r > 150 && c.g < 90; }), 0)
        << "no defeat mark";
    EXPECT_GE(Count(*shot, {160, 595}, {230, 615}, Light), 30) << "the diamond video button's caption";
    EXPECT_GE(Count(*shot, {220, 693}, {320, 720}, Light), 60) << "no thanks, underlined";
}

TEST_F(ResultScreenshot, ALossShowsItsDefeatMarkGoldLinesAndBackButton) {
    const std::optional<engine::Image> shot = Draw(false, "result_loss.png");
    if (!shot) return;
    CheckCommon(*shot);
    EXPECT_GE(Count(*shot, {215, 270}, {330, 305}, [](glm::ivec3 c) { return c.r > 150 && c.g < 90; }), 150)
        << "the red defeat mark";
    EXPECT_TRUE(Near(At(*shot, 160, 705), {59, 130, 196})) << "the back button";
    EXPECT_GE(Count(*shot, {245, 695}, {295, 716}, Light), 30) << "the back button's caption";
    EXPECT_FALSE(Near(At(*shot, 195, 605), {38, 88, 72})) << "no diamond offer on a loss";
}

}  // namespace
}  // namespace game
