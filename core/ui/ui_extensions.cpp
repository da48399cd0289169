/*
 * Wires button clicks to a sound and an action, and switches graphics between their default and a
 * shared grey material. The replaceable sound player and the grey material are function-local
 * statics, created on first use and shared by every caller.
 */
#include "core/ui/ui_extensions.h"

#include <memory>
#include <utility>

#include "core/framework/transform_util.h"
#include "core/services/audio_service.h"
#include "engine/core/log.h"
#include "engine/render/material.h"

namespace game {

namespace {

UiExtensions::ClickSoundPlayer& SoundPlayer() {
    static UiExtensions::ClickSoundPlayer player;
    return player;
}

// Loaded on first use and shared; null when the engine has no grey material (logged once).
std::shared_ptr<engine::Material> GreyMaterial() {
    // The lambda runs once, so a null result is kept too: a failed load is neither retried nor
    // logged again.
    static std::shared_ptr<engine::Material> grey = [] {
        std::shared_ptr<engine::Material> m = engine::Materials::GreyUi();
        if (!m)
            engine::Log::Warn(
                "ui: the grey material 'Gray/gray_image_001m' is missing; widgets stay in colour");
        return m;
    }();
    return grey;
}

void SetGray(engine::Graphic& graphic, bool normal) {
    if (normal) {
        // Null stands for the default material, so a custom material set earlier is not restored.
        graphic.SetMaterial(nullptr);
        return;
    }
    if (std::shared_ptr<engine::Material> grey = GreyMaterial()) graphic.SetMaterial(std::move(grey));
}

}  // namespace

void UiExtensions::SetClickSoundPlayer(ClickSoundPlayer player) {
    SoundPlayer() = std::move(player);
}

void UiExtensions::AddClickWithSound(engine::Button& button, std::function<void()> action,
                                     std::string clipName) {
    button.onClick.AddListener([action = std::move(action), clipName = std::move(clipName)] {
        // Looked up at click time, so replacing the player also affects buttons wired earlier. An
        // empty player selects the AudioService.
        if (const ClickSoundPlayer& player = SoundPlayer()) {
            player(clipName);
        } else {
            AudioService::Instance().PlayNamedOnce(clipName);
        }
        // Runs after the sound has been requested, whichever route that took.
        TransformUtil::InvokeSafe(action);
    });
}

void UiExtensions::SetGraphicsGray(engine::GameObject& root, bool normal) {
    // The true argument includes inactive objects.
    for (engine::Graphic* graphic : root.GetComponentsInChildren<engine::Graphic>(true))
        SetGray(*graphic, normal);
}

void UiExtensions::SetImageGray(engine::UiImage& image, bool normal) {
    SetGray(image, normal);
}

void UiExtensions::SetRawImageGray(engine::RawImage& image, bool normal) {
    SetGray(image, normal);
}

float TransformUtil::GetTextWidth(const engine::Text& text, std::string_view value) {
    // The engine measures in canvas units, i.e. the generator's pixels already divided by pixels per unit.
    return text.PreferredWidthOf(value);
}

}  // namespace game
