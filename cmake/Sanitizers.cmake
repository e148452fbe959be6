# Run-time checks for every target of the build: AddressSanitizer and UndefinedBehaviorSanitizer
# (BRENNWERK_SANITIZE), and for the fuzz build also libFuzzer's coverage instrumentation
# (BRENNWERK_FUZZ, clang only). Included before the first target, so that the program's libraries
# are checked and, when fuzzing, instrumented too.
if(NOT BRENNWERK_SANITIZE AND NOT BRENNWERK_FUZZ)
    return()
endif()
if(MSVC)
    message(FATAL_ERROR "BRENNWERK_SANITIZE and BRENNWERK_FUZZ need gcc or clang")
endif()

# Any finding ends the program, so a test or fuzz run cannot pass over it.
set(brennwerk_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all
                              -fno-omit-frame-pointer)
add_compile_options(${brennwerk_sanitizer_flags})
add_link_options(${brennwerk_sanitizer_flags})

if(BRENNWERK_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "BRENNWERK_FUZZ needs clang: cmake -DCMAKE_CXX_COMPILER=clang++")
    endif()
    # Coverage for the fuzzer's guidance everywhere; the fuzz targets link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
