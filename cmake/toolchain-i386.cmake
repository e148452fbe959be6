# The i386 build on an x86-64 Debian: the i686 cross compiler, the i386 libraries of Debian's
# multiarch (qt6-base-dev:i386, libgtest-dev:i386) and the machine's own x86-64 Qt tools
# (moc, uic, rcc), which only write text and so serve every target.
#   cmake -S . -B build-i386 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i386.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)

# Doubles in SSE registers, as on x86-64: the x87 unit would keep 80-bit intermediates, and
# results, rounding and raised overflows would then differ between the two builds. long double
# stays the 80-bit extended real.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# Multiarch keeps the target's libraries and CMake packages in /usr/lib/i386-linux-gnu, which
# the library architecture above makes CMake search instead of the x86-64 folders.
set(CMAKE_PREFIX_PATH /usr/lib/i386-linux-gnu/cmake)

# Qt's build tools come from the host's Qt.
set(QT_HOST_PATH /usr CACHE PATH "Host Qt for moc, uic and rcc")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Host Qt's CMake packages")

# Tests run natively where the kernel executes 32-bit programs; elsewhere through the user-mode
# emulator. The i386 loader is itself such a program, so running it is the check.
if(NOT DEFINED BRENNWERK_I386_NATIVE)
    execute_process(COMMAND /lib/ld-linux.so.2 --version RESULT_VARIABLE loader_result
                    OUTPUT_QUIET ERROR_QUIET)
    if(loader_result EQUAL 0)
        set(BRENNWERK_I386_NATIVE ON CACHE BOOL "The kernel runs i386 programs itself")
    else()
        set(BRENNWERK_I386_NATIVE OFF CACHE BOOL "The kernel runs i386 programs itself")
    endif()
endif()
if(NOT BRENNWERK_I386_NATIVE)
    find_program(BRENNWERK_QEMU_I386 qemu-i386-static qemu-i386 REQUIRED)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${BRENNWERK_QEMU_I386})
endif()
