# The vector math library, xsimd 13 (header-only; the page needs its
# WebAssembly batches and arm64 its double-precision NEON ones, both new in
# 13). The system's where its CMake package is 13.x; otherwise the pinned
# release, the tarball as Debian's archive keeps it, downloaded once and
# checked by its SHA-256. Without either, the build goes on without the
# vector path, and says so.
#
# Defines the target tarvenil_xsimd (its headers) and tarvenil_xsimd_summary
# (how it was found), or warns and defines neither.

set(TARVENIL_XSIMD_VERSION 13.2.0)
set(TARVENIL_XSIMD_ARCHIVE xsimd_${TARVENIL_XSIMD_VERSION}.orig.tar.gz)
set(TARVENIL_XSIMD_SHA256 edd8cd3d548c185adc70321c53c36df41abe64c1fe2c67bc6d93c3ecda82447a)
set(TARVENIL_DEBIAN_MIRROR "http://deb.debian.org/debian" CACHE STRING
  "The Debian archive the pinned xsimd release is downloaded from (checked by its SHA-256 either way)")
set(TARVENIL_DOWNLOADS "${PROJECT_BINARY_DIR}/downloads" CACHE PATH
  "Where the pinned xsimd release is kept once downloaded; put it there to build offline")

# A cross build finds only the target's packages, so it takes the pinned
# release: the host's headers must not join the target's.
find_package(xsimd 13 CONFIG QUIET)
if(xsimd_FOUND)
  add_library(tarvenil_xsimd INTERFACE)
  # Its headers alone: Debian's target also switches on xtl's complex numbers.
  target_include_directories(tarvenil_xsimd SYSTEM INTERFACE ${xsimd_INCLUDE_DIRS})
  set(tarvenil_xsimd_summary "the system's xsimd ${xsimd_VERSION} (${xsimd_DIR})")
  return()
endif()
set(xsimd_why "")
if(xsimd_CONSIDERED_VERSIONS)
  list(REMOVE_DUPLICATES xsimd_CONSIDERED_VERSIONS)
  list(JOIN xsimd_CONSIDERED_VERSIONS ", " xsimd_why)
  set(xsimd_why "the system's xsimd is ${xsimd_why}, not 13; ")
endif()

set(xsimd_archive ${TARVENIL_DOWNLOADS}/${TARVENIL_XSIMD_ARCHIVE})
set(xsimd_root ${PROJECT_BINARY_DIR}/_deps/xsimd-${TARVENIL_XSIMD_VERSION})
set(xsimd_stamp ${xsimd_root}/.sha256)
if(EXISTS ${xsimd_stamp})
  file(READ ${xsimd_stamp} xsimd_unpacked)
endif()
if(NOT xsimd_unpacked STREQUAL TARVENIL_XSIMD_SHA256)
  # Trees that share the download folder configure side by side: one
  # downloads, the others wait, then find the archive.
  file(MAKE_DIRECTORY ${TARVENIL_DOWNLOADS})
  file(LOCK ${TARVENIL_DOWNLOADS} DIRECTORY GUARD FILE TIMEOUT 300)
  set(xsimd_sha256 "")
  if(EXISTS ${xsimd_archive})
    file(SHA256 ${xsimd_archive} xsimd_sha256)
  endif()
  if(NOT xsimd_sha256 STREQUAL TARVENIL_XSIMD_SHA256)
    if(FETCHCONTENT_FULLY_DISCONNECTED)
      string(APPEND xsimd_why "FETCHCONTENT_FULLY_DISCONNECTED forbids downloading ${TARVENIL_XSIMD_ARCHIVE}")
    else()
      set(xsimd_url ${TARVENIL_DEBIAN_MIRROR}/pool/main/x/xsimd/${TARVENIL_XSIMD_ARCHIVE})
      message(STATUS "Downloading xsimd ${TARVENIL_XSIMD_VERSION}: ${xsimd_url}")
      # Checked here, not by file(DOWNLOAD): its check makes a failed
      # download stop the configure.
      file(DOWNLOAD ${xsimd_url} ${xsimd_archive}.part STATUS xsimd_status TIMEOUT 120 INACTIVITY_TIMEOUT 30)
      list(GET xsimd_status 0 xsimd_code)
      if(NOT xsimd_code EQUAL 0)
        list(GET xsimd_status 1 xsimd_error)
        string(APPEND xsimd_why "downloading ${xsimd_url} failed: ${xsimd_error}")
      else()
        file(SHA256 ${xsimd_archive}.part xsimd_sha256)
        if(xsimd_sha256 STREQUAL TARVENIL_XSIMD_SHA256)
          file(RENAME ${xsimd_archive}.part ${xsimd_archive})
        else()
          string(APPEND xsimd_why "${xsimd_url} is not the pinned release (its SHA-256 is ${xsimd_sha256})")
        endif()
      endif()
      file(REMOVE ${xsimd_archive}.part)
    endif()
  endif()
  if(xsimd_sha256 STREQUAL TARVENIL_XSIMD_SHA256)
    file(REMOVE_RECURSE ${xsimd_root})
    # Only the headers and the licence: the rest would go unused.
    file(ARCHIVE_EXTRACT INPUT ${xsimd_archive} DESTINATION ${PROJECT_BINARY_DIR}/_deps
      PATTERNS xsimd-${TARVENIL_XSIMD_VERSION}/include xsimd-${TARVENIL_XSIMD_VERSION}/LICENSE)
    file(WRITE ${xsimd_stamp} ${TARVENIL_XSIMD_SHA256})
    set(xsimd_unpacked ${TARVENIL_XSIMD_SHA256})
  endif()
endif()

if(xsimd_unpacked STREQUAL TARVENIL_XSIMD_SHA256)
  add_library(tarvenil_xsimd INTERFACE)
  target_include_directories(tarvenil_xsimd SYSTEM INTERFACE ${xsimd_root}/include)
  set(tarvenil_xsimd_summary "xsimd ${TARVENIL_XSIMD_VERSION}, the pinned release (${xsimd_archive})")
else()
  message(WARNING "No vector path: ${xsimd_why}. The C library computes every angle: the "
    "same picture, with the geometry some three times slower. For the vector path, install xsimd 13 "
    "(Debian 13: libxsimd-dev; elsewhere its CMake package is found on CMAKE_PREFIX_PATH), or "
    "configure once with the network, or put ${TARVENIL_XSIMD_ARCHIVE} "
    "(SHA-256 ${TARVENIL_XSIMD_SHA256}) in ${TARVENIL_DOWNLOADS}. -DTARVENIL_VECTOR=OFF builds "
    "without it and without this warning.")
endif()
