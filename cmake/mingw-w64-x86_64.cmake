# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (POSIX threads).
# TARVENIL_WINDOWS_LIBS names the folder where the libraries built for Windows are
# installed; every library and header is looked up in the MinGW sysroot and
# there, never on the host.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

# Passed on to try_compile projects, which read the toolchain file anew.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVENIL_WINDOWS_LIBS)

# The prefix is a root of its own: CMAKE_PREFIX_PATH and GLUT_ROOT_PATH would
# be re-rooted under the sysroot.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet} ${TARVENIL_WINDOWS_LIBS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Without this, FindGLUT would take the host's glut.pc.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${mingw_triplet}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Test programs run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
