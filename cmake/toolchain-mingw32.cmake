# The Windows i386 build on Debian: mingw-w64 for i686 (cmake/MingwToolchain.cmake) and the static
# Qt kit unpacked into the build folder (cmake/QtWindowsKit.cmake). Its tests run under 32-bit
# Wine, which these machines' kernel cannot start: they run in a Debian i386 guest
# (scripts/test-windows-i386-vm.sh), and the Wine named here is the guest's. The checks labelled
# "files" read the program file and its downloads and run on the build machine.
#   cmake -S . -B build-windows-i386 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw32.cmake
#   ctest --test-dir build-windows-i386 -L files
set(mingw_processor i686)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)

# Debian's wine32 package keeps its programs outside the search path.
set(BRENNWERK_WINE /usr/lib/wine/wine CACHE FILEPATH "32-bit Wine where the tests run")
set(BRENNWERK_WINESERVER /usr/lib/wine/wineserver CACHE FILEPATH "Its Wine server")
set(CMAKE_CROSSCOMPILING_EMULATOR ${BRENNWERK_WINE})

# Doubles in SSE registers, as on x86-64, so that every step rounds the same way in both builds;
# long double stays the 80-bit extended real.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
