# Compiler options shared by every target of the project.
add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# Outside headers (Qt, GoogleTest, the system's) come in through -isystem, so only
# the project's own code can fail the build.
if(PROJ_WERROR)
  add_compile_options(-Werror)
endif()
if(PROJ_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# The fuzzing build (clang only): every library is instrumented for libFuzzer's coverage
# and checked by ASan and UBSan; fuzz/ links each target with libFuzzer's driver.
if(PROJ_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PROJ_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined -O1)
  add_link_options(-fsanitize=address,undefined)
endif()
# Exports and the exception family cross dlopen boundaries: keep default visibility.
# lld links the sanitized test programs in less than half the time ld.bfd takes.
find_program(PROJ_LLD ld.lld)
if(PROJ_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# proj_add_tests(<name> <libs...>): one GoogleTest program from tests/*.cpp of the
# calling folder, each test registered with CTest.
function(proj_add_tests name)
  if(NOT PROJ_TESTS)
    return()
  endif()
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main Qt6::Test)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/testsupport)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests AUTOMOC ON
                        BUILD_RPATH "${PROJ_BIN_DIR}")
  target_compile_definitions(${name} PRIVATE PROJ_TEST_SRC_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests"
                             PROJ_SOURCE_DIR="${CMAKE_SOURCE_DIR}" PROJ_BIN_DIR="${PROJ_BIN_DIR}"
                             PROJ_GRAB_DIR="${CMAKE_BINARY_DIR}/grabs")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_LIST ${name}_TESTS)
  proj_test_env_discovered(${name})
endfunction()

# proj_add_plugin(<name> <sources...>): a shared object loaded with dlopen by file name.
function(proj_add_plugin name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name})
endfunction()

# proj_add_tools(<libs...>): every tools/*.cpp of the calling folder becomes a small
# command-line test helper (not a deliverable) in build/<kind>/tools.
function(proj_add_tools)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/*.cpp)
  foreach(src ${_srcs})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/testsupport)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools
                          BUILD_RPATH "${PROJ_BIN_DIR}")
  endforeach()
endfunction()
