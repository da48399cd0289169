// core/framework/template_pool_service.h: the template pools of the game, one per element type.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "core/framework/singleton.h"
#include "core/framework/template_pool.h"
#include "engine/core/log.h"

namespace game {

class TemplatePoolService final : public Singleton<TemplatePoolService> {
public:
    // Keeps the pool for T unless T has one already (the first registration wins); false when refused.
    template <class T>
    bool RegisterPool(std::unique_ptr<TemplatePool<T>> pool) {
        if (pool == nullptr) return false;
        return pools_.try_emplace(std::type_index(typeid(T)), std::move(pool)).second;
    }
    // The pool for T, or nullptr.
    template <class T>
    [[nodiscard]] TemplatePool<T>* GetPool() const {
        auto it = pools_.find(std::type_index(typeid(T)));
        return it != pools_.end() ? static_cast<TemplatePool<T>*>(it->second.get()) : nullptr;
    }
    // An item of T's pool; empty (with a warning) when T has no pool.
    template <class T>
    [[nodiscard]] engine::Handle<T> Take() {
        if (TemplatePool<T>* pool = GetPool<T>()) return pool->Allocate();
        engine::Log::Warn("framework: no template pool for {}; nothing taken", typeid(T).name());
        return {};
    }
    // Gives the item back to T's pool; false when refused or when T has no pool.
    template <class T>
    bool Return(engine::Handle<T> item) {
        if (TemplatePool<T>* pool = GetPool<T>()) return pool->Recycle(std::move(item));
        engine::Log::Warn("framework: no template pool for {}; item not returned", typeid(T).name());
        return false;
    }

private:
    friend class Singleton<TemplatePoolService>;
    TemplatePoolService() = default;
    std::unordered_map<std::type_index, std::unique_ptr<TemplatePoolBase>> pools_;
};

}  // namespace game
