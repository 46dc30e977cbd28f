/*
 * Holds an off-screen colour texture with a depth buffer and a shader that copies the texture to
 * another frame buffer with ripple, blur and colour clamp applied. After init, a frame calls
 * bindWorld, draws its scene into the bound target, then calls apply to put the result where it
 * belongs. The target is kept between frames and rebuilt when the size changes. The calls share
 * gl_, which is set by init and cleared by release, so bindWorld and apply are only valid between
 * those two.
 */
#include "app/window/GlEffects.h"

namespace app {

namespace {

// Ripple bends rows sideways, the blur lays three ever larger copies over the picture, and the
// clamp holds each channel in its range, in that order.
const char* EffectFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_world;
uniform vec2 u_size;
uniform vec3 u_ripple;
uniform float u_blur;
uniform vec2 u_blurCentre;
uniform int u_clamp;
uniform vec3 u_clampMin;
uniform vec3 u_clampMax;
layout(location = 0) out vec4 o_colour;
void main() {
    vec2 uv = gl_FragCoord.xy / u_size;
    if (u_ripple.x > 0.0)
        uv.x -= sin(6.2831853 * u_ripple.y * (1.0 - uv.y) + u_ripple.z) * u_ripple.x;
    vec3 c = texture(u_world, uv).rgb;
    if (u_blur > 0.0) {
        for (int k = 1; k <= 3; ++k) {
            float zoom = 1.0 + 0.035 * float(k) * u_blur;
            vec3 s = texture(u_world, u_blurCentre + (uv - u_blurCentre) / zoom).rgb;
            c = mix(c, s, 0.45 / float(k));
        }
    }
    if (u_clamp == 1) c = clamp(c, u_clampMin, u_clampMax);
    o_colour = vec4(c, 1.0);
}
)";

}  // namespace

GlEffects::~GlEffects() {
    release();
}

bool GlEffects::init(const GlApi& gl, std::string& error) {
    release();
    gl_ = &gl;
    if (!program_.build(gl, GlProgram::FullScreenVertex, EffectFragment, error)) return false;
    // No attributes are ever set on this vertex array; it exists because a core profile refuses to
    // draw without one bound.
    gl.GenVertexArrays(1, &vao_);
    return true;
}

// Frees only what depends on the size, leaving the program and vertex array for the next target.
// The zeroed names make bindWorld build afresh and a second call do nothing.
void GlEffects::releaseTarget() {
    if (!gl_) return;
    if (frame_) gl_->DeleteFramebuffers(1, &frame_);
    if (colour_) gl_->DeleteTextures(1, &colour_);
    if (depth_) gl_->DeleteRenderbuffers(1, &depth_);
    frame_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

void GlEffects::release() {
    if (!gl_) return;
    releaseTarget();
    if (vao_) gl_->DeleteVertexArrays(1, &vao_);
    vao_ = 0;
    program_.release();
    gl_ = nullptr;
}

bool GlEffects::bindWorld(int width, int height) {
    const GlApi& gl = *gl_;
    // A zero frame_ means there is no target yet, or the last attempt failed.
    if (!frame_ || width != width_ || height != height_) {
        releaseTarget();
        gl.GenFramebuffers(1, &frame_);
        gl.GenTextures(1, &colour_);
        gl.GenRenderbuffers(1, &depth_);
        gl.BindTexture(GL_TEXTURE_2D, colour_);
        // The null pointer reserves storage without filling it.
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      nullptr);
        // GL's default minifying filter expects mipmaps, and without them the texture would be
        // incomplete and sample as black.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // The ripple can push coordinates past the sides of the picture; clamping repeats the edge
        // pixel where wrapping would bring in the opposite side.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A renderbuffer is enough for depth, because apply samples only the colour.
        gl.BindRenderbuffer(GL_RENDERBUFFER, depth_);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        gl.BindFramebuffer(GL_FRAMEBUFFER, frame_);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        // The size is recorded only after this check. On failure everything is freed, and deleting
        // the bound frame buffer puts the binding back to 0, so the caller has to bind its own
        // target before drawing.
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            releaseTarget();
            return false;
        }
        width_ = width;
        height_ = height;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, frame_);
    gl.Viewport(0, 0, width, height);
    return true;
}

void GlEffects::apply(const CameraEffects& fx, GLuint target, int width, int height) {
    const GlApi& gl = *gl_;
    // The target must not be frame_ itself: the shader reads colour_, and reading a texture while
    // drawing into it is undefined in GL.
    gl.BindFramebuffer(GL_FRAMEBUFFER, target);
    gl.Viewport(0, 0, width, height);
    // Both stay off afterwards; later drawing that needs them has to enable them.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    program_.use();
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, colour_);
    gl.Uniform1i(program_.uniform("u_world"), 0);
    gl.Uniform2f(program_.uniform("u_size"), static_cast<float>(width),
                 static_cast<float>(height));
    // Packed as strength, frequency, phase. A strength of 0.01 on a picture 1000 pixels wide moves
    // a row by up to 10 pixels.
    gl.Uniform3f(program_.uniform("u_ripple"), fx.rippleStrength, fx.rippleFrequency,
                 fx.ripplePhase);
    // At strength 1 the three copies are enlarged 1.035, 1.07 and 1.105 times and mixed in with
    // weights 0.45, 0.225 and 0.15.
    gl.Uniform1f(program_.uniform("u_blur"), fx.blurStrength);
    gl.Uniform2f(program_.uniform("u_blurCentre"), fx.blurCentre.x, fx.blurCentre.y);
    // The two bounds are sent every time, but the shader ignores them unless this is 1.
    gl.Uniform1i(program_.uniform("u_clamp"), fx.clampColours ? 1 : 0);
    gl.Uniform3f(program_.uniform("u_clampMin"), fx.clampMin.r, fx.clampMin.g, fx.clampMin.b);
    gl.Uniform3f(program_.uniform("u_clampMax"), fx.clampMax.r, fx.clampMax.g, fx.clampMax.b);
    gl.BindVertexArray(vao_);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.BindVertexArray(0);
}

}  // namespace app
