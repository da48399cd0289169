#include "core/app/version_config_loader.h"

#include <new>

#include "core/data/native_sdk_bridge.h"
#include "core/data/remote_config_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/net/http.h"
#include "engine/time/time.h"

namespace game {

namespace {
RemoteFetchSettings& Stored() {
    static RemoteFetchSettings settings;
    return settings;
}
}  // namespace

void VersionConfigLoader::Configure(RemoteFetchSettings settings) {
    Stored() = std::move(settings);
}
const RemoteFetchSettings& VersionConfigLoader::Settings() {
    return Stored();
}

void VersionConfigLoader::OnCreated() {
    engine::GameObject* root = &GetGameObject();
    while (engine::Transform* parent = root->GetTransform().Parent()) root = &parent->GetGameObject();
    engine::DontDestroyOnLoad(*root);
    (void)engine::Routines().Start(engine::Handle<engine::Object>(&GetGameObject()),
                                   DownloadConfig(Settings().address));
}

engine::Routine VersionConfigLoader::DownloadConfig(std::string address) {
    engine::Handle<VersionConfigLoader> self(this);
    if (address.empty()) {
        engine::Log::Info(
            "remote config: no endpoint is set; skipping the download, every remote value keeps its default");
    } else {
        engine::Log::Info("remote config: fetching {}", address);
        const RemoteFetchSettings& s = Settings();
        engine::HttpRequest request = engine::Http().Get(address, nullptr,
                                                         {.connectTimeoutSeconds = s.connectTimeoutSeconds,
                                                          .totalTimeoutSeconds = s.totalTimeoutSeconds,
                                                          .maxBodyBytes = s.maxBodyBytes});
        // By reference: the request lives in this frame, and a by-value copy in the awaited temporary has
        // been seen destroyed twice by GCC 12, freeing the transfer early.
        co_await engine::WaitUntil([&request] { return request.IsDone(); });
        const engine::HttpResponse& response = request.Response();
        if (response.IsNetworkError()) {
            engine::Log::Error("remote config: {} failed: {}", address, response.error);
        } else {
            // Out of memory while taking the answer in is a failed download: the defaults stay and start-up
            // goes on to the loading scene.
            try {
                if (RemoteConfigService::Instance().AcceptDownload(response.status, response.body))
                    NativeSdkBridge::Instance().SyncAdLimits();
            } catch (const std::bad_alloc&) {
                engine::Log::Error("remote config: {} failed: out of memory; keeping the defaults", address);
            }
        }
    }
    // Loaded from the routine, never from inside the first scene's own construction.
    co_await engine::NextFrame();
    if (VersionConfigLoader* loader = self.Get()) loader->LoadLoadingScene();
}

void VersionConfigLoader::LoadLoadingScene() {
    if (!engine::World::Current()->Scenes().LoadScene(kLoadingSceneName, engine::LoadSceneMode::Single))
        engine::Log::Error("remote config: the scene '{}' is missing; start-up stops here",
                           kLoadingSceneName);
}

}  // namespace game
