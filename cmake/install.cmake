# What `cmake --install` puts under the prefix, and the Debian package CPack makes
# of it. Every destination is relative, so nothing lands outside the prefix.
include(GNUInstallDirs)

install(TARGETS tavrosk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/doc/tavrosk.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/data/tavrosk.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README shows the screenshot by this relative path.
install(FILES ${PROJECT_SOURCE_DIR}/doc/screenshot.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/doc)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "Tavrosk developers <tavrosk@example.org>")
# Control-file lines stay within 80 columns; CPack indents each one.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Tavrosk shows a small still scene twice, in front in a material that you\n"
       "edit and behind in brass, lit by one spotlight whose place and direction a\n"
       "small yellow cone marks. Every parameter of the material, the light, the\n"
       "global ambient light, the background and the camera changes one step at a\n"
       "time from the keyboard, the mouse and a pop-up menu. The settings print on\n"
       "standard output and the picture saves as TGA or BMP.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# dpkg-shlibdeps names the runtime packages of the libraries the binary links,
# not the -dev packages it was built with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
