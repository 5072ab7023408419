# The environment every test runs in, attached to each test as it is added, so that
# `ctest -R <name>` by hand gives the same verdict as ./test.sh: the offscreen platform,
# a UTF-8 locale, and the sanitizers' options with LeakSanitizer's suppressions for
# the system libraries that never free (scripts/lsan.supp).
set(PROJ_TEST_ENV
    QT_QPA_PLATFORM=offscreen
    LANG=C.UTF-8
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
    LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)

# proj_test_env_discovered(<target>): the environment for the tests that
# gtest_discover_tests(<target> ... TEST_LIST <target>_TESTS) finds when CTest runs.
# Its PROPERTIES would split a list value into separate properties, so a script
# included after the discovery sets it on the names found.
function(proj_test_env_discovered target)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_env.cmake)
  file(CONFIGURE OUTPUT ${script}
       CONTENT "set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT [==[${PROJ_TEST_ENV}]==])\n" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
