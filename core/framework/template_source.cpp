/*
 * Builds template asset paths and passes load requests to the loader installed in the current
 * world's source.
 */
#include "core/framework/template_source.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {

TemplateSource& TemplateSource::Current() {
    if (engine::World* world = engine::World::Current()) return world->Service<TemplateSource>();
    engine::Log::Error("framework: templates asked for with no world; nothing can load");
    // With no world, all callers share this one static object, so the result is a valid reference
    // even then.
    static TemplateSource none;
    return none;
}

std::string TemplateSource::PathFor(std::string_view templateName) {
    std::string path = "Assets.Pro_ca_ject.Prefabs.";
    path += templateName;
    path += ".prefab";
    return path;
}

void TemplateSource::Load(const std::string& assetPath, engine::Handle<engine::Object> owner,
                          TemplateLoaded done) const {
    if (!load_) {
        engine::Log::Error("framework: no template loader installed; '{}' cannot load", assetPath);
        // Reports failure before Load returns, so a caller must have its state ready before
        // calling.
        if (done) done(nullptr);
        return;
    }
    load_(assetPath, std::move(owner), std::move(done));
}

}  // namespace game
