/*
 * Pairs one vertex body with one fragment body for each built-in look, all kept as GLSL text. The
 * five 3D looks share a vertex shader, and the two UI looks share both bodies; variants of a
 * fragment body differ by a #define put in front of it. ShaderHeader's text has to go ahead of the
 * result, since GLSL wants #version first. Names and types handed from vertex to fragment stage
 * must match, so changing a shared vertex output touches each look that reads it.
 */
#include "engine/render/detail/gl_shaders.h"

namespace engine::detail {
namespace {

// Writes the outputs for all 3D looks; GLSL lets a fragment stage leave some unread, as the
// silhouette does. v_ProjPos keeps its w, so the perspective divide happens per fragment, where
// interpolation is still correct.
const char* const kVertex3D = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat3 u_NormalMatrix;
uniform mat4 u_Projector;
out vec3 v_Normal;
out vec2 v_Uv;
out vec3 v_LocalPos;
out vec4 v_ProjPos;
void main() {
    v_Normal = u_NormalMatrix * a_Normal;
    v_Uv = a_Uv;
    v_LocalPos = a_Position;
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_ProjPos = u_Projector * world;
    gl_Position = u_ViewProj * world;
}
)";

// Dissolve cuts by smooth value noise over the mesh's own space, so the pattern stays on a moving object.
const char* const kFragment3D = R"(
in vec3 v_Normal;
in vec2 v_Uv;
in vec3 v_LocalPos;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Threshold;
uniform float _CAlbedoC;
uniform vec4 u_Tint;
uniform vec3 u_Ambient;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
out vec4 o_Color;
float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float Noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x),
                   mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),
                   mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
void main() {
    if (_Threshold > 0.0 && (_Threshold >= 1.0 || Noise(v_LocalPos * 7.0) < _Threshold)) discard;
    vec4 base = _Color * u_Tint * texture(_MainTex, v_Uv);
    base.rgb *= _CAlbedoC;
#ifdef LIT
    vec3 n = normalize(v_Normal);
    float diffuse = max(dot(n, -normalize(u_LightDir)), 0.0);
    o_Color = vec4(base.rgb * (u_Ambient + u_LightColor * diffuse), base.a);
#else
    o_Color = base;
#endif
}
)";

// Reads no texture and no u_Tint, so a DrawItem's tint has no effect here: the shape is filled
// with _Color alone.
const char* const kSilhouetteFragment = R"(
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    o_Color = _Color;
}
)";

const char* const kParticleFragment = R"(
in vec2 v_Uv;
uniform vec4 _Color;
uniform vec4 u_Tint;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    o_Color = _Color * u_Tint * texture(_MainTex, v_Uv);
}
)";

// Outside the projector's box, and on faces turned away from it, nothing changes (multiplies by 1).
const char* const kProjectorFragment = R"(
in vec3 v_Normal;
in vec4 v_ProjPos;
uniform sampler2D _ShadowTex;
uniform float _ShadowStrength;
uniform vec3 u_ProjectorDir;
out vec4 o_Color;
void main() {
    vec3 ndc = v_ProjPos.xyz / v_ProjPos.w;
    if (any(greaterThan(abs(ndc), vec3(1.0)))) discard;
    if (dot(normalize(v_Normal), u_ProjectorDir) > 0.0) discard;
    float s = clamp(texture(_ShadowTex, ndc.xy * 0.5 + 0.5).r, 0.0, 1.0) * _ShadowStrength;
    o_Color = vec4(vec3(1.0 - s), 1.0);
}
)";

const char* const kVertex2D = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_Proj;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_Proj * vec4(a_Position, 0.0, 1.0);
}
)";

// With GREY the weights sum to 1, so white stays white, while pure red (1, 0, 0) becomes 0.299 in
// all three channels. Alpha is kept, so a greyed element blends as before.
const char* const kFragment2D = R"(
in vec2 v_Uv;
in vec4 v_Color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    vec4 c = v_Color * _Color * texture(_MainTex, v_Uv);
#ifdef GREY
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c = vec4(grey, grey, grey, c.a);
#endif
    o_Color = c;
}
)";

}  // namespace

std::string ShaderHeader(bool gles) {
    // GLSL ES gives fragment shaders no default float precision, so the ES header must set one;
    // desktop GLSL needs no such line.
    return gles ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
                : "#version 330 core\n";
}

ShaderSource UnlitShader() {
    return {kVertex3D, kFragment3D, false};
}
ShaderSource LitShader() {
    // The define sits ahead of the body so that its #ifdef sees it, and still follows the header
    // added later.
    return {kVertex3D, std::string("#define LIT 1\n") + kFragment3D, false};
}
ShaderSource SilhouetteShader() {
    return {kVertex3D, kSilhouetteFragment, false};
}
ShaderSource ParticleShader() {
    return {kVertex3D, kParticleFragment, false};
}
ShaderSource ProjectorShader() {
    return {kVertex3D, kProjectorFragment, false};
}
ShaderSource UiShader() {
    return {kVertex2D, kFragment2D, true};
}
ShaderSource UiGreyShader() {
    return {kVertex2D, std::string("#define GREY 1\n") + kFragment2D, true};
}

}  // namespace engine::detail
