# The static Qt for the Windows builds: Debian has no Qt for mingw-w64, so a kit built from
# Debian's own qt6-base source (same version as qt6-base-dev, whose moc, rcc and uic serve as host
# tools) lies in third_party/qt-windows/, one tar.xz per processor. Its SHA-256 sum is checked
# against SHA256SUMS beside it, then it is unpacked into the build folder once, at configure time,
# and the kit's packages are found from there.
include_guard(GLOBAL)

set(BRENNWERK_QT_KIT_VERSION 6.4.2)
set(BRENNWERK_QT_KIT_FOLDER ${CMAKE_SOURCE_DIR}/third_party/qt-windows CACHE PATH
    "Folder holding qt-${BRENNWERK_QT_KIT_VERSION}-static-<triple>.tar.xz")

set(kit_name qt-${BRENNWERK_QT_KIT_VERSION}-static-${BRENNWERK_MINGW_TRIPLE})
get_filename_component(kit_archive ${BRENNWERK_QT_KIT_FOLDER}/${kit_name}.tar.xz ABSOLUTE)
set(BRENNWERK_QT_KIT ${CMAKE_BINARY_DIR}/${kit_name})

if(NOT EXISTS ${BRENNWERK_QT_KIT}/lib/cmake/Qt6/Qt6Config.cmake)
    if(NOT EXISTS ${kit_archive})
        message(FATAL_ERROR "The static Qt for Windows is missing: expected ${kit_archive} "
                            "(set BRENNWERK_QT_KIT_FOLDER to the folder that holds it)")
    endif()
    file(STRINGS ${BRENNWERK_QT_KIT_FOLDER}/SHA256SUMS kit_sums REGEX " ${kit_name}\\.tar\\.xz$")
    string(REGEX MATCH "^[0-9a-f]+" expected_sum "${kit_sums}")
    file(SHA256 ${kit_archive} actual_sum)
    if(NOT expected_sum OR NOT actual_sum STREQUAL expected_sum)
        message(FATAL_ERROR "The static Qt for Windows ${kit_archive} does not match its SHA-256 "
                            "sum in ${BRENNWERK_QT_KIT_FOLDER}/SHA256SUMS (found ${actual_sum})")
    endif()
    message(STATUS "Unpacking ${kit_archive} (SHA-256 checked)")
    file(ARCHIVE_EXTRACT INPUT ${kit_archive} DESTINATION ${CMAKE_BINARY_DIR})
endif()

list(APPEND CMAKE_PREFIX_PATH ${BRENNWERK_QT_KIT})
list(APPEND CMAKE_FIND_ROOT_PATH ${BRENNWERK_QT_KIT})
set(QT_HOST_PATH /usr CACHE PATH "Host Qt for moc, uic and rcc")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake CACHE PATH
    "Host Qt's CMake packages")
