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
