# Cross-compiling for 64-bit ARM Linux with Debian's cross toolchain.
# TARVENIL_ARM64_ROOT names the folder where scripts/lib/build-arm64 unpacked
# Debian's arm64 libraries (freeglut, GL, GLU, Mesa's drivers and what they
# need); libraries and headers are looked up in the toolchain's own target
# folder and there, never on the host. Test programs run under qemu-user
# with that folder as their root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(arm64_triplet aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${arm64_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${arm64_triplet}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${arm64_triplet})

# Passed on to try_compile projects, which read the toolchain file anew.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVENIL_ARM64_ROOT)

set(CMAKE_FIND_ROOT_PATH /usr/${arm64_triplet} ${TARVENIL_ARM64_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Without this, FindGLUT would take the host's glut.pc.
set(ENV{PKG_CONFIG_LIBDIR}
  ${TARVENIL_ARM64_ROOT}/usr/lib/${arm64_triplet}/pkgconfig:${TARVENIL_ARM64_ROOT}/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${TARVENIL_ARM64_ROOT})

# The libraries the program links find the ones they need in the same folder.
# They are the target's system libraries, where an arm64 machine (and the
# emulator, given the folder as its root) looks anyway: no run path names
# the folder, which would also leave its name in the installed program.
add_link_options(-Wl,-rpath-link,${TARVENIL_ARM64_ROOT}/usr/lib/${arm64_triplet}
                 -Wl,-rpath-link,${TARVENIL_ARM64_ROOT}/lib/${arm64_triplet})
set(CMAKE_SKIP_BUILD_RPATH ON)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L ${TARVENIL_ARM64_ROOT})
