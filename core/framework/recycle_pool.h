// core/framework/recycle_pool.h: pools of reusable items made by a factory.
// Item is a nullable holder (std::unique_ptr, engine::Handle): an empty one means "none".
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace game {

template <class Item>
class IObjectFactory {
public:
    virtual ~IObjectFactory() = default;
    // A new item; empty when none can be made.
    virtual Item Create() = 0;
};

template <class Item>
class IRecyclePool {
public:
    virtual ~IRecyclePool() = default;
    // A free item, else a new one; empty when neither is possible.
    virtual Item Allocate() = 0;
    // Whether the pool took the item back.
    virtual bool Recycle(Item item) = 0;
};

// A stack of free items over a factory. Subclasses decide what taking an item back means.
template <class Item>
class RecyclePool : public IRecyclePool<Item> {
public:
    explicit RecyclePool(std::unique_ptr<IObjectFactory<Item>> factory) : factory_(std::move(factory)) {}

    // Pops the most recently recycled item, else asks the factory.
    Item Allocate() override {
        if (!free_.empty()) {
            Item item = std::move(free_.back());
            free_.pop_back();
            return item;
        }
        return factory_ != nullptr ? factory_->Create() : Item{};
    }
    bool Recycle(Item item) override = 0;

    // Number of free items.
    [[nodiscard]] int Count() const { return static_cast<int>(free_.size()); }
    // -1 (or any value <= 0): no maximum.
    [[nodiscard]] int MaxCount() const { return maxCount_; }
    void SetMaxCount(int maxCount) { maxCount_ = maxCount; }

protected:
    [[nodiscard]] IObjectFactory<Item>* Factory() const { return factory_.get(); }
    void PushFree(Item item) { free_.push_back(std::move(item)); }
    std::vector<Item>& FreeItems() { return free_; }

private:
    std::vector<Item> free_;  // the back is the top of the stack
    std::unique_ptr<IObjectFactory<Item>> factory_;
    int maxCount_ = -1;
};

}  // namespace game
