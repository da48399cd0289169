// The privacy screen: cutting long documents, filling the tip's links, and the consent tip on the real
// start-up road over the built bundles (each road in its own child process, as the start-up tests do).
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "core/app/loading_screen.h"
#include "core/data/global_state.h"
#include "core/data/save_data_store.h"
#include "engine/platform/prefs.h"
#include "meta/privacy/privacy_consent_screen.h"
#include "meta/privacy/privacy_text.h"
#include "tests/core/app/startup_road.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

// The limit is 8000 characters, so a text of 8001 is the shortest that must be cut. Each block
// below moves only the place where a break can be found.
TEST(SplitLongText, CutsAtTheLastBreakWithinTheLimitAndHardWhereThereIsNone) {
    const std::string exact(8000, 'a');
    EXPECT_EQ(SplitLongText(exact).size(), 1u) << "8000 characters stay one copy";

    // The cut falls on index 7000: the first piece holds indexes 0 to 6999, the break goes, and
    // 8001 - 7001 = 1000 characters remain.
    std::string broken(8001, 'a');
    broken[7000] = '\n';
    const auto pieces = SplitLongText(broken);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].size(), 7000u);
    EXPECT_EQ(pieces[1].size(), 1000u) << "the break itself is dropped";

    // The space at 7999 would fill the first piece almost to the limit, yet the line break at 10
    // is taken. Spaces matter only when no line break lies within the limit.
    std::string spaced(8001, 'a');
    spaced[7999] = ' ';
    spaced[10] = '\n';
    spaced[20] = ' ';
    EXPECT_EQ(SplitLongText(spaced)[0].size(), 10u) << "a line break wins over a later space";

    // With no break at all the cut is made at the limit and drops nothing: 8000 + 1 = 8001.
    const auto hard = SplitLongText(std::string(8001, 'a'));
    ASSERT_EQ(hard.size(), 2u);
    EXPECT_EQ(hard[0].size(), 8000u);
    EXPECT_EQ(hard[1], "a");
}

// The limit counts characters, not bytes. A cut at byte 8000 would fall inside a three-byte
// character, since 8000 = 2666 * 3 + 2.
TEST(SplitLongText, CountsCodePointsAndNeverSplitsAUtf8Sequence) {
    std::string chinese;
    for (int i = 0; i < 8001; ++i) chinese += "中";  // three bytes each
    const auto pieces = SplitLongText(chinese);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(CountCodePoints(pieces[0]), 8000u);
    EXPECT_EQ(pieces[0].size(), 24000u);
    EXPECT_EQ(pieces[1], "中");
    // 8000 single-byte letters and one wide character make 8001 code points, so mixed widths are
    // cut by the same count.
    EXPECT_EQ(SplitLongText(std::string(8000 * 3 / 3, 'x') + "中").size(), 2u);
    // An empty text still gives one piece, so callers can rely on a first element.
    EXPECT_EQ(SplitLongText("").size(), 1u);
}

TEST(SplitLongText, TheShippedAgreementNeedsMoreThanOneCopy) {
    // The longest shipped document must show the cut.
    std::ifstream in(testing_support::SourceDir() / "content" / "Texts" / "Privacy" /
                     "privacy_agreement_en.txt");
    // A file that cannot be read gives an empty text here, and the count check on the next line
    // then fails instead of letting the loop pass on nothing.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GT(CountCodePoints(text), kPrivacyMaxTextLength);
    const auto pieces = SplitLongText(text);
    EXPECT_GE(pieces.size(), 2u);
    for (const auto& p : pieces) EXPECT_LE(CountCodePoints(p), kPrivacyMaxTextLength);
}

TEST(PrivacyTip, LinksAreFilledEverywhereTheyStand) {
    // The policy placeholder stands twice, so replacing only the first one would fail here.
    EXPECT_EQ(FillTipLinks("Read |policy| and |agreement|; |policy| again.", "P", "A"),
              "Read P and A; P again.");
    EXPECT_EQ(FillTipLinks("no links", "P", "A"), "no links");
}

// One start of the game over `data`: the tip allowed; returns through ChildChecks.
void RunFirstAndSecondStart(const std::filesystem::path& data) {
    // Runs in a child process, so results are gathered in check and reported by Finish. The parent
    // sees only the exit code and the text on stderr.
    testing_road::ChildChecks check;
    // Registered before the road is made, so that the loading scene can create its consent screen.
    RegisterPrivacyComponents();
    PrivacyConsentScreen::SetTipAllowed(true);
    int quits = 0;
    // Counting replaces a real quit, so the process lives on and the same run can go from disagree
    // to agree.
    PrivacyConsentScreen::SetQuit([&] { ++quits; });
    {
        // The inner block destroys the road before Finish reports the checks.
        testing_road::StartupRoad road({.dataDir = data});
        check.Expect(road.StepUntil([] {
            PrivacyConsentScreen* p = PrivacyConsentScreen::Current();
            return p != nullptr && p->IsTipShown();
        }),
                     "the first start shows the tip");
        road.Step(120);  // two seconds: far past the 0.5 s timer
        check.Expect(!road.IsLoaded("Major"), "the first load waits for agree");
        PrivacyConsentScreen* screen = PrivacyConsentScreen::Current();
        // The copies need not be there as soon as the tip is shown, so the road is stepped until
        // the policy has its one. Only then is the agreement looked at.
        check.Expect(road.StepUntil([&] { return screen->PolicyCopies().size() == 1; }),
                     "the policy is one copy");
        check.Expect(screen->AgreementCopies().size() >= 2, "the long agreement is cut");
        // A tip without the policy placeholder puts its link at the origin.
        screen->ApplyTexts("no link words here", "p", "a");
        check.Expect(
            engine::RectTransform::Require(screen->policyLink.Get()->GetGameObject()).AnchoredPosition() ==
                glm::vec2(0.0f),
            "a missing link word places the link at the origin");
        // The handler set above returns, so the screen is still there for the agree presses that
        // follow.
        screen->disagreeButton.Get()->onClick.Invoke();
        check.Expect(quits == 1, "disagree quits");
        // Pressed twice, as a quick double tap would do. The second press must leave the tip
        // hidden, and the load and the stored consent must still come through.
        screen->agreeButton.Get()->onClick.Invoke();
        screen->agreeButton.Get()->onClick.Invoke();
        check.Expect(!screen->IsTipShown(), "agree hides the tip");
        check.Expect(road.StepUntil([&] { return road.IsLoaded("Major"); }), "agree starts the first load");
        // The stored value is 1, the same that RunLaterStart writes by hand to stand for an
        // earlier consent.
        check.Expect(SaveDataStore::Instance().Get(save_keys::kPrivacy) == 1, "the consent is stored");
    }
    check.Finish();
}

void RunLaterStart(const std::filesystem::path& data) {
    testing_road::ChildChecks check;
    RegisterPrivacyComponents();
    PrivacyConsentScreen::SetTipAllowed(true);
    {
        // The consent of an earlier start, as its agree wrote it.
        engine::SetPreferencesFolder(data);
        // Written and saved before the road is made over the same folder, because the start has to
        // find the consent there.
        engine::Preferences().SetInt(PrivacyConsentScreen::kSaveKey, 1);
        check.Expect(engine::Preferences().Save(), "the earlier consent is written");
        testing_road::StartupRoad road({.dataDir = data});
        check.Expect(road.StepUntil([&] { return road.IsLoaded("Major"); }),
                     "a later start loads on its own");
        const PrivacyConsentScreen* screen = PrivacyConsentScreen::Current();
        // A null screen passes too: Major has loaded by now, so the loading scene's screen may be
        // gone.
        check.Expect(screen == nullptr || !screen->IsTipShown(), "a later start skips the tip");
    }
    check.Finish();
}

void RunHeadlessStart(const std::filesystem::path& data) {
    testing_road::ChildChecks check;
    RegisterPrivacyComponents();  // the tip stays not allowed, as in every headless run
    {
        testing_road::StartupRoad road({.dataDir = data});
        // There is no stored consent and nobody presses agree, so the load can go on only because
        // the tip is not allowed.
        check.Expect(road.StepUntil([&] { return road.IsLoaded("Major"); }),
                     "a headless first start never waits");
    }
    check.Finish();
}

TEST(PrivacyConsent, TheFirstWindowedStartShowsTheTipAndWaitsForAgree) {
    testing_support::TempDir data;
    // The child process takes its static settings, such as the allowed tip and the quit handler,
    // with it when it ends, so they cannot reach the next test. The folder belongs to the parent
    // and outlives the child.
    EXPECT_EXIT(RunFirstAndSecondStart(data.Path()), ::testing::ExitedWithCode(0), "ROAD OK");
}

TEST(PrivacyConsent, ALaterStartSkipsTheTip) {
    testing_support::TempDir data;
    EXPECT_EXIT(RunLaterStart(data.Path()), ::testing::ExitedWithCode(0), "ROAD OK");
}

TEST(PrivacyConsent, AHeadlessStartSkipsTheTip) {
    testing_support::TempDir data;
    EXPECT_EXIT(RunHeadlessStart(data.Path()), ::testing::ExitedWithCode(0), "ROAD OK");
}

}  // namespace
}  // namespace game
