// core/app/version_config_loader.h: the first scene's component: fetches the remote configuration once, then
// loads "Loading". Start-up never waits beyond that one request (its total timeout), and without an endpoint
// it does not wait at all.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/time/routine.h"

namespace game {

struct RemoteFetchSettings {
    std::string address;  // the whole URL of "VersionControl/<version>.json"; empty: skip the download
    double connectTimeoutSeconds = 5.0;
    double totalTimeoutSeconds = 10.0;
    std::size_t maxBodyBytes = std::size_t{1} << 20;  // a longer answer is a failed download
};

class VersionConfigLoader final : public engine::ComponentBase<VersionConfigLoader> {
public:
    [[nodiscard]] const char* TypeName() const override { return "VersionConfigLoader"; }
    static constexpr const char* kLoadingSceneName = "Loading";

    // Where the first scene's loader fetches from (set by InstallGame before the first scene loads).
    static void Configure(RemoteFetchSettings settings);
    [[nodiscard]] static const RemoteFetchSettings& Settings();

    void OnCreated();
    // Sends one GET, waits for it, and on a 2xx JSON object stores it as the remote configuration and syncs
    // the ad limits; every failure is logged. Then loads "Loading".
    engine::Routine DownloadConfig(std::string address);
    void LoadLoadingScene();

    void Awake() override { OnCreated(); }
};

}  // namespace game
