/*
 * Combines a build-time switch with a CPU check made once, on the first call.
 */
#include "render/vector_path.h"

bool vectorPathAvailable() {
#if defined(TARVENIL_HAVE_SLEEF)
    static const bool available = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return available;
#else
    return false;
#endif
}
