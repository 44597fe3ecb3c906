# One static library per source folder, its files found by glob so that a new
# file needs no edit here. Views (*_view.cpp) and the Qt side of the Ui port
# (qt_*.cpp) are left to tonghop_gui.
# Every target the #include lines are checked against (cmake/check_layers.py):
# its folder, or the file of a header-only one, and the targets it links.
# The list goes to layers.txt in the build directory once configured.
function(th_layer name where)
  string(REPLACE ";" "," links "${ARGN}")
  set_property(GLOBAL APPEND PROPERTY TH_LAYERS "${name}|${where}|${links}")
endfunction()

function(th_module name dir)
  th_layer(${name} ${dir} ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "(_view|/qt_[^/]*)\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# One test program per test folder: tests/<dir>/*_test.cpp, view tests aside.
function(th_tests name dir)
  th_layer(${name} tests/${dir} ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*_test.cpp)
  list(FILTER sources EXCLUDE REGEX "_view_test\\.cpp$")
  if(NOT sources)
    return()
  endif()
  file(GLOB helpers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
  add_executable(${name} ${sources} ${helpers})
  # The demo workspace of the tests is laid out by the program itself.
  if(TARGET tonghop-cli)
    add_dependencies(${name} tonghop-cli)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TH_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TH_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(CMAKE_CROSSCOMPILING)
    # One test per program: listing the tests would start the emulator (wine)
    # at build time, and each test of its own would start it again.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${TH_TEST_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
