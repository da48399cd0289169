// tests/support/recording_mediator.h: a mediator that hears the names it was built with and records each
// arrival in order, for tests that check what was sent and when.
//   auto log = testing_support::Listen({"LOAD_Kestrune_CAMERA"});  // registered with the facade
//   ...; EXPECT_EQ(log->Count("LOAD_Kestrune_CAMERA"), 1);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/framework/facade.h"
#include "core/framework/mediator.h"

namespace testing_support {

class RecordingMediator : public game::Mediator {
public:
    RecordingMediator(std::string name, std::vector<std::string> names)
        : Mediator(std::move(name)), names_(std::move(names)) {}

    std::vector<std::string> ListNotificationInterests() override {
        std::vector<std::string> out;
        out.reserve(names_.size());
        for (const std::string& n : names_)
            out.push_back(RegistEvent(n, [this, n](game::INotification& note) { Heard(n, note); }));
        return out;
    }

    [[nodiscard]] int Count(std::string_view name) const {
        int count = 0;
        for (const std::string& h : heard) count += h == name ? 1 : 0;
        return count;
    }

    std::vector<std::string> heard;                     // every arrival, in order
    std::function<void(game::INotification&)> onHeard;  // runs as each arrives, after it is recorded

protected:
    // Records the arrival; a test's own recorder may note more, then call this.
    virtual void Heard(const std::string& name, game::INotification& note) {
        heard.push_back(name);
        if (onHeard) onHeard(note);
    }

private:
    std::vector<std::string> names_;
};

// A recorder of the names, registered with the process's facade.
inline std::shared_ptr<RecordingMediator> Listen(std::vector<std::string> names,
                                                 std::string mediatorName = "RecordingMediator") {
    auto recorder = std::make_shared<RecordingMediator>(std::move(mediatorName), std::move(names));
    game::Facade::Instance().RegisterMediator(recorder);
    return recorder;
}

}  // namespace testing_support
