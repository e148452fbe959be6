# brennwerk_windows_program(target): makes a program of the Windows build the one file a user
# runs: a GUI program (no console window) with the application icon made from the PNGs in
# data/icons, the application manifest packaging/windows/brennwerk.manifest, and Qt's German
# texts for the standard dialogs built in, together with a qt.conf that points Qt's translations
# folder at them. (Every Windows program carries the version resource already,
# cmake/VersionResource.cmake.)
include_guard(GLOBAL)

function(brennwerk_windows_program target)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    # The release program goes out without its symbol table: a third of the file.
    target_link_options(${target} PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)

    set(generated ${CMAKE_BINARY_DIR}/generated)
    set(icon_pngs)
    foreach(size 16 32 48 64 128 256)
        list(APPEND icon_pngs ${CMAKE_SOURCE_DIR}/data/icons/de.ostrilo.Brennwerk-${size}.png)
    endforeach()
    # Made at configure time: the icons change seldom, and a resource file can depend on
    # generated files only within its own folder's targets.
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/make-ico.py
                            ${generated}/brennwerk.ico ${icon_pngs}
                    COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${CMAKE_SOURCE_DIR}/cmake/make-ico.py ${icon_pngs})
    # Qt's Windows platform takes the window icon from the resource named IDI_ICON1.
    file(WRITE ${generated}/icon.rc "IDI_ICON1 ICON \"${generated}/brennwerk.ico\"\n")
    target_sources(${target} PRIVATE ${generated}/icon.rc)

    # The manifest is the resource of type 24 (RT_MANIFEST) with id 1, which Windows reads when it
    # starts the program. The mingw-w64 toolchain links no manifest of its own, so this is the
    # only one (tests/windows/check_program_file.py checks that).
    set(manifest ${CMAKE_SOURCE_DIR}/packaging/windows/brennwerk.manifest)
    # Written only when it changes (also below): a file written anew at every configure step
    # would build the program again each time.
    file(CONFIGURE OUTPUT ${generated}/manifest.rc CONTENT "1 24 \"${manifest}\"\n" @ONLY)
    set_source_files_properties(${generated}/manifest.rc PROPERTIES OBJECT_DEPENDS ${manifest})
    target_sources(${target} PRIVATE ${generated}/manifest.rc)

    brennwerk_qt_translations(${target})
endfunction()

# brennwerk_qt_translations(target): Qt's German texts in the program file, and a qt.conf that
# makes them Qt's translations folder, so that the program loads them as it does elsewhere.
function(brennwerk_qt_translations target)
    set(generated ${CMAKE_BINARY_DIR}/generated)
    file(CONFIGURE OUTPUT ${generated}/qt.conf CONTENT "[Paths]\nTranslations = :/i18n\n" @ONLY)
    qt_add_resources(${target} brennwerk_qt_translations
        PREFIX /i18n BASE ${BRENNWERK_QT_KIT}/translations
        FILES ${BRENNWERK_QT_KIT}/translations/qtbase_de.qm)
    qt_add_resources(${target} brennwerk_qt_conf
        PREFIX /qt/etc BASE ${generated} FILES ${generated}/qt.conf)
endfunction()
