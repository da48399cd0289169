#include "core/ui/panel_view.h"

#include "core/framework/delegate_util.h"
#include "core/framework/facade.h"
#include "core/framework/transform_util.h"
#include "core/ui/panel_service.h"
#include "engine/core/log.h"
#include "engine/ui/ui_system.h"

namespace game {

void PanelView::OnInit() {
    isInit_ = true;
}

void PanelView::OnLoad(PanelCallback /*callback*/) {
    // Marked loaded as the load starts; a show meanwhile stops at the loading flag, and a failed load clears
    // both again.
    isLoading_ = true;
    isLoaded_ = true;
}

void PanelView::OnShow(PanelCallback callback) {
    if (isLoading_) return;  // the first show's load is running; this request is dropped
    if (!isLoaded_ || root_.Get() == nullptr) {
        if (isLoaded_) isInit_ = false;  // the root was destroyed under us: load and bind a fresh one
        isLoaded_ = false;
        isShown_ = false;
        OnLoad(std::move(callback));
        return;
    }
    if (!isInit_) OnInit();
    if (isShown_) return;
    isShown_ = true;
    root_.Get()->SetActive(true);
    DelegateUtil::InvokeIfSet(callback);
}

void PanelView::OnHide(PanelCallback /*callback*/) {
    if (!isShown_) return;
    isShown_ = false;
    if (engine::GameObject* root = root_.Get()) root->SetActive(false);
}

void PanelView::OnRemove() {
    const char* name = MediatorName();
    if (name != nullptr && *name != '\0') Facade::Instance().RemoveMediator(name);
}

void PanelView::SetParentLayer(engine::Transform* layer) {
    engine::GameObject* root = root_.Get();
    if (layer != nullptr && root != nullptr) root->GetTransform().SetParent(layer, false);
}

void PanelView::AnchorTopToSafeArea(engine::RectTransform& rect) {
    engine::UiSystem& ui = engine::Ui();
    const glm::vec2 screen = ui.ScreenSize();
    const engine::UiRect safe = ui.SafeArea();
    // The unsafe band is what lies above the safe rectangle, in screen pixels; the offset is in canvas units.
    const float insetPixels = screen.y - (safe.min.y + safe.Height());
    float scale = 1.0f;
    if (engine::Canvas* canvas = PanelService::Instance().MainCanvas()) scale = canvas->ScaleFactor();
    if (!(scale > 0.0f)) scale = 1.0f;
    if (!(insetPixels > 0.0f)) return;
    glm::vec2 offsetMax = rect.OffsetMax();
    offsetMax.y -= insetPixels / scale;
    rect.SetOffsetMax(offsetMax);
}

void PanelView::CreateFromTemplate(std::string_view path, engine::Transform* parent, PanelCallback callback) {
    const std::size_t dot = path.rfind('.');
    viewName_ = std::string(dot == std::string_view::npos ? path : path.substr(dot + 1));
    std::string assetPath = "Assets.Pro_ca_ject.Prefabs.UI.";
    assetPath += path;
    assetPath += ".prefab";
    std::weak_ptr<PanelView*> alive = alive_;
    engine::Handle<engine::Transform> parentHandle(parent);
    PanelService::Instance().LoadTemplate(assetPath, [alive, parentHandle, callback = std::move(callback),
                                                      assetPath](engine::GameObject* root) {
        const std::shared_ptr<PanelView*> self = alive.lock();
        if (!self) {
            if (root != nullptr) engine::Destroy(root);  // the view went away while its template loaded
            return;
        }
        if (root == nullptr) {
            // Without this the view would stay "loading" for ever and never show again.
            engine::Log::Warn("panels: template '{}' of {} did not load; the next show retries", assetPath,
                              (*self)->TypeName());
            (*self)->isLoading_ = false;
            (*self)->isLoaded_ = false;
            return;
        }
        (*self)->TemplateArrived(root, parentHandle, callback);
    });
}

void PanelView::TemplateArrived(engine::GameObject* root, engine::Handle<engine::Transform> parent,
                                const PanelCallback& callback) {
    root_ = root;
    isLoaded_ = true;
    isLoading_ = false;
    if (engine::Transform* layer = parent.Get()) root->GetTransform().SetParent(layer, false);
    TransformUtil::ResetLocal(root->GetTransform());
    engine::RectTransform::Require(*root).Stretch();
    if (!isInit_) OnInit();
    if (!isShown_) {
        isShown_ = true;
        root->SetActive(true);
        DelegateUtil::InvokeIfSet(callback);
    }
}

}  // namespace game
