#include "engine/ui/ui_renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

void UiRenderer::Build(const UiSystem& ui, std::vector<DrawList2D>& out) {
    const std::vector<UiSortGroup>& groups = ui.Groups();
    if (cache_.size() < groups.size()) cache_.resize(groups.size());
    for (std::size_t k = 0; k < groups.size(); ++k) {
        const UiSortGroup& group = groups[k];
        if (group.items.empty()) continue;
        const MeshContext ctx{group.canvas != nullptr ? group.canvas->ScaleFactor() : 1.0f};
        Cached& cached = cache_[k];
        if (cached.canvas != group.canvas || cached.version != group.version ||
            cached.scale != ctx.pixelsPerUnit) {
            cached.list.Clear();
            BuildGroup(group, ctx, cached.list);
            cached.canvas = group.canvas;
            cached.version = group.version;
            cached.scale = ctx.pixelsPerUnit;
        }
        out.push_back(cached.list);
    }
}

void UiRenderer::BuildGroup(const UiSortGroup& group, const MeshContext& ctx, DrawList2D& list) {
    list.sortingOrder = group.sortingOrder;
    {
        for (const UiDrawItem& item : group.items) {
            Graphic& g = *item.graphic;
            const glm::vec4 tint = g.Tint() * glm::vec4(1.0f, 1.0f, 1.0f, item.alpha);
            DrawList2D::State state;
            state.material = g.GetMaterial().get();
            state.clip = item.clip;
            state.stencilLevel = item.stencilLevel;
            switch (item.kind) {
                case UiDrawItem::Kind::Graphic:
                    if (tint.a <= 0.0f) continue;  // fully faded: nothing to draw
                    state.stencil = item.stencilLevel == 0 ? StencilMode::None
                                    : item.stencilInverted ? StencilMode::Outside
                                                           : StencilMode::Inside;
                    break;
                case UiDrawItem::Kind::MaskPush:
                    state.stencil = StencilMode::PushMask;
                    state.writeColor = item.showMaskGraphic && tint.a > 0.0f;
                    break;
                case UiDrawItem::Kind::MaskPop:
                    state.stencil = StencilMode::PopMask;
                    state.writeColor = false;
                    break;
            }
            const UiMesh& mesh = g.Mesh(ctx);
            if (mesh.IsEmpty()) continue;
            scratch_.resize(mesh.vertices.size());
            for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
                const Vertex2D& v = mesh.vertices[i];
                const glm::vec4 p = item.toScreen * glm::vec4(v.position, 0.0f, 1.0f);
                scratch_[i] = {{p.x, p.y}, v.uv, v.color * tint};
            }
            for (const UiMesh::Section& s : mesh.sections) {
                state.texture = s.texture != nullptr ? s.texture : g.MainTexture();
                list.AddTriangles(state, scratch_,
                                  std::span(mesh.indices).subspan(s.firstIndex, s.indexCount));
            }
        }
    }
}

std::shared_ptr<void> UiRenderer::InstallOverlay(World& world) {
    auto renderer = std::make_shared<UiRenderer>();
    UiSystem* ui = &world.Service<UiSystem>();
    std::shared_ptr<void> pass = RenderSystem::Of(world).AddOverlayPass(
        [renderer, ui](std::vector<DrawList2D>& lists, const ScreenInfo& screen) {
            ui->SetScreen({static_cast<float>(screen.width), static_cast<float>(screen.height)},
                          ui->HasCustomSafeArea() ? std::optional<UiRect>(ui->SafeArea()) : std::nullopt);
            ui->Update();
            renderer->Build(*ui, lists);
        });
    return pass;
}

}  // namespace engine
