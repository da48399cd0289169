// engine/core/component_registry.h: component types by name, so templates and scenes can carry them as data.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/game_object.h"

namespace engine {

// Resolves references while a template's properties are read. Paths are child paths from the template's
// root ("Body/Gun"); "" is the root itself.
class ReadContext {
public:
    ReadContext(GameObject& root, std::string assetName) : root_(root), assetName_(std::move(assetName)) {}
    [[nodiscard]] GameObject* ResolveObject(std::string_view path) const;
    // The first component of type T on the object at path, or nullptr (with a warning naming the asset).
    template <class T>
    [[nodiscard]] T* ResolveComponent(std::string_view path) const {
        GameObject* go = ResolveObject(path);
        T* c = go != nullptr ? go->GetComponent<T>() : nullptr;
        if (c == nullptr) WarnMissing(path);
        return c;
    }
    [[nodiscard]] const std::string& AssetName() const { return assetName_; }
    void Warn(std::string_view what) const;

private:
    void WarnMissing(std::string_view path) const;
    GameObject& root_;
    std::string assetName_;
};

class ComponentRegistry {
public:
    // Reads a component's properties from a JSON object; unknown keys are ignored.
    using Reader = std::function<void(Component&, const nlohmann::json& props, const ReadContext& ctx)>;
    struct Entry {
        std::string name;
        std::function<Component&(GameObject&)> add;
        Reader read;
        // The object's first component of this type (GetComponent<T>), or nullptr.
        std::function<Component*(const GameObject&)> get;
    };

    // The process's registry (filled by registrations at start-up).
    static ComponentRegistry& Instance();

    // Registers T under name. T needs a default constructor; if it has
    //   void ReadProperties(const nlohmann::json&, const ReadContext&)
    // that is its reader.
    template <class T>
    void Register(std::string name) {
        Entry e;
        e.name = std::move(name);
        if constexpr (std::is_same_v<T, Transform>) {
            e.add = [](GameObject& go) -> Component& { return go.GetTransform(); };
        } else {
            e.add = [](GameObject& go) -> Component& { return go.AddComponent<T>(); };
        }
        e.get = [](const GameObject& go) -> Component* { return go.GetComponent<T>(); };
        if constexpr (requires(T & t, const nlohmann::json& j, const ReadContext& c) {
                          t.ReadProperties(j, c);
                      }) {
            e.read = [](Component& c, const nlohmann::json& j, const ReadContext& ctx) {
                static_cast<T&>(c).ReadProperties(j, ctx);
            };
        }
        Add(std::move(e));
    }
    // nullptr when no type has that name.
    [[nodiscard]] const Entry* Find(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> Names() const;

private:
    void Add(Entry entry);
    std::vector<Entry> entries_;
};

// Registers a component type at start-up: BULWARK_REGISTER_COMPONENT(MeshRenderer);
// The name is the type's unqualified name. Put it in the type's .cpp file. Static libraries drop unreferenced
// objects, so a module's registrations are also pulled in by its Register<Module>Components() function.
#define BULWARK_REGISTER_COMPONENT_AS(Type, Name) ::engine::ComponentRegistry::Instance().Register<Type>(Name)

}  // namespace engine
