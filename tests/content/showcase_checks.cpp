// tests/content/showcase_checks.cpp: every template the shops' showcases load is shipped: each gun's model
// and its fully upgraded "_MAX" model, each skin's showcase model with both gun mounts, and the talent
// roulette with its camera, its animator and a controller that spins on the bool "IsPlay".
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <fmt/format.h>

#include "tests/content/content_checks.h"
#include "tests/support/temp_dir.h"

namespace content_checks {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The parsed file, or null (a discarded value) when missing or malformed.
json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    // Discarded stands for both kinds of failure, so callers test is_discarded() and needn't tell
    // a missing file from a broken one.
    if (!in) return json(json::value_t::discarded);
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parse exceptions off: malformed text comes back as a discarded value, and a
    // bad file becomes a reported problem instead of ending the run.
    return json::parse(text.str(), nullptr, false);
}

// The node at a child path ("Body/Hips/HandMount") below a template's root, or null.
const json* Child(const json& root, const std::string& path) {
    const json* node = &root;
    std::stringstream parts(path);
    // Each name steps down one level: for the path above, from the root to Body, then Hips, then
    // HandMount.
    for (std::string name; std::getline(parts, name, '/');) {
        // The search has no break, so the last of several siblings with the same name wins.
        const json* next = nullptr;
        if (node->contains("children"))
            for (const json& c : (*node)["children"])
                if (c.value("name", std::string()) == name) next = &c;
        if (next == nullptr) return nullptr;
        node = next;
    }
    return node;
}

// Looks at this node's own components and returns the first of the type. The pointer leads into
// node, so the caller must keep that JSON alive while using it.
const json* Component(const json& node, const char* type) {
    if (node.contains("components"))
        for (const json& c : node["components"])
            if (c.value("type", std::string()) == type) return &c;
    return nullptr;
}

// Searches the node itself, then its children depth first. CheckShowcases uses it for the Camera,
// which may hang anywhere in the tree, while the Animator is sought with Component because it must
// be on the root.
bool AnyComponent(const json& node, const char* type) {
    if (Component(node, type) != nullptr) return true;
    if (node.contains("children"))
        for (const json& c : node["children"])
            if (AnyComponent(c, type)) return true;
    return false;
}

}  // namespace

Problems CheckShowcases(const Content& content) {
    Problems p;
    const fs::path prefabs = testing_support::SourceDir() / "content/Prefabs";
    const json& guns = content.Rows("Gun_cs_Config");
    for (int i = 0; i < static_cast<int>(guns.size()); ++i) {
        const std::string model = Str(guns[i], "GunPrefab_cs_Name");
        // A gun whose model is Rifle needs Rifle.prefab and Rifle_MAX.prefab, each with a GunModel
        // on its root.
        for (const std::string& name : {model, model + "_MAX"}) {
            const json t = ReadJson(prefabs / "Gun" / (name + ".prefab"));
            if (t.is_discarded())
                p.push_back(At("Gun_cs_Config", i, "GunPrefab_cs_Name") +
                            fmt::format(": no model '{}'", name));
            else if (Component(t, "GunModel") == nullptr)
                p.push_back(At("Gun_cs_Config", i, "GunPrefab_cs_Name") +
                            fmt::format(": '{}' has no GunModel", name));
        }
    }
    const json& skins = content.Rows("Player_cs_Config");
    for (int i = 0; i < static_cast<int>(skins.size()); ++i) {
        const std::string name = Str(skins[i], "Skin_cs_Value");
        const json t = ReadJson(prefabs / "Showcase" / (name + ".prefab"));
        // Points into t, so it is good for this pass of the loop. A missing file and a missing
        // component both give null and share one message.
        const json* model = t.is_discarded() ? nullptr : Component(t, "SkinShowcaseModel");
        if (model == nullptr) {
            p.push_back(At("Player_cs_Config", i, "Skin_cs_Value") +
                        fmt::format(": no showcase model '{}' with a SkinShowcaseModel", name));
            // The mount checks below dereference model.
            continue;
        }
        for (const char* mount : {"mainGunMount", "secondGunMount"})
            if (!model->contains(mount) || Child(t, (*model)[mount].get<std::string>()) == nullptr)
                p.push_back(At("Player_cs_Config", i, "Skin_cs_Value") +
                            fmt::format(": '{}' has no {} at its path", name, mount));
    }
    const json roulette = ReadJson(prefabs / "Showcase/Roulette.prefab");
    const json* animator = roulette.is_discarded() ? nullptr : Component(roulette, "Animator");
    // The order protects the later tests: an unreadable file leaves animator null, and || stops
    // there. In the else branch both the animator and Wheel are known to exist.
    if (animator == nullptr || !AnyComponent(roulette, "Camera") || Child(roulette, "Wheel") == nullptr) {
        p.push_back("Prefabs/Showcase/Roulette.prefab: needs an Animator on its root, a Camera and a Wheel");
    } else {
        // rfind at position 0 matches only at the start of the name: Sector1 counts, MySector
        // doesn't.
        int sectors = 0;
        for (const json& c : (*Child(roulette, "Wheel"))["children"])
            sectors += c.value("name", std::string()).rfind("Sector", 0) == 0 ? 1 : 0;
        if (sectors != 5)
            p.push_back(fmt::format("Prefabs/Showcase/Roulette.prefab: {} sectors, not 5", sectors));
        const std::string controller = animator->value("controller", std::string());
        const json c = ReadJson(testing_support::SourceDir() / "content/Animators" / (controller + ".json"));
        // Name and type must match on the same parameter, so a float called IsPlay doesn't count.
        // The flag also stays false when the controller file can't be read, which gives the same
        // report.
        bool isPlay = false;
        if (!c.is_discarded() && c.contains("parameters"))
            for (const json& param : c["parameters"])
                isPlay |= param.value("name", std::string()) == "IsPlay" &&
                          param.value("type", std::string()) == "bool";
        if (!isPlay)
            p.push_back(fmt::format("Animators/{}.json: the roulette's controller needs the bool \"IsPlay\"",
                                    controller));
    }
    return p;
}

}  // namespace content_checks
