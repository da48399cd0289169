/*
 * Checks that a battle trace boils a run down to a hash that can be compared between runs. All the
 * tests share one process-wide trace, so each recording begins with Start, which clears what the
 * previous one left. Events reach it through direct Record calls or through a notification
 * listener that lives as long as its token.
 */
#include "battle/trace/battle_trace.h"

#include <gtest/gtest.h>

#include "core/framework/facade.h"

namespace {

using game::BattleTrace;
using game::BodyArray;
using game::BodyValue;

// Two battles that differ only in their raw object ids give one hash.
std::string Record(int firstId, int secondId) {
    BattleTrace& trace = BattleTrace::Instance();
    trace.Start();
    trace.RecordState(firstId, 0);
    trace.RecordState(secondId, 6);
    trace.RecordDamage(firstId, 33.5);
    trace.RecordNotification("COUNT", BodyValue(), BodyArray{BodyValue(3), BodyValue(4), BodyValue()});
    trace.RecordState(firstId, 5);
    return trace.HexHash();
}

TEST(BattleTrace, RawIdsBecomeSerialNumbersSoRunsCompare) {
    // Ids are numbered in order of first appearance: 1001 and 2002 become 1 and 2, and so do 57
    // and 9, although 57 is the larger.
    EXPECT_EQ(Record(1001, 2002), Record(57, 9));
    // The same object twice is not two objects.
    EXPECT_NE(Record(1001, 2002), Record(1001, 1001));
    EXPECT_EQ(BattleTrace::Instance().SerialOf(1001), 1);
    EXPECT_EQ(BattleTrace::Instance().SerialOf(1001), 1);
    EXPECT_EQ(BattleTrace::Instance().SerialOf(77), 3);
}

TEST(BattleTrace, OrderAndValuesChangeTheHashAndAStoppedTraceRecordsNothing) {
    BattleTrace& trace = BattleTrace::Instance();
    trace.Start();
    trace.RecordState(1, 0);
    trace.RecordState(1, 3);
    const std::uint64_t a = trace.Hash();
    // Without this restart the second recording would continue the first, and a different hash
    // would say nothing about order.
    trace.Start();
    trace.RecordState(1, 3);
    trace.RecordState(1, 0);
    EXPECT_NE(trace.Hash(), a);
    trace.Stop();
    const std::uint64_t stopped = trace.Hash();
    trace.RecordDamage(1, 10.0);
    EXPECT_EQ(trace.Hash(), stopped);
    trace.Start();
    EXPECT_EQ(trace.Hash(), BattleTrace::kEmptyHash);
    // A 64-bit hash at four bits per digit takes 16 digits.
    EXPECT_EQ(trace.HexHash().size(), 16u);
}

TEST(BattleTrace, ListensToTheNamedNotificationsWhileRecording) {
    BattleTrace& trace = BattleTrace::Instance();
    auto token = BattleTrace::ListenToNotifications({"TRACE_TEST_A"});
    trace.Start();
    game::Facade::Instance().SendNotification("TRACE_TEST_B", BodyValue(1));
    EXPECT_EQ(trace.EventCount(), 0);
    game::Facade::Instance().SendNotification("TRACE_TEST_A", BodyValue(1));
    EXPECT_EQ(trace.EventCount(), 1);
    // The trace is still recording, so the unchanged count below is due to the dropped token
    // alone.
    token.reset();
    game::Facade::Instance().SendNotification("TRACE_TEST_A", BodyValue(1));
    EXPECT_EQ(trace.EventCount(), 1);
}

}  // namespace
