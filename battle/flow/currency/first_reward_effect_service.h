// battle/flow/currency/first_reward_effect_service.h: the single glow that flies from the online box to the
// main menu's box button, and the in-memory "first shown" flags of such rewards.
#pragma once

#include <functional>
#include <map>

#include <glm/vec3.hpp>

#include "core/framework/singleton.h"

namespace game {

enum class FirstRewardKind { OnlineBox };

class FirstRewardEffectService final : public Singleton<FirstRewardEffectService> {
public:
    // Flies one glow from start to end (radius 4); onComplete runs after it has landed.
    void Play(const glm::vec3& start, const glm::vec3& end, std::function<void()> onComplete);
    // The stored flag; an unknown kind is stored as false and reads false.
    [[nodiscard]] bool IsFirstShow(FirstRewardKind kind);
    void SetFirstShow(FirstRewardKind kind, bool shown) { firstShown_[kind] = shown; }
    // The flags live in memory only.
    void Load() {}
    void Save() {}

private:
    friend class Singleton<FirstRewardEffectService>;
    FirstRewardEffectService() = default;
    std::map<FirstRewardKind, bool> firstShown_;
};

}  // namespace game
