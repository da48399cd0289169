/*
 * Owns the panel views, builds the layers they sit on, and routes every request to show or hide
 * one. The constructor finds the camera and canvases and fits them to the screen; Init then
 * registers the views and builds the layers. All the Show methods end in ShowThen, which has the
 * view call back once it is visible, and that callback sends the panel's opening notification.
 * Views load their templates through LoadTemplate and attach them to a transform from GetLayer or
 * TipCanvasTransform.
 */
#include "core/ui/panel_service.h"

#include <string>

#include "core/assets/asset_bundle_manager.h"
#include "core/data/global_state.h"
#include "core/framework/facade.h"
#include "core/framework/transform_util.h"
#include "core/ui/panel_registry.h"
#include "core/ui/ui_components.h"
#include "engine/assets/resources.h"
#include "engine/assets/template_reader.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"

namespace game {

namespace {

template <class T>
T* FindComponentAt(const char* path) {
    // A missing object and a missing component give the same warning and a null result, which the
    // constructor and the later users check for.
    engine::GameObject* go = engine::GameObject::Find(path);
    T* component = go != nullptr ? go->GetComponent<T>() : nullptr;
    if (component == nullptr)
        engine::Log::Warn("panels: scene object '{}' or its component is missing", path);
    return component;
}

}  // namespace

PanelService::PanelService() : facade_(&Facade::Instance()) {
    RegisterCoreUiComponents();
    uiCamera_ = FindComponentAt<engine::Camera>(kUiCameraPath);
    mainCanvas_ = FindComponentAt<engine::Canvas>(kMainCanvasPath);
    tipCanvas_ = FindComponentAt<engine::Canvas>(kTipCanvasPath);
    screenSize_ = engine::Ui().ScreenSize();
    // Width over height. A screen reporting no height falls back to 0.5625, that is 9:16, which
    // also avoids dividing by zero.
    const float aspect = screenSize_.y > 0.0f ? screenSize_.x / screenSize_.y : 0.5625f;
    if (engine::Camera* camera = uiCamera_.Get(); camera != nullptr && aspect > 0.0f) {
        camera->orthographic = true;
        // Half the height that goes with the design width at this aspect, so the width in view
        // stays the same on every screen. At 1080 x 2160 the aspect is 0.5 and the size equals
        // kDesignWidth.
        camera->orthographicSize = kDesignWidth / (2.0f * aspect);
    }
    // Tall screens keep the design width (match width); wide ones keep the height.
    for (engine::Canvas* canvas : {mainCanvas_.Get(), tipCanvas_.Get()}) {
        if (canvas == nullptr) continue;
        if (auto* scaler = canvas->GetGameObject().GetComponent<engine::CanvasScaler>()) {
            const glm::vec2 ref = scaler->referenceResolution;
            const float refAspect = ref.y > 0.0f ? ref.x / ref.y : 0.5625f;
            // 1 matches height, 0 matches width. With a 1080 x 1920 reference (0.5625), a 1080 x
            // 2400 screen (0.45) gets 0 and a 1536 x 2048 one (0.75) gets 1; equal aspects get 1.
            scaler->matchWidthOrHeight = refAspect <= aspect ? 1.0f : 0.0f;
        }
    }
}

void PanelService::Init() {
    RegisterGamePanels(*this);
    // Layers have to exist before a panel loads, or GetLayer hands out the fallback object. UI
    // layers come first, so an id in both lists stays a UI layer.
    for (int id : GlobalState::UiLayerIds) BuildUiLayer(id);
    for (int id : GlobalState::SceneLayerIds) BuildSceneLayer(id);
}

void PanelService::RegisterView(std::unique_ptr<PanelView> view) {
    if (!view) return;
    std::string key = view->TypeName();
    // The first view of a name stays. A later one is destroyed on return, without its OnRegister
    // having run.
    if (views_.contains(key)) return;
    // Runs before the view is stored, so FindView does not yet find it from inside OnRegister.
    view->OnRegister();
    order_.push_back(key);
    views_.emplace(std::move(key), std::move(view));
}

PanelView* PanelService::FindView(std::string_view typeName) const {
    const auto it = views_.find(typeName);
    return it != views_.end() ? it->second.get() : nullptr;
}

void PanelService::ShowThen(std::string_view typeName, std::function<void(PanelView&)> afterShown) {
    PanelView* view = FindView(typeName);
    // An unknown name is ignored without a warning, and the callback is dropped unrun.
    if (view == nullptr) return;
    // Wrapping an empty function would throw std::bad_function_call once the view became visible,
    // so this case passes no callback at all.
    if (!afterShown) {
        view->OnShow({});
        return;
    }
    // The view calls back only when it becomes visible; the view outlives the call (the service keeps it).
    view->OnShow([view, afterShown = std::move(afterShown)] { afterShown(*view); });
}

void PanelService::ShowPanel(std::string_view typeName) {
    ShowThen(typeName, {});
}

void PanelService::ShowPanelWithBody(std::string_view typeName, std::string_view notification,
                                     BodyValue body) {
    Facade* facade = facade_;
    // The callback may run after a template load, long after this call has returned, so the name
    // is copied out of its string_view and the body is moved in.
    ShowThen(typeName, [facade, name = std::string(notification), body = std::move(body)](PanelView&) {
        facade->SendNotification(name, body);
    });
}

void PanelService::ShowPanelWithArgs(std::string_view typeName, std::string_view notification,
                                     BodyArray args) {
    Facade* facade = facade_;
    ShowThen(typeName, [facade, name = std::string(notification), args = std::move(args)](PanelView&) {
        facade->SendNotification(name, args);
    });
}

void PanelService::ShowPanelWithCallback(std::string_view typeName, std::string_view notification,
                                         std::function<void(const std::string&)> shown, BodyValue body) {
    Facade* facade = facade_;
    ShowThen(typeName, [facade, name = std::string(notification), shown = std::move(shown),
                        body = std::move(body)](PanelView& view) {
        facade->SendNotification(name, body);
        // Called after the notification has been sent, with the view's own type name.
        if (shown) shown(view.TypeName());
    });
}

void PanelService::ShowPanelDelayed(std::string_view typeName, std::string_view notification,
                                    float delaySeconds, BodyValue body) {
    // The timer may outlast the service, so the callback captures no this and looks up both the
    // service and the view when it fires.
    engine::Timers().Once(delaySeconds, [type = std::string(typeName), name = std::string(notification),
                                         body = std::move(body)] {
        if (!PanelService::HasInstance()) return;
        PanelService& service = PanelService::Instance();
        if (service.FindView(type) == nullptr) return;
        service.ShowPanelWithBody(type, name, body);
    });
}

void PanelService::HidePanelByName(std::string_view typeName) {
    if (PanelView* view = FindView(typeName)) view->OnHide({});
}

engine::Transform* PanelService::GetLayer(int id) {
    if (auto it = layers_.find(id); it != layers_.end()) {
        // An entry whose handle no longer resolves counts as missing and falls through to the
        // fallback below.
        if (engine::Transform* layer = it->second.Get()) return layer;
    }
    engine::Log::Warn("panels: no layer {}; using the shared 'ErrorObj'", id);
    // Created on first need and again if it has been destroyed, so the result is never null,
    // unlike that of TipCanvasTransform.
    if (errorObject_.Get() == nullptr) errorObject_ = &engine::GameObject::Create("ErrorObj");
    return &errorObject_.Get()->GetTransform();
}

engine::Transform* PanelService::TipCanvasTransform() const {
    engine::Canvas* tip = tipCanvas_.Get();
    return tip != nullptr ? &tip->GetTransform() : nullptr;
}

glm::vec2 PanelService::ScreenToCanvasPoint(glm::vec2 screen) const {
    engine::Canvas* canvas = mainCanvas_.Get();
    // Without a main canvas the point comes back unconverted; a point that cannot be converted
    // becomes (0, 0).
    if (canvas == nullptr) return screen;
    engine::Ui().Refresh();
    const std::optional<glm::vec2> local =
        engine::RectUtil::ScreenToLocal(engine::RectTransform::Require(canvas->GetGameObject()), screen);
    return local.value_or(glm::vec2(0.0f));
}

void PanelService::SetBundleManager(AssetBundleManager& manager) {
    // The loader keeps a bare pointer, so the manager has to outlive every later LoadTemplate
    // call.
    AssetBundleManager* bundles = &manager;
    loader_ = [bundles](const std::string& assetPath, PanelTemplateDone done) {
        bundles->Load(assetPath, [done = std::move(done)](AssetBundleInfo* info) {
            // Instantiated inactive: the view activates it once it is placed and initialised.
            done(info != nullptr ? info->InstantiateActive(false) : nullptr);
        });
    };
}

// On both routes done receives null when the load yields no bundle info, so callers have to handle
// a failed load.
void PanelService::LoadTemplate(const std::string& assetPath, PanelTemplateDone done) const {
    if (!loader_) {
        // The game's manager, reached only when a panel first loads (tests never create it).
        AssetBundleManager::Instance().Load(assetPath, [done = std::move(done)](AssetBundleInfo* info) {
            done(info != nullptr ? info->InstantiateActive(false) : nullptr);
        });
        // Needed because done has been moved away and loader_ is empty, so calling it would throw.
        return;
    }
    loader_(assetPath, std::move(done));
}

void PanelService::BuildUiLayer(int id) {
    // Keeps a layer already built under this id. The early returns below leave the id out of
    // layers_, so GetLayer falls back for it.
    if (layers_.contains(id)) return;
    engine::Canvas* main = mainCanvas_.Get();
    if (main == nullptr) {
        engine::Log::Warn("panels: no main canvas; UI layer {} is not built", id);
        return;
    }
    std::shared_ptr<engine::TemplateAsset> asset = engine::Resources::Load<engine::TemplateAsset>("UILayer");
    if (!asset) {
        engine::Log::Error("panels: the engine resource 'UILayer' is missing; UI layer {} is not built", id);
        return;
    }
    engine::GameObject& layer = engine::Instantiate(*asset, &main->GetTransform());
    if (layer.GetComponent<engine::GraphicRaycaster>() == nullptr)
        layer.AddComponent<engine::GraphicRaycaster>();
    TransformUtil::ResetLocal(layer.GetTransform());
    engine::RectTransform::Require(layer).Stretch();
    engine::Canvas* canvas = layer.GetComponent<engine::Canvas>();
    if (canvas == nullptr) canvas = &layer.AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->GetGameObject().SetName("LayerUI_" + std::to_string(id));
    // The id doubles as the sorting order, so layer 110 sorts above layer 80 whichever was built
    // first.
    canvas->SetSortingOrder(id);
    layers_[id] = &layer.GetTransform();
}

void PanelService::BuildSceneLayer(int id) {
    if (layers_.contains(id)) return;
    // Without the bootstrap object the layer is created with no parent. Unlike a UI layer it needs
    // neither canvas nor resource.
    engine::GameObject* bootstrap = engine::GameObject::Find(kBootstrapName);
    engine::GameObject& layer = engine::GameObject::Create(
        "Layer_" + std::to_string(id), bootstrap != nullptr ? &bootstrap->GetTransform() : nullptr);
    layer.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    layers_[id] = &layer.GetTransform();
}

}  // namespace game
