/*
 * Keeps one program-wide list that ties a path to a type, a factory and the object it made.
 * Registering only stores the factory; loading finds the entry, checks the type, runs the factory
 * if nothing is cached and hands out a shared pointer to the cached object.
 */
#include "engine/assets/resources.h"

#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Entry {
    std::string path;
    std::type_index type;
    std::function<std::shared_ptr<void>()> factory;
    std::shared_ptr<void> cached;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

Entry* FindEntry(std::string_view path) {
    for (Entry& e : Entries())
        if (e.path == path) return &e;
    return nullptr;
}

}  // namespace

std::shared_ptr<void> Resources::LoadRaw(std::string_view path, std::type_index type) {
    Entry* e = FindEntry(path);
    if (e == nullptr) {
        Log::Warn("resources: no built-in resource at '{}'", path);
        return nullptr;
    }
    // The match is exact, since Load casts the void pointer straight to T: asking for a base class
    // is refused too.
    if (e->type != type) {
        Log::Warn("resources: '{}' is not of the requested type", path);
        return nullptr;
    }
    // A null result is not cached, so the next load runs the factory again.
    if (!e->cached && e->factory) e->cached = e->factory();
    if (!e->cached) Log::Warn("resources: the factory for '{}' made nothing", path);
    return e->cached;
}

void Resources::RegisterRaw(std::string path, std::type_index type,
                            std::function<std::shared_ptr<void>()> factory) {
    if (Entry* e = FindEntry(path)) {
        e->type = type;
        e->factory = std::move(factory);
        // Makes the next load use the new factory; existing holders keep the old object.
        e->cached.reset();
        return;
    }
    Entries().push_back({std::move(path), type, std::move(factory), nullptr});
}

bool Resources::Unregister(std::string_view path) {
    auto& entries = Entries();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->path == path) {
            entries.erase(it);
            return true;
        }
    }
    return false;
}

bool Resources::Has(std::string_view path) {
    return FindEntry(path) != nullptr;
}

}  // namespace engine
