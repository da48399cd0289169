// engine/render/render_system.h: each frame, gathers the world's cameras, renderers and light plus the 2D
// overlays (the UI) into one submission and hands it to a back end.
//   engine::RenderSystem::Render(world, backend);  // once a frame, after late update
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"

namespace engine {

class World;
class Camera;
class Light;
class MeshRenderer;
class ProceduralRenderer;
class Projector;

// Marks a component as already on its world's render list. A copy starts off the list, so a clone joins
// on its own OnEnable.
struct RenderListSlot {
    bool listed = false;
    RenderListSlot() = default;
    RenderListSlot(const RenderListSlot& /*other*/) {}
    RenderListSlot& operator=(const RenderListSlot& /*other*/) { return *this; }
};

// A component that makes its own draw items for each camera that sees its object's layer (particles,
// lines, trails). The items may point at meshes and materials the component owns: they are drawn before
// the next update.
class ProceduralRenderer : public Behaviour {
public:
    ProceduralRenderer() = default;
    ProceduralRenderer(const ProceduralRenderer& other) : Behaviour(other) {}
    virtual void AppendItems(const Camera& camera, std::vector<DrawItem>& out) const = 0;
    // At most how many items AppendItems adds, so a pass can make room once.
    [[nodiscard]] virtual std::size_t MaxItems() const = 0;
    // Joins the world's render lists.
    void OnEnable() override;

private:
    friend class RenderSystem;
    RenderListSlot slot_;
};

class RenderSystem {
public:
    // Gathers and draws one frame of the world through the back end.
    static void Render(World& world, RenderBackend& backend);
    // Stands in for Render on frames nobody draws (a headless run's null back end): takes the back end's
    // screen size and, once a list has doubled, lets go of the entries whose objects were destroyed, so the
    // lists stay the size of the live world. The next Render gathers as usual.
    static void SkipFrame(World& world, const RenderBackend& backend);
    // The world's render system (a world service).
    [[nodiscard]] static RenderSystem& Of(World& world);
    // The current world's screen size (the last frame's back-end size; 540 x 960 before the first frame).
    [[nodiscard]] static ScreenInfo CurrentScreen();

    // Fills 2D lists each frame after the cameras' gathering; lists draw in sortingOrder, then in the order
    // the passes were added. The pass lives as long as the returned token.
    using OverlayPass = std::function<void(std::vector<DrawList2D>& lists, const ScreenInfo& screen)>;
    [[nodiscard]] std::shared_ptr<void> AddOverlayPass(OverlayPass pass);

    // The submission for the world as it stands (what Render hands to the back end).
    [[nodiscard]] FrameSubmission BuildFrame(World& world, ScreenInfo screen);

    [[nodiscard]] ScreenInfo Screen() const { return screen_; }
    void SetScreen(ScreenInfo screen) { screen_ = screen; }

    // Called by the components' OnEnable: the frame then walks these lists instead of every object.
    // Entries that were destroyed, disabled or deactivated drop out at the next frame.
    void Track(Camera& camera, RenderListSlot& slot);
    void Track(MeshRenderer& renderer, RenderListSlot& slot);
    void Track(Light& light, RenderListSlot& slot);
    void Track(ProceduralRenderer& renderer, RenderListSlot& slot);
    void Track(Projector& projector, RenderListSlot& slot);
    // Takes a component off the list bookkeeping (the list itself drops it during the frame).
    template <class T>
    static void Unlist(T& item) {
        item.slot_.listed = false;
    }
    // The enabled cameras in their draw order (depth, then enable order).
    [[nodiscard]] std::vector<Camera*> ActiveCameras();

private:
    void ForgetDestroyed();

    ScreenInfo screen_;
    std::size_t listedAfterForget_ = 0;  // the lists' total length after the last ForgetDestroyed
    std::vector<Handle<Camera>> cameras_;
    std::vector<Handle<MeshRenderer>> renderers_;
    std::vector<Handle<Light>> lights_;
    std::vector<Handle<ProceduralRenderer>> procedural_;
    std::vector<Handle<Projector>> projectors_;
    std::vector<std::weak_ptr<OverlayPass>> overlays_;
};

}  // namespace engine
