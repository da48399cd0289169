// core/framework/template_pool.h: pools of copies of a loaded template, handed out as weak handles.
// The pool neither deactivates nor moves an item: the item's own OnRecycle hides it (most park it far away,
// see TransformUtil::SetParked).
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "core/framework/recycle_pool.h"
#include "core/framework/template_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"

namespace game {

// What a pooled template component offers its pool.
class IPooledTemplateItem {
public:
    virtual ~IPooledTemplateItem() = default;
    [[nodiscard]] virtual bool IsRecycled() const = 0;
    virtual void SetRecycled(bool recycled) = 0;
    // Hides the item as it goes back into the pool.
    virtual void OnRecycle() = 0;
};

// Copies a template's component of type T under a parent. The template loads through the world's
// TemplateSource (or a loader given here) as soon as the factory is made.
template <class T>
class TemplateFactory final : public IObjectFactory<engine::Handle<T>> {
    static_assert(std::is_base_of_v<engine::Component, T>, "pooled items are components");

public:
    // templatePath is the template's name ("Coin"); the asset path is TemplateSource::PathFor(name).
    TemplateFactory(std::string templatePath, engine::Transform* parent, TemplateLoadFn load = {})
        : templatePath_(std::move(templatePath)),
          parent_(parent),
          hasParent_(parent != nullptr),
          state_(std::make_shared<State>()) {
        Initialization(std::move(load));
    }

    // An active copy under the parent (even of an inactive template), or an empty handle (with a warning)
    // when the template has not loaded yet, failed to load, or the parent is gone. Never copies a missing
    // template.
    engine::Handle<T> Create() override {
        T* source = state_->component.Get();
        if (source == nullptr) {
            engine::Log::Warn("framework: template '{}' is not loaded; nothing created", templatePath_);
            return {};
        }
        engine::Transform* parent = parent_.Get();
        if (hasParent_ && parent == nullptr) {
            engine::Log::Warn("framework: parent of template '{}' is gone; nothing created", templatePath_);
            return {};
        }
        engine::GameObject& copy = engine::Instantiate(source->GetGameObject(), parent);
        // Bundle templates are kept as inactive copies so they never run; an item must come out active,
        // since the pool never activates it and its own recycle hook only parks it.
        if (!copy.ActiveSelf()) copy.SetActive(true);
        T* made = copy.GetComponent<T>();
        if (made == nullptr) {
            engine::Log::Warn("framework: copy of template '{}' lost its component; discarded",
                              templatePath_);
            engine::Destroy(&copy);
            return {};
        }
        return made;
    }

    [[nodiscard]] bool IsLoaded() const { return state_->component.Get() != nullptr; }
    [[nodiscard]] const std::string& TemplatePath() const { return templatePath_; }
    [[nodiscard]] engine::Transform* Parent() const { return parent_.Get(); }

private:
    struct State {
        engine::Handle<T> component;
    };

    void Initialization(TemplateLoadFn load) {
        const std::string assetPath = TemplateSource::PathFor(templatePath_);
        std::weak_ptr<State> weak = state_;
        TemplateLoaded done = [weak, assetPath](engine::GameObject* root) {
            std::shared_ptr<State> state = weak.lock();
            if (state == nullptr) return;  // the factory went away while its template was loading
            if (root == nullptr) {
                engine::Log::Warn("framework: template '{}' failed to load", assetPath);
                return;
            }
            T* component = root->GetComponent<T>();
            if (component == nullptr) {
                engine::Log::Error("framework: template '{}' has no component of the pool's type", assetPath);
                return;
            }
            state->component = component;
        };
        engine::Handle<engine::Object> owner(parent_.Get());
        if (load) {
            load(assetPath, owner, std::move(done));
        } else {
            TemplateSource::Current().Load(assetPath, owner, std::move(done));
        }
    }

    std::string templatePath_;
    engine::Handle<engine::Transform> parent_;
    bool hasParent_;
    std::shared_ptr<State> state_;  // shared with the load's completion, which may outlive the factory
};

// Lets TemplatePoolService keep pools of any element type.
class TemplatePoolBase {
public:
    virtual ~TemplatePoolBase() = default;
};

template <class T>
class TemplatePool final : public RecyclePool<engine::Handle<T>>, public TemplatePoolBase {
    static_assert(std::is_base_of_v<IPooledTemplateItem, T>,
                  "pooled template items implement IPooledTemplateItem");
    using Base = RecyclePool<engine::Handle<T>>;

public:
    TemplatePool(std::string templatePath, engine::Transform* parent, TemplateLoadFn load = {})
        : Base(std::make_unique<TemplateFactory<T>>(std::move(templatePath), parent, std::move(load))) {}
    // With a maximum number of items ever made (no pool sets one today).
    TemplatePool(std::string templatePath, engine::Transform* parent, int maximum, TemplateLoadFn load = {})
        : TemplatePool(std::move(templatePath), parent, std::move(load)) {
        this->SetMaxCount(maximum);
    }

    // A free item, else a new copy (while under the maximum, when one is set); empty when none can be had.
    // The item comes back marked not recycled. Free items destroyed meanwhile (a scene unload) are dropped.
    engine::Handle<T> Allocate() override {
        engine::Handle<T> item = PopLiveFree();
        if (item.Get() == nullptr) {
            if (this->MaxCount() <= 0) {
                item = this->Factory()->Create();
            } else if (createdCount_ < this->MaxCount()) {
                item = this->Factory()->Create();
                if (item.Get() != nullptr) ++createdCount_;  // a failed copy does not use up the maximum
            }
        }
        if (T* t = item.Get()) t->SetRecycled(false);
        return item;
    }

    // Marks the item recycled, runs its OnRecycle and keeps it. Refuses (false) an empty or destroyed item
    // and one already recycled, so a double recycle never hands the same item out twice.
    bool Recycle(engine::Handle<T> item) override {
        T* t = item.Get();
        if (t == nullptr) return false;
        if (t->IsRecycled()) {
            engine::Log::Debug("framework: '{}' recycled twice; the second is refused",
                               TemplateFactoryOf().TemplatePath());
            return false;
        }
        t->SetRecycled(true);
        t->OnRecycle();
        this->PushFree(std::move(item));
        return true;
    }

    // Items made while a maximum is set.
    [[nodiscard]] int CreatedCount() const { return createdCount_; }
    [[nodiscard]] bool IsLoaded() const { return TemplateFactoryOf().IsLoaded(); }
    [[nodiscard]] TemplateFactory<T>& TemplateFactoryOf() const {
        return static_cast<TemplateFactory<T>&>(*this->Factory());
    }

private:
    engine::Handle<T> PopLiveFree() {
        auto& free = this->FreeItems();
        while (!free.empty()) {
            engine::Handle<T> item = std::move(free.back());
            free.pop_back();
            if (item.Get() != nullptr) return item;
            if (createdCount_ > 0 && this->MaxCount() > 0) --createdCount_;
        }
        return {};
    }

    int createdCount_ = 0;
};

}  // namespace game
