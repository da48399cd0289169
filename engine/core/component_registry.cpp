/*
 * Looks up template objects by path for property reading, and keeps the table of component types
 * that the rest of the engine finds by name. Names match exactly, and an unknown name or path
 * gives nullptr instead of an error.
 */
#include "engine/core/component_registry.h"

#include "engine/core/log.h"

namespace engine {

GameObject* ReadContext::ResolveObject(std::string_view path) const {
    if (path.empty()) return &root_;
    Transform* t = root_.GetTransform().Find(path);
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

void ReadContext::Warn(std::string_view what) const {
    Log::Warn("template '{}': {}", assetName_, what);
}

void ReadContext::WarnMissing(std::string_view path) const {
    Log::Warn("template '{}': reference '{}' not found", assetName_, path);
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(Entry entry) {
    for (Entry& e : entries_) {
        if (e.name == entry.name) {
            e = std::move(entry);  // registering twice (tests, re-init) keeps one entry
            return;
        }
    }
    entries_.push_back(std::move(entry));
}

// The result points into entries_, which a later registration under a new name may reallocate, so
// use it at once instead of storing it.
const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) out.push_back(e.name);
    return out;
}

}  // namespace engine
