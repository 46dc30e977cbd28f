#pragma once

#include <string>

#include "app/window/GlApi.h"

namespace app {

// A linked shader pair from GLSL ES 3.00 sources. On a desktop core context the version line
// becomes the desktop one; the rest of the source is the same language.
class GlProgram {
public:
    // One triangle over the whole viewport from three vertices and no buffer, on the far plane
    // (the sky is drawn behind what is there).
    static constexpr const char* FullScreenVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's or linker's words in `error`.
    bool build(const GlApi& gl, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    void release();

    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return gl_->GetUniformLocation(id_, name); }
    void use() const { gl_->UseProgram(id_); }

private:
    GLuint compile(GLenum stage, const char* source, std::string& error);

    const GlApi* gl_ = nullptr;
    GLuint id_ = 0;
};

}  // namespace app
