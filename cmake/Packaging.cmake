# What a system-wide install holds, and the Debian package made from it: `cpack -G DEB` in the build tree
# gives corvane_<version>_<arch>.deb.

# Folders in the package are rwxr-xr-x whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS corvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's) also drops the compiler's notes, which only take room.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/corvane\"
                    COMMAND_ERROR_IS_FATAL ANY)
endif()")
install(FILES ${PROJECT_SOURCE_DIR}/res/corvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# "Rename with Corvane" on files and folders in the file managers that read menus of their own: Dolphin's service
# menus and Nemo's actions. Others find the program through its desktop entry, which takes folders.
install(FILES ${PROJECT_SOURCE_DIR}/res/corvane-servicemenu.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/kio/servicemenus
        RENAME corvane.desktop)
install(FILES ${PROJECT_SOURCE_DIR}/res/corvane.nemo_action DESTINATION ${CMAKE_INSTALL_DATADIR}/nemo/actions)
foreach(size IN LISTS CORVANE_ICON_SIZES)
    install(FILES ${CORVANE_ICON_DIR}/corvane${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME corvane.png)
endforeach()
install(FILES ${CORVANE_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/res/Corvane.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvane)
install(FILES ${PROJECT_SOURCE_DIR}/res/org.example.corvane.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/res/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvane)

# The manual page and the changelog go in compressed, without a time stamp, as Debian has them.
set(packaging_dir ${PROJECT_BINARY_DIR}/packaging)
foreach(page IN ITEMS corvane.1 changelog)
    add_custom_command(OUTPUT ${packaging_dir}/${page}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/res/${page} ${packaging_dir}/${page}
        COMMAND gzip -9nf ${packaging_dir}/${page}
        DEPENDS ${PROJECT_SOURCE_DIR}/res/${page} VERBATIM)
endforeach()
add_custom_target(corvane_docs ALL DEPENDS ${packaging_dir}/corvane.1.gz ${packaging_dir}/changelog.gz)
install(FILES ${packaging_dir}/corvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvane)

# Optimised builds of the program are hardened as Debian builds its own packages: checked libc calls, and a
# symbol table that turns read-only once the program has started. The program's own libraries are found by
# following its links, so the tests, tools and benchmarks keep their own flags.
set(hardened corvane)
set(unvisited corvane)
while(unvisited)
    list(POP_FRONT unvisited target)
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link IN LISTS links)
        if(TARGET ${link} AND NOT link IN_LIST hardened)
            get_target_property(type ${link} TYPE)
            get_target_property(imported ${link} IMPORTED)
            if(type STREQUAL "STATIC_LIBRARY" AND NOT imported)
                list(APPEND hardened ${link})
                list(APPEND unvisited ${link})
            elseif(type STREQUAL "INTERFACE_LIBRARY" AND NOT imported)
                list(APPEND unvisited ${link})
            endif()
        endif()
    endforeach()
endwhile()
foreach(target IN LISTS hardened)
    target_compile_definitions(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endforeach()
target_link_options(corvane PRIVATE LINKER:-z,relro,-z,now)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Corvane developers <corvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch file renamer for the desktop")
# The description's lines are kept under 80 characters, as package tools show them unwrapped.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Corvane renames many files at once. Browse to a folder, select files, and"
    "rename all of them by one of eight rules: letter case and spacing,"
    "extension, added text, replaced text, trimmed characters, removed digits,"
    "running numbers, or a pattern filled from the files' own details (the"
    "date a photo was taken, a song's tags)."
    ""
    "Files are renamed in place and never overwritten. Corvane keeps no settings"
    "and writes no files of its own.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program needs, and their versions, are read from the binary by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# F1 opens the user guide through xdg-open; without it the program says where the guide is instead.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
include(CPack)
