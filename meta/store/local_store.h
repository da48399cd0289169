// meta/store/local_store.h: the local stand-in of a platform store. No network and no payment: each
// purchase is answered by a script (success, cancel, failure, duplicate, none, late). A successful purchase
// stays pending in the store's own ledger file, written atomically before the answer, until the game
// acknowledges it, so a purchase survives a kill as a real store's would.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Prefs;
}

namespace game {

// How the store answers a purchase.
enum class StoreScriptStep {
    Success,    // recorded as pending, answered with success
    Cancel,     // answered cancelled, nothing recorded
    Failure,    // answered failed, nothing recorded
    Duplicate,  // recorded, the success answer delivered twice with the same transaction
    None,       // never answered, nothing recorded
    Late,       // recorded, the answer held until DeliverLateAnswers (or found pending at the next start)
};
// "success", "cancel", "failure", "duplicate", "none", "late"; nullopt otherwise.
[[nodiscard]] std::optional<StoreScriptStep> ParseStoreScriptStep(std::string_view word);

enum class PurchaseResult { Success, Cancelled, Failed };

struct PurchaseAnswer {
    PurchaseResult result = PurchaseResult::Failed;
    std::string transactionId;  // empty unless Success
    std::string product;
};

struct PendingPurchase {
    std::string transactionId;
    std::string product;
    friend bool operator==(const PendingPurchase&, const PendingPurchase&) = default;
};

using PurchaseCompletion = std::function<void(const PurchaseAnswer&)>;

class LocalStore {
public:
    // The ledger file beside the preferences file.
    [[nodiscard]] static std::filesystem::path LedgerBeside(const std::filesystem::path& prefsFile);

    // Opens (or starts) the ledger in `ledgerFile`; a damaged ledger is moved aside and logged.
    explicit LocalStore(std::filesystem::path ledgerFile);
    ~LocalStore();
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    // The answers of the coming purchases, in order; the last one repeats. Empty: success.
    void SetScript(std::vector<StoreScriptStep> steps);
    // A script as words joined by "," ("success", "cancel,late"); an unknown word is one warning and the
    // script stays as it was (false).
    bool SetScriptText(std::string_view text);

    // Buys the product: the next script step decides the answer. A recorded purchase is in the ledger
    // file before the completion runs.
    void Purchase(std::string_view product, double price, PurchaseCompletion completion);
    // The unacknowledged purchases, oldest first.
    [[nodiscard]] std::vector<PendingPurchase> Pending() const;
    // Clears one pending purchase (written at once); false when it is not pending.
    bool Acknowledge(std::string_view transactionId);
    // Runs the held answers of late purchases; returns how many ran.
    int DeliverLateAnswers();

private:
    [[nodiscard]] StoreScriptStep NextStep();
    std::string Record(std::string_view product);
    void WritePending();

    std::unique_ptr<engine::Prefs> ledger_;
    std::vector<PendingPurchase> pending_;
    std::vector<StoreScriptStep> script_;
    std::size_t scriptAt_ = 0;
    std::deque<std::pair<PurchaseCompletion, PurchaseAnswer>> late_;
};

}  // namespace game
