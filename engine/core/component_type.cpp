#include "engine/core/component_type.h"

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// The process's table of types by std::type_info. Filled on first use of each class, so it is guarded
// (a type may first be named from a worker thread); look-ups after that never come here.
class ComponentTypeTable {
public:
    static ComponentTypeTable& Instance() {
        static ComponentTypeTable table;
        return table;
    }
    const ComponentType& Get(const std::type_info& info) {
        const std::lock_guard lock(mutex_);
        auto [it, added] = byInfo_.try_emplace(std::type_index(info), nullptr);
        if (added) {
            types_.push_back(
                std::unique_ptr<ComponentType>(new ComponentType(static_cast<int>(types_.size()), info)));
            it->second = types_.back().get();
        }
        return *it->second;
    }

private:
    std::mutex mutex_;
    std::unordered_map<std::type_index, const ComponentType*> byInfo_;
    std::vector<std::unique_ptr<ComponentType>> types_;
};

const ComponentType& ComponentType::ForTypeInfo(const std::type_info& info) {
    return ComponentTypeTable::Instance().Get(info);
}

void ComponentType::Remember(int id, bool yes) const {
    if (id >= 0 && id < kAnswered) answers_[static_cast<std::size_t>(id)] = yes ? kYes : kNo;
}

}  // namespace engine
