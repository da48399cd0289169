// meta/rewards/reward_panel_util.h: what the reward and shop panels share: reading arrays of widget paths,
// showing and hiding widgets, the language table's texts, the world position a flight starts from, and the
// one road of a rewarded video (the no-video toast, or the video whose rewarded completion runs once).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/data/language_service.h"
#include "core/ui/panel_view.h"
#include "core/ui/ui_extensions.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"

namespace game::reward_ui {

template <class T, std::size_t N>
void ReadRefs(const nlohmann::json& props, const char* key, std::array<engine::Handle<T>, N>& out,
              const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end() || !it->is_array()) return;
    for (std::size_t i = 0; i < N && i < it->size(); ++i)
        if ((*it)[i].is_string()) out[i] = ctx.ResolveComponent<T>((*it)[i].get<std::string>());
}

inline void Show(const engine::Component* c, bool on) {
    if (c == nullptr) return;
    engine::GameObject& go = const_cast<engine::Component*>(c)->GetGameObject();
    if (go.ActiveSelf() != on) go.SetActive(on);
}
inline bool IsShown(const engine::Component* c) {
    return c != nullptr && const_cast<engine::Component*>(c)->GetGameObject().ActiveSelf();
}

inline void SetText(engine::Text* t, std::string text) {
    if (t != nullptr && t->GetText() != text) t->SetText(std::move(text));
}

// The language table's text of an id in the chosen language; "" when missing.
inline std::string TextOf(int id) {
    const std::unique_ptr<Language> language = LanguageService::Instance().GetLanguage();
    return language != nullptr ? language->GetText(id) : std::string();
}

// Where a flight starts: the component's world position, the origin without one.
inline glm::vec3 WorldOf(const engine::Component* c) {
    return c != nullptr ? const_cast<engine::Component*>(c)->GetTransform().Position() : glm::vec3(0.0f);
}

inline void Bind(engine::Button* b, std::function<void()> action, const std::string& sound = {}) {
    if (b == nullptr) return;
    if (sound.empty()) {
        b->onClick.AddListener(std::move(action));
    } else {
        UiExtensions::AddClickWithSound(*b, std::move(action), sound);
    }
}

// The host on the root of the panel a mediator serves; nullptr before its template arrived.
template <class Host>
Host* HostOf(IViewComponent* view) {
    auto* panel = dynamic_cast<PanelView*>(view);
    engine::GameObject* root = panel != nullptr ? panel->Root() : nullptr;
    return root != nullptr ? root->GetComponent<Host>() : nullptr;
}

// Re-resolves the placeholder sprites of a panel built before the sprite set arrived (a panel opened under
// the loading screen); only images still on the placeholder do any work.
void RefreshSpritesOf(IViewComponent* view);

// A rewarded video of the scene key: without a loaded video the no-video toast; otherwise the video, whose
// rewarded completion runs `onRewarded` (a view without reward runs nothing).
void PlayRewardedVideo(std::string_view scene, std::function<void()> onRewarded);
// Whether a rewarded video of the scene key is loaded.
[[nodiscard]] bool IsVideoLoaded(std::string_view scene);
// Removes the native ad a panel may show beside it, on close.
void RemoveNativeAd();
// The toast of a text for two seconds.
void Toast(const std::string& text);

}  // namespace game::reward_ui
