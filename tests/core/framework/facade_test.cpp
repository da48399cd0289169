/*
 * Checks how the Facade delivers notifications by name: first to the command registered for the
 * name, then to the mediators listening for it, in the order they were added. The recording
 * classes append each event to one shared list, g_heard, and tests compare that list with the
 * exact expected sequence. Much of the coverage concerns changes made during a delivery, such as
 * nested sends, removals, additions and exceptions. The Facade is a singleton, so the fixture
 * resets it around every test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/framework/facade.h"
#include "core/framework/mediator.h"
#include "core/framework/simple_command.h"
#include "engine/core/log.h"
#include "tests/support/recording_mediator.h"

namespace {

using game::BodyArray;
using game::BodyValue;
using game::Facade;
using game::INotification;
using game::Mediator;

// Registering a mediator writes here too, so tests that care only about deliveries clear the list
// after adding their mediators.
std::vector<std::string> g_heard;

// Records "<name>.<notification>" for each name it was built to hear, and its registration and removal.
class RecordingMediator : public testing_support::RecordingMediator {
public:
    using testing_support::RecordingMediator::RecordingMediator;
    void OnRegister() override { g_heard.push_back(MediatorName() + ".register"); }
    void OnRemove() override { g_heard.push_back(MediatorName() + ".remove"); }

protected:
    void Heard(const std::string& name, INotification& note) override {
        // Recorded before the base class runs the onHeard hook, so an outer name comes ahead of
        // anything the hook sends, and a hook that throws has still been recorded.
        g_heard.push_back(MediatorName() + "." + name);
        testing_support::RecordingMediator::Heard(name, note);
    }
};

int g_commandsMade = 0;
class RecordingCommand : public game::SimpleCommand {
public:
    // Counts constructions, not executions, which is how a test can tell a fresh command from a
    // reused one.
    RecordingCommand() { ++g_commandsMade; }
    void Execute(INotification& n) override { g_heard.push_back("command." + n.Name()); }
};
class OtherCommand : public game::SimpleCommand {
public:
    void Execute(INotification& n) override { g_heard.push_back("other." + n.Name()); }
};

class FacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Facade::ResetForTests();
        g_heard.clear();
        g_commandsMade = 0;
    }
    // Hooks may capture a test's local variables by reference. Resetting here drops the mediators
    // that hold them before the next test can send anything.
    void TearDown() override { Facade::ResetForTests(); }

    // Static, so that a hook without captures can call it in the middle of a delivery. Callers may
    // ignore the result, because the Facade holds its own reference.
    static std::shared_ptr<RecordingMediator> Add(std::string name, std::vector<std::string> names) {
        auto m = std::make_shared<RecordingMediator>(std::move(name), std::move(names));
        Facade::Instance().RegisterMediator(m);
        return m;
    }
};

TEST_F(FacadeTest, CommandRunsBeforeMediatorsAndIsMadeAnewForEveryNotification) {
    Facade& facade = Facade::Instance();
    facade.RegisterCommand<RecordingCommand>("GO");
    Add("Hud", {"GO"});
    // Drops "Hud.register", leaving only what the two sends produce.
    g_heard.clear();
    facade.SendNotification("GO");
    facade.SendNotification("GO");
    EXPECT_EQ(g_heard, (std::vector<std::string>{"command.GO", "Hud.GO", "command.GO", "Hud.GO"}));
    EXPECT_EQ(g_commandsMade, 2);
}

TEST_F(FacadeTest, RegisteringACommandAgainReplacesItWithoutASecondDelivery) {
    Facade& facade = Facade::Instance();
    facade.RegisterCommand<RecordingCommand>("GO");
    facade.RegisterCommand<OtherCommand>("GO");
    EXPECT_TRUE(facade.HasCommand("GO"));
    facade.SendNotification("GO");
    EXPECT_EQ(g_heard, (std::vector<std::string>{"other.GO"}));
}

TEST_F(FacadeTest, NestedSendIsDeliveredCompletelyBeforeTheOuterGoesOn) {
    auto a = Add("A", {"outer", "inner"});
    Add("B", {"outer", "inner"});
    a->onHeard = [&](INotification& n) {
        // The check on the name stops the recursion: A hears "inner" as well, and would otherwise
        // send it again without end.
        if (n.Name() == "outer") a->SendNotification("inner");
    };
    g_heard.clear();
    Facade::Instance().SendNotification("outer");
    // A's nested send reaches both A and B before B gets "outer", so a later listener may hear the
    // inner notification first.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A.outer", "A.inner", "B.inner", "B.outer"}));
}

TEST_F(FacadeTest, MediatorRemovedDuringDeliveryStillHearsThatDeliveryButNoLaterOne) {
    auto a = Add("A", {"hit"});
    // Held weakly, so the Facade is the only owner of B and the expired() check further down means
    // something.
    std::weak_ptr<RecordingMediator> b = Add("B", {"hit"});
    a->onHeard = [](INotification&) {
        // The last owner lets go mid-delivery: the delivery must keep B alive until it is done.
        std::shared_ptr<game::IMediator> removed = Facade::Instance().RemoveMediator("B");
        EXPECT_NE(removed, nullptr);
    };
    g_heard.clear();
    Facade::Instance().SendNotification("hit");
    // OnRemove runs at once, inside A's hook, yet B still gets the delivery already under way. A
    // mediator must therefore cope with a notification that arrives after its removal.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A.hit", "B.remove", "B.hit"}));
    EXPECT_TRUE(b.expired());  // nothing keeps a removed mediator once the delivery ended
    // Without this the second send would try to remove B again, get null, and fail the check
    // inside the hook.
    a->onHeard = nullptr;
    g_heard.clear();
    Facade::Instance().SendNotification("hit");
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A.hit"}));
}

TEST_F(FacadeTest, MediatorAddedDuringDeliveryHearsOnlyLaterNotifications) {
    auto a = Add("A", {"open"});
    a->onHeard = [](INotification&) {
        // The hook runs on the second send too; the check keeps it from adding another mediator
        // under the same name.
        if (!Facade::Instance().HasMediator("Late")) Add("Late", {"open"});
    };
    g_heard.clear();
    Facade::Instance().SendNotification("open");
    // Late is registered while "open" is being delivered but does not hear it: the receivers are
    // settled before the first one is called.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A.open", "Late.register"}));
    g_heard.clear();
    Facade::Instance().SendNotification("open");
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A.open", "Late.open"}));
}

TEST_F(FacadeTest, MediatorHearsNothingSentBeforeItWasRegistered) {
    // Nobody is listening yet, and the notification is not stored for those who join later.
    Facade::Instance().SendNotification("early");
    Add("Panel", {"early"});
    EXPECT_EQ(g_heard, (std::vector<std::string>{"Panel.register"}));
}

TEST_F(FacadeTest, FirstHandlerRegisteredForANameWins) {
    class TwoHandlers : public Mediator {
    public:
        TwoHandlers() : Mediator("Two") {}
        // RegistEvent stores the handler and returns the name, so this list comes out as X twice.
        // Braced lists are evaluated from left to right, which makes "first" the earlier
        // registration.
        std::vector<std::string> ListNotificationInterests() override {
            return {RegistEvent("X", [](INotification&) { g_heard.push_back("first"); }),
                    RegistEvent("X", [](INotification&) { g_heard.push_back("second"); })};
        }
    };
    Facade::Instance().RegisterMediator(std::make_shared<TwoHandlers>());
    Facade::Instance().SendNotification("X");
    // Also: the name listed twice registers once, so the handler is not called twice.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"first"}));
}

TEST_F(FacadeTest, NameListedTwiceIsHeardOnceAndRemovedCleanly) {
    Add("Dup", {"X", "Y", "X"});
    g_heard.clear();
    Facade::Instance().SendNotification("X");
    Facade::Instance().SendNotification("Y");
    EXPECT_EQ(g_heard, (std::vector<std::string>{"Dup.X", "Dup.Y"}));
    // The name X was listed twice, so a leftover second entry would show up in the send that
    // follows.
    Facade::Instance().RemoveMediator("Dup");
    g_heard.clear();
    Facade::Instance().SendNotification("X");
    EXPECT_TRUE(g_heard.empty());
}

TEST_F(FacadeTest, SecondMediatorUnderATakenNameIsIgnoredAndNotRegistered) {
    auto first = Add("Shop", {"X"});
    auto second = std::make_shared<RecordingMediator>("Shop", std::vector<std::string>{"X"});
    Facade::Instance().RegisterMediator(second);
    // The refused mediator gets no OnRegister call, so a mediator can't take being passed to
    // RegisterMediator as proof that it is active.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"Shop.register"}));  // only the first one's OnRegister
    // Compares pointers: the name alone could not tell the two mediators apart.
    EXPECT_EQ(Facade::Instance().RetrieveMediator("Shop"), first);
    g_heard.clear();
    Facade::Instance().SendNotification("X");
    EXPECT_EQ(g_heard, (std::vector<std::string>{"Shop.X"}));
}

TEST_F(FacadeTest, UnknownNamesDoNothing) {
    Facade& facade = Facade::Instance();
    facade.SendNotification("nobody listens");
    // Removing an unknown name gives null, so callers must check the result before using it.
    EXPECT_EQ(facade.RemoveMediator("missing"), nullptr);
    EXPECT_EQ(facade.RetrieveMediator("missing"), nullptr);
    EXPECT_FALSE(facade.HasMediator("missing"));
    EXPECT_FALSE(facade.HasCommand("missing"));
    EXPECT_TRUE(g_heard.empty());
}

TEST_F(FacadeTest, ThrowingHandlerIsLoggedAndTheOthersStillHear) {
    auto a = Add("A", {"boom"});
    Add("B", {"boom"});
    // A was added first, so it throws before B has had its turn; B hears "boom" only if the
    // exception is caught around each single handler.
    a->onHeard = [](INotification&) { throw std::runtime_error("bad panel"); };
    engine::LogCapture log;
    g_heard.clear();
    Facade::Instance().SendNotification("boom");
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A.boom", "B.boom"}));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "handleNotification of 'A' threw on 'boom': bad panel"));
}

TEST_F(FacadeTest, SendFormsCarryTheirBodies) {
    auto m = Add("M", {"N"});
    std::vector<std::string> seen;
    // Writes each notification as body|array|type|number, with "-" for a missing array or type.
    // The hook refers to the local list seen, so it must not run after this test ends.
    m->onHeard = [&](INotification& n) {
        seen.push_back(n.Body().ToString() + "|" + (n.HasBodys() ? BodyValue(n.Bodys()).ToString() : "-") +
                       "|" + n.Type().value_or("-") + "|" + std::to_string(n.Number()));
    };
    m->SendNotification("N");
    m->SendNotification("N", BodyValue(1.5));
    m->SendNotification("N", BodyArray{1, "a"});
    m->SendNotification("N", BodyValue("s"), std::string("t"));
    m->SendNotification("N", BodyValue(), 7);
    // Each send form fills its own fields and leaves the rest at their defaults: the array form
    // keeps the body null, and only the last form has a number other than 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"null|-|-|0", "1.5|-|-|0", "null|[1, a]|-|0", "s|-|t|0",
                                              "null|-|-|7"}));
}

TEST_F(FacadeTest, DefaultMediatorIsNamedMediatorAndIgnoresUnknownNames) {
    // Used without being registered, so HandleNotification is called directly and the Facade plays
    // no part.
    Mediator plain;
    EXPECT_EQ(plain.MediatorName(), "Mediator");
    EXPECT_TRUE(plain.ListNotificationInterests().empty());
    game::Notification n("anything");
    plain.HandleNotification(n);  // no handler: nothing happens
}

}  // namespace
