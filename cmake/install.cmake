# What `cmake --install` puts under the prefix, and the Debian package CPack makes
# of it. Every destination is relative, so nothing lands outside the prefix.
include(GNUInstallDirs)

# The man page and the changelog are installed compressed, as Debian keeps them;
# gzip -n stores no name or time, so the same sources give the same bytes.
set(compressed)
foreach(file doc/tavrosk.1 data/changelog)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${name}.gz
                     COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/${file} > ${PROJECT_BINARY_DIR}/${name}.gz
                     DEPENDS ${PROJECT_SOURCE_DIR}/${file} VERBATIM)
  list(APPEND compressed ${PROJECT_BINARY_DIR}/${name}.gz)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed})

install(TARGETS tavrosk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/tavrosk.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/data/tavrosk.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# What software centres show: the summary, the screenshot, the licence, the releases.
install(FILES ${PROJECT_SOURCE_DIR}/data/org.example.tavrosk.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/${size}/tavrosk.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# The user's documentation only; the developers' stays in the source tree.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/data/copyright
              ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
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
       "time from the keyboard, the mouse and a pop-up menu, and Ctrl+Z and\n"
       "Ctrl+Shift+Z undo and redo. A menu switches the light model and offers 24\n"
       "more materials. The settings print on standard output and the picture\n"
       "saves as TGA, BMP or PNG, from the keys or with --save-image from the\n"
       "command line. The whole setup saves to a text file (F5),\n"
       "reloads from it (F6) and can be named on the command line to start from.\n"
       "F3 explains how the pixel under the pointer got its colour, term by term;\n"
       "F11 shows a readout of the last change and the settings over the picture;\n"
       "F12 prints the setup as OpenGL code to paste into a program.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# dpkg-shlibdeps names the runtime packages of the libraries the binary links,
# not the -dev packages it was built with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The readout's font, which fontconfig finds by its family; no library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
