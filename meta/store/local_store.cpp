/*
 * Answers purchases from a script and keeps a ledger file of those not yet acknowledged. Purchase
 * takes the next script step; a successful one gets a transaction id and a ledger entry before its
 * completion runs, and the entry stays until Acknowledge removes it. The constructor reads the
 * entries back, so Pending still lists them after a restart. Late answers wait in memory until
 * DeliverLateAnswers.
 */
#include "meta/store/local_store.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"

namespace game {

namespace {

constexpr std::string_view kNextKey = "next_transaction";
constexpr std::string_view kPendingKey = "pending";  // "id|product" entries joined by ","

struct StepName {
    std::string_view word;
    StoreScriptStep step;
};
// Words are matched exactly, so "Success" with a capital is unknown.
constexpr StepName kStepNames[] = {
    {"success", StoreScriptStep::Success}, {"cancel", StoreScriptStep::Cancel},
    {"failure", StoreScriptStep::Failure}, {"duplicate", StoreScriptStep::Duplicate},
    {"none", StoreScriptStep::None},       {"late", StoreScriptStep::Late},
};

// Returns a view into the caller's text, which has to outlive the result.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<StoreScriptStep> ParseStoreScriptStep(std::string_view word) {
    for (const StepName& n : kStepNames)
        if (n.word == word) return n.step;
    return std::nullopt;
}

// "saves/prefs.json" gives "saves/store_ledger.json"; a bare file name gives a path relative to
// the working directory.
std::filesystem::path LocalStore::LedgerBeside(const std::filesystem::path& prefsFile) {
    return prefsFile.parent_path() / "store_ledger.json";
}

LocalStore::LocalStore(std::filesystem::path ledgerFile)
    : ledger_(std::make_unique<engine::Prefs>(std::move(ledgerFile))) {
    const std::string text = ledger_->GetString(kPendingKey).value_or("");
    std::string_view rest = text;
    // "T1|a,T2|b" yields two entries, and a trailing comma adds none. An entry without a bar or
    // without an id is skipped, and drops out of the file at the next WritePending.
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        const std::size_t bar = entry.find('|');
        if (bar == std::string_view::npos || bar == 0) {
            engine::Log::Warn("store: ledger entry \"{}\" is not \"id|product\"; skipped", entry);
            continue;
        }
        pending_.push_back({std::string(entry.substr(0, bar)), std::string(entry.substr(bar + 1))});
    }
}

// Defined here because unique_ptr needs the complete engine::Prefs type to delete it.
LocalStore::~LocalStore() = default;

void LocalStore::SetScript(std::vector<StoreScriptStep> steps) {
    script_ = std::move(steps);
    scriptAt_ = 0;
}

// All or nothing: the steps are collected locally, and one unknown word leaves the old script and
// its position alone. Empty text and a trailing comma both produce an empty word, so they are
// refused too.
bool LocalStore::SetScriptText(std::string_view text) {
    std::vector<StoreScriptStep> steps;
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view word = Trim(rest.substr(0, comma));
        const std::optional<StoreScriptStep> step = ParseStoreScriptStep(word);
        if (!step) {
            engine::Log::Warn("store: script \"{}\" has the unknown answer \"{}\"; script kept", text, word);
            return false;
        }
        steps.push_back(*step);
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    SetScript(std::move(steps));
    return true;
}

// The last step repeats for good: "cancel,success" cancels the first purchase and lets all later
// ones succeed. An empty script always succeeds.
StoreScriptStep LocalStore::NextStep() {
    if (script_.empty()) return StoreScriptStep::Success;
    const StoreScriptStep step = script_[scriptAt_ < script_.size() ? scriptAt_ : script_.size() - 1];
    if (scriptAt_ < script_.size()) ++scriptAt_;
    return step;
}

// Rewrites the whole list. A product must not contain a comma, which would split its entry on
// reading; a bar is fine, since the reader cuts at the first one.
void LocalStore::WritePending() {
    std::string text;
    for (const PendingPurchase& p : pending_) {
        if (!text.empty()) text += ',';
        text += p.transactionId;
        text += '|';
        text += p.product;
    }
    ledger_->SetString(kPendingKey, text);
    if (!ledger_->Save()) engine::Log::Error("store: the ledger could not be written");
}

std::string LocalStore::Record(std::string_view product) {
    // A fresh ledger starts at T1 and stores 2 for the next purchase, so ids are not reused after
    // a restart.
    const int next = ledger_->GetInt(kNextKey).value_or(1);
    std::string id = "T";
    id += std::to_string(next);
    ledger_->SetInt(kNextKey, next + 1);
    pending_.push_back({id, std::string(product)});
    WritePending();  // one atomic write holds the new id and the pending entry
    return id;
}

void LocalStore::Purchase(std::string_view product, double price, PurchaseCompletion completion) {
    const StoreScriptStep step = NextStep();
    engine::Log::Info("store: purchase of {} at {} answered by the script", product, price);
    PurchaseAnswer answer;
    answer.product = std::string(product);
    switch (step) {
        case StoreScriptStep::Cancel:
            answer.result = PurchaseResult::Cancelled;
            if (completion) completion(answer);
            return;
        case StoreScriptStep::Failure:
            answer.result = PurchaseResult::Failed;
            if (completion) completion(answer);
            return;
        // Leaves the caller without any answer, and nothing enters the ledger.
        case StoreScriptStep::None:
            return;
        case StoreScriptStep::Success:
        case StoreScriptStep::Duplicate:
        case StoreScriptStep::Late:
            break;
    }
    answer.result = PurchaseResult::Success;
    // Recorded before the completion runs, so the completion can acknowledge the id at once, and a
    // purchase made without a completion still shows up in Pending.
    answer.transactionId = Record(product);
    if (step == StoreScriptStep::Late) {
        // The ledger already holds this purchase; only the answer waits. If the store is destroyed
        // first, the answer is lost but the pending entry remains.
        late_.emplace_back(std::move(completion), std::move(answer));
        return;
    }
    if (!completion) return;
    completion(answer);
    // The same transaction id comes twice, so a caller has to recognise it and pay once.
    if (step == StoreScriptStep::Duplicate) completion(answer);
}

// A copy, so callers can acknowledge entries while looping over it.
std::vector<PendingPurchase> LocalStore::Pending() const {
    return pending_;
}

// An id that is unknown or already acknowledged returns false and writes nothing.
bool LocalStore::Acknowledge(std::string_view transactionId) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->transactionId != transactionId) continue;
        pending_.erase(it);
        WritePending();
        return true;
    }
    return false;
}

int LocalStore::DeliverLateAnswers() {
    int ran = 0;
    while (!late_.empty()) {
        // Taken off the queue before the call, since the completion may purchase again and add to
        // late_. An answer queued that way is delivered in this same loop.
        auto [completion, answer] = std::move(late_.front());
        late_.pop_front();
        if (completion) completion(answer);
        ++ran;
    }
    return ran;
}

}  // namespace game
