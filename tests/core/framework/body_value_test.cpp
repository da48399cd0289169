/*
 * Checks the values that notifications carry: a BodyValue remembers the exact kind it was built
 * from, and a Notification holds one such value or an array of them, with an optional type and
 * number. Reading with the wrong accessor or past the end gives an empty default and a log line
 * instead of a conversion or a crash. The tests use a LogCapture to tell a quiet, correct read
 * from a reported one.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/framework/body_value.h"
#include "core/framework/notification.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using game::BodyArray;
using game::BodyKind;
using game::BodyValue;
using game::Notification;

TEST(BodyValue, KeepsTheExactKindOfWhatWasSent) {
    struct Case {
        BodyValue value;
        BodyKind kind;
        const char* text;
    };
    // The "revive" row matters for overloads: a string literal is a pointer, which C++ would
    // sooner turn into bool than into std::string, so it would arrive as Bool without handling of
    // its own.
    const Case cases[] = {
        {BodyValue(), BodyKind::None, "null"},
        {BodyValue(true), BodyKind::Bool, "true"},
        {BodyValue(12), BodyKind::Int, "12"},
        {BodyValue(1.5f), BodyKind::Float, "1.5"},
        {BodyValue(250.0), BodyKind::Double, "250"},  // gold travels as double
        {BodyValue("revive"), BodyKind::String, "revive"},
        {BodyValue(glm::vec3(1, 2, 3)), BodyKind::Vec3, "(1, 2, 3)"},
        {BodyValue(game::BodyCallback([] {})), BodyKind::Callback, "callback"},
        {BodyValue(BodyArray{3, 10}), BodyKind::Array, "[3, 10]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.Kind(), c.kind);
        EXPECT_EQ(c.value.ToString(), c.text);
    }
}

TEST(BodyValue, WrongKindReadsAsDefaultAndLogsInsteadOfConverting) {
    engine::LogCapture log;
    const BodyValue gold(1250.0);
    EXPECT_EQ(gold.AsDouble(), 1250.0);
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(gold.AsInt(), 0);  // a double is never narrowed: the sender sent the wrong type
    // Widening is refused just like narrowing: an int 7 reads as 0.0, so whoever sends an amount
    // read with AsDouble must send a double.
    EXPECT_EQ(BodyValue(7).AsDouble(), 0.0);
    EXPECT_EQ(BodyValue(7).AsFloat(), 0.0f);
    EXPECT_EQ(BodyValue().AsString(), "");
    EXPECT_FALSE(BodyValue("x").AsBool());
    EXPECT_EQ(BodyValue(1).AsVec3(), glm::vec3(0.0f));
    EXPECT_FALSE(BodyValue(1).AsCallback());
    EXPECT_TRUE(BodyValue(1).AsArray().empty());
    EXPECT_EQ(BodyValue(1).AsObject().Get(), nullptr);
    // One line for each of the nine mismatched reads above; the matching AsDouble at the start
    // adds none.
    EXPECT_EQ(log.Count("framework: body read as"), 9);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "read as int but holds double"));
}

TEST(BodyValue, ArrayElementsAreReadByPositionAndOutOfRangeIsNone) {
    engine::LogCapture log;
    const BodyValue hp(BodyArray{80, 100});
    EXPECT_EQ(hp.At(0).AsInt(), 80);
    EXPECT_EQ(hp.At(1).AsInt(), 100);
    // The array has indexes 0 and 1, so 2 is the first one past the end.
    EXPECT_TRUE(hp.At(2).IsNone());
    EXPECT_TRUE(log.Contains("element 2 read from an array of 2"));
    const BodyValue nested(BodyArray{BodyArray{1, 2}, "x"});
    EXPECT_EQ(nested.At(0).At(1).AsInt(), 2);
}

TEST(BodyValue, ObjectReadsEmptyOnceTheObjectIsDestroyed) {
    engine::World world;
    engine::GameObject& go = engine::GameObject::Create("Enemy");
    const BodyValue body(&go);
    EXPECT_EQ(body.AsObjectOf<engine::GameObject>(), &go);
    EXPECT_EQ(body.AsObjectOf<engine::Transform>(), nullptr);  // another class reads as none, no UB
    engine::DestroyImmediate(&go);
    // From here the go reference dangles, so only the body may be asked. It has to notice the
    // destruction by itself, as nobody resets it.
    EXPECT_EQ(body.AsObject().Get(), nullptr);
    EXPECT_EQ(body.ToString(), "null");
}

TEST(Notification, CarriesEitherABodyOrAnArrayAndNumberDefaultsToZero) {
    const Notification plain("A");
    EXPECT_TRUE(plain.Body().IsNone());
    EXPECT_FALSE(plain.HasBodys());
    EXPECT_EQ(plain.Number(), 0);
    EXPECT_FALSE(plain.Type().has_value());

    const Notification withBody("B", BodyValue("fail"));
    EXPECT_EQ(withBody.Body().AsString(), "fail");
    EXPECT_FALSE(withBody.HasBodys());
    EXPECT_TRUE(withBody.Bodys().empty());

    const Notification withArray("C", BodyArray{5, 9.5});
    EXPECT_TRUE(withArray.Body().IsNone());
    // A single body and an array are kept apart: each form leaves the other empty, so a receiver
    // must know which one the sender used.
    EXPECT_TRUE(withArray.HasBodys());
    EXPECT_EQ(withArray.BodyAt(0).AsInt(), 5);
    EXPECT_EQ(withArray.BodyAt(1).AsDouble(), 9.5);

    // The kind of the third argument picks the field: an int sets the number, a string the type.
    const Notification withNumber("D", BodyValue(), 42);
    EXPECT_EQ(withNumber.Number(), 42);
    const Notification withType("E", BodyValue(1), std::string("kind"));
    EXPECT_EQ(withType.Type().value_or(""), "kind");
    EXPECT_EQ(withType.Number(), 0);
}

TEST(Notification, MissingArrayElementIsNoneAndLogged) {
    engine::LogCapture log;
    const Notification n("HP", BodyValue(3));
    // A single body does not count as an array of one, so even index 0 is out of range and the log
    // says 0 of 0.
    EXPECT_TRUE(n.BodyAt(0).IsNone());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "'HP' read body 0 of 0"));
}

TEST(Notification, TextFormNamesBodyAndType) {
    EXPECT_EQ(Notification("X").ToString(), "Notification Name: X\nBody:null\nType:null");
    EXPECT_EQ(Notification("X", BodyValue(2), std::string("t")).ToString(),
              "Notification Name: X\nBody:2\nType:t");
}

}  // namespace
