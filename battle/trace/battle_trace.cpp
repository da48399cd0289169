/*
 * Turns each battle event into a short text and folds it into a running hash, so both the content
 * and the order of events decide the result. The Record methods share one scratch string and end
 * in Fold; notifications can also arrive through a mediator that forwards them here. Object ids
 * pass through SerialOf before they are written, which keeps the texts comparable between runs.
 */
#include "battle/trace/battle_trace.h"

#include <fmt/format.h>

#include "core/framework/facade.h"
#include "core/framework/mediator.h"
#include "engine/core/object.h"

namespace game {

namespace {

// The 64-bit FNV prime, the partner of kEmptyHash; changing either makes new hashes incomparable
// with stored ones.
constexpr std::uint64_t kPrime = 1099511628211ull;

class TraceListener final : public Mediator {
public:
    static constexpr const char* kName = "BattleTraceListener";
    explicit TraceListener(std::vector<std::string> names)
        : Mediator(kName, nullptr), names_(std::move(names)) {}
    std::vector<std::string> ListNotificationInterests() override {
        std::vector<std::string> interests;
        for (const std::string& name : names_) {
            // The callback captures nothing and looks up the trace when it fires, so the mediator
            // can stay registered while recording is stopped.
            interests.push_back(RegistEvent(name, [](INotification& n) {
                BattleTrace& trace = BattleTrace::Instance();
                if (trace.IsRecording()) trace.RecordNotification(n.Name(), n.Body(), n.Bodys());
            }));
        }
        return interests;
    }

private:
    std::vector<std::string> names_;
};

}  // namespace

void BattleTrace::Start() {
    recording_ = true;
    hash_ = kEmptyHash;
    events_ = 0;
    // Without this, a second battle in the same process would continue the old numbering and hash
    // differently from the same battle run first.
    serials_.clear();
}

void BattleTrace::Fold(std::string_view text) {
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which
        // would flip the upper bits and make the hash depend on the platform. The multiplication
        // wraps modulo 2^64, as unsigned arithmetic defines.
        hash_ ^= static_cast<unsigned char>(c);
        hash_ *= kPrime;
    }
    hash_ ^= 0x0au;  // an event separator, so "ab"+"c" and "a"+"bc" differ
    hash_ *= kPrime;
    ++events_;
}

// Ids 70, 12, 70 give 1, 2, 1: the size is read before the insertion, and a known id keeps its
// number. A call from outside also uses up a number for a new id, even while stopped, and so
// shifts later ones.
int BattleTrace::SerialOf(int objectId) {
    const auto [it, added] = serials_.try_emplace(objectId, static_cast<int>(serials_.size()) + 1);
    return it->second;
}

void BattleTrace::AppendBody(std::string& out, const BodyValue& body) {
    switch (body.Kind()) {
        case BodyKind::Object: {
            const engine::Object* object = body.AsObject().Get();
            // A destroyed object takes no serial number, so it does not disturb the numbering of
            // the others.
            out += object != nullptr ? fmt::format("obj{}", SerialOf(object->GetInstanceID())) : "gone";
            break;
        }
        case BodyKind::Float:
            // Four fixed decimals hide tiny numeric differences: 0.12341 and 0.12342 both become
            // 0.1234.
            out += fmt::format("{:.4f}", body.AsFloat());
            break;
        case BodyKind::Double:
            out += fmt::format("{:.4f}", body.AsDouble());
            break;
        // Nested arrays recurse, and the brackets keep their grouping in the text: two new objects
        // give "[obj1,obj2,]".
        case BodyKind::Array: {
            out += '[';
            for (const BodyValue& item : body.AsArray()) {
                AppendBody(out, item);
                out += ',';
            }
            out += ']';
            break;
        }
        default:
            out += body.ToString();
    }
}

void BattleTrace::RecordNotification(std::string_view name, const BodyValue& body, const BodyArray& bodys) {
    // Leaving before the body is written also keeps ignored events from using up serial numbers.
    if (!recording_) return;
    scratch_.assign("n:");
    scratch_ += name;
    scratch_ += ' ';
    AppendBody(scratch_, body);
    for (const BodyValue& item : bodys) {
        scratch_ += ',';
        AppendBody(scratch_, item);
    }
    Fold(scratch_);
}

void BattleTrace::RecordState(int objectId, int state) {
    if (!recording_) return;
    // The leading letter keeps event kinds apart. State 3 of the first object seen is "s:1 3",
    // while 12.5 damage to the second is "d:2 12.5000".
    scratch_ = fmt::format("s:{} {}", SerialOf(objectId), state);
    Fold(scratch_);
}

void BattleTrace::RecordDamage(int objectId, double amount) {
    if (!recording_) return;
    scratch_ = fmt::format("d:{} {:.4f}", SerialOf(objectId), amount);
    Fold(scratch_);
}

void BattleTrace::RecordText(std::string_view kind, std::string_view text) {
    if (!recording_) return;
    scratch_ = fmt::format("t:{} {}", kind, text);
    Fold(scratch_);
}

std::string BattleTrace::HexHash() const {
    return fmt::format("{:016x}", hash_);
}

std::shared_ptr<void> BattleTrace::ListenToNotifications(std::vector<std::string> names) {
    Facade::Instance().RegisterMediator(std::make_shared<TraceListener>(std::move(names)));
    // A shared_ptr runs its deleter even for a null pointer, so dropping the last copy removes the
    // mediator. The token tests as false although it is live, and ignoring the return value ends
    // the listening at once.
    return std::shared_ptr<void>(nullptr,
                                 [](void*) { Facade::Instance().RemoveMediator(TraceListener::kName); });
}

}  // namespace game
