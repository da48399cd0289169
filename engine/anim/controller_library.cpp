/*
 * Caches parsed animator controllers by name, so callers asking for the same name share one
 * immutable object. A lookup tries the stored entries first, then the loader, whose text is parsed
 * and stored through the same path as an explicit registration. Failures are stored as null
 * entries and answer later lookups without another load. The default loader searches the bundles
 * that are alive at the moment of the call.
 */
#include "engine/anim/controller_library.h"

#include "engine/assets/asset_bundle.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Folds ASCII letters only, whatever the locale; the bytes of multi-byte UTF-8 characters must
// match exactly.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The entry name of an asset path: "Assets.Pro_ca_ject.Animators.Soldier.json" -> "Soldier"; a bare name
// stays as it is.
std::string_view EntryName(std::string_view name) {
    constexpr std::string_view kJson = ".json";
    // Without the suffix nothing is cut: "Enemy.Boss" stays whole, while "Enemy.Boss.json" gives
    // "Boss". A name that is just ".json" is also left alone.
    if (name.size() <= kJson.size() || !SameNameIgnoringCase(name.substr(name.size() - kJson.size()), kJson))
        return name;
    name.remove_suffix(kJson.size());
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

// Searches the loaded bundles for a text asset of that name (or asset path); the names are listed first so
// a miss logs nothing per bundle.
std::optional<std::string> LoadFromBundles(std::string_view path) {
    const std::string_view name = EntryName(path);
    for (AssetBundle* bundle : AssetBundle::GetAllLoadedAssetBundles()) {
        for (const std::string& asset : bundle->GetAllAssetNames()) {
            if (!SameNameIgnoringCase(asset, name)) continue;
            // A matching entry of another kind gives null here and the search goes on. The text is
            // copied out, so it does not depend on the bundle staying loaded.
            if (auto text = bundle->LoadAsset<TextAsset>(asset)) return std::string(text->Text());
        }
    }
    return std::nullopt;
}

}  // namespace

AnimatorControllers::AnimatorControllers() : loader_(LoadFromBundles) {}

AnimatorControllers& AnimatorControllers::Instance() {
    static AnimatorControllers instance;
    return instance;
}

// Matches the name as given, case included, so "Soldier" and "soldier" get separate entries even
// if the loader finds the same text for both. The pointer holds only until entries_ grows or is
// cleared.
AnimatorControllers::Entry* AnimatorControllers::FindEntry(std::string_view name) {
    for (auto& e : entries_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Register(std::string name,
                                                                        std::string_view jsonText) {
    // Texts that fail to parse are counted too.
    ++parseCount_;
    auto controller = ParseAnimatorController(jsonText, name);
    if (Entry* e = FindEntry(name)) {
        e->controller = controller;
    } else {
        entries_.push_back({std::move(name), controller});
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Find(std::string_view name) {
    // A null controller is returned as well: that is a remembered failure, and it keeps the loader
    // from being asked again.
    if (Entry* e = FindEntry(name)) return e->controller;
    std::optional<std::string> text = loader_ ? loader_(name) : std::nullopt;
    if (!text) {
        Log::Warn("anim: no controller asset '{}'; animators over it stay inert", name);
        entries_.push_back({std::string(name), nullptr});
        return nullptr;
    }
    return Register(std::string(name), *text);
}

// Cached results, failures included, outlive the change; a name already answered reaches the new
// loader only after Clear.
void AnimatorControllers::SetLoader(Loader loader) {
    loader_ = loader ? std::move(loader) : Loader(LoadFromBundles);
}

void AnimatorControllers::Clear() {
    entries_.clear();
}

}  // namespace engine
