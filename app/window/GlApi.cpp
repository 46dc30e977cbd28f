/*
 * Fills the table of GL function pointers through a lookup the caller supplies, and uploads
 * changing vertex data into array buffers.
 */
#include "app/window/GlApi.h"

namespace app {

const char* GlApi::load(void* (*lookup)(const char*)) {
    const char* missing = nullptr;
    // Function pointers from a void* lookup: the one cast the platform guarantees to work.
#define CITYROAM_GL_LOAD(upper, fn)                                           \
    fn = reinterpret_cast<PFNGL##upper##PROC>(lookup("gl" #fn));              \
    if (!fn && !missing) missing = "gl" #fn;
    // A gap does not stop the loop: the remaining pointers are still filled and the first missing
    // name is kept.
    CITYROAM_GL_FUNCTIONS(CITYROAM_GL_LOAD)
#undef CITYROAM_GL_LOAD
    return missing ? missing : "";
}

void GlApi::stream(GLuint buffer, std::size_t& capacity, const void* data,
                   std::size_t bytes) const {
    BindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        // The caller keeps one capacity per buffer. Asking 1000 bytes of an empty one allocates
        // 2000, so later uploads up to 2000 reuse that storage.
        capacity = bytes * 2;
        BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace app
