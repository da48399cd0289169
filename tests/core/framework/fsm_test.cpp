#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/framework/fsm_manager.h"
#include "engine/core/log.h"

namespace {

using game::FsmManager;

struct Unit {
    std::string key;
    std::vector<std::string>* log;
};
using UnitFsm = game::Fsm<Unit>;
using UnitState = game::FsmState<Unit>;

// Records every hook as "<state>.<hook>" into its unit's log.
class Recording : public UnitState {
public:
    explicit Recording(std::string name) : name_(std::move(name)) {}
    void OnInit(UnitFsm& fsm) override { Note(fsm, "init"); }
    void OnEnter(UnitFsm& fsm) override { Note(fsm, "enter"); }
    void OnEnterOwner(Unit& owner) override { owner.log->push_back(name_ + ".owner"); }
    void OnUpdate(UnitFsm& fsm, float, float) override {
        Note(fsm, "update");
        if (onUpdate) onUpdate(fsm);
    }
    void OnLeave(UnitFsm& fsm, bool isShutdown) override {
        Note(fsm, isShutdown ? "leave(shutdown)" : "leave");
    }
    void OnTeardown(UnitFsm& fsm) override {
        Note(fsm, "teardown");
        UnitState::OnTeardown(fsm);
    }
    std::function<void(UnitFsm&)> onUpdate;

private:
    void Note(UnitFsm& fsm, const char* hook) { fsm.GetOwner().log->push_back(name_ + "." + hook); }
    std::string name_;
};
class IdleState final : public Recording {
public:
    IdleState() : Recording("idle") {}
};
class FireState final : public Recording {
public:
    FireState() : Recording("fire") {}
};
class NeverAdded final : public Recording {
public:
    NeverAdded() : Recording("never") {}
};

UnitFsm::StateList States() {
    UnitFsm::StateList states;
    states.push_back(std::make_unique<IdleState>());
    states.push_back(std::make_unique<FireState>());
    return states;
}

class FsmTest : public ::testing::Test {
protected:
    std::shared_ptr<UnitFsm> Make(Unit& unit) { return manager.Create(unit, unit.key, States()); }
    std::vector<std::string> log;
    Unit player{"player", &log};
    FsmManager manager;
};

TEST_F(FsmTest, HooksRunInOrderThroughStartChangeAndShutdown) {
    auto fsm = Make(player);
    EXPECT_EQ(log, (std::vector<std::string>{"idle.init", "fire.init"}));
    EXPECT_FALSE(fsm->IsRunning());
    log.clear();

    fsm->Start<IdleState>("player");
    manager.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.5f);
    fsm->ChangeState<FireState>("player");
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.0f);
    manager.Update(0.25f, 1.0f);
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.25f);  // scaled time counts, not real time
    fsm->ChangeState<FireState>("player");            // re-entering runs the hooks again
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.0f);
    manager.Shutdown();
    EXPECT_EQ(log,
              (std::vector<std::string>{"idle.enter", "idle.owner", "idle.update", "idle.leave", "fire.enter",
                                        "fire.owner", "fire.update", "fire.leave", "fire.enter", "fire.owner",
                                        "fire.leave(shutdown)", "idle.teardown", "fire.teardown"}));
    EXPECT_TRUE(fsm->IsDestroyed());
    EXPECT_EQ(fsm->StateCount(), 0);
    EXPECT_EQ(&fsm->GetOwner(), &player);  // a destroyed machine keeps its owner
    EXPECT_EQ(manager.Count(), 0);
}

TEST_F(FsmTest, ShutdownLeavesWhileStillCurrentAndTearsDownWhileStatesAreStored) {
    // What the hooks see of the machine: the leaving state is still current with its time, and every
    // state is still stored while the states are torn down.
    struct Seen {
        bool leftWhileCurrent = false;
        float timeAtLeave = -1.0f;
        int countAtTeardown = -1;
        bool sawOther = false;
    };
    struct Watch final : UnitState {
        explicit Watch(Seen& seen) : seen(seen) {}
        void OnLeave(UnitFsm& fsm, bool isShutdown) override {
            if (!isShutdown) return;
            seen.leftWhileCurrent = fsm.CurrentState() == this;
            seen.timeAtLeave = fsm.CurrentStateTime();
        }
        void OnTeardown(UnitFsm& fsm) override {
            seen.countAtTeardown = fsm.StateCount();
            seen.sawOther = fsm.GetState<IdleState>(fsm.Key()) != nullptr;
            UnitState::OnTeardown(fsm);
        }
        Seen& seen;
    };
    Seen seen;
    UnitFsm::StateList states;
    states.push_back(std::make_unique<Watch>(seen));
    states.push_back(std::make_unique<IdleState>());
    auto fsm = manager.Create(player, "player", std::move(states));
    fsm->StartByType(typeid(Watch), "player");
    manager.Update(0.75f, 0.75f);
    manager.Shutdown();
    EXPECT_TRUE(seen.leftWhileCurrent);
    EXPECT_FLOAT_EQ(seen.timeAtLeave, 0.75f);
    EXPECT_EQ(seen.countAtTeardown, 2);
    EXPECT_TRUE(seen.sawOther);
    EXPECT_FALSE(fsm->IsRunning());
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.0f);
    EXPECT_EQ(fsm->StateCount(), 0);
}

TEST_F(FsmTest, MachinesUnderDifferentKeysFindOnlyTheirOwnStates) {
    std::vector<std::string> enemyLog;
    Unit enemy{"1234", &enemyLog};
    auto a = Make(player);
    auto b = Make(enemy);
    EXPECT_NE(a->GetState<IdleState>("player"), nullptr);
    EXPECT_EQ(a->GetState<IdleState>("1234"), nullptr);
    EXPECT_NE(b->GetState<IdleState>("1234"), b->GetState<IdleState>("player"));
    EXPECT_NE(static_cast<UnitState*>(a->GetState<IdleState>("player")), b->GetState<IdleState>("1234"));
}

TEST_F(FsmTest, StartOrChangeToAStateNeverAddedIsLoggedAndIgnored) {
    auto fsm = Make(player);
    fsm->Start<IdleState>("player");
    log.clear();
    engine::LogCapture capture;
    EXPECT_DEBUG_DEATH(fsm->ChangeState<NeverAdded>("player"), "never added");
    EXPECT_DEBUG_DEATH(fsm->ChangeState<FireState>("enemy"), "never added");  // right class, wrong key
    EXPECT_DEBUG_DEATH(fsm->Start<NeverAdded>("player"), "never added");
#ifdef NDEBUG
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "has no state"));
#endif
    EXPECT_TRUE(log.empty());  // the current state was not left
    EXPECT_EQ(fsm->CurrentState(), fsm->GetState<IdleState>("player"));
    fsm->StartByType(typeid(NeverAdded), "player");  // the run-time form skips silently
    EXPECT_TRUE(log.empty());
}

TEST_F(FsmTest, CreateUnderATakenKeyIsLoggedAndIgnored) {
    auto first = Make(player);
    log.clear();
    engine::LogCapture capture;
    EXPECT_DEBUG_DEATH(
        {
            auto second = Make(player);
            EXPECT_EQ(second, nullptr);
        },
        "key already taken");
    EXPECT_TRUE(log.empty());  // the refused machine's states never saw OnInit
    EXPECT_EQ(manager.Get("player"), first);
    EXPECT_EQ(manager.Count(), 1);
}

TEST_F(FsmTest, MachineShutDownDuringTheTickIsSkippedAndNewOnesWaitForTheNextFrame) {
    std::vector<std::string> otherLog;
    Unit other{"other", &otherLog};
    auto a = Make(player);
    auto b = Make(other);
    a->Start<IdleState>("player");
    b->Start<IdleState>("other");
    std::vector<std::string> lateLog;
    Unit late{"late", &lateLog};
    a->GetState<IdleState>("player")->onUpdate = [&](UnitFsm& self) {
        self.Shutdown();  // its own update shuts it down: the state must survive until it returns
        manager.Destroy("other");
        auto made = manager.Create(late, "late", States());
        made->Start<IdleState>("late");
    };
    log.clear();
    otherLog.clear();
    lateLog.clear();
    manager.Update(0.1f, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"idle.update", "idle.leave(shutdown)", "idle.teardown",
                                             "fire.teardown"}));
    EXPECT_EQ(otherLog, (std::vector<std::string>{"idle.leave(shutdown)", "idle.teardown", "fire.teardown"}));
    EXPECT_EQ(lateLog, (std::vector<std::string>{"idle.init", "fire.init", "idle.enter", "idle.owner"}));
    log.clear();
    lateLog.clear();
    manager.Update(0.1f, 0.1f);
    EXPECT_TRUE(log.empty());  // destroyed stays skipped
    EXPECT_EQ(lateLog, (std::vector<std::string>{"idle.update"}));
}

TEST_F(FsmTest, ShuttingTheManagerDownFromInsideATickIsSafe) {
    std::vector<std::string> otherLog;
    Unit other{"other", &otherLog};
    auto a = Make(player);
    auto b = Make(other);
    a->Start<IdleState>("player");
    b->Start<IdleState>("other");
    a->GetState<IdleState>("player")->onUpdate = [&](UnitFsm&) { manager.Shutdown(); };  // a battle reset
    otherLog.clear();
    manager.Update(0.1f, 0.1f);
    EXPECT_EQ(otherLog, (std::vector<std::string>{"idle.leave(shutdown)", "idle.teardown", "fire.teardown"}));
    EXPECT_EQ(manager.Count(), 0);
}

TEST_F(FsmTest, StateThatMovesOnInsideOnEnterDoesNotGetItsOwnerHookAfterLeaving) {
    struct Bounce final : Recording {
        Bounce() : Recording("bounce") {}
        void OnEnter(UnitFsm& fsm) override {
            Recording::OnEnter(fsm);
            fsm.ChangeState<IdleState>(fsm.Key());
        }
    };
    UnitFsm::StateList states;
    states.push_back(std::make_unique<IdleState>());
    states.push_back(std::make_unique<Bounce>());
    auto fsm = manager.Create(player, "player", std::move(states));
    fsm->Start<IdleState>("player");
    log.clear();
    fsm->Start<Bounce>("player");  // started again while running: the current state is left first
    EXPECT_EQ(log, (std::vector<std::string>{"idle.leave", "bounce.enter", "bounce.leave", "idle.enter",
                                             "idle.owner"}));
    EXPECT_EQ(fsm->CurrentState(), fsm->GetState<IdleState>("player"));
}

TEST_F(FsmTest, PausedManagerIgnoresTicksAndShutdownKeepsTheFlag) {
    auto fsm = Make(player);
    fsm->Start<IdleState>("player");
    manager.Pause();
    manager.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.0f);
    manager.Shutdown();
    EXPECT_TRUE(manager.IsPaused());
    manager.Resume();
    EXPECT_FALSE(manager.IsPaused());
}

TEST_F(FsmTest, EventsReachTheCurrentStateHandlersInOrderUntilUnsubscribed) {
    auto fsm = Make(player);
    fsm->Start<IdleState>("player");
    IdleState* idle = fsm->GetState<IdleState>("player");
    std::vector<int> got;
    const int first = idle->SubscribeEvent(3, [&](UnitFsm&, engine::Object*, const game::BodyValue& d) {
        got.push_back(d.IsNone() ? -1 : d.AsInt());
    });
    (void)idle->SubscribeEvent(
        3, [&](UnitFsm&, engine::Object*, const game::BodyValue&) { got.push_back(100); });
    fsm->FireEvent(nullptr, 3);
    fsm->FireEventWithData(nullptr, 3, game::BodyValue(5));
    fsm->FireEvent(nullptr, 4);  // no handler under that id
    idle->UnsubscribeEvent(3, first);
    fsm->FireEvent(nullptr, 3);
    EXPECT_EQ(got, (std::vector<int>{-1, 100, 5, 100, 100}));
    manager.Shutdown();  // teardown clears the handlers
    got.clear();
    idle = nullptr;
}

TEST_F(FsmTest, TicksEveryMachineInRegistrationOrderWithBothDeltas) {
    struct Probe final : UnitState {
        void OnUpdate(UnitFsm& fsm, float e, float r) override {
            fsm.GetOwner().log->push_back(fsm.Key() + ":" + std::to_string(e) + "/" + std::to_string(r));
        }
    };
    Unit a{"a", &log};
    Unit b{"b", &log};
    for (Unit* u : {&b, &a}) {
        UnitFsm::StateList s;
        s.push_back(std::make_unique<Probe>());
        manager.Create(*u, u->key, std::move(s))->StartByType(typeid(Probe), u->key);
    }
    manager.Update(0.0f, 0.5f);  // bullet time: scaled 0, real keeps going
    EXPECT_EQ(log, (std::vector<std::string>{"b:0.000000/0.500000", "a:0.000000/0.500000"}));
}

}  // namespace
