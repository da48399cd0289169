// core/ui/panel_view.h: the base of every panel view. A view loads its template from the asset bundles on
// its first show, puts it under its layer, initialises once (registering its mediator) and shows and hides
// its root at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/framework/mediator.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace game {

using PanelCallback = std::function<void()>;

// What the panel service and the mediators see of a view.
class IPanelView : public IViewComponent {
public:
    virtual void OnInit() = 0;
    virtual void OnLoad(PanelCallback callback) = 0;
    virtual void OnShow(PanelCallback callback) = 0;
    virtual void OnHide(PanelCallback callback) = 0;
    virtual void OnTeardown() = 0;
    virtual void OnRegister() = 0;
    virtual void OnRemove() = 0;
};

class PanelView : public IPanelView {
public:
    PanelView() = default;
    ~PanelView() override = default;
    PanelView(const PanelView&) = delete;
    PanelView& operator=(const PanelView&) = delete;

    // The view's type name ("ToastView"): the service's registry key.
    [[nodiscard]] virtual const char* TypeName() const = 0;

    [[nodiscard]] bool IsInit() const { return isInit_; }
    [[nodiscard]] bool IsLoaded() const { return isLoaded_; }
    [[nodiscard]] bool IsShown() const { return isShown_; }
    [[nodiscard]] bool IsLoading() const { return isLoading_; }
    // The instantiated template's root; nullptr until loaded (or once destroyed).
    [[nodiscard]] engine::GameObject* Root() const { return root_.Get(); }
    // The last dot-separated part of the template path; "" until the first load starts.
    [[nodiscard]] const std::string& ViewName() const { return viewName_; }
    // No panel animates its show, so code that would wait for the animation never waits.
    [[nodiscard]] bool IsShowAnimated() const { return false; }

    // Base: marks initialised. Views take their view host, register their mediator, then anchor.
    void OnInit() override;
    // Base: marks loading and loaded. Views then call CreateFromTemplate with their template and layer.
    void OnLoad(PanelCallback callback) override;
    // Loads on first use; a show while loading is dropped; an already visible panel ignores the call
    // (its callback does not run).
    void OnShow(PanelCallback callback) override;
    // Deactivates the root when shown; the callback is never called.
    void OnHide(PanelCallback callback) override;
    void OnTeardown() override {}
    void OnRegister() override {}
    // Unregisters the mediator named after the view's mediator type.
    void OnRemove() override;

    // Re-parents the root when a transform is given.
    void SetParentLayer(engine::Transform* layer);
    // Lowers the rectangle's top edge below the unsafe band at the top of the screen.
    static void AnchorTopToSafeArea(engine::RectTransform& rect);
    // The bottom edge is left where the template puts it.
    static void AnchorBottomToSafeArea(engine::RectTransform& /*rect*/) {}

protected:
    // Loads "Assets.Pro_ca_ject.Prefabs.UI." + path + ".prefab" through the panel service's loader. A
    // template that fails to load logs and leaves the view unloaded, so the next show tries again.
    void CreateFromTemplate(std::string_view path, engine::Transform* parent, PanelCallback callback);
    // The mediator's registered name (its type name); OnRemove uses it.
    [[nodiscard]] virtual const char* MediatorName() const { return ""; }

private:
    void TemplateArrived(engine::GameObject* root, engine::Handle<engine::Transform> parent,
                         const PanelCallback& callback);

    bool isInit_ = false;
    bool isLoaded_ = false;
    bool isShown_ = false;
    bool isLoading_ = false;
    engine::Handle<engine::GameObject> root_;
    std::string viewName_;
    // Guards late template arrivals after the view is gone (tests reset the service between cases).
    std::shared_ptr<PanelView*> alive_ = std::make_shared<PanelView*>(this);
};

}  // namespace game
