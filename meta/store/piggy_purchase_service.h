// meta/store/piggy_purchase_service.h: the piggy bank bought through the store, paid exactly once, also
// across a crash. On success with transaction T: T already granted only acknowledges it; otherwise the
// wallet gains the stored diamonds, the bank and its video count go to 0 and T joins the grant ledger, all
// in one atomic write of the preferences, and only then is T acknowledged. At start-up every pending
// purchase not in the ledger is granted the same way.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "core/framework/singleton.h"
#include "meta/store/local_store.h"

namespace engine {
class Prefs;
}

namespace game {

class SaveDataStore;

struct PiggyGrant {
    bool paid = false;          // this call credited the diamonds
    int diamonds = 0;           // what it credited (the panel flies them as a picture, no second credit)
    bool acknowledged = false;  // the store's pending entry is cleared
};

class PiggyPurchaseService : public Singleton<PiggyPurchaseService> {
public:
    static constexpr std::string_view kBeforeWrite = "before_grant_write";
    static constexpr std::string_view kAfterWrite = "after_grant_write";

    // The store and the preferences the grant writes; both outlive the service's use. Reads the ledger.
    void Attach(LocalStore& store, engine::Prefs& prefs, SaveDataStore& save);
    void Detach();
    [[nodiscard]] bool IsAttached() const { return store_ != nullptr; }

    // Asks the store for "piggy_bank" at 1.99; each answer goes to OnPurchaseResult, then to `done`.
    void Buy(std::function<void(const PiggyGrant&)> done = {});
    // A store answer: grants a success once (see the file comment); cancel and failure change nothing.
    PiggyGrant OnPurchaseResult(const PurchaseAnswer& answer);
    // After the saved data loads: grants every pending piggy purchase not yet granted, then acknowledges
    // each. Returns the diamonds credited.
    int GrantPending();
    [[nodiscard]] bool IsGranted(std::string_view transactionId) const;

    // Tests: runs at the two points around the grant's preferences write (a test may kill the process).
    void SetCrashPointForTests(std::function<void(std::string_view point)> hook) {
        crashPoint_ = std::move(hook);
    }

private:
    friend class Singleton<PiggyPurchaseService>;
    PiggyPurchaseService() = default;
    PiggyGrant Grant(std::string_view transactionId);
    void Reached(std::string_view point) const {
        if (crashPoint_) crashPoint_(point);
    }

    LocalStore* store_ = nullptr;
    engine::Prefs* prefs_ = nullptr;
    SaveDataStore* save_ = nullptr;
    std::set<std::string, std::less<>> granted_;
    std::function<void(std::string_view)> crashPoint_;
};

}  // namespace game
