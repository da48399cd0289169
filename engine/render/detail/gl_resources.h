// engine/render/detail/gl_resources.h: move-only owners of GL objects; each deletes its object when it dies.
// The GL context must be current whenever one is made or destroyed.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <epoxy/gl.h>

namespace engine::detail {

template <void (*Delete)(GLuint)>
class GlName {
public:
    GlName() = default;
    explicit GlName(GLuint name) : name_(name) {}
    ~GlName() { Reset(); }
    GlName(GlName&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlName& operator=(GlName&& other) noexcept {
        if (this != &other) {
            Reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    [[nodiscard]] GLuint Get() const { return name_; }
    [[nodiscard]] bool IsValid() const { return name_ != 0; }
    void Reset() {
        if (name_ != 0) Delete(name_);
        name_ = 0;
    }

private:
    GLuint name_ = 0;
};

void DeleteBuffer(GLuint name);
void DeleteVertexArray(GLuint name);
void DeleteTexture(GLuint name);
void DeleteFramebuffer(GLuint name);
void DeleteRenderbuffer(GLuint name);
void DeleteProgram(GLuint name);

using GlBuffer = GlName<DeleteBuffer>;
using GlVertexArray = GlName<DeleteVertexArray>;
using GlTexture = GlName<DeleteTexture>;
using GlFramebuffer = GlName<DeleteFramebuffer>;
using GlRenderbuffer = GlName<DeleteRenderbuffer>;

GlBuffer MakeBuffer();
GlVertexArray MakeVertexArray();
GlTexture MakeTexture();
GlFramebuffer MakeFramebuffer();
GlRenderbuffer MakeRenderbuffer();

// A linked program with its uniform locations looked up once each.
class GlProgram {
public:
    GlProgram() = default;
    // Compiles and links; an invalid program (with the compiler's log written as an error) on failure.
    static GlProgram Build(std::string_view name, const std::string& vertexSource,
                           const std::string& fragmentSource);
    [[nodiscard]] bool IsValid() const { return program_.IsValid(); }
    [[nodiscard]] GLuint Get() const { return program_.Get(); }
    // -1 when the program has no such active uniform.
    GLint Uniform(const std::string& name);

private:
    GlName<DeleteProgram> program_;
    std::unordered_map<std::string, GLint> uniforms_;
};

// A colour texture with depth and stencil behind it, to draw into and then sample or read back.
struct GlRenderTarget {
    GlFramebuffer framebuffer;
    GlTexture color;
    GlRenderbuffer depthStencil;
    int width = 0;
    int height = 0;
    bool singleChannel = false;
    // (Re)creates at the size; one 8-bit channel (R8) or RGBA8; false (with an error) when the framebuffer
    // is incomplete.
    bool Create(int width, int height, int depthBits, bool singleChannel = false);
};

}  // namespace engine::detail
