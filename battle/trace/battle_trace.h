// battle/trace/battle_trace.h: a fingerprint of what happened in a battle, so two runs can be compared by
// one number. Notifications (with their bodies), state changes and damage are folded into a 64-bit FNV-1a
// hash in the order they happen. Raw object ids differ between runs, so each id is replaced by the serial
// number of its first appearance.
//   BattleTrace::Instance().Start();                     // a battle starts
//   BattleTrace::Instance().RecordState(unitObjectId, 3); // anywhere in the battle
//   BattleTrace::Instance().HexHash();                    // "9f0c..." at its end
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/framework/body_value.h"
#include "core/framework/singleton.h"

namespace game {

class BattleTrace : public Singleton<BattleTrace> {
public:
    static constexpr std::uint64_t kEmptyHash = 14695981039346656037ull;  // FNV-1a offset basis

    // Clears the hash, the id map and the counts and starts recording. Recording while stopped does nothing.
    void Start();
    void Stop() { recording_ = false; }
    [[nodiscard]] bool IsRecording() const { return recording_; }

    // One notification: its name, then its body or bodies (objects by serial number).
    void RecordNotification(std::string_view name, const BodyValue& body, const BodyArray& bodys);
    // A unit (by object id) entering a state.
    void RecordState(int objectId, int state);
    // Damage dealt to an object (the player or a unit, by object id).
    void RecordDamage(int objectId, double amount);
    // Anything else worth pinning; the text must not hold raw object ids.
    void RecordText(std::string_view kind, std::string_view text);

    // The serial number of an object id: 1 for the first id seen since Start, then 2, ...
    [[nodiscard]] int SerialOf(int objectId);
    [[nodiscard]] std::uint64_t Hash() const { return hash_; }
    // The hash as 16 lowercase hex digits.
    [[nodiscard]] std::string HexHash() const;
    [[nodiscard]] std::int64_t EventCount() const { return events_; }

    // Listens to the battle's notifications through the facade while recording; drop the token to stop.
    [[nodiscard]] static std::shared_ptr<void> ListenToNotifications(std::vector<std::string> names);

private:
    friend class Singleton<BattleTrace>;
    BattleTrace() = default;

    void Fold(std::string_view text);
    void AppendBody(std::string& out, const BodyValue& body);

    bool recording_ = false;
    std::uint64_t hash_ = kEmptyHash;
    std::int64_t events_ = 0;
    std::unordered_map<int, int> serials_;
    std::string scratch_;  // reused for each event's text
};

}  // namespace game
