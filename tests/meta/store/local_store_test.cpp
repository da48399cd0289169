/*
 * Checks the local store that answers purchases from a script. Each purchase takes the next script
 * step, which decides how many answers come, when they come and whether the purchase enters the
 * ledger file. A successful purchase stays pending there, also across a restart, until it is
 * acknowledged by its transaction id.
 */
#include "meta/store/local_store.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

// Collects the answers in order of arrival. The completion keeps a pointer to this object, so it
// has to stay alive and in place until the last answer, including a late one.
struct Answers {
    std::vector<PurchaseAnswer> got;
    PurchaseCompletion Completion() {
        return [this](const PurchaseAnswer& a) { got.push_back(a); };
    }
};

TEST(LocalStore, ScriptedAnswersRecordOnlyWhatARealStoreWouldKeep) {
    struct Case {
        const char* script;
        std::size_t answers;
        PurchaseResult result;
        std::size_t pending;
        std::size_t lateAnswers;
    };
    // "duplicate" answers twice for one purchase, so only one is pending. "late" gives no answer
    // at first but is already pending, and "none" leaves no trace, so its result column is never
    // compared.
    const Case cases[] = {
        {"success", 1, PurchaseResult::Success, 1, 0}, {"cancel", 1, PurchaseResult::Cancelled, 0, 0},
        {"failure", 1, PurchaseResult::Failed, 0, 0},  {"duplicate", 2, PurchaseResult::Success, 1, 0},
        {"none", 0, PurchaseResult::Failed, 0, 0},     {"late", 0, PurchaseResult::Success, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const testing_support::TempDir dir;
        LocalStore store(dir.Path() / "store_ledger.json");
        ASSERT_TRUE(store.SetScriptText(c.script));
        Answers answers;
        store.Purchase("piggy_bank", 1.99, answers.Completion());
        ASSERT_EQ(answers.got.size(), c.answers);
        for (const PurchaseAnswer& a : answers.got) EXPECT_EQ(a.result, c.result);
        if (c.answers == 2) {
            EXPECT_EQ(answers.got[0].transactionId, answers.got[1].transactionId);
        }
        EXPECT_EQ(store.Pending().size(), c.pending);
        // Returns how many held-back answers it delivered, which is 1 for "late" and 0 for the
        // other scripts.
        EXPECT_EQ(store.DeliverLateAnswers(), static_cast<int>(c.lateAnswers));
        if (c.lateAnswers > 0) {
            EXPECT_EQ(answers.got.back().result, PurchaseResult::Success);
        }
        // Pending purchases survive a restart of the store.
        LocalStore reopened(dir.Path() / "store_ledger.json");
        // The first store is still open here, so the ledger must have been written during the
        // purchase and not on closing.
        EXPECT_EQ(reopened.Pending().size(), c.pending);
    }
}

TEST(LocalStore, AcknowledgeClearsOnePurchaseAndIdsStayUniqueAcrossRestarts) {
    const testing_support::TempDir dir;
    const auto file = dir.Path() / "store_ledger.json";
    std::string first;
    {
        LocalStore store(file);
        store.Purchase("piggy_bank", 1.99, [&](const PurchaseAnswer& a) { first = a.transactionId; });
        // The id is known by now because the answer arrives within Purchase when no script is set.
        EXPECT_TRUE(store.Acknowledge(first));
        EXPECT_FALSE(store.Acknowledge(first)) << "only once";
        EXPECT_TRUE(store.Pending().empty());
    }
    LocalStore store(file);
    EXPECT_TRUE(store.Pending().empty());
    std::string second;
    store.Purchase("piggy_bank", 1.99, [&](const PurchaseAnswer& a) { second = a.transactionId; });
    // The acknowledged purchase has left the pending list, so a new id cannot be made unique by
    // comparing it with pending entries alone.
    EXPECT_NE(first, second);
}

TEST(LocalStore, ScriptStepsRunInOrderAndTheLastRepeats) {
    const testing_support::TempDir dir;
    LocalStore store(dir.Path() / "store_ledger.json");
    ASSERT_TRUE(store.SetScriptText("cancel, success"));
    Answers answers;
    // Three purchases for two steps: the third repeats "success". The space after the comma is
    // accepted.
    for (int i = 0; i < 3; ++i) store.Purchase("piggy_bank", 1.99, answers.Completion());
    ASSERT_EQ(answers.got.size(), 3u);
    EXPECT_EQ(answers.got[0].result, PurchaseResult::Cancelled);
    EXPECT_EQ(answers.got[1].result, PurchaseResult::Success);
    EXPECT_EQ(answers.got[2].result, PurchaseResult::Success);
}

TEST(LocalStore, AnUnknownScriptWordIsRefusedWithAWarning) {
    const testing_support::TempDir dir;
    LocalStore store(dir.Path() / "store_ledger.json");
    ASSERT_TRUE(store.SetScriptText("cancel"));
    engine::LogCapture log;
    // The text is refused as a whole. Its valid first word must not take effect, so the next
    // purchase is still cancelled.
    EXPECT_FALSE(store.SetScriptText("success,maybe"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "unknown answer \"maybe\""));
    Answers answers;
    store.Purchase("piggy_bank", 1.99, answers.Completion());
    EXPECT_EQ(answers.got.at(0).result, PurchaseResult::Cancelled) << "the old script stays";
}

}  // namespace
}  // namespace game
