# brennwerk_version_resource(target): on Windows the program file carries a version resource made
# from the project's version, compiled by the resource compiler (windres with mingw). Explorer
# shows it, and the about dialog reads the program's version from it. Elsewhere nothing happens.
include_guard(GLOBAL)

function(brennwerk_version_resource target)
    if(NOT WIN32)
        return()
    endif()
    set(resource ${CMAKE_BINARY_DIR}/generated/version.rc)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/version.rc.in ${resource} @ONLY)
    target_sources(${target} PRIVATE ${resource})
endfunction()
