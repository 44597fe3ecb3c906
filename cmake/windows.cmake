# What a Windows build needs beyond the common setup, native (MSVC or MinGW
# with vcpkg, see CMakePresets.json) or cross (Debian's mingw-w64, run under
# wine: ./dev test-windows).

# Qt's translation tools run on the build machine: in a cross build they come
# from the host's Qt (QT_HOST_PATH), since the target's Qt has no qttools.
macro(th_find_linguist_tools)
  if(CMAKE_CROSSCOMPILING)
    find_package(Qt6LinguistTools REQUIRED PATHS ${QT_HOST_PATH_CMAKE_DIR}
                 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  else()
    find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
  endif()
endmacro()

# The icon and the version a Windows program shows in its file's properties.
function(th_windows_resource target description)
  if(NOT WIN32)
    return()
  endif()
  set(TH_NAME ${target})
  set(TH_DESCRIPTION ${description})
  set(TH_ICON ${PROJECT_SOURCE_DIR}/packaging/tonghop.ico)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in
                 ${CMAKE_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/${target}.rc)
endfunction()

if(NOT WIN32)
  return()
endif()
enable_language(RC)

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

# Qt for the cross build (cmake/mingw-qt.sh builds it); a native build takes
# vcpkg's.
set(TONGHOP_QT_PREFIX "" CACHE PATH "Prefix of a Qt built for Windows")
if(TONGHOP_QT_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TONGHOP_QT_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${TONGHOP_QT_PREFIX})
endif()

if(CMAKE_CROSSCOMPILING)
  # Each test program runs under wine in a prefix of its own build tree, so
  # that the tests neither read nor change the user's ~/.wine. The test
  # programs find the Qt DLLs copied beside the programs (wine's PATH is
  # WINEPATH); Qt finds its plugins beside them itself, wine passing no QT_*
  # variable on. The windows platform draws on the X display.
  # The test programs, which hold the verbs of tonghop-cli too, find the
  # delivered files through TONGHOP_WORKSPACE, having none beside them.
  set(TH_TEST_ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine;WINEDEBUG=-all"
      "WINEPATH=Z:${CMAKE_BINARY_DIR}" "TONGHOP_WORKSPACE=Z:${PROJECT_SOURCE_DIR}/workspace")
endif()
