# brennwerk_windows_packages(target): the two downloads of a Windows build, in the build
# folder's packages/: an installer made by NSIS from packaging/windows/brennwerk.nsi, and a zip
# that holds only the program file, both named after the version and the processor.
include_guard(GLOBAL)

# brennwerk_windows_installer(SETUP VERSION PROGRAM [DEPENDENCY...]): a command that makes the
# installer SETUP of the program file PROGRAM as version VERSION (four numbers), run again when
# the script, the icon, PROGRAM or a further DEPENDENCY (for instance its target) changes.
function(brennwerk_windows_installer setup version program)
    find_program(BRENNWERK_MAKENSIS makensis REQUIRED)
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
        set(nsis_target amd64-unicode)
    else()
        set(nsis_target x86-unicode)
    endif()
    set(script ${CMAKE_SOURCE_DIR}/packaging/windows/brennwerk.nsi)
    set(icon ${CMAKE_BINARY_DIR}/generated/brennwerk.ico)
    get_filename_component(folder ${setup} DIRECTORY)
    add_custom_command(OUTPUT ${setup}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${BRENNWERK_MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${version}
                -DTARGET=${nsis_target} -DPROGRAM=${program} -DICON=${icon} -DOUTFILE=${setup}
                ${script}
        DEPENDS ${program} ${script} ${icon} ${ARGN}
        COMMENT "Installer ${setup}")
endfunction()

function(brennwerk_windows_packages target)
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
        set(processor x86_64)
    else()
        set(processor i386)
    endif()
    set(folder ${CMAKE_BINARY_DIR}/packages)
    set(base ${folder}/brennwerk-${PROJECT_VERSION}-windows-${processor})

    brennwerk_windows_installer(${base}-setup.exe ${PROJECT_VERSION} $<TARGET_FILE:${target}>
                                ${target})
    add_custom_command(OUTPUT ${base}.zip
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E tar cf ${base}.zip --format=zip $<TARGET_FILE_NAME:${target}>
        WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
        DEPENDS ${target}
        COMMENT "Zip ${base}.zip")
    add_custom_target(windows_packages ALL DEPENDS ${base}-setup.exe ${base}.zip)
    set(BRENNWERK_WINDOWS_INSTALLER ${base}-setup.exe PARENT_SCOPE)
    set(BRENNWERK_WINDOWS_ZIP ${base}.zip PARENT_SCOPE)
endfunction()
