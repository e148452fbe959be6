# Warnings for the program's own targets; call brennwerk_warnings(target) on each.
function(brennwerk_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                                 -Wnon-virtual-dtor -Wold-style-cast)
        if(BRENNWERK_WERROR)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
        # GCC 12's optimizer warns of overlapping copies in libstdc++'s own string code, for a
        # literal added to a string (its bug 105329): in a Release build only, and never a fault.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
            target_compile_options(${target} PRIVATE -Wno-restrict)
        endif()
    endif()
endfunction()
