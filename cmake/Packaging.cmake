# The Debian package: `cpack -G DEB` in a build folder makes brennwerk_<version>_<arch>.deb from
# what `cmake --install` installs (data/CMakeLists.txt), with the shared libraries it needs found
# by dpkg-shlibdeps and the packages that no library link shows declared here.
include(GNUInstallDirs)

# Debian's machine-readable copyright file: the licence (GPL-3.0-or-later) where Debian looks for
# it, /usr/share/doc/brennwerk/copyright.
if(NOT WIN32)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/copyright.in
                   ${CMAKE_BINARY_DIR}/generated/copyright @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/generated/copyright
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brennwerk)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brennwerk)
set(CPACK_PACKAGE_VENDOR Ostrilo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "daily energy requirement calculator (German)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Brennwerk estimates a person's daily energy requirement from weight, height, age\n"
       "and sex and the day's activities or physical activity level, and writes a German\n"
       "report with basal metabolic rate, activity energy, thermogenesis, total and body\n"
       "mass index.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Marvosch <${BRENNWERK_MAILADDRESS}>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BRENNWERK_WEBSERVER})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's German texts for the standard dialogs; Qt's platform plugins come with libqt6gui6, which
# the library links already require.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
# The window fonts the program prefers (Tahoma from Wine, DejaVu for the report); it runs
# without them in whatever fonts the system has.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-dejavu-core")

include(CPack)
