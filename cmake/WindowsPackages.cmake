# brennwerk_windows_packages(target): the two downloads of a Windows build, in the build
# folder's packages/: an installer made by NSIS from packaging/windows/brennwerk.nsi, and a zip
# that holds the program file, both named after the version and the processor. Both carry the
# licence files beside the program (brennwerk_windows_licence_files).
include_guard(GLOBAL)

# The licence files that go beside brennwerk.exe, written into the build folder's licences/ with
# Windows line ends (older Notepads show a file with bare line feeds as one line): the program's
# licence as COPYING.txt, Qt's LGPL-3.0 and the notices of everything linked into the program.
# Sets BRENNWERK_WINDOWS_LICENCE_FOLDER, BRENNWERK_WINDOWS_LICENCE_FILES (names) and
# BRENNWERK_WINDOWS_LICENCE_PATHS in the caller's scope; called once, when this file is included.
function(brennwerk_windows_licence_files)
    set(folder ${CMAKE_BINARY_DIR}/licences)
    set(sources ${CMAKE_SOURCE_DIR}/LICENSE
                ${CMAKE_SOURCE_DIR}/packaging/windows/LGPL-3.0.txt
                ${CMAKE_SOURCE_DIR}/packaging/windows/THIRD-PARTY-NOTICES.txt)
    set(names COPYING.txt LGPL-3.0.txt THIRD-PARTY-NOTICES.txt)
    foreach(source name IN ZIP_LISTS sources names)
        file(READ ${source} text)
        string(REPLACE "\n" "\r\n" text "${text}")
        # Written only when it changes: the packages would be made again at every configure step.
        set(written "")
        if(EXISTS ${folder}/${name})
            file(READ ${folder}/${name} written)
        endif()
        if(NOT written STREQUAL text)
            file(WRITE ${folder}/${name} "${text}")
        endif()
    endforeach()
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources})
    set(BRENNWERK_WINDOWS_LICENCE_FOLDER ${folder} PARENT_SCOPE)
    set(BRENNWERK_WINDOWS_LICENCE_FILES ${names} PARENT_SCOPE)
    list(TRANSFORM names PREPEND ${folder}/ OUTPUT_VARIABLE paths)
    set(BRENNWERK_WINDOWS_LICENCE_PATHS ${paths} PARENT_SCOPE)
endfunction()
brennwerk_windows_licence_files()

# The manual that goes into the program's folder as hilfe\ (the page as brennwerk.html, its style
# sheet and its pictures, which a Linux build draws: BRENNWERK_MANUAL_PICTURES), gathered in the
# build folder's manual/. Sets BRENNWERK_WINDOWS_MANUAL_FOLDER and BRENNWERK_WINDOWS_MANUAL_PATHS
# in the caller's scope; empty when the pictures' folder is not set.
function(brennwerk_windows_manual)
    set(BRENNWERK_WINDOWS_MANUAL_FOLDER "" PARENT_SCOPE)
    if(NOT BRENNWERK_MANUAL_PICTURES)
        return()
    endif()
    set(folder ${CMAKE_BINARY_DIR}/manual)
    list(GET BRENNWERK_MANUAL_SOURCES 0 page)
    list(GET BRENNWERK_MANUAL_SOURCES 1 style)
    set(paths ${folder}/brennwerk.html ${folder}/brennwerk.css)
    set(commands COMMAND ${CMAKE_COMMAND} -E copy ${page} ${folder}/brennwerk.html
                 COMMAND ${CMAKE_COMMAND} -E copy ${style} ${folder}/brennwerk.css)
    set(pictures)
    foreach(name IN LISTS BRENNWERK_MANUAL_PICTURE_NAMES)
        list(APPEND pictures ${BRENNWERK_MANUAL_PICTURES}/${name})
        list(APPEND paths ${folder}/bilder/${name})
    endforeach()
    add_custom_command(OUTPUT ${paths}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/bilder
        ${commands}
        COMMAND ${CMAKE_COMMAND} -E copy ${pictures} ${folder}/bilder
        DEPENDS ${BRENNWERK_MANUAL_SOURCES} ${pictures}
        COMMENT "The manual for the program's folder")
    set(BRENNWERK_WINDOWS_MANUAL_FOLDER ${folder} PARENT_SCOPE)
    set(BRENNWERK_WINDOWS_MANUAL_PATHS ${paths} PARENT_SCOPE)
endfunction()
brennwerk_windows_manual()

# brennwerk_windows_installer(SETUP VERSION PROGRAM [DEPENDENCY...]): a command that makes the
# installer SETUP of the program file PROGRAM as version VERSION (four numbers), with the licence
# files and the manual beside it, run again when the script, the icon, the licences, the manual,
# PROGRAM or a further DEPENDENCY (for instance its target) changes.
function(brennwerk_windows_installer setup version program)
    find_program(BRENNWERK_MAKENSIS makensis REQUIRED)
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
        set(nsis_target amd64-unicode)
    else()
        set(nsis_target x86-unicode)
    endif()
    set(script ${CMAKE_SOURCE_DIR}/packaging/windows/brennwerk.nsi)
    set(icon ${CMAKE_BINARY_DIR}/generated/brennwerk.ico)
    set(licences ${BRENNWERK_WINDOWS_LICENCE_FOLDER})
    get_filename_component(folder ${setup} DIRECTORY)
    add_custom_command(OUTPUT ${setup}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${BRENNWERK_MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${version}
                -DTARGET=${nsis_target} -DPROGRAM=${program} -DICON=${icon}
                -DLICENCES=${licences} -DMANUAL=${BRENNWERK_WINDOWS_MANUAL_FOLDER}
                -DOUTFILE=${setup} ${script}
        DEPENDS ${program} ${script} ${icon} ${BRENNWERK_WINDOWS_LICENCE_PATHS}
                ${BRENNWERK_WINDOWS_MANUAL_PATHS} ${ARGN}
        COMMENT "Installer ${setup}")
endfunction()

function(brennwerk_windows_packages target)
    if(NOT BRENNWERK_WINDOWS_MANUAL_FOLDER)
        message(STATUS "No Windows packages: they carry the manual, whose pictures a Linux build "
                       "draws (set BRENNWERK_MANUAL_PICTURES, as scripts/build-windows.sh does)")
        return()
    endif()
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
        set(processor x86_64)
    else()
        set(processor i386)
    endif()
    set(folder ${CMAKE_BINARY_DIR}/packages)
    set(base ${folder}/brennwerk-${PROJECT_VERSION}-windows-${processor})

    brennwerk_windows_installer(${base}-setup.exe ${PROJECT_VERSION} $<TARGET_FILE:${target}>
                                ${target})
    # The zip's content, gathered in one folder: the program and its licences, and the manual in
    # hilfe\ as the installer puts it.
    set(zip_content ${CMAKE_BINARY_DIR}/zip-content)
    file(MAKE_DIRECTORY ${zip_content})
    add_custom_command(OUTPUT ${base}.zip
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${BRENNWERK_WINDOWS_LICENCE_PATHS}
                ${zip_content}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${BRENNWERK_WINDOWS_MANUAL_FOLDER}
                ${zip_content}/hilfe
        COMMAND ${CMAKE_COMMAND} -E tar cf ${base}.zip --format=zip $<TARGET_FILE_NAME:${target}>
                ${BRENNWERK_WINDOWS_LICENCE_FILES} hilfe
        WORKING_DIRECTORY ${zip_content}
        DEPENDS ${target} ${BRENNWERK_WINDOWS_LICENCE_PATHS} ${BRENNWERK_WINDOWS_MANUAL_PATHS}
        COMMENT "Zip ${base}.zip")
    add_custom_target(windows_packages ALL DEPENDS ${base}-setup.exe ${base}.zip)
    set(BRENNWERK_WINDOWS_INSTALLER ${base}-setup.exe PARENT_SCOPE)
    set(BRENNWERK_WINDOWS_ZIP ${base}.zip PARENT_SCOPE)
endfunction()
