# What a system-wide install holds, and the Debian package made from it: `cpack -G DEB` in the build tree
# gives corvane_<version>_<arch>.deb.

install(TARGETS corvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/res/corvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS CORVANE_ICON_SIZES)
    install(FILES ${CORVANE_ICON_DIR}/corvane${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME corvane.png)
endforeach()
install(FILES ${CORVANE_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/res/Corvane.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvane)
