# The Windows x86-64 build on Debian: mingw-w64 (cmake/MingwToolchain.cmake), the static Qt kit
# unpacked into the build folder (cmake/QtWindowsKit.cmake), and Wine to run the tests.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake
set(mingw_processor x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)

# Debian's wine64 package keeps its programs outside the search path.
find_program(BRENNWERK_WINE wine64 HINTS /usr/lib/wine REQUIRED)
find_program(BRENNWERK_WINESERVER wineserver HINTS /usr/lib/wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BRENNWERK_WINE})
