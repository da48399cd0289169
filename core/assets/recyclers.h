// core/assets/recyclers.h: pooled collections for bundle records, so a load does not allocate per record.
// An element is handed out as a unique_ptr and comes back by move: one element can never reach two users,
// and releasing one twice cannot be written.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

namespace game {

template <class T>
class ObjectRecycler {
public:
    [[nodiscard]] std::unique_ptr<T> Get() {
        if (free_.empty()) {
            ++countAll_;
            return std::make_unique<T>();
        }
        std::unique_ptr<T> item = std::move(free_.back());
        free_.pop_back();
        return item;
    }
    void Release(std::unique_ptr<T> item) {
        if (!item) return;
        item->clear();
        free_.push_back(std::move(item));
    }
    [[nodiscard]] int CountAll() const { return countAll_; }
    [[nodiscard]] int CountInactive() const { return static_cast<int>(free_.size()); }
    [[nodiscard]] int CountActive() const { return countAll_ - CountInactive(); }

private:
    std::vector<std::unique_ptr<T>> free_;
    int countAll_ = 0;
};

// One pool of lists (or sets) per element type; process-wide, main thread only. The pools are never
// destroyed: a record released during static destruction (the game's manager goes last) must still find its
// pool.
template <class T>
struct ListRecycler {
    static ObjectRecycler<std::vector<T>>& Pool() {
        static auto* pool = new ObjectRecycler<std::vector<T>>();
        return *pool;
    }
    [[nodiscard]] static std::unique_ptr<std::vector<T>> Get() { return Pool().Get(); }
    static void Release(std::unique_ptr<std::vector<T>> list) { Pool().Release(std::move(list)); }
};

template <class T>
struct HashSetRecycler {
    static ObjectRecycler<std::unordered_set<T>>& Pool() {
        static auto* pool = new ObjectRecycler<std::unordered_set<T>>();
        return *pool;
    }
    [[nodiscard]] static std::unique_ptr<std::unordered_set<T>> Get() { return Pool().Get(); }
    static void Release(std::unique_ptr<std::unordered_set<T>> set) { Pool().Release(std::move(set)); }
};

}  // namespace game
