# Parts of the program that need large libraries most runs never use: the printing (Qt's print
# system) and the update check's HTTP client (Qt's network stack with its proxy and Kerberos
# libraries). Loading and linking those at every start would cost the user a sixth of the time
# until the window shows. On Linux each part is therefore a library of its own, installed beside
# the program's other files and loaded on first use (platform/latelibrary.h); the Windows program
# (one file, static Qt), the tests and the benchmarks other than the start-up link them in.
include(GNUInstallDirs)

option(BRENNWERK_LATE_PARTS "Load printing and HTTP from libraries of their own on first use"
       ${UNIX})
set(brennwerk_late_folder ${CMAKE_INSTALL_LIBDIR}/brennwerk)
file(RELATIVE_PATH brennwerk_late_folder_from_program
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${brennwerk_late_folder})

# brennwerk_late_part(NAME name LIBRARY file PART target LINKED source LATE source MODULE source)
# The part `target` (a static library) either linked in through the source LINKED or loaded
# from the library `file` through LATE; MODULE holds the library's entry.
function(brennwerk_late_part)
    cmake_parse_arguments(P "" "NAME;LIBRARY;PART;LINKED;LATE;MODULE" "" ${ARGN})
    set_target_properties(${P_PART} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    add_library(brennwerk_${P_NAME}_linked OBJECT ${P_LINKED})
    target_link_libraries(brennwerk_${P_NAME}_linked PUBLIC ${P_PART})
    brennwerk_warnings(brennwerk_${P_NAME}_linked)
    set_property(GLOBAL APPEND PROPERTY brennwerk_late_parts ${P_NAME})
    if(NOT BRENNWERK_LATE_PARTS)
        return()
    endif()
    add_library(${P_LIBRARY} MODULE ${P_MODULE})
    target_link_libraries(${P_LIBRARY} PRIVATE ${P_PART})
    set_target_properties(${P_LIBRARY} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    brennwerk_warnings(${P_LIBRARY})
    install(TARGETS ${P_LIBRARY} LIBRARY DESTINATION ${brennwerk_late_folder})

    add_library(brennwerk_${P_NAME}_late OBJECT ${P_LATE})
    target_link_libraries(brennwerk_${P_NAME}_late PUBLIC brennwerk_platform Qt6::Core)
    target_compile_definitions(brennwerk_${P_NAME}_late PRIVATE
        BRENNWERK_LATE_LIBRARY="$<TARGET_FILE_NAME:${P_LIBRARY}>"
        BRENNWERK_LATE_LIBRARY_FOLDER="${brennwerk_late_folder_from_program}")
    brennwerk_warnings(brennwerk_${P_NAME}_late)
    # The program runs from the build folder, too: the libraries are built beside it.
    add_dependencies(brennwerk_${P_NAME}_late ${P_LIBRARY})
endfunction()

# brennwerk_link_parts(target LATE|LINKED): every part, loaded on first use where this build
# makes such libraries (LATE), or linked in.
function(brennwerk_link_parts target mode)
    get_property(parts GLOBAL PROPERTY brennwerk_late_parts)
    if(mode STREQUAL "LATE" AND NOT BRENNWERK_LATE_PARTS)
        set(mode LINKED)
    endif()
    string(TOLOWER ${mode} suffix)
    foreach(part IN LISTS parts)
        target_link_libraries(${target} PRIVATE brennwerk_${part}_${suffix})
    endforeach()
endfunction()
