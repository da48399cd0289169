// Fuzzes template JSON: parse, build the object tree with a component that resolves child paths, destroy it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/template_reader.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

class FuzzProbe final : public engine::ComponentBase<FuzzProbe> {
public:
    [[nodiscard]] const char* TypeName() const override { return "FuzzProbe"; }
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
        if (auto it = props.find("target"); it != props.end() && it->is_string())
            target = ctx.ResolveObject(it->get<std::string>());
        value = props.at("value").get<int>();  // throws on bad input: the reader must contain it
    }
    engine::Handle<engine::GameObject> target;
    int value = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::World* world = [] {
        engine::Log::SetLevel(engine::LogLevel::Off);
        engine::ComponentRegistry::Instance().Register<FuzzProbe>("FuzzProbe");
        return new engine::World();  // lives for the whole run
    }();
    (void)world;
    auto asset =
        engine::TemplateAsset::Parse("fuzz", std::string_view(reinterpret_cast<const char*>(data), size));
    if (!asset) return 0;
    engine::GameObject& root = engine::Instantiate(*asset);
    engine::DestroyImmediate(&root);
    return 0;
}
