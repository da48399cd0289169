// engine/anim/controller_library.h: the process's animator controllers by asset name, parsed once and shared,
// so sixty animators over one controller cost one parse.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/controller.h"

namespace engine {

class AnimatorControllers {
public:
    // Gives a controller's JSON text for an asset name, or nullopt when there is no such asset.
    using Loader = std::function<std::optional<std::string>(std::string_view name)>;

    // The process's library (main thread only).
    static AnimatorControllers& Instance();

    // Parses text and keeps it under name (replacing an earlier one); nullptr and a warning on bad text,
    // and the name then reads as missing.
    std::shared_ptr<const AnimatorController> Register(std::string name, std::string_view jsonText);
    // The controller of that name: registered, cached, or fetched once through the loader. nullptr (one
    // warning per name) when it cannot be had.
    [[nodiscard]] std::shared_ptr<const AnimatorController> Find(std::string_view name);
    // Replaces the loader; an empty one restores the default, which reads a text asset of that name
    // ("Soldier") or asset path ("Assets.Pro_ca_ject.Animators.Soldier.json") from the loaded bundles.
    void SetLoader(Loader loader);
    // Forgets every controller and failure (animators keep the ones they hold); the loader stays.
    void Clear();
    // Number of texts parsed since start (tests: sharing means one parse per name).
    [[nodiscard]] int ParseCount() const { return parseCount_; }

private:
    AnimatorControllers();
    struct Entry {
        std::string name;
        std::shared_ptr<const AnimatorController> controller;  // nullptr: known to be missing or bad
    };
    Entry* FindEntry(std::string_view name);

    std::vector<Entry> entries_;
    Loader loader_;
    int parseCount_ = 0;
};

}  // namespace engine
