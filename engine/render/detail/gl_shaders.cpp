#include "engine/render/detail/gl_shaders.h"

namespace engine::detail {
namespace {

const char* const kVertex3D = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat3 u_NormalMatrix;
out vec3 v_Normal;
out vec2 v_Uv;
void main() {
    v_Normal = u_NormalMatrix * a_Normal;
    v_Uv = a_Uv;
    gl_Position = u_ViewProj * (u_Model * vec4(a_Position, 1.0));
}
)";

const char* const kFragment3D = R"(
in vec3 v_Normal;
in vec2 v_Uv;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec3 u_Ambient;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
out vec4 o_Color;
void main() {
    vec4 base = _Color * texture(_MainTex, v_Uv);
#ifdef LIT
    vec3 n = normalize(v_Normal);
    float diffuse = max(dot(n, -normalize(u_LightDir)), 0.0);
    o_Color = vec4(base.rgb * (u_Ambient + u_LightColor * diffuse), base.a);
#else
    o_Color = base;
#endif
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
    return gles ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
                : "#version 330 core\n";
}

ShaderSource UnlitShader() {
    return {kVertex3D, kFragment3D, false};
}
ShaderSource LitShader() {
    return {kVertex3D, std::string("#define LIT 1\n") + kFragment3D, false};
}
ShaderSource UiShader() {
    return {kVertex2D, kFragment2D, true};
}
ShaderSource UiGreyShader() {
    return {kVertex2D, std::string("#define GREY 1\n") + kFragment2D, true};
}

}  // namespace engine::detail
