/*
 * Turns a store answer into diamonds from the piggy bank and remembers which transactions were
 * paid. Answers from Buy and leftovers found by GrantPending both end in Grant, which moves the
 * bank into the wallet, writes everything with one Save and only then acknowledges. Attach must
 * come first, because it supplies the store and preferences and loads the list of paid ids.
 */
#include "meta/store/piggy_purchase_service.h"

#include "core/data/global_state.h"
#include "core/data/save_data_store.h"
#include "core/data/wallet_service.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "meta/rewards/piggy_bank_service.h"
#include "meta/rewards/text_split.h"

namespace game {

void PiggyPurchaseService::Attach(LocalStore& store, engine::Prefs& prefs, SaveDataStore& save) {
    store_ = &store;
    prefs_ = &prefs;
    save_ = &save;
    granted_.clear();
    const std::string text = save.Get(save_keys::kGrantedPurchases);
    if (text.empty()) return;
    // Ids are stored joined by commas, so "T1,T2" gives two entries; an id must not contain a
    // comma itself.
    for (std::string_view id : SplitText(text, ','))
        if (!id.empty()) granted_.emplace(id);
}

void PiggyPurchaseService::Detach() {
    store_ = nullptr;
    prefs_ = nullptr;
    save_ = nullptr;
    granted_.clear();
}

void PiggyPurchaseService::Buy(std::function<void(const PiggyGrant&)> done) {
    if (store_ == nullptr) {
        engine::Log::Warn("piggy purchase: no store attached; nothing bought");
        return;
    }
    store_->Purchase(PiggyBankService::kProductId, PiggyBankService::kPrice,
                     [this, done = std::move(done)](const PurchaseAnswer& answer) {
                         const PiggyGrant grant = OnPurchaseResult(answer);
                         if (done) done(grant);
                     });
}

bool PiggyPurchaseService::IsGranted(std::string_view transactionId) const {
    return granted_.find(transactionId) != granted_.end();
}

PiggyGrant PiggyPurchaseService::OnPurchaseResult(const PurchaseAnswer& answer) {
    if (answer.result != PurchaseResult::Success || answer.transactionId.empty()) return {};
    // A late answer can arrive after Detach. Nothing is credited then, and the store still lists
    // the purchase for a later GrantPending.
    if (store_ == nullptr) {
        engine::Log::Warn("piggy purchase: {} answered with no store attached; left pending",
                          answer.transactionId);
        return {};
    }
    return Grant(answer.transactionId);
}

PiggyGrant PiggyPurchaseService::Grant(std::string_view transactionId) {
    PiggyGrant out;
    if (!IsGranted(transactionId)) {
        // One step: wallet, bank, ledger, then the one atomic write that makes all of it durable together.
        PiggyBankService& bank = PiggyBankService::Instance();
        out.diamonds = bank.TakeAll();
        WalletService::Instance().AddDiamonds(out.diamonds);
        granted_.emplace(transactionId);
        std::string ledger;
        for (const std::string& id : granted_) {
            if (!ledger.empty()) ledger += ',';
            ledger += id;
        }
        // Read after AddDiamonds, so the saved balance includes the credit.
        save_->SetDiamonds(GlobalState::Diamonds);
        bank.Save(*save_);
        save_->Set(save_keys::kGrantedPurchases, ledger);
        Reached(kBeforeWrite);
        // The bank, the balance and the ledger share this write: a stop before it leaves the
        // purchase ungranted on disk, a stop after it leaves only the acknowledgement to do.
        if (!prefs_->Save()) {
            // Not durable: keep the purchase pending so the next start grants it from the saved state.
            engine::Log::Error("piggy purchase: the grant of {} could not be written; left pending",
                               transactionId);
            out.paid = true;
            return out;
        }
        Reached(kAfterWrite);
        out.paid = true;
        engine::Log::Info("piggy purchase: {} granted {} diamonds", transactionId, out.diamonds);
    }
    // An id already in the ledger comes straight here, with paid false and 0 diamonds.
    out.acknowledged = store_->Acknowledge(transactionId);
    return out;
}

int PiggyPurchaseService::GrantPending() {
    if (store_ == nullptr) return 0;
    int credited = 0;
    // Pending returns its own vector, so acknowledging inside the loop does not disturb the
    // iteration.
    for (const PendingPurchase& p : store_->Pending()) {
        if (p.product != PiggyBankService::kProductId) continue;
        credited += Grant(p.transactionId).diamonds;
    }
    return credited;
}

}  // namespace game
