/*
 * Creates and deletes OpenGL objects, builds shader programs and sets up offscreen render targets.
 * The Make functions wrap a new name in an owning type, and the Delete functions supply the
 * matching clean-up. Compile and link failures are logged and produce an empty program, and an
 * incomplete target makes Create return false. The calls need a current GL context.
 */
#include "engine/render/detail/gl_resources.h"

#include <vector>

#include "engine/core/log.h"

namespace engine::detail {

// The Delete functions share one signature so that they can serve as template arguments, as
// DeleteProgram does for GlName in Build.
void DeleteBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}
void DeleteVertexArray(GLuint name) {
    glDeleteVertexArrays(1, &name);
}
void DeleteTexture(GLuint name) {
    glDeleteTextures(1, &name);
}
void DeleteFramebuffer(GLuint name) {
    glDeleteFramebuffers(1, &name);
}
void DeleteRenderbuffer(GLuint name) {
    glDeleteRenderbuffers(1, &name);
}
void DeleteProgram(GLuint name) {
    glDeleteProgram(name);
}

GlBuffer MakeBuffer() {
    GLuint n = 0;
    glGenBuffers(1, &n);
    return GlBuffer(n);
}
GlVertexArray MakeVertexArray() {
    GLuint n = 0;
    glGenVertexArrays(1, &n);
    return GlVertexArray(n);
}
GlTexture MakeTexture() {
    GLuint n = 0;
    glGenTextures(1, &n);
    return GlTexture(n);
}
GlFramebuffer MakeFramebuffer() {
    GLuint n = 0;
    glGenFramebuffers(1, &n);
    return GlFramebuffer(n);
}
GlRenderbuffer MakeRenderbuffer() {
    GLuint n = 0;
    glGenRenderbuffers(1, &n);
    return GlRenderbuffer(n);
}

namespace {

GLuint Compile(std::string_view program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the terminating null. At least one zeroed char is kept, so
        // log.data() is a valid empty string even when the driver gives no log.
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error("render: shader '{}' ({}) does not compile: {}", program,
                   kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram GlProgram::Build(std::string_view name, const std::string& vertexSource,
                           const std::string& fragmentSource) {
    GlProgram out;
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this check, so errors in both reach the log in one run. The
    // stage that did compile is deleted here, as no program will take it.
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        if (fs != 0) glDeleteShader(fs);
        return out;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion, so the program keeps what it needs and the
    // shaders go away with it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        Log::Error("render: shader '{}' does not link: {}", name, log);
        glDeleteProgram(program);
        return out;
    }
    out.program_ = GlName<DeleteProgram>(program);
    return out;
}

GLint GlProgram::Uniform(const std::string& name) {
    if (auto it = uniforms_.find(name); it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(program_.Get(), name.c_str());
    // A location of -1, for a name the program does not use, is cached too, so the driver is asked
    // once per name. GL ignores uniform writes to -1.
    uniforms_.emplace(name, location);
    return location;
}

bool GlRenderTarget::Create(int w, int h, int depthBits, bool oneChannel) {
    width = w;
    height = h;
    singleChannel = oneChannel;
    framebuffer = MakeFramebuffer();
    color = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, color.Get());
    if (oneChannel) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    // GL's default minifying filter expects mipmaps. This texture has a single level, so sampling
    // it without this line would treat it as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.Get(), 0);
    // Drops the depth buffer of an earlier Create, so a target remade with depthBits 0 does not
    // keep one of the old size.
    depthStencil.Reset();
    if (depthBits > 0) {
        depthStencil = MakeRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil.Get());
        // 16-bit asks are met with 24: masks need the stencil either way.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depthStencil.Get());
    }
    // Create returns with its framebuffer and colour texture still bound, so callers must bind
    // their own target before drawing elsewhere.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("render: a {}x{} render target is incomplete (0x{:x})", w, h,
                   static_cast<unsigned>(status));
        return false;
    }
    return true;
}

}  // namespace engine::detail
