// engine/render/render.h: the rendering module's front door.
//   Window            window.h           SDL2 window and GL context (nullptr when there is no display)
//   RenderBackend     render_backend.h   NullRenderBackend here; GlRenderBackend in gl_render_backend.h
//   RenderSystem      render_system.h    gathers a world's frame and hands it to a back end
//   Camera, MeshRenderer, Light          camera.h, mesh_renderer.h, light.h (components)
//   ParticleSystem                       particle_system.h (component)
//   LineRenderer, TrailRenderer          line_renderer.h (components)
//   Projector                            projector.h (component)
//   Mesh, Material, Texture, Font        mesh.h, material.h, texture.h, font.h
//   DrawList2D        draw_list.h        quads and text for the UI
#pragma once

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/projector.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace engine {

// Registers Camera, MeshRenderer, Light, ParticleSystem, LineRenderer, TrailRenderer and Projector with the
// component registry (safe to call twice).
void RegisterRenderComponents();

}  // namespace engine
