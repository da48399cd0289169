// The battle overlay service over the real templates: pools and reuse, placement on the anchor's canvas
// point, life-bar hiding and blinking, warning countdowns and the bomb hand-over, damage-number flights,
// and the safe paths (no camera, bad templates, reset).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/battle/scene/overlays/overlay_fixture.h"

namespace game::testing_overlays {
namespace {

using engine::GameObject;
using engine::Transform;

// Stand-ins for the boss markers' components: they record what the service asks of them.
class RecordingMissileMarker final : public engine::ComponentBase<RecordingMissileMarker>,
                                     public IMissileWarningMarker {
public:
    // Keeps the requested duration, so a test can see that the seconds given to ShowMissileTip
    // arrive here unchanged.
    void BeginShrink(float seconds) override { shrinkSeconds = seconds; }
    void Stop() override { ++stops; }
    // Starts negative, a value no test passes, so a shrink that was never requested cannot look
    // like a real duration.
    float shrinkSeconds = -1.0f;
    int stops = 0;
};

class RecordingWeakPoint final : public engine::ComponentBase<RecordingWeakPoint>,
                                 public IBossWeakPointMarker {
public:
    // Stores the address alone; the test compares it with the anchor it passed and does not read
    // through it.
    void Show(Transform& anchor) override { shownFor = &anchor; }
    void Recycle() override { ++recycles; }
    Transform* shownFor = nullptr;
    int recycles = 0;
};

// Gives the tests short access to the service singleton and two ways to read where an overlay is.
// Both work on any component of a copy, because the position is taken from the RectTransform of
// that component's game object.
class OverlayServiceTest : public OverlayFixture {
protected:
    BattleOverlayService& Overlays() { return BattleOverlayService::Instance(); }
    static glm::vec2 Pos(const engine::Component& c) {
        return engine::RectTransform::Require(c.GetGameObject()).AnchoredPosition();
    }
    // Hidden copies stay active and are moved far to the right instead, so a large x is the sign
    // of a hidden overlay. The limit lies far outside any canvas point these tests use.
    static bool IsParked(const engine::Component& c) { return Pos(c).x >= 49999.0f; }
};

// Setting the template is enough to fill the pool: no bar has been shown when the children are
// counted.
TEST_F(OverlayServiceTest, CopiesLiveUnderTheOverlayRectangleAndStartParked) {
    Overlays().SetEnemyBarTemplate(Load("ShowHp.DisPlaySlider_Hp"));
    Transform* root = OverlayRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetSiblingIndex(), 0);  // first child of layer 60: the HUD draws above it
    EXPECT_EQ(root->Parent(), PanelService::Instance().GetLayer(60));
    // The count is exact because this is the sole template set. Damage numbers live under the same
    // root, so a second template here would raise the total.
    EXPECT_EQ(root->ChildCount(), BattleOverlayService::kEnemyBarCopies);
    for (int i = 0; i < root->ChildCount(); ++i) {
        GameObject& copy = root->GetChild(i)->GetGameObject();
        // An active copy at the parking place shows that hiding is done by position, not by
        // switching the object off.
        EXPECT_TRUE(copy.ActiveSelf());
        EXPECT_TRUE(IsParked(copy.GetTransform()));
    }
}

// Follows one bar through a move, a second show and its timeout. The first show is at 0 s and the
// second at 1.5 s, so the bar must survive until about 3.5 s rather than 2 s.
TEST_F(OverlayServiceTest, EnemyBarFollowsItsAnchorAndHidesTwoSecondsAfterTheLastUpdate) {
    Overlays().SetEnemyBarTemplate(Load("ShowHp.DisPlaySlider_Hp"));
    Transform& enemy = Anchor({1.0f, 0.5f, 10.0f});
    Overlays().ShowEnemyBar(enemy, 40, 100);
    HpBarWidget* bar = Overlays().EnemyBarOf(enemy);
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(Pos(*bar).x, CanvasOf(enemy.Position()).x, 0.01f);
    EXPECT_FLOAT_EQ(bar->Fill->FillAmount(), 0.4f);
    EXPECT_EQ(bar->PercentText->GetText(), "40%");  // exact: no float rounding up to 41 %

    enemy.SetPosition({-1.0f, 0.0f, 10.0f});
    // No time is run here: a single Update must move the bar to the anchor's new place.
    Overlays().Update({});
    EXPECT_NEAR(Pos(*bar).x, CanvasOf(enemy.Position()).x, 0.01f);
    EXPECT_NEAR(Pos(*bar).y, CanvasOf(enemy.Position()).y, 0.01f);

    Run(1.5);
    Overlays().ShowEnemyBar(enemy, 1, 3);  // the same anchor: the same bar, its timer restarted
    EXPECT_EQ(Overlays().EnemyBarOf(enemy), bar);
    EXPECT_EQ(bar->PercentText->GetText(), "34%");  // ceiling of 33.3
    // Now 3.4 s after the first show but 1.9 s after the second. Without the timer restart the bar
    // would already be gone.
    Run(1.9);
    EXPECT_EQ(Overlays().EnemyBarOf(enemy), bar);
    // This makes 2.1 s since the second show, just past the two-second limit.
    Run(0.2);
    EXPECT_EQ(Overlays().EnemyBarOf(enemy), nullptr);
    // The pointer is still usable because a timed-out bar loses its key and is parked, not
    // destroyed.
    EXPECT_TRUE(IsParked(*bar));
}

TEST_F(OverlayServiceTest, EnemyBarLabelIsTheCeilingOfThePercentage) {
    Overlays().SetEnemyBarTemplate(Load("ShowHp.DisPlaySlider_Hp"));
    Transform& enemy = Anchor({0.0f, 0.0f, 10.0f});
    struct Case {
        int current, maximum;
        const char* label;
    };
    // 60 of 100 guards against rounding: 0.6 as a 32-bit float is slightly too large, and times
    // 100 its ceiling can become 61. Negative health and a zero maximum both read as 0%, while 1
    // of 1000 is 0.1% and rounds up to 1%, so a living enemy does not show 0%.
    const Case cases[] = {{60, 100, "60%"}, {29, 100, "29%"}, {1, 3, "34%"}, {100, 100, "100%"},
                          {0, 100, "0%"},   {-5, 100, "0%"},  {7, 0, "0%"},  {1, 1000, "1%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The anchor stays the same, so each case overwrites the label of the bar that is already
        // shown.
        Overlays().ShowEnemyBar(enemy, c.current, c.maximum);
        EXPECT_EQ(Overlays().EnemyBarOf(enemy)->PercentText->GetText(), c.label);
    }
}

// The cases share one bar and build on each other, so their order matters: 39 starts the blink, 40
// stops it because the limit is strict, 30 starts it again, 25 finds it running and 100 stops it.
TEST_F(OverlayServiceTest, PlayerBarBlinksBelowFortyPercentWithOneTween) {
    Overlays().SetPlayerBarTemplate(Load("ShowHp.DisPlaySlider_Player"));
    Transform& player = Anchor({1.0f, -1.0f, 10.0f});
    struct Case {
        int hp;
        bool blinking;
    };
    const Case cases[] = {{39, true}, {40, false}, {30, true}, {25, true}, {100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        // Taken before the show, so that the case with 25 can prove no second tween was added to
        // the blink begun at 30.
        const std::size_t before = engine::Tweens().Count();
        Overlays().ShowPlayerBar(player, c.hp, 100, true);
        HpBarWidget* bar = Overlays().PlayerBarOf(player);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->IsBlinking(), c.blinking);
        if (!c.blinking) {
            EXPECT_FLOAT_EQ(bar->WarningImage->Alpha(), 0.0f);  // cleared at once
        }
        if (c.hp == 25) {
            EXPECT_EQ(engine::Tweens().Count(), before);  // still the one blink
        }
        // Lets the blink run for a while, so the next case that must clear the warning image
        // starts from a blink under way and not from a fresh one.
        Run(0.2);
    }
}

// The bar sits 50 canvas units above the anchor's point. An anchor at x = -1 lies left of the
// centre and gets 100 units added to x; one at x = 1 gets none.
TEST_F(OverlayServiceTest, PlayerBarSitsAboveItsAnchorAndShiftsRightOnTheLeftHalf) {
    Overlays().SetPlayerBarTemplate(Load("ShowHp.DisPlaySlider_Player"));
    struct Case {
        float x;
        float shift;
    };
    for (const Case c : {Case{1.0f, 0.0f}, Case{-1.0f, 100.0f}}) {
        SCOPED_TRACE(c.x);
        Transform& player = Anchor({c.x, 0.0f, 10.0f});
        Overlays().ShowPlayerBar(player, 50, 100, false);
        Overlays().Update({});
        const glm::vec2 p = CanvasOf(player.Position());
        EXPECT_NEAR(Pos(*Overlays().PlayerBarOf(player)).x, p.x + c.shift, 0.01f);
        EXPECT_NEAR(Pos(*Overlays().PlayerBarOf(player)).y, p.y + 50.0f, 0.01f);
        // Gives the bar back before the next case, which uses an anchor of its own.
        Overlays().RecyclePlayerBar(player);
    }
}

// Runs the same two-second countdown for five kinds. Each kind gets a new anchor and recycles its
// marker at the end, so a copy used again must not keep the groups, fills or symbols of the kind
// before.
TEST_F(OverlayServiceTest, WarningShowsItsKindAndFillsLinearlyOverTheCountdown) {
    Overlays().SetWarningTemplate(Load("ShowHp.FoeFireWarn"));
    const EnemyAttackKind kinds[] = {EnemyAttackKind::Gunfire, EnemyAttackKind::Grenade,
                                     EnemyAttackKind::Heal, EnemyAttackKind::Missile,
                                     EnemyAttackKind::Rocket};
    for (EnemyAttackKind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        Transform& enemy = Anchor({0.0f, 1.0f, 10.0f});
        Overlays().ShowAttackWarning(enemy, 2.0f, kind);
        EnemyAttackWarningMarker* m = Overlays().WarningOf(enemy);
        ASSERT_NE(m, nullptr);
        // Gunfire has a group of its own; the other groups are in Kinds, where index i belongs to
        // enum value i + 1. A kind with value 3 must therefore show Kinds[2] and hide the other
        // three.
        EXPECT_EQ(m->GunfireGroup->ActiveSelf(), kind == EnemyAttackKind::Gunfire);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m->Kinds[i].group->ActiveSelf(), static_cast<int>(kind) == i + 1);
        EXPECT_FALSE(m->AttackSymbol->GetGameObject().ActiveSelf());
        Run(1.0);
        // One of two seconds has passed, so a linear fill stands at 0.5. The tolerance of 0.02
        // equals 0.04 s of this countdown and leaves room for the frame steps.
        EXPECT_NEAR(m->CountdownSymbol->FillAmount(), 0.5f, 0.02f);
        // Checked for every kind, although the group of Kinds[0] is active for one at most: the
        // fills advance whether or not their group is visible.
        EXPECT_NEAR(m->Kinds[0].fill->FillAmount(), 0.5f, 0.02f);
        // Brings the total to 2.05 s, just past the end, where the countdown symbol gives way to
        // the attack symbol.
        Run(1.05);
        EXPECT_FALSE(m->IsCountingDown());
        EXPECT_FLOAT_EQ(m->Kinds[2].fill->FillAmount(), 1.0f);
        EXPECT_FALSE(m->CountdownSymbol->GetGameObject().ActiveSelf());
        EXPECT_TRUE(m->AttackSymbol->GetGameObject().ActiveSelf());
        // A grenade marker changes to following a bomb when the countdown ends, even though no
        // bomb was handed over here.
        EXPECT_EQ(m->IsFollowingBomb(), kind == EnemyAttackKind::Grenade);
        Overlays().RecycleAttackWarning(enemy);
        EXPECT_TRUE(IsParked(*m));
    }
}

// The hand-over changes the key from the enemy to the bomb and keeps the same marker, with its
// countdown still running. This is why the old key must find nothing afterwards and recycling by
// the enemy must not take the marker from the bomb.
TEST_F(OverlayServiceTest, GrenadeWarningHandedToTheBombFollowsItAndPointsAlongIt) {
    Overlays().SetWarningTemplate(Load("ShowHp.FoeFireWarn"));
    Transform& enemy = Anchor({0.0f, 0.0f, 10.0f}, "Enemy");
    Transform& bomb = Anchor({2.0f, 0.0f, 10.0f}, "Bomb");
    Overlays().ShowAttackWarning(enemy, 0.5f, EnemyAttackKind::Grenade);
    EnemyAttackWarningMarker* m = Overlays().WarningOf(enemy);
    ASSERT_NE(m, nullptr);
    Overlays().HandOverBombWarning(enemy, bomb);
    EXPECT_EQ(Overlays().WarningOf(bomb), m);
    EXPECT_EQ(Overlays().WarningOf(enemy), nullptr);
    Overlays().RecycleAttackWarning(enemy);  // the enemy no longer has one: nothing happens
    EXPECT_EQ(Overlays().WarningOf(bomb), m);

    // The countdown is 0.5 s long and following begins after it, so position and arrow are checked
    // once 0.6 s have passed.
    Run(0.6);
    ASSERT_TRUE(m->IsFollowingBomb());
    Overlays().Update({});
    EXPECT_NEAR(Pos(*m).x, CanvasOf(bomb.Position()).x, 0.01f);
    // The bomb is right of the centre: the arrow's up axis points right.
    const glm::vec3 up = m->BombArrow->Up();
    // The bomb stands at x = 2, y = 0, so the direction from the centre to it is (1, 0).
    EXPECT_NEAR(up.x, 1.0f, 1e-3f);
    EXPECT_NEAR(up.y, 0.0f, 1e-3f);
    // A second hand-over from an enemy without a marker only drops that enemy's key.
    Overlays().HandOverBombWarning(enemy, bomb);
    EXPECT_EQ(Overlays().WarningOf(bomb), m);
}

// Follows one number per case from the hit to its landing, frame by frame. Critical decides the
// timing and the badge, head the colour.
TEST_F(OverlayServiceTest, DamageNumbersStartOnTheHitAndRiseAndFallByKind) {
    Overlays().SetDamageNumberTemplate(Load("ShowHp.DisPlayTxt_Hp"));
    struct Case {
        bool critical;
        bool head;
        float half;  // rise time, and fall time
        glm::vec4 color;
    };
    // A critical hit doubles both halves of the flight from 0.2 s to 0.4 s. When a hit is both,
    // the head colour wins while the timing stays that of a critical hit.
    const Case cases[] = {{false, false, 0.2f, glm::vec4(1.0f)},
                          {true, false, 0.4f, DamageNumberPopup::kCritColor},
                          {false, true, 0.2f, DamageNumberPopup::kHeadColor},
                          {true, true, 0.4f, DamageNumberPopup::kHeadColor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.half);
        const glm::vec3 hit(1.5f, -1.0f, 10.0f);
        // Compared again after the landing, which must give back exactly the one copy taken by
        // this show.
        const int freeBefore = Overlays().FreeDamageNumbers();
        Overlays().ShowDamageNumber(123, hit, c.head, c.critical);
        ASSERT_EQ(Overlays().FreeDamageNumbers(), freeBefore - 1);
        // The last copy handed out is the one flying; find it by its text.
        DamageNumberPopup* number = nullptr;
        // The copy away from the parking place is the one in flight. There is a single match,
        // because each case waits for its number to land before the next begins.
        for (DamageNumberPopup* n :
             OverlayRoot()->GetGameObject().GetComponentsInChildren<DamageNumberPopup>())
            if (!IsParked(*n)) number = n;
        ASSERT_NE(number, nullptr);
        const glm::vec2 start = CanvasOf(hit);
        EXPECT_NEAR(Pos(*number).x, start.x, 0.01f);  // at the hit, not at the canvas origin
        EXPECT_NEAR(Pos(*number).y, start.y, 0.01f);
        EXPECT_EQ(number->ValueText->GetText(), "123");
        EXPECT_EQ(number->ValueText->Color(), c.color);
        EXPECT_EQ(number->Badge->GetGameObject().ActiveSelf(), c.critical);
        float highest = start.y;
        double topAt = 0.0;
        const double t0 = world.Time().timeSeconds;
        // The limit of 2 s ends the loop if a number never lands; the landing check below then
        // fails instead of the test hanging.
        while (!IsParked(*number) && world.Time().timeSeconds - t0 < 2.0) {
            Frame();
            // Parking is tested again after the frame, since the number may have landed during it
            // and the parking place must not count as the highest point.
            if (!IsParked(*number) && Pos(*number).y > highest) {
                highest = Pos(*number).y;
                topAt = world.Time().timeSeconds - t0;
            }
        }
        const double landedAt = world.Time().timeSeconds - t0;
        EXPECT_NEAR(topAt, c.half, 0.034);
        // Landing parks the copy, so the loop ends after 0.4 s for a normal hit and 0.8 s for a
        // critical one.
        EXPECT_NEAR(landedAt, 2.0 * c.half, 0.034);
        // A lower bound, since the flight has a random part: 300 times the cosine of 40 degrees is
        // about 229.8, less one unit of tolerance, so the number must rise more than 228.8 units.
        EXPECT_GT(highest - start.y, 1.2f * 250.0f * std::cos(glm::radians(40.0f)) - 1.0f);
        EXPECT_EQ(Overlays().FreeDamageNumbers(), freeBefore);
    }
}

TEST_F(OverlayServiceTest, ElevenNumbersUseTheTenCopiesAndOneMore) {
    Overlays().SetDamageNumberTemplate(Load("ShowHp.DisPlayTxt_Hp"));
    ASSERT_EQ(Overlays().DamageNumberCopies(), 10);
    // No time runs between the shows, so the eleven numbers are in the air together and the last
    // finds the pool empty.
    for (int i = 0; i < 11; ++i) Overlays().ShowDamageNumber(i, {0.0f, 0.0f, 10.0f}, false, false);
    EXPECT_EQ(Overlays().DamageNumberCopies(), 11);
    EXPECT_EQ(Overlays().FreeDamageNumbers(), 0);
    // Longer than the 0.4 s flight of a normal hit, so every number has landed. The extra copy
    // joins the pool, which now holds eleven.
    Run(1.0);
    EXPECT_EQ(Overlays().FreeDamageNumbers(), 11);
    for (int i = 0; i < 11; ++i) Overlays().ShowDamageNumber(i, {0.0f, 0.0f, 10.0f}, true, false);
    EXPECT_EQ(Overlays().DamageNumberCopies(), 11);  // no copy made once the pool is warm
}

// The random part of a flight must come from BattleRandom alone: reseeding it with the same pair
// has to repeat the positions exactly, as the vectors are compared without tolerance.
TEST_F(OverlayServiceTest, SameSeedGivesTheSameFlight) {
    Overlays().SetDamageNumberTemplate(Load("ShowHp.DisPlayTxt_Hp"));
    const auto flight = [&] {
        BattleRandom::Instance().Reseed(42, 3);
        std::vector<glm::vec2> ends;
        // Hits 0, 2 and 4 are critical and 1 and 3 are not, so both timings draw from the same
        // random sequence.
        for (int i = 0; i < 5; ++i) Overlays().ShowDamageNumber(9, {0.5f, 0.0f, 10.0f}, false, i % 2 == 0);
        // At 0.3 s the normal numbers are falling and the critical ones still rising. None has
        // landed, so five positions can be read.
        Run(0.3);
        for (DamageNumberPopup* n :
             OverlayRoot()->GetGameObject().GetComponentsInChildren<DamageNumberPopup>())
            if (!IsParked(*n)) ends.push_back(Pos(*n));
        // Lets the slowest number, a critical one of 0.8 s, land before the next flight starts
        // with a full pool.
        Run(1.0);
        // Which copy flies depends on the pool's order; where the numbers are does not.
        std::sort(ends.begin(), ends.end(),
                  [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        return ends;
    };
    const std::vector<glm::vec2> first = flight();
    // Makes sure the comparison below is not between two empty lists.
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(first, flight());
}

TEST_F(OverlayServiceTest, WithoutTheBattleCameraOverlaysAreKeyedButStayParked) {
    Overlays().SetWarningTemplate(Load("ShowHp.FoeFireWarn"));
    Overlays().SetEnemyBarTemplate(Load("ShowHp.DisPlaySlider_Hp"));
    // Takes the tag from the battle camera, so the service has no camera with which to turn a
    // world point into a canvas point.
    camera->GetGameObject().SetTag("Untagged");  // the UI camera alone never counts as the battle camera
    Transform& enemy = Anchor({0.0f, 0.0f, 10.0f});
    Overlays().ShowAttackWarning(enemy, 1.0f, EnemyAttackKind::Gunfire);
    Overlays().ShowEnemyBar(enemy, 5, 10);
    Overlays().Update({});
    // The key is kept without a camera, so the marker can be found and recycled by its anchor
    // although it was never placed.
    ASSERT_NE(Overlays().WarningOf(enemy), nullptr);
    EXPECT_TRUE(IsParked(*Overlays().WarningOf(enemy)));
    // The countdown does not start either, while the marker stays at the parking place.
    EXPECT_FALSE(Overlays().WarningOf(enemy)->IsCountingDown());
    EXPECT_TRUE(IsParked(*Overlays().EnemyBarOf(enemy)));
}

// Covers two levels of damage: templates from which no pool can be made, and templates that have
// the right component but none of its fields set.
TEST_F(OverlayServiceTest, BadTemplatesLeaveTheirKindInert) {
    // A template without the kind's component: nothing is made, shows do nothing.
    GameObject& plain = GameObject::Create("NotABar");
    Overlays().SetEnemyBarTemplate(&plain);
    Overlays().SetDamageNumberTemplate(nullptr);
    Transform& enemy = Anchor({0.0f, 0.0f, 10.0f});
    Overlays().ShowEnemyBar(enemy, 1, 2);
    Overlays().ShowDamageNumber(5, {0, 0, 10}, true, true);
    EXPECT_EQ(Overlays().EnemyBarOf(enemy), nullptr);
    // A null template makes no copies, and showing a number afterwards does not create one on
    // demand.
    EXPECT_EQ(Overlays().DamageNumberCopies(), 0);

    // Components whose fields name nothing: the copies work as far as they can and never crash.
    GameObject& number = GameObject::Create("BareNumber");
    number.AddComponent<DamageNumberPopup>();
    Overlays().SetDamageNumberTemplate(&number);
    GameObject& marker = GameObject::Create("BareMarker");
    marker.AddComponent<EnemyAttackWarningMarker>();
    Overlays().SetWarningTemplate(&marker);
    GameObject& bar = GameObject::Create("BareBar");
    bar.AddComponent<HpBarWidget>();
    Overlays().SetPlayerBarTemplate(&bar);
    Overlays().ShowDamageNumber(5, {0, 0, 10}, true, true);
    Overlays().ShowAttackWarning(enemy, 0.5f, EnemyAttackKind::Grenade);
    // The same anchor already carries a warning. Bars and warnings are looked up separately, so
    // one does not replace the other.
    Overlays().ShowPlayerBar(enemy, 1, 0, false);  // a zero maximum reads as empty
    // One second covers both the 0.5 s countdown and the 0.8 s flight of a critical number, so the
    // end of each is reached with the fields unset.
    Run(1.0);
    Overlays().Update({});
    // Ten free copies mean that the number which was shown has landed and come back, even without
    // a text or badge.
    EXPECT_EQ(Overlays().FreeDamageNumbers(), 10);
    // The end of the countdown does not release a warning; it keeps its key until it is recycled.
    EXPECT_NE(Overlays().WarningOf(enemy), nullptr);
}

TEST_F(OverlayServiceTest, ABadTemplateFieldLogsOnceAndItsOverlaysStayInert) {
    engine::LogCapture log;
    // The fill names a child that does not exist, and percent holds a number where a name belongs.
    const char* json = R"({"name": "BrokenBar", "layer": 5,
        "components": [{"type": "RectTransform"}, {"type": "HpBarWidget", "fill": "Nowhere", "percent": 7}],
        "children": [{"name": "Frame", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})";
    const std::shared_ptr<engine::TemplateAsset> asset = engine::TemplateAsset::Parse("BrokenBar", json);
    ASSERT_NE(asset, nullptr);
    GameObject& bar = engine::Instantiate(*asset);
    bar.SetActive(false);
    // The baseline is read after the template itself was instantiated; whatever is logged later
    // would come from the copies or from their use.
    const int warnings = log.Count("BrokenBar");
    EXPECT_GE(warnings, 1);
    Overlays().SetEnemyBarTemplate(&bar);
    // Ten different anchors hold bars at once, so the faulty fields are met in many shows and
    // updates, not in one.
    for (int i = 0; i < 10; ++i) {
        Transform& enemy = Anchor({0.1f * static_cast<float>(i), 0.0f, 10.0f});
        Overlays().ShowEnemyBar(enemy, 3, 10);
        Overlays().Update({});
    }
    Run(2.5);  // the bars hide on time even without a fill
    EXPECT_EQ(Overlays().ShownCount(), 0);
    EXPECT_EQ(log.Count("BrokenBar"), warnings);  // the copies add no lines
}

// The service reaches both markers through their interfaces, so the recording components can take
// the place of real ones on a bare template.
TEST_F(OverlayServiceTest, MissileAndWeakPointMarkersAreStartedPlacedAndStoppedThroughTheirComponents) {
    GameObject& tipTemplate = GameObject::Create("MissileTip");
    engine::RectTransform::Require(tipTemplate);
    tipTemplate.AddComponent<RecordingMissileMarker>();
    GameObject& pointTemplate = GameObject::Create("WeakPoint");
    engine::RectTransform::Require(pointTemplate);
    pointTemplate.AddComponent<RecordingWeakPoint>();
    Overlays().SetMissileTipTemplate(&tipTemplate);
    Overlays().SetWeakPointTemplate(&pointTemplate);

    Transform& missile = Anchor({2.0f, 1.0f, 10.0f}, "Missile");
    Transform& part = Anchor({-2.0f, 1.0f, 10.0f}, "Part");
    Overlays().ShowMissileTip(missile, 1.5f);
    Overlays().ShowWeakPoint(part);
    engine::RectTransform* tip = Overlays().MissileTipOf(missile);
    engine::RectTransform* point = Overlays().WeakPointOf(part);
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(point, nullptr);
    // Read from the copy the service handed out, not from the template, because the copy's
    // component is the one that must be called.
    auto* marker = tip->GetGameObject().GetComponent<RecordingMissileMarker>();
    auto* weak = point->GetGameObject().GetComponent<RecordingWeakPoint>();
    EXPECT_FLOAT_EQ(marker->shrinkSeconds, 1.5f);
    EXPECT_EQ(weak->shownFor, &part);

    // Only the missile moves. The next Update must follow it to the new place and leave the weak
    // point on its own anchor.
    missile.SetPosition({1.0f, 0.0f, 10.0f});
    Overlays().Update({});
    EXPECT_NEAR(tip->AnchoredPosition().x, CanvasOf(missile.Position()).x, 0.01f);
    EXPECT_NEAR(point->AnchoredPosition().x, CanvasOf(part.Position()).x, 0.01f);

    Overlays().RecycleMissileTip(missile);
    Overlays().RecycleWeakPoint(part);
    Overlays().RecycleWeakPoint(part);  // nothing left to recycle
    EXPECT_EQ(marker->stops, 1);
    // Still one after two calls: the first recycle removed the key, so the second found no marker
    // to notify.
    EXPECT_EQ(weak->recycles, 1);
    EXPECT_TRUE(IsParked(*tip));
    EXPECT_TRUE(IsParked(*point));
}

TEST_F(OverlayServiceTest, DestroyedAnchorsGiveTheirOverlaysBack) {
    Overlays().SetEnemyBarTemplate(Load("ShowHp.DisPlaySlider_Hp"));
    Transform& enemy = Anchor({0.0f, 0.0f, 10.0f});
    Overlays().ShowEnemyBar(enemy, 1, 2);
    // Fetched while the anchor exists, because it cannot be used as a key once it is destroyed.
    // The bar is no child of the enemy and outlives it.
    HpBarWidget* bar = Overlays().EnemyBarOf(enemy);
    engine::Destroy(&enemy.GetGameObject());
    // Lets the destruction take effect, so the Update after it meets an anchor that is gone.
    Frame();
    Overlays().Update({});
    EXPECT_EQ(Overlays().ShownCount(), 0);
    EXPECT_TRUE(IsParked(*bar));
}

// Reset clears the pools and the keyed overlays at once but spares a number in flight, whose own
// landing brings it back later.
TEST_F(OverlayServiceTest, ResetAllDestroysEverythingButNumbersInFlightLandBackInThePool) {
    Overlays().SetDamageNumberTemplate(Load("ShowHp.DisPlayTxt_Hp"));
    Overlays().SetWarningTemplate(Load("ShowHp.FoeFireWarn"));
    Transform& enemy = Anchor({0.0f, 0.0f, 10.0f});
    Overlays().ShowAttackWarning(enemy, 1.0f, EnemyAttackKind::Heal);
    Overlays().ShowDamageNumber(7, {0, 0, 10}, false, false);
    Overlays().ResetAll();
    Frame();
    EXPECT_EQ(Overlays().WarningOf(enemy), nullptr);
    // The waiting copies are gone and the single survivor is still in the air, so none is free.
    EXPECT_EQ(Overlays().FreeDamageNumbers(), 0);
    // Past the 0.4 s flight of a normal hit: the number lands after the reset and becomes the one
    // free copy.
    Run(0.5);
    EXPECT_EQ(Overlays().FreeDamageNumbers(), 1);
    Overlays().ShowAttackWarning(enemy, 1.0f, EnemyAttackKind::Heal);  // no template until the next level
    EXPECT_EQ(Overlays().WarningOf(enemy), nullptr);
}

}  // namespace
}  // namespace game::testing_overlays
