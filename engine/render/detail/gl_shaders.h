// engine/render/detail/gl_shaders.h: the built-in shader sources. Bodies carry no #version line: the back end
// puts "#version 300 es" or "#version 330 core" (and precision) in front, so one source serves both.
#pragma once

#include <string>

namespace engine::detail {

struct ShaderSource {
    std::string vertex;
    std::string fragment;
    bool is2D = false;  // 2D programs read position/uv/colour; 3D ones position/normal/uv
};

// Vertex inputs: 3D at locations 0 position, 1 normal, 2 uv; 2D at 0 position, 1 uv, 2 colour.
// Uniforms set by the back end: u_Model, u_ViewProj, u_NormalMatrix, u_Ambient, u_LightDir, u_LightColor
// u_Tint, u_Projector (3D); u_Proj (2D); and every material property under its own name ("_Color",
// "_MainTex", ...).
ShaderSource UnlitShader();
ShaderSource LitShader();
ShaderSource SilhouetteShader();
ShaderSource ParticleShader();
ShaderSource ProjectorShader();  // u_Projector, u_ProjectorDir, _ShadowTex, _ShadowStrength
ShaderSource UiShader();
ShaderSource UiGreyShader();

// The line(s) in front of every shader for the context's GLSL flavour.
std::string ShaderHeader(bool gles);

}  // namespace engine::detail
