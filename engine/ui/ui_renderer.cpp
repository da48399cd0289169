/*
 * Turns sort groups into draw lists and keeps them between frames. A group whose canvas, scale and
 * version are unchanged reuses its lists as they are; otherwise it is cut into runs again and only
 * runs whose items differ are rebuilt. The overlay pass updates the UI right before building, so
 * the lists match the current tree.
 */
#include "engine/ui/ui_renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {

// Items per run of a big canvas: small enough that one change rebuilds little, big enough that a screen
// stays a handful of lists.
constexpr std::size_t kRunItems = 64;

}  // namespace

// An item's version changes when it is placed again (matrix, clip, alpha), and the draw version
// when the graphic's own content does; both are needed. The caller must first check that the run
// covers the same range, as the stored arrays are indexed by it.
bool UiRenderer::RunIsCurrent(const Run& run, const UiSortGroup& group) {
    for (std::size_t i = run.begin; i < run.end; ++i) {
        const UiDrawItem& item = group.items[i];
        const std::size_t k = i - run.begin;
        if (item.graphic != run.graphics[k] || item.version != run.itemVersions[k] ||
            item.graphic->DrawVersion() != run.drawVersions[k])
            return false;
    }
    return true;
}

void UiRenderer::Build(const UiSystem& ui, std::vector<DrawList2D>& out) {
    const std::vector<UiSortGroup>& groups = ui.Groups();
    // Entries match groups by position and are never shrunk. If groups change places, the canvas
    // comparison below notices.
    if (cache_.size() < groups.size()) cache_.resize(groups.size());
    for (std::size_t k = 0; k < groups.size(); ++k) {
        const UiSortGroup& group = groups[k];
        if (group.items.empty()) continue;
        const MeshContext ctx{group.canvas != nullptr ? group.canvas->ScaleFactor() : 1.0f};
        Cached& cached = cache_[k];
        // Meshes are made for a given pixels-per-unit, so a new scale makes every run stale even
        // with equal versions.
        const bool sameCanvas = cached.canvas == group.canvas && cached.scale == ctx.pixelsPerUnit;
        if (!sameCanvas || cached.version != group.version) {
            // Cut into runs at item boundaries outside every mask (the back end clears the stencil per list).
            std::size_t run = 0, begin = 0, open = 0;
            for (std::size_t i = 0; i < group.items.size(); ++i) {
                const UiDrawItem::Kind kind = group.items[i].kind;
                if (kind == UiDrawItem::Kind::MaskPush) ++open;
                if (kind == UiDrawItem::Kind::MaskPop && open > 0) --open;
                const bool last = i + 1 == group.items.size();
                // 150 items without masks become runs of 64, 64 and 22. A mask open from item 60
                // to item 70 delays the first cut, so that run holds 71 items.
                if (!last && (open > 0 || i + 1 - begin < kRunItems)) continue;
                if (run == cached.runs.size()) cached.runs.emplace_back();
                Run& r = cached.runs[run++];
                // Must be decided before begin and end are overwritten, since it compares the old
                // range. A newly added run has end 0, matches nothing and is built.
                const bool same = sameCanvas && r.begin == begin && r.end == i + 1 && RunIsCurrent(r, group);
                r.begin = begin;
                r.end = i + 1;
                if (!same) BuildRun(group, ctx, r);
                begin = i + 1;
            }
            // Drops runs left over from when the group was longer.
            cached.runs.resize(run);
            cached.canvas = group.canvas;
            cached.version = group.version;
            cached.scale = ctx.pixelsPerUnit;
        }
        for (const Run& r : cached.runs) out.push_back(r.list);
    }
}

void UiRenderer::BuildRun(const UiSortGroup& group, const MeshContext& ctx, Run& run) {
    DrawList2D& list = run.list;
    list.Clear();
    list.sortingOrder = group.sortingOrder;
    run.graphics.clear();
    run.itemVersions.clear();
    run.drawVersions.clear();
    // Recorded for every item, also those that draw nothing below, so that a faded or empty
    // graphic is noticed when it comes back.
    for (std::size_t i = run.begin; i < run.end; ++i) {
        const UiDrawItem& item = group.items[i];
        run.graphics.push_back(item.graphic);
        run.itemVersions.push_back(item.version);
        run.drawVersions.push_back(item.graphic->DrawVersion());
    }
    {
        for (std::size_t i = run.begin; i < run.end; ++i) {
            const UiDrawItem& item = group.items[i];
            Graphic& g = *item.graphic;
            // The group's alpha scales only the alpha channel: a tint alpha of 0.8 under a group
            // alpha of 0.5 draws at 0.4.
            const glm::vec4 tint = g.Tint() * glm::vec4(1.0f, 1.0f, 1.0f, item.alpha);
            DrawList2D::State state;
            state.material = g.GetMaterial().get();
            state.clip = item.clip;
            state.stencilLevel = item.stencilLevel;
            switch (item.kind) {
                case UiDrawItem::Kind::Graphic:
                    // Moves on to the next item, not just out of the switch. Mask items don't take
                    // this exit, since their shape has to reach the stencil even when invisible.
                    if (tint.a <= 0.0f) continue;  // fully faded: nothing to draw
                    state.stencil = item.stencilLevel == 0 ? StencilMode::None
                                    : item.stencilInverted ? StencilMode::Outside
                                                           : StencilMode::Inside;
                    break;
                case UiDrawItem::Kind::MaskPush:
                    state.stencil = StencilMode::PushMask;
                    state.writeColor = item.showMaskGraphic && tint.a > 0.0f;
                    break;
                // The mask's mesh is drawn a second time, without colour, to undo what the push
                // marked.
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
                // Lists hold screen positions, so moving a widget means rebuilding its run.
                const glm::vec4 p = item.toScreen * glm::vec4(v.position, 0.0f, 1.0f);
                scratch_[i] = {{p.x, p.y}, v.uv, v.color * tint};
            }
            for (const UiMesh::Section& s : mesh.sections) {
                // Sections share the item's vertices and differ in index range and texture; one
                // without a texture uses the graphic's main one.
                state.texture = s.texture != nullptr ? s.texture : g.MainTexture();
                list.AddTriangles(state, scratch_,
                                  std::span(mesh.indices).subspan(s.firstIndex, s.indexCount));
            }
        }
    }
}

// The pass owns the renderer through the captured pointer, so the cache lives as long as the pass.
std::shared_ptr<void> UiRenderer::InstallOverlay(World& world) {
    auto renderer = std::make_shared<UiRenderer>();
    UiSystem* ui = &world.Service<UiSystem>();
    std::shared_ptr<void> pass = RenderSystem::Of(world).AddOverlayPass(
        [renderer, ui](std::vector<DrawList2D>& lists, const ScreenInfo& screen) {
            ui->SetScreen({static_cast<float>(screen.width), static_cast<float>(screen.height)},
                          ui->HasCustomSafeArea() ? std::optional<UiRect>(ui->SafeArea()) : std::nullopt);
            // Picks up changes made after the late update hook; when nothing changed, this returns
            // early.
            ui->Update();
            renderer->Build(*ui, lists);
        });
    return pass;
}

}  // namespace engine
