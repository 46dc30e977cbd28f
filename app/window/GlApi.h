/*
 * Declares a table of OpenGL function pointers from a single macro list, so the members, their
 * types and the names looked up cannot drift apart. The list is expanded once in the struct, to
 * declare a pointer per row, and once in load(), to fill those pointers. load() has to run with
 * the GL context current, and report nothing missing, before the table is used. A new entry point
 * needs just one more row: the capitals found in its PFNGL...PROC type, then the function name
 * without its gl prefix.
 */
#pragma once

// This has to stand before the include. At 0 it makes the GL header declare its types, constants
// and function pointer types but no function prototypes, so a direct call such as glClear fails to
// compile instead of needing a GL library at link time. If gl3.h was already included by an
// earlier header, its include guard skips it here and the setting comes too late, so other code
// should reach the GL header through this one.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include <cstddef>

namespace app {

// Every OpenGL ES 3.0 entry point the renderer calls, looked up once per context through the
// window system (SDL_GL_GetProcAddress), so nothing links against a GL library and the same
// table serves a desktop 3.3 core context.
#define CITYROAM_GL_FUNCTIONS(X)                                                                 \
    X(ACTIVETEXTURE, ActiveTexture)                                                              \
    X(ATTACHSHADER, AttachShader)                                                                \
    X(BINDBUFFER, BindBuffer)                                                                    \
    X(BINDFRAMEBUFFER, BindFramebuffer)                                                          \
    X(BINDRENDERBUFFER, BindRenderbuffer)                                                        \
    X(BINDTEXTURE, BindTexture)                                                                  \
    X(BINDVERTEXARRAY, BindVertexArray)                                                          \
    X(BLENDFUNCSEPARATE, BlendFuncSeparate)                                                      \
    X(BUFFERDATA, BufferData)                                                                    \
    X(BUFFERSUBDATA, BufferSubData)                                                              \
    X(CHECKFRAMEBUFFERSTATUS, CheckFramebufferStatus)                                            \
    X(CLEAR, Clear)                                                                              \
    X(CLEARCOLOR, ClearColor)                                                                    \
    X(COLORMASK, ColorMask)                                                                      \
    X(COMPILESHADER, CompileShader)                                                              \
    X(CREATEPROGRAM, CreateProgram)                                                              \
    X(CREATESHADER, CreateShader)                                                                \
    X(CULLFACE, CullFace)                                                                        \
    X(DELETEBUFFERS, DeleteBuffers)                                                              \
    X(DELETEFRAMEBUFFERS, DeleteFramebuffers)                                                    \
    X(DELETEPROGRAM, DeleteProgram)                                                              \
    X(DELETERENDERBUFFERS, DeleteRenderbuffers)                                                  \
    X(DELETESHADER, DeleteShader)                                                                \
    X(DELETETEXTURES, DeleteTextures)                                                            \
    X(DELETEVERTEXARRAYS, DeleteVertexArrays)                                                    \
    X(DEPTHFUNC, DepthFunc)                                                                      \
    X(DEPTHMASK, DepthMask)                                                                      \
    X(DISABLE, Disable)                                                                          \
    X(DRAWARRAYS, DrawArrays)                                                                    \
    X(DRAWARRAYSINSTANCED, DrawArraysInstanced)                                                  \
    X(DRAWELEMENTSINSTANCED, DrawElementsInstanced)                                              \
    X(ENABLE, Enable)                                                                            \
    X(ENABLEVERTEXATTRIBARRAY, EnableVertexAttribArray)                                          \
    X(FINISH, Finish)                                                                            \
    X(FLUSH, Flush)                                                                              \
    X(FRAMEBUFFERRENDERBUFFER, FramebufferRenderbuffer)                                          \
    X(FRAMEBUFFERTEXTURE2D, FramebufferTexture2D)                                                \
    X(FRONTFACE, FrontFace)                                                                      \
    X(GENBUFFERS, GenBuffers)                                                                    \
    X(GENFRAMEBUFFERS, GenFramebuffers)                                                          \
    X(GENRENDERBUFFERS, GenRenderbuffers)                                                        \
    X(GENTEXTURES, GenTextures)                                                                  \
    X(GENVERTEXARRAYS, GenVertexArrays)                                                          \
    X(GETERROR, GetError)                                                                        \
    X(GETPROGRAMINFOLOG, GetProgramInfoLog)                                                      \
    X(GETPROGRAMIV, GetProgramiv)                                                                \
    X(GETSHADERINFOLOG, GetShaderInfoLog)                                                        \
    X(GETSHADERIV, GetShaderiv)                                                                  \
    X(GETSTRING, GetString)                                                                      \
    X(GETUNIFORMLOCATION, GetUniformLocation)                                                    \
    X(LINKPROGRAM, LinkProgram)                                                                  \
    X(PIXELSTOREI, PixelStorei)                                                                  \
    X(POLYGONOFFSET, PolygonOffset)                                                              \
    X(READPIXELS, ReadPixels)                                                                    \
    X(RENDERBUFFERSTORAGE, RenderbufferStorage)                                                  \
    X(SHADERSOURCE, ShaderSource)                                                                \
    X(TEXIMAGE2D, TexImage2D)                                                                    \
    X(TEXPARAMETERI, TexParameteri)                                                              \
    X(TEXSUBIMAGE2D, TexSubImage2D)                                                              \
    X(UNIFORM1F, Uniform1f)                                                                      \
    X(UNIFORM1I, Uniform1i)                                                                      \
    X(UNIFORM2F, Uniform2f)                                                                      \
    X(UNIFORM3F, Uniform3f)                                                                      \
    X(UNIFORM4F, Uniform4f)                                                                      \
    X(UNIFORMMATRIX3FV, UniformMatrix3fv)                                                        \
    X(UNIFORMMATRIX4FV, UniformMatrix4fv)                                                        \
    X(USEPROGRAM, UseProgram)                                                                    \
    X(VERTEXATTRIBDIVISOR, VertexAttribDivisor)                                                  \
    X(VERTEXATTRIBPOINTER, VertexAttribPointer)                                                  \
    X(VIEWPORT, Viewport)

// The struct holds plain pointers and owns no GL object: copying it copies the table, and
// destroying it frees nothing. The pointers come from the context that was current when load()
// ran, so a new context calls for a new load(). When load() returns a name, at least that pointer
// is null and calling it would crash. load() leaves the desktop flag alone; it stays false unless
// other code sets it.
struct GlApi {
// Turns a row into a member: X(CLEAR, Clear) becomes PFNGLCLEARPROC Clear = nullptr. The row needs
// both spellings because the preprocessor cannot change letter case and the pointer types are
// written in capitals. A wrong first column fails to compile, as no such type exists, but a wrong
// second column compiles and shows only when load() fails to find the function.
#define CITYROAM_GL_MEMBER(upper, name) PFNGL##upper##PROC name = nullptr;
    // The order of the rows is also the order in which load() looks functions up, so it decides
    // which name is reported when several are missing. The list macro stays defined after the
    // struct because load() expands it again in the source file; only the helper passed to it is
    // undefined here.
    CITYROAM_GL_FUNCTIONS(CITYROAM_GL_MEMBER)
#undef CITYROAM_GL_MEMBER

    // True for a desktop core context: shaders then get the desktop version line.
    bool desktop = false;

    // Looks every function up; the name of the first one missing, or empty when all are there.
    const char* load(void* (*lookup)(const char* name));

    // Fills the start of a dynamic array buffer (left bound), growing it to twice what is
    // needed when it is too small, so a steady frame reallocates nothing.
    void stream(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) const;
};

}  // namespace app
