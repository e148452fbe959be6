# GoogleTest built with the project's own compiler from the sources in Debian's googletest
# package, for a target that has no GoogleTest package of its own (the Windows build). Gives the
# same targets as find_package(GTest): GTest::gtest and GTest::gtest_main.
include_guard(GLOBAL)

set(BRENNWERK_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(NOT EXISTS ${BRENNWERK_GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest for this target and no sources in "
                        "${BRENNWERK_GTEST_SOURCE_DIR}: install Debian's googletest package")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "GoogleTest's mocking library, not used here")
set(INSTALL_GTEST OFF CACHE BOOL "GoogleTest is built for the tests only")
add_subdirectory(${BRENNWERK_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
