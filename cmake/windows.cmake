# What a Windows build needs beyond the common setup, native (MSVC or MinGW
# with vcpkg, see CMakePresets.json) or cross (Debian's mingw-w64, run under
# wine: ./dev test-windows).
if(NOT WIN32)
  return()
endif()

# Unicode throughout: the program calls the wide (W) Win32 functions.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
# Debian has no libsodium for Windows: for the cross build ./dev test-windows
# builds a static one from Debian's source package into this prefix, and
# pkg-config looks there only. A native build takes vcpkg's (vcpkg.json).
set(TONGHOP_SODIUM_PREFIX "" CACHE PATH "Prefix of a static libsodium built for Windows")
if(TONGHOP_SODIUM_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "${TONGHOP_SODIUM_PREFIX}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
  list(APPEND CMAKE_FIND_ROOT_PATH ${TONGHOP_SODIUM_PREFIX})
  # Linked statically, which its headers must know.
  add_compile_definitions(SODIUM_STATIC)
else()
  find_package(unofficial-sodium CONFIG REQUIRED)
  add_library(PkgConfig::SODIUM INTERFACE IMPORTED)
  target_link_libraries(PkgConfig::SODIUM INTERFACE unofficial-sodium::sodium)
endif()

# GoogleTest from source (Debian's googletest package), built for the target
# like the program, where no GoogleTest for Windows is installed.
set(TONGHOP_GTEST_SOURCE "" CACHE PATH "GoogleTest sources to build for the target")
if(TONGHOP_GTEST_SOURCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${TONGHOP_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

if(CMAKE_CROSSCOMPILING)
  # Each test program runs under wine in a prefix of its own build tree, so
  # that the tests neither read nor change the user's ~/.wine.
  set(TH_TEST_ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine;WINEDEBUG=-all")
endif()
