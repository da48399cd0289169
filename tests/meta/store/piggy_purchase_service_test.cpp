/*
 * Buys the piggy bank's content from a scripted store and checks that the diamonds are paid at
 * most once, whatever the store answers and wherever the process dies. A test writes a save into a
 * temp folder, then builds one GameRun per simulated start; what a later run finds must have come
 * from the save and the store's ledger on disk. The services are singletons and the diamond
 * balance is a global, so runs must follow one another and never overlap.
 */
#include "meta/store/piggy_purchase_service.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/data/global_state.h"
#include "tests/support/economy_fixture.h"

namespace game::testing {
namespace {

// One run of the game over the temp folder: its preferences, the saved balances and bank, the store.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& dir)
        : prefs_(dir / "prefs.json"), store_(prefs_), local_(LocalStore::LedgerBeside(prefs_.FilePath())) {
        // The global outlives a run, so it is reloaded from the save here; otherwise a restart
        // would still show the previous run's balance.
        GlobalState::Diamonds = SaveDataStore(store_).GetDiamonds();
        WalletService::ResetForTests();
        WalletService::Instance().Init();
        PiggyBankService::ResetForTests();
        PiggyBankService::Instance().Load(Saved());
        PiggyPurchaseService::ResetForTests();
        PiggyPurchaseService::Instance().Attach(local_, prefs_, saved_);
    }
    // Runs before the members are destroyed, while the store, preferences and saved data given to
    // Attach still exist; the service singleton outlives them.
    ~GameRun() { PiggyPurchaseService::Instance().Detach(); }
    SaveDataStore& Saved() { return saved_; }
    LocalStore& Store() { return local_; }

private:
    // Declaration order matters: store_, saved_ and local_ are each built from a member above
    // them.
    engine::Prefs prefs_;
    PrefsStore store_;
    SaveDataStore saved_{store_};
    LocalStore local_;
};

class PiggyPurchase : public EconomyTest {
protected:
    // A saved game with `diamonds` in the wallet and `stored` in the bank.
    void WriteSave(int diamonds, int stored) {
        // Tests call this repeatedly on one folder, so a purchase left in the ledger by an earlier
        // case must not reach the next.
        std::filesystem::remove(dir.Path() / "prefs.json");
        std::filesystem::remove(dir.Path() / "store_ledger.json");
        engine::Prefs file(dir.Path() / "prefs.json");
        PrefsStore store(file);
        SaveDataStore saved(store);
        saved.SetDiamonds(diamonds);
        saved.SetPiggyDiamonds(stored);
        // Starts above zero, so that the kill test's expected count of 0 shows a real change.
        saved.SetPiggyVideoCount(2);
        ASSERT_TRUE(file.Save());
    }
    // The saved values a fresh start reads.
    int SavedDiamonds() {
        engine::Prefs file(dir.Path() / "prefs.json");
        PrefsStore store(file);
        return SaveDataStore(store).GetDiamonds();
    }

    testing_support::TempDir dir;
};

TEST_F(PiggyPurchase, EachScriptedAnswerPaysAtMostOnce) {
    struct Case {
        const char* script;
        int diamondsAfter;
        std::size_t pendingAfter;
        int bankAfter;
    };
    const Case cases[] = {
        {"success", 10 + 45, 0, 0},   {"cancel", 10, 0, 45}, {"failure", 10, 0, 45},
        {"duplicate", 10 + 45, 0, 0}, {"none", 10, 0, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        WriteSave(10, 45);
        {
            GameRun run(dir.Path());
            ASSERT_TRUE(run.Store().SetScriptText(c.script));
            std::vector<PiggyGrant> grants;
            PiggyPurchaseService::Instance().Buy([&](const PiggyGrant& g) { grants.push_back(g); });
            int paidCount = 0;
            // Counts paid grants, not callbacks, since a callback may carry paid as false. A
            // second payment of 45 would also show as 100 diamonds instead of 55.
            for (const PiggyGrant& g : grants) paidCount += g.paid ? 1 : 0;
            EXPECT_LE(paidCount, 1);
            EXPECT_EQ(GlobalState::Diamonds, c.diamondsAfter);
            EXPECT_EQ(run.Store().Pending().size(), c.pendingAfter);
            EXPECT_EQ(PiggyBankService::Instance().GetStored(), c.bankAfter);
        }
        EXPECT_EQ(SavedDiamonds(), c.diamondsAfter) << "the grant is on disk without any later save";
    }
}

TEST_F(PiggyPurchase, ALateAnswerIsGrantedAtTheNextStartAndNeverTwice) {
    WriteSave(10, 45);
    {
        GameRun run(dir.Path());
        ASSERT_TRUE(run.Store().SetScriptText("late"));
        PiggyPurchaseService::Instance().Buy();
        EXPECT_EQ(GlobalState::Diamonds, 10) << "no answer yet";
    }  // the game quits before the store answers
    {
        GameRun run(dir.Path());
        // The first run's Buy is gone, so the 45 can come only from the purchase kept in the
        // ledger.
        EXPECT_EQ(PiggyPurchaseService::Instance().GrantPending(), 45);
        EXPECT_EQ(GlobalState::Diamonds, 55);
        EXPECT_TRUE(run.Store().Pending().empty());
    }
    GameRun again(dir.Path());
    EXPECT_EQ(PiggyPurchaseService::Instance().GrantPending(), 0);
    EXPECT_EQ(GlobalState::Diamonds, 55);
}

// Runs a purchase in a child process that kills itself at `point`; returns once the child is dead.
void KillDuringPurchase(const std::filesystem::path& dir, std::string_view point) {
    // The child works on the same files but its own copy of memory. SIGKILL runs no destructors,
    // so the parent sees just what had reached the files.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        GameRun run(dir);
        PiggyPurchaseService::Instance().SetCrashPointForTests([point](std::string_view reached) {
            if (reached == point) ::kill(::getpid(), SIGKILL);
        });
        PiggyPurchaseService::Instance().Buy();
        ::_exit(3);  // the kill point was never reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(PiggyPurchase, AKillBeforeOrAfterTheGrantWritePaysExactlyOnceAfterRestart) {
    // Killed before the write, the restart still has to pay the 45. Killed after it, the purchase
    // is still pending although the save may already hold 55, and paying again would give 100.
    for (std::string_view point : {PiggyPurchaseService::kBeforeWrite, PiggyPurchaseService::kAfterWrite}) {
        SCOPED_TRACE(point);
        WriteSave(10, 45);
        KillDuringPurchase(dir.Path(), point);
        {
            LocalStore store(LocalStore::LedgerBeside(dir.Path() / "prefs.json"));
            EXPECT_EQ(store.Pending().size(), 1u) << "the store kept the unacknowledged purchase";
        }
        // The first restart settles the purchase; the second shows that settling it left nothing
        // to pay again.
        for (int restart = 0; restart < 2; ++restart) {
            GameRun run(dir.Path());
            PiggyPurchaseService::Instance().GrantPending();
            EXPECT_EQ(GlobalState::Diamonds, 55) << "restart " << restart;
            EXPECT_EQ(PiggyBankService::Instance().GetStored(), 0);
            EXPECT_EQ(PiggyBankService::Instance().GetVideoCount(), 0);
            EXPECT_TRUE(run.Store().Pending().empty());
        }
        EXPECT_EQ(SavedDiamonds(), 55);
    }
}

}  // namespace
}  // namespace game::testing
