#include "app/window/GlApi.h"

namespace app {

const char* GlApi::load(void* (*lookup)(const char*)) {
    const char* missing = nullptr;
    // Function pointers from a void* lookup: the one cast the platform guarantees to work.
#define CITYROAM_GL_LOAD(upper, fn)                                           \
    fn = reinterpret_cast<PFNGL##upper##PROC>(lookup("gl" #fn));              \
    if (!fn && !missing) missing = "gl" #fn;
    CITYROAM_GL_FUNCTIONS(CITYROAM_GL_LOAD)
#undef CITYROAM_GL_LOAD
    return missing ? missing : "";
}

}  // namespace app
