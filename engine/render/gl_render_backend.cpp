/*
 * Draws a submitted frame with OpenGL: camera passes first, then 2D overlay lists, into a
 * framebuffer of its own that is copied to the window when the surface has one. CPU-side meshes,
 * textures and render targets are looked up by id in maps of GPU copies, which are made or
 * refreshed on first use and dropped after long disuse. Constructors make the context current and
 * build the built-in shaders, and Render draws passes and lists only if they all built. Drawing
 * code changes global GL state freely, so each stage sets what it depends on and resets the rest
 * before it ends.
 */
#include "engine/render/gl_render_backend.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/detail/gl_resources.h"
#include "engine/render/detail/gl_shaders.h"
#include "engine/render/offscreen_gl_context.h"

namespace engine {
namespace {

using namespace engine::detail;

constexpr std::int64_t kEvictAfterFrames = 600;  // GPU copies unused this long are freed

// GPU copy of one mesh. A version of 0 marks an entry that has had no upload, so the scheme relies
// on Mesh::Version() being above 0 for real content.
struct GpuMesh {
    GlVertexArray vao;
    GlBuffer vertices;
    GlBuffer indices;
    GLsizei indexCount = 0;
    std::uint64_t version = 0;
    std::int64_t lastUsed = 0;
};

struct GpuTexture {
    GlTexture texture;
    std::uint64_t version = 0;
    std::int64_t lastUsed = 0;
};

struct GpuTarget {
    GlRenderTarget target;
    std::int64_t lastUsed = 0;
};

// A linked program and the kind of drawing it serves. GL keeps uniform values inside the program
// object, so per-pass values survive switches to other programs and need setting once per pass.
struct Program {
    GlProgram gl;
    bool is2D = false;
    std::int64_t passSerial = -1;  // which camera pass its per-pass uniforms were set for
};

}  // namespace

// Holds the GL objects and the caches. The maps are node-based, so a pointer to an entry stays
// good while others are inserted; aliases and the drawing code depend on this.
struct GlRenderBackend::Impl {
    std::unique_ptr<GlSurface> owned;  // first, so it goes last: GL objects are freed in its context
    GlSurface& surface;
    bool ready = false;
    // Frames rendered so far, starting at 1 for the first Render. It is the clock for every
    // lastUsed stamp.
    std::int64_t frame = 0;
    // Raised before each camera pass and not reset between frames, so its first used value is 1
    // and a program's initial -1 can't match it.
    std::int64_t passSerial = 0;
    RenderStats stats;
    std::unordered_map<std::string, Program> programs;
    // The pointers lead into programs, whose entries are replaced in place but not erased.
    std::unordered_map<std::string, Program*> aliases;  // content names resolved to built-in programs
    std::unordered_set<std::string> warnedShaders;
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    std::unordered_map<std::uint64_t, GpuTarget> targets;
    // The frame is composed here rather than in the window's own framebuffer, which lets
    // ReadPixels work after a buffer swap and without a window.
    GlRenderTarget screen;
    GlVertexArray vao2D;
    GlBuffer vbo2D;
    GlBuffer ibo2D;

    // The surface is borrowed: it must outlive the backend, whose destructor still makes it
    // current.
    explicit Impl(GlSurface& w) : surface(w) {}
    // Surface is bound through owned, not through w, because w has already been moved from at that
    // point. This needs owned to be declared before surface.
    explicit Impl(std::unique_ptr<GlSurface> w) : owned(std::move(w)), surface(*owned) {}

    // Compiles a shader pair under a name, with the header for desktop GL or GLES in front of both
    // bodies. On failure an existing program of that name stays in use. On success it is replaced
    // at the same address, so aliases hold, and its passSerial returns to -1, which makes the next
    // pass send its uniforms again.
    bool Build(const std::string& name, const ShaderSource& src) {
        const std::string header = ShaderHeader(surface.IsGles());
        Program p;
        p.gl = GlProgram::Build(name, header + src.vertex, header + src.fragment);
        p.is2D = src.is2D;
        if (!p.gl.IsValid()) return false;
        programs[name] = std::move(p);
        return true;
    }

    // Finds a program in steps: the exact name if its kind fits, a remembered alias, the built-in
    // that Shaders::Resolve names, and last the default of the wanted kind. The default isn't
    // stored as an alias, so a shader added later under the missing name is picked up at its next
    // draw.
    Program* ProgramFor(const std::string& shader, bool want2D) {
        auto it = programs.find(shader);
        if (it != programs.end() && it->second.is2D == want2D) return &it->second;
        if (auto alias = aliases.find(shader); alias != aliases.end()) return alias->second;
        const std::string resolved = Shaders::Resolve(shader);
        if (resolved != shader) {
            auto target = programs.find(resolved);
            if (target != programs.end() && target->second.is2D == want2D) {
                aliases[shader] = &target->second;
                return &target->second;
            }
        }
        // An unknown (or wrong-kind) shader still draws, with the built-in of its kind.
        if (warnedShaders.insert(shader + (want2D ? "/2d" : "/3d")).second) {
            Log::Warn("render: no {} shader named '{}'; using the default", want2D ? "2D" : "3D", shader);
        }
        return &programs[want2D ? Shaders::kUi : Shaders::kLit];
    }

    // Returns the GPU copy of a mesh, uploading it only when its version differs from the stored
    // one. An evicted mesh comes back as a fresh entry and is uploaded in full.
    GpuMesh* MeshFor(const Mesh& mesh) {
        GpuMesh& gm = meshes[mesh.Id()];
        gm.lastUsed = frame;
        if (gm.version == mesh.Version()) return &gm;
        if (!gm.vao.IsValid()) {
            gm.vao = MakeVertexArray();
            gm.vertices = MakeBuffer();
            gm.indices = MakeBuffer();
        }
        // The vertex array has to be bound first: it records the index buffer binding and the
        // attribute layout set below.
        glBindVertexArray(gm.vao.Get());
        glBindBuffer(GL_ARRAY_BUFFER, gm.vertices.Get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
                     mesh.Vertices().data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.indices.Get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                     mesh.Indices().data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, uv)));
        // Unbinding keeps a later GL_ELEMENT_ARRAY_BUFFER bind from replacing this mesh's index
        // buffer inside its vertex array. DrawPass binds the array again to draw.
        glBindVertexArray(0);
        gm.indexCount = static_cast<GLsizei>(mesh.Indices().size());
        gm.version = mesh.Version();
        return &gm;
    }

    // Returns the framebuffer for a render texture and builds it anew when the size or channel
    // count has changed, which discards the old picture. It may change the framebuffer binding,
    // clear colour and colour mask, so callers set those afterwards.
    GlRenderTarget* TargetFor(const RenderTexture& rt) {
        GpuTarget& t = targets[rt.Id()];
        t.lastUsed = frame;
        const bool oneChannel = rt.Format() != TextureFormat::Rgba8;
        if (!t.target.framebuffer.IsValid() || t.target.width != rt.Width() ||
            t.target.height != rt.Height() || t.target.singleChannel != oneChannel) {
            // The clear below acts on the bound framebuffer, so it relies on Create leaving the
            // new one bound.
            t.target.Create(rt.Width(), rt.Height(), rt.DepthBits(), oneChannel);
            // A new target starts transparent, whatever scissor or mask the caller has set.
            const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
            glDisable(GL_SCISSOR_TEST);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            if (scissor == GL_TRUE) glEnable(GL_SCISSOR_TEST);
        }
        return &t.target;
    }

    // Gives the GL texture name to sample, uploading new pixels when the version has changed; null
    // stands for the shared white texture. An upload binds to the active texture unit, so the
    // caller must select the unit before calling.
    GLuint TextureFor(const Texture* texture) {
        if (texture == nullptr) texture = Texture::White().get();
        if (texture->IsRenderTexture()) {
            // Sampling a render texture can create its framebuffer in the middle of a pass.
            // Putting the old binding back keeps the following draws going to the pass's own
            // target. The lookup also counts as use, so a target that is only sampled isn't
            // evicted.
            GLint bound = 0;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
            const GLuint color = TargetFor(static_cast<const RenderTexture&>(*texture))->color.Get();
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
            return color;
        }
        GpuTexture& gt = textures[texture->Id()];
        gt.lastUsed = frame;
        if (gt.version == texture->Version()) return gt.texture.Get();
        if (!gt.texture.IsValid()) gt.texture = MakeTexture();
        glBindTexture(GL_TEXTURE_2D, gt.texture.Get());
        // Rows are tightly packed. With GL's default alignment of 4, a one-byte format 5 pixels
        // wide would be read as 8 bytes per row, skewing the image and running past its end.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (texture->Format() == TextureFormat::Alpha8) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->Width(), texture->Height(), 0, GL_RED,
                         GL_UNSIGNED_BYTE, texture->Pixels().data());
            // Sampled as white with the byte as alpha, so glyphs take the vertex colour.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        } else if (texture->Format() == TextureFormat::R8) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->Width(), texture->Height(), 0, GL_RED,
                         GL_UNSIGNED_BYTE, texture->Pixels().data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture->Pixels().data());
        }
        // Filter and wrap are sent only together with an upload, so a change to either takes
        // effect when the texture's version next changes.
        const GLint filter = texture->filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        gt.version = texture->Version();
        return gt.texture.Get();
    }

    // _Color white and _MainTex the given texture (or white) first, then whatever the material sets.
    void ApplyMaterial(Program& p, const Material* m, const Texture* mainTexture) {
        int unit = 0;
        glUniform4f(p.gl.Uniform("_Color"), 1.0f, 1.0f, 1.0f, 1.0f);
        if (!p.is2D) {
            // Defaults for the 3D properties a material may leave unset.
            glUniform1f(p.gl.Uniform("_Threshold"), 0.0f);
            glUniform1f(p.gl.Uniform("_CAlbedoC"), 1.0f);
            glUniform1f(p.gl.Uniform("_ShadowStrength"), 0.6f);
        }
        const Texture* main = mainTexture;
        if (main == nullptr && m != nullptr && m->MainTexture() != nullptr) main = m->MainTexture().get();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(main));
        glUniform1i(p.gl.Uniform("_MainTex"), unit++);
        if (m == nullptr) return;
        for (const Material::Property& prop : m->Properties()) {
            const GLint loc = p.gl.Uniform(prop.name);
            // A property the shader doesn't use has no location. Skipping it here also saves a
            // texture unit.
            if (loc < 0) continue;
            switch (prop.kind) {
                case Material::Property::Kind::Float:
                    glUniform1f(loc, prop.value);
                    break;
                case Material::Property::Kind::Color:
                    glUniform4fv(loc, 1, glm::value_ptr(prop.color));
                    break;
                case Material::Property::Kind::Texture:
                    // _MainTex is already on unit 0, where an explicit mainTexture takes
                    // precedence over the material's. Once units 0 to 7 are taken, further
                    // textures are left unbound.
                    if (prop.name == "_MainTex" || unit >= 8) break;
                    // The unit is chosen before TextureFor runs, so the bind inside an upload
                    // can't displace the main texture on unit 0.
                    glActiveTexture(GL_TEXTURE0 + unit);
                    glBindTexture(GL_TEXTURE_2D, TextureFor(prop.texture.get()));
                    glUniform1i(loc, unit++);
                    glActiveTexture(GL_TEXTURE0);
                    break;
            }
        }
    }

    static void ApplyBlend(BlendMode blend) {
        if (blend == BlendMode::Opaque) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        if (blend == BlendMode::Additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else if (blend == BlendMode::Multiply) {
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
        } else {
            // Alpha has its own source factor of one, so coverage adds up properly in transparent
            // targets: a source alpha of 0.5 over 0 stores 0.5, where GL_SRC_ALPHA would store
            // 0.25.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
    }

    // Draws one camera's items into its viewport of the screen or a render texture: clear, sort,
    // then set the full state for each item. Items without a mesh, material or indices are
    // dropped.
    void DrawPass(const CameraPass& pass) {
        ++passSerial;
        ++stats.cameraPasses;
        GlRenderTarget* target = pass.target != nullptr ? TargetFor(*pass.target) : &screen;
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer.Get());
        const PixelRect& vp = pass.viewport;
        glViewport(vp.x, vp.y, vp.width, vp.height);
        // glClear ignores the viewport but obeys the scissor box, so this confines the clear to
        // the camera's rectangle and keeps what other cameras drew beside it.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.x, vp.y, vp.width, vp.height);
        // Clears obey the write masks too, so colour and depth writes must be on before the clear
        // below.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        if (pass.clear == ClearFlags::SolidColor || pass.clear == ClearFlags::Skybox) {
            glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (pass.clear == ClearFlags::DepthOnly) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }

        std::vector<const DrawItem*> order;
        order.reserve(pass.items.size());
        for (const DrawItem& item : pass.items) {
            if (item.mesh != nullptr && item.material != nullptr && !item.mesh->Indices().empty()) {
                order.push_back(&item);
            }
        }
        // Measured from the camera to the model's origin, the translation column of its matrix,
        // not to its nearest surface.
        auto distance = [&](const DrawItem* d) {
            return glm::distance(glm::vec3(d->model[3]), pass.position);
        };
        // Queue decides first, then sortingOrder, then opaque before blended. Within one queue and
        // order, an opaque item and blended ones at distances 5 and 9 are drawn as opaque, 9, 5.
        // Opaque items are grouped by material address, and the stable sort keeps submission order
        // for ties.
        std::stable_sort(order.begin(), order.end(), [&](const DrawItem* a, const DrawItem* b) {
            const int qa = a->material->EffectiveQueue();
            const int qb = b->material->EffectiveQueue();
            if (qa != qb) return qa < qb;
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            const bool blendA = a->material->EffectiveBlend() != BlendMode::Opaque;
            const bool blendB = b->material->EffectiveBlend() != BlendMode::Opaque;
            if (blendA && blendB) return distance(a) > distance(b);  // back to front
            if (blendA != blendB) return blendB;
            return a->material < b->material;
        });

        const glm::mat4 viewProj = pass.projection * pass.view;
        // Front faces wind clockwise here, the reverse of GL's default.
        glFrontFace(GL_CW);
        for (const DrawItem* item : order) {
            const Material& m = *item->material;
            Program* p = ProgramFor(m.Shader(), false);
            if (p == nullptr || !p->gl.IsValid()) continue;
            glUseProgram(p->gl.Get());
            if (p->passSerial != passSerial) {
                p->passSerial = passSerial;
                glUniformMatrix4fv(p->gl.Uniform("u_ViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
                glUniform3fv(p->gl.Uniform("u_Ambient"), 1, glm::value_ptr(glm::vec3(pass.lighting.ambient)));
                glUniform3fv(p->gl.Uniform("u_LightDir"), 1, glm::value_ptr(pass.lighting.lightDirection));
                glUniform3fv(p->gl.Uniform("u_LightColor"), 1,
                             glm::value_ptr(glm::vec3(pass.lighting.lightColor)));
            }
            // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
            // multiplies a normal's x by 0.5. Its length isn't preserved.
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item->model)));
            glUniformMatrix4fv(p->gl.Uniform("u_Model"), 1, GL_FALSE, glm::value_ptr(item->model));
            glUniformMatrix3fv(p->gl.Uniform("u_NormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
            glUniform4fv(p->gl.Uniform("u_Tint"), 1, glm::value_ptr(item->tint));
            const ProjectorView* projector =
                item->projector >= 0 && item->projector < static_cast<int>(pass.projectors.size())
                    ? &pass.projectors[static_cast<std::size_t>(item->projector)]
                    : nullptr;
            // An item whose projector index is negative or past the end gets an identity matrix
            // and +Z, so no projector from an earlier item stays in the uniforms.
            const glm::mat4 projection = projector != nullptr ? projector->viewProjection : glm::mat4(1.0f);
            const glm::vec3 castDir = projector != nullptr ? projector->forward : glm::vec3(0, 0, 1);
            glUniformMatrix4fv(p->gl.Uniform("u_Projector"), 1, GL_FALSE, glm::value_ptr(projection));
            glUniform3fv(p->gl.Uniform("u_ProjectorDir"), 1, glm::value_ptr(castDir));
            ApplyMaterial(*p, &m, nullptr);
            ApplyBlend(m.EffectiveBlend());
            if (m.depthTest) {
                glEnable(GL_DEPTH_TEST);
                // Equal depth passes, so the same surface can be drawn again over itself; GL_LESS
                // would reject the second draw.
                glDepthFunc(GL_LEQUAL);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
            // With the depth test disabled GL writes no depth, whatever this mask says.
            glDepthMask(m.EffectiveDepthWrite() ? GL_TRUE : GL_FALSE);
            if (m.cull == CullMode::Off) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
                glCullFace(m.cull == CullMode::Back ? GL_BACK : GL_FRONT);
                // A mirrored model turns its triangles over.
                glFrontFace(glm::determinant(glm::mat3(item->model)) < 0.0f ? GL_CCW : GL_CW);
            }
            GpuMesh* gm = MeshFor(*item->mesh);
            glBindVertexArray(gm->vao.Get());
            glDrawElements(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats.meshDraws;
        }
        glBindVertexArray(0);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
    }

    // Masks nest by counting in the stencil buffer. PushMask at level 0 raises 0 to 1 under its
    // shape, and content then draws Inside at level 1. A nested PushMask at level 1 raises 1 to 2,
    // PopMask at level 2 brings it back to 1, and PopMask at level 1 to 0. Each pop must cover the
    // same shape as its push, or counts are left behind.
    void ApplyStencil(const DrawCommand2D& c) {
        switch (c.stencil) {
            case StencilMode::None:
                glDisable(GL_STENCIL_TEST);
                return;
            case StencilMode::PushMask:
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(GL_EQUAL, c.stencilLevel, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
                return;
            case StencilMode::PopMask:
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(GL_EQUAL, c.stencilLevel, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
                return;
            case StencilMode::Inside:
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(GL_EQUAL, c.stencilLevel, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                return;
            case StencilMode::Outside:
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(GL_NOTEQUAL, c.stencilLevel, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                return;
        }
    }

    // Draws a 2D list in command order with no depth test, so later commands cover earlier ones.
    // All vertices and indices are uploaded once, and each command draws a range of them.
    void DrawList(const DrawList2D& list) {
        if (list.IsEmpty()) return;
        ++stats.overlayLists;
        GlRenderTarget* target = list.target != nullptr ? TargetFor(*list.target) : &screen;
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer.Get());
        glViewport(0, 0, target->width, target->height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        // The stencil is cleared for each list, so mask levels start at 0 every time. The clear
        // obeys the stencil mask and the scissor, hence the full mask here and the scissor test
        // turned off above.
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);

        glBindVertexArray(vao2D.Get());
        glBindBuffer(GL_ARRAY_BUFFER, vbo2D.Get());
        // New storage goes into the same buffer object, so the attribute layout that Init recorded
        // in vao2D remains valid.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(Vertex2D)),
                     list.Vertices().data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo2D.Get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.Indices().size() * sizeof(std::uint32_t)),
                     list.Indices().data(), GL_STREAM_DRAW);

        // Positions are target pixels with the origin at the bottom left: in a target 800 wide, x
        // = 200 maps to -0.5 in clip space.
        const glm::mat4 proj = glm::ortho(0.0f, static_cast<float>(target->width), 0.0f,
                                          static_cast<float>(target->height), -1.0f, 1.0f);
        for (const DrawCommand2D& c : list.Commands()) {
            if (c.indexCount == 0) continue;
            const Material* m = c.material;
            Program* p = ProgramFor(m != nullptr ? m->Shader() : std::string(Shaders::kUi), true);
            if (p == nullptr || !p->gl.IsValid()) continue;
            glUseProgram(p->gl.Get());
            glUniformMatrix4fv(p->gl.Uniform("u_Proj"), 1, GL_FALSE, glm::value_ptr(proj));
            // The command's texture wins over the material's: sprites share one material.
            ApplyMaterial(*p, m, c.texture != nullptr ? c.texture : nullptr);
            if (c.texture == nullptr && (m == nullptr || m->MainTexture() == nullptr)) {
                glBindTexture(GL_TEXTURE_2D, TextureFor(nullptr));
            }
            ApplyBlend(m != nullptr ? m->blend : BlendMode::AlphaBlend);
            if (c.clip) {
                glEnable(GL_SCISSOR_TEST);
                // GL rejects a negative scissor size and would keep the previous box. Clamped to
                // 0, an empty clip draws nothing.
                glScissor(c.clip->x, c.clip->y, std::max(c.clip->width, 0), std::max(c.clip->height, 0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            ApplyStencil(c);
            // With colour writes off a command still changes the stencil, so a mask shape can take
            // effect without being visible.
            const GLboolean write = c.writeColor ? GL_TRUE : GL_FALSE;
            glColorMask(write, write, write, write);
            glBindVertexArray(vao2D.Get());
            // GL takes the start as a byte offset into the bound index buffer, with 4 bytes per
            // index: firstIndex 6 starts at byte 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::uintptr_t>(c.firstIndex) * 4));
            ++stats.commands2D;
            stats.triangles2D += static_cast<int>(c.indexCount / 3);
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }

    template <class Map>
    void Evict(Map& map) {
        std::erase_if(map, [&](const auto& kv) { return frame - kv.second.lastUsed > kEvictAfterFrames; });
    }
};

GlRenderBackend::GlRenderBackend(GlSurface& surface) : impl_(std::make_unique<Impl>(surface)) {
    Init();
}

GlRenderBackend::GlRenderBackend(std::unique_ptr<GlSurface> surface)
    : impl_(std::make_unique<Impl>(std::move(surface))) {
    Init();
}

// Shared by both constructors: makes the context current, builds the built-in programs and records
// the 2D vertex layout. The chain of builds stops at the first failure.
void GlRenderBackend::Init() {
    Impl& s = *impl_;
    s.surface.MakeCurrent();
    s.ready = s.Build(Shaders::kUnlit, UnlitShader()) && s.Build(Shaders::kLit, LitShader()) &&
              s.Build(Shaders::kUi, UiShader()) && s.Build(Shaders::kUiGrey, UiGreyShader()) &&
              s.Build(Shaders::kSilhouette, SilhouetteShader()) &&
              s.Build(Shaders::kParticle, ParticleShader()) &&
              s.Build(Shaders::kProjectorMultiply, ProjectorShader());
    if (!s.ready) Log::Error("render: built-in shaders failed; the GL back end draws nothing");
    s.vao2D = MakeVertexArray();
    s.vbo2D = MakeBuffer();
    s.ibo2D = MakeBuffer();
    glBindVertexArray(s.vao2D.Get());
    // glVertexAttribPointer captures the buffer bound at the time of the call, so the vertex
    // buffer must be bound before the layout is set.
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo2D.Get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo2D.Get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);
}

// The body runs before impl_ is destroyed, so the GL objects are deleted with their own context
// current.
GlRenderBackend::~GlRenderBackend() {
    impl_->surface.MakeCurrent();
}

const char* GlRenderBackend::Name() const {
    return impl_->surface.HasScreen() ? "gl" : "gl-offscreen";
}
ScreenInfo GlRenderBackend::Screen() const {
    return impl_->surface.DrawableSize();
}
RenderStats GlRenderBackend::Stats() const {
    return impl_->stats;
}
bool GlRenderBackend::IsReady() const {
    return impl_->ready;
}

// Adds a shader or replaces one of the same name, built-ins included. The bodies must not carry
// the common header, which Build puts in front. Returns false if the build fails.
bool GlRenderBackend::AddShader(const std::string& name, const std::string& vertexBody,
                                const std::string& fragmentBody, bool is2D) {
    impl_->surface.MakeCurrent();
    return impl_->Build(name, {vertexBody, fragmentBody, is2D});
}

void GlRenderBackend::Render(const FrameSubmission& frame) {
    Impl& s = *impl_;
    s.surface.MakeCurrent();
    ++s.frame;
    // Counters restart each frame, except frames, which carries the running total.
    s.stats = RenderStats{};
    s.stats.frames = s.frame;
    const ScreenInfo size = s.surface.DrawableSize();
    // The screen target follows the surface's size, so a resize takes effect at the next frame.
    if (!s.screen.framebuffer.IsValid() || s.screen.width != size.width || s.screen.height != size.height) {
        s.screen.Create(size.width, size.height, 24);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, s.screen.framebuffer.Get());
    glViewport(0, 0, size.width, size.height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (s.ready) {
        // Cameras go before overlays, each in submission order, so 2D lists aimed at the screen
        // lie on top.
        for (const CameraPass& pass : frame.cameras) s.DrawPass(pass);
        for (const DrawList2D& list : frame.overlays) s.DrawList(list);
    }
    if (s.surface.HasScreen()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.screen.framebuffer.Get());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // A blit obeys the scissor test, so it depends on DrawPass and DrawList leaving that off;
        // otherwise only part of the window would be updated.
        glBlitFramebuffer(0, 0, size.width, size.height, 0, 0, size.width, size.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        s.surface.SwapBuffers();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // The sweep runs every 120 frames, so entries outlive the limit a little: one last used in
    // frame 100 is 500 frames old at frame 600 and stays, then 620 old at frame 720 and goes.
    if (s.frame % 120 == 0) {
        s.Evict(s.meshes);
        s.Evict(s.textures);
        s.Evict(s.targets);
    }
    // One error is fetched every frame, which also clears it in GL, but only frames 1 to 4 log it.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && s.frame < 5) {
        Log::Warn("render: GL error 0x{:x} in frame {}", static_cast<unsigned>(error), s.frame);
    }
}

// Copies the last rendered frame from the offscreen target, waiting for the GPU to finish it.
// Empty before the first Render, when no target exists.
std::optional<Image> GlRenderBackend::ReadPixels() {
    Impl& s = *impl_;
    if (!s.screen.framebuffer.IsValid()) return std::nullopt;
    s.surface.MakeCurrent();
    Image image;
    image.width = s.screen.width;
    image.height = s.screen.height;
    // The cast comes first so that the whole product is computed in size_t; 1920 by 1080 needs
    // 8294400 bytes.
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, s.screen.framebuffer.Get());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    image.FlipVertically();  // GL reads bottom up; images run top down
    return image;
}

// Looks the target up without creating it or refreshing its lastUsed, so the result is empty for a
// texture not yet drawn to or sampled, and for one that has been evicted.
std::optional<Image> GlRenderBackend::ReadTexture(const RenderTexture& texture) {
    Impl& s = *impl_;
    auto it = s.targets.find(texture.Id());
    if (it == s.targets.end() || !it->second.target.framebuffer.IsValid()) return std::nullopt;
    s.surface.MakeCurrent();
    const GlRenderTarget& target = it->second.target;
    Image image;
    image.width = target.width;
    image.height = target.height;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer.Get());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // RGBA bytes read from any normalised colour buffer: a one-channel target gives (r, 0, 0, 255).
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    image.FlipVertically();
    return image;
}

// Without a window the result is the null backend at the given size. The window is borrowed and
// must outlive the backend. A shader failure isn't reported here; IsReady() tells.
std::unique_ptr<RenderBackend> MakeRenderBackend(Window* window, ScreenInfo headlessSize) {
    if (window == nullptr) return std::make_unique<NullRenderBackend>(headlessSize);
    return std::make_unique<GlRenderBackend>(*window);
}

// Unlike MakeRenderBackend, this returns null if either the context or the built-in shaders fail.
// The backend owns the context, so giving up after a shader failure frees both.
std::unique_ptr<RenderBackend> MakeOffscreenRenderBackend(ScreenInfo size, std::string* reason) {
    std::unique_ptr<OffscreenGlContext> context = OffscreenGlContext::Create(size, reason);
    if (!context) return nullptr;
    auto backend = std::make_unique<GlRenderBackend>(std::move(context));
    if (!backend->IsReady()) {
        if (reason != nullptr) *reason = "the built-in shaders did not build on the offscreen context";
        return nullptr;
    }
    return backend;
}

}  // namespace engine
