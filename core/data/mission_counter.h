// core/data/mission_counter.h: the one place battle, talent and loading code report a daily-mission step.
// The daily missions live above core/, so the composition root installs where the steps go.
//   MissionCounter::Instance().Count(MissionKind::Kill);
#pragma once

#include <functional>
#include <utility>

#include "core/framework/singleton.h"

namespace game {

// The daily missions; each value is also the mission's id and its position + 1 in the mission list.
enum class MissionKind {
    EnterMainScreen = 1,
    AttributeUpgrade = 2,
    LevelPass = 3,
    Kill = 4,
    Revive = 5,
    AllMissionsDone = 6,
};

class MissionCounter : public Singleton<MissionCounter> {
public:
    // Counts one step of the mission; nothing until a counter is installed.
    void Count(MissionKind kind) const {
        if (count_) count_(kind);
    }
    // Replaces the installed counter; an empty function removes it.
    void SetCountHook(std::function<void(MissionKind)> count) { count_ = std::move(count); }

private:
    friend class Singleton<MissionCounter>;
    MissionCounter() = default;
    std::function<void(MissionKind)> count_;
};

}  // namespace game
