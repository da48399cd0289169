/*
 * Connects the UI to the rest of the engine, first by teaching the component registry its type
 * names and then by hooking into the frame. In each frame the input hook sets the screen size and
 * handles pointer events against the layout of the last pass, the late update hook brings the
 * layout up to date, and the overlay pass draws it.
 */
#include <nlohmann/json.hpp>

#include "engine/assets/asset.h"
#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui.h"

namespace engine {

namespace {

// The type strings here have to match names registered in RegisterUiComponents. overrideSorting
// gives the layer its own sort group when it sits under another canvas.
std::shared_ptr<TemplateAsset> MakeUiLayer() {
    // Stretched over its parent; the panel service names it, sorts it and adds the raycaster.
    nlohmann::json root = {
        {"name", "UILayer"},
        {"components",
         nlohmann::json::array({{{"type", "RectTransform"}, {"stretch", true}},
                                {{"type", "Canvas"}, {"overrideSorting", true}, {"sortingOrder", 0}}})}};
    return std::make_shared<TemplateAsset>("UILayer", std::move(root));
}

}  // namespace

void RegisterUiComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    ComponentRegistry& r = ComponentRegistry::Instance();
    // These strings are what a template writes as "type", and some differ from the class: UiImage
    // is "Image", CustomMeshGraphic is "MeshGraphic". Renaming one breaks templates that use it.
    r.Register<RectTransform>("RectTransform");
    r.Register<Canvas>("Canvas");
    r.Register<CanvasScaler>("CanvasScaler");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<GraphicRaycaster>("GraphicRaycaster");
    r.Register<UiImage>("Image");
    r.Register<RawImage>("RawImage");
    r.Register<CustomMeshGraphic>("MeshGraphic");
    r.Register<RaycastGraphic>("RaycastGraphic");
    r.Register<Text>("Text");
    r.Register<Button>("Button");
    r.Register<Toggle>("Toggle");
    r.Register<ToggleGroup>("ToggleGroup");
    r.Register<Slider>("Slider");
    r.Register<InputField>("InputField");
    r.Register<ScrollRect>("ScrollRect");
    r.Register<Mask>("Mask");
    r.Register<RectMask2D>("RectMask2D");
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Register<GridLayoutGroup>("GridLayoutGroup");
    r.Register<ContentSizeFitter>("ContentSizeFitter");
    r.Register<LayoutElement>("LayoutElement");
    r.Register<UiAnimator>("UiAnimator");
    Resources::Register<TemplateAsset>("UILayer", MakeUiLayer);
}

std::vector<std::shared_ptr<void>> InstallUi(Runtime& runtime) {
    RegisterUiComponents();
    std::vector<std::shared_ptr<void>> tokens;
    // The hooks capture raw pointers, so the tokens must be released before the runtime goes away.
    World* world = &runtime.GetWorld();
    Runtime* rt = &runtime;
    tokens.push_back(runtime.AddHook(FramePhase::Input, [world, rt] {
        UiSystem& ui = world->Service<UiSystem>();
        // A custom safe area is handed back unchanged, because passing none would reset it to the
        // full screen.
        ui.SetScreen({static_cast<float>(rt->ScreenWidth()), static_cast<float>(rt->ScreenHeight())},
                     ui.HasCustomSafeArea() ? std::optional<UiRect>(ui.SafeArea()) : std::nullopt);
        world->Service<EventSystem>().Process(rt->GetInput());
    }));
    tokens.push_back(
        runtime.AddHook(FramePhase::LateUpdate, [world] { world->Service<UiSystem>().Update(); }));
    tokens.push_back(UiRenderer::InstallOverlay(*world));
    return tokens;
}

}  // namespace engine
