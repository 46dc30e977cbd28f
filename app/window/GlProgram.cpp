/*
 * Turns a pair of GLSL ES sources into one linked GL program, compiling the vertex stage before
 * the fragment stage and leaving the id at 0 if either stage or the link fails.
 */
#include "app/window/GlProgram.h"

#include <string_view>

namespace app {

namespace {
constexpr std::string_view EsVersion = "#version 300 es";
}

GlProgram::~GlProgram() {
    release();
}

void GlProgram::release() {
    // Without a build there is no function table to call; zeroing the id lets the destructor
    // follow an explicit release without deleting twice.
    if (gl_ && id_) gl_->DeleteProgram(id_);
    id_ = 0;
}

GLuint GlProgram::compile(GLenum stage, const char* source, std::string& error) {
    std::string text(source);
    // Only the version text at the very start is swapped, so a #define on the next line survives.
    if (gl_->desktop && text.starts_with(EsVersion))
        text.replace(0, EsVersion.size(), "#version 330 core");
    const GLuint shader = gl_->CreateShader(stage);
    const char* p = text.c_str();
    gl_->ShaderSource(shader, 1, &p, nullptr);
    gl_->CompileShader(shader);
    GLint ok = 0;
    gl_->GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl_->GetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + log;
        gl_->DeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GlProgram::build(const GlApi& gl, const char* vs, const char* fs, std::string& error) {
    // Must precede the new table: the old program is deleted through the one that created it.
    release();
    gl_ = &gl;
    const GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    // Skipped after a vertex failure, so `error` keeps that message and f == 0 covers both cases.
    const GLuint f = v ? compile(GL_FRAGMENT_SHADER, fs, error) : 0;
    if (!f) {
        if (v) gl.DeleteShader(v);
        return false;
    }
    id_ = gl.CreateProgram();
    gl.AttachShader(id_, v);
    gl.AttachShader(id_, f);
    gl.LinkProgram(id_);
    gl.DeleteShader(v);  // kept alive by the program
    gl.DeleteShader(f);
    GLint ok = 0;
    gl.GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetProgramInfoLog(id_, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        release();
        return false;
    }
    return true;
}

}  // namespace app
