// core/ui/basic_panel_view.h: the common shape of a panel view: its template, its layer, its view host and
// its mediator, registered the first time the panel is initialised. The close button, when the template has
// one, hides the panel, unless the view binds it itself (BindsOwnClose).
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "core/framework/facade.h"
#include "core/ui/panel_service.h"
#include "core/ui/panel_view.h"
#include "core/ui/ui_extensions.h"
#include "engine/core/log.h"

namespace game {

// The tip canvas instead of a numbered layer (toasts, the banner backdrop).
inline constexpr int kTipCanvasLayer = 0;

struct PanelConfig {
    std::string typeName;
    std::string mediatorName;
    std::string templatePath;  // p of "Assets.Pro_ca_ject.Prefabs.UI." + p + ".prefab"
    int layer = kTipCanvasLayer;
    bool anchorTop = false;  // lower the root's top edge below the unsafe top of the screen
};

template <class Host, class Med>
class BasicPanelView : public PanelView {
public:
    explicit BasicPanelView(PanelConfig config) : config_(std::move(config)) {}

    [[nodiscard]] const char* TypeName() const override { return config_.typeName.c_str(); }
    [[nodiscard]] const PanelConfig& Config() const { return config_; }
    // The template's view host; nullptr before the first load.
    [[nodiscard]] Host* GetHost() const { return host_.Get(); }
    [[nodiscard]] Med* GetMediator() const { return mediator_.get(); }

    void OnLoad(PanelCallback callback) override {
        PanelView::OnLoad({});
        PanelService& service = PanelService::Instance();
        engine::Transform* layer =
            config_.layer == kTipCanvasLayer ? service.TipCanvasTransform() : service.GetLayer(config_.layer);
        CreateFromTemplate(config_.templatePath, layer, std::move(callback));
    }

    void OnInit() override {
        PanelView::OnInit();
        engine::GameObject* root = Root();
        host_ = root != nullptr ? root->GetComponent<Host>() : nullptr;
        if (host_.Get() == nullptr)
            engine::Log::Warn("panels: {} has no view host on its root", config_.typeName);
        mediator_ = MakeMediator();
        if (mediator_ != nullptr) Facade::Instance().RegisterMediator(mediator_);
        if (Host* host = host_.Get();
            host != nullptr && host->closeButton.Get() != nullptr && !BindsOwnClose()) {
            UiExtensions::AddClickWithSound(
                *host->closeButton.Get(),
                [type = config_.typeName] { PanelService::Instance().HidePanel(type); },
                "ui_sound_Rp_viewClose");
        }
        if (config_.anchorTop && root != nullptr) AnchorTopToSafeArea(engine::RectTransform::Require(*root));
    }

protected:
    [[nodiscard]] const char* MediatorName() const override { return config_.mediatorName.c_str(); }
    // A view whose mediator gives the close button its own meaning (give up, pay and leave) answers true, so
    // the button does not also hide the panel behind the mediator's back.
    [[nodiscard]] virtual bool BindsOwnClose() const { return false; }
    // The mediator registered on the first initialisation; a view whose mediator needs more than the view
    // overrides it.
    [[nodiscard]] virtual std::shared_ptr<Med> MakeMediator() {
        if constexpr (std::is_constructible_v<Med, IPanelView*>) {
            return std::make_shared<Med>(this);
        } else {
            return nullptr;  // Med needs more than the view: the view's override makes it
        }
    }

private:
    PanelConfig config_;
    engine::Handle<Host> host_;
    std::shared_ptr<Med> mediator_;
};

}  // namespace game
