// core/ui/panel_service.h: opens and closes the game's 32 panels by view type, owns their layers, the UI
// camera and the two canvases of the "Major" scene, and offers a few screen metrics.
//   PanelService::Instance().Init();                                  // once, after "Major" is loaded
//   PanelService::Instance().ShowPanelWithBody<ToastView>(UiNotification::ToastShow, "Saved");
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/framework/body_value.h"
#include "core/framework/facade.h"
#include "core/framework/lookup.h"
#include "core/framework/singleton.h"
#include "core/ui/panel_view.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace game {

class AssetBundleManager;

// Hands over a fresh instance of the template at a dotted asset path, or nullptr when it could not be
// loaded. May answer at once or on a later frame.
using PanelTemplateDone = std::function<void(engine::GameObject* instance)>;
using PanelTemplateLoader = std::function<void(const std::string& assetPath, PanelTemplateDone done)>;

class PanelService : public Singleton<PanelService> {
public:
    static constexpr const char* kUiCameraPath = "GameManager/UICamAndCanvas/UICamera";
    static constexpr const char* kMainCanvasPath = "GameManager/UICamAndCanvas/MainCanvas";
    static constexpr const char* kTipCanvasPath = "GameManager/UICamAndCanvas/TipCanvas";
    static constexpr const char* kBootstrapName = "GameManager";
    static constexpr float kDesignWidth = 10.8f;  // UI world units across the screen

    // Registers the 32 views in the panel table's order, then builds the UI layers and the scene layers.
    void Init();

    // Registering a view: the first one under a type name stays (OnRegister runs for it only).
    void RegisterView(std::unique_ptr<PanelView> view);
    [[nodiscard]] PanelView* FindView(std::string_view typeName) const;
    template <class V>
    [[nodiscard]] V* Find() const {
        return dynamic_cast<V*>(FindView(V::kTypeName));
    }
    // For views of a shared class, such as the placeholder panels: Find<PlaceholderView>("SettingsView").
    template <class V>
    [[nodiscard]] V* Find(std::string_view typeName) const {
        return dynamic_cast<V*>(FindView(typeName));
    }
    // Type names in registration order.
    [[nodiscard]] const std::vector<std::string>& ViewOrder() const { return order_; }

    // Showing. Unregistered types do nothing. The notification goes out once the panel is visible: at once
    // for a loaded panel, after the template arrived for a first show, never for a panel already visible.
    void ShowPanel(std::string_view typeName);
    void ShowPanelWithBody(std::string_view typeName, std::string_view notification, BodyValue body = {});
    void ShowPanelWithArgs(std::string_view typeName, std::string_view notification, BodyArray args);
    // Sends (name, body), then calls shown with the view's type name.
    void ShowPanelWithCallback(std::string_view typeName, std::string_view notification,
                               std::function<void(const std::string&)> shown, BodyValue body = {});
    // After the delay in scaled seconds, shows the panel (when registered) and sends (name, body).
    void ShowPanelDelayed(std::string_view typeName, std::string_view notification, float delaySeconds,
                          BodyValue body = {});
    void HidePanel(std::string_view typeName) { HidePanelByName(typeName); }
    void HidePanelByName(std::string_view typeName);

    template <class V>
    void ShowPanel() {
        ShowPanel(V::kTypeName);
    }
    template <class V>
    void ShowPanelWithBody(std::string_view notification, BodyValue body = {}) {
        ShowPanelWithBody(V::kTypeName, notification, std::move(body));
    }
    template <class V>
    void HidePanel() {
        HidePanelByName(V::kTypeName);
    }

    // Layers: UI layers (canvases under the main canvas) and scene layers. An unknown id logs and gets the
    // one shared "ErrorObj", so callers never hold null.
    [[nodiscard]] engine::Transform* GetLayer(int id);
    [[nodiscard]] bool HasLayer(int id) const { return layers_.contains(id); }

    // Screen metrics.
    [[nodiscard]] glm::vec2 ScreenToCanvasPoint(glm::vec2 screen) const;  // main canvas local units
    [[nodiscard]] float GetHalfScreenWidth() const { return screenSize_.x * 0.5f; }
    [[nodiscard]] float GetHalfScreenHeight() const { return screenSize_.y * 0.5f; }

    // The scene objects; nullptr when the scene lacks them (logged at construction).
    [[nodiscard]] engine::Camera* UiCamera() const { return uiCamera_.Get(); }
    [[nodiscard]] engine::Canvas* MainCanvas() const { return mainCanvas_.Get(); }
    [[nodiscard]] engine::Canvas* TipCanvas() const { return tipCanvas_.Get(); }
    [[nodiscard]] engine::Transform* TipCanvasTransform() const;

    // Where templates come from: by default the game's asset-bundle manager (AssetBundleManager::Instance()).
    // Tests give their own manager or loader.
    void SetBundleManager(AssetBundleManager& manager);
    void SetTemplateLoader(PanelTemplateLoader loader) { loader_ = std::move(loader); }
    void LoadTemplate(const std::string& assetPath, PanelTemplateDone done) const;

private:
    friend class Singleton<PanelService>;
    PanelService();

    void ShowThen(std::string_view typeName, std::function<void(PanelView&)> afterShown);
    void BuildUiLayer(int id);
    void BuildSceneLayer(int id);

    NameMap<std::unique_ptr<PanelView>> views_;
    std::vector<std::string> order_;
    std::map<int, engine::Handle<engine::Transform>> layers_;
    engine::Handle<engine::GameObject> errorObject_;
    engine::Handle<engine::Camera> uiCamera_;
    engine::Handle<engine::Canvas> mainCanvas_;
    engine::Handle<engine::Canvas> tipCanvas_;
    Facade* facade_ = nullptr;  // the process's facade, which outlives every service
    glm::vec2 screenSize_{540.0f, 960.0f};
    PanelTemplateLoader loader_;
};

}  // namespace game
