// engine/assets/resources.h: built-in engine resources by path ("UILayer", "Gray/gray_image_001m").
// Modules register a factory at start-up; the first Load makes the resource and later loads share it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Resources {
public:
    // The resource at path as T; nullptr (with a warning) when nothing is registered there or it is another
    // type.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadRaw(path, typeid(T)));
    }
    // Registers (or replaces) the factory for path. The factory runs on the first Load.
    template <class T>
    static void Register(std::string path, std::function<std::shared_ptr<T>()> factory) {
        RegisterRaw(std::move(path), typeid(T),
                    [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); });
    }
    // Removes a registration and its cached resource; false when nothing was registered.
    static bool Unregister(std::string_view path);
    [[nodiscard]] static bool Has(std::string_view path);

private:
    static std::shared_ptr<void> LoadRaw(std::string_view path, std::type_index type);
    static void RegisterRaw(std::string path, std::type_index type,
                            std::function<std::shared_ptr<void>()> factory);
};

}  // namespace engine
