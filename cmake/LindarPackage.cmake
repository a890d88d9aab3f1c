# The Debian package lindar_<version>_amd64.deb, made by CPack from the install rules (scripts/package):
# stripped programs under /usr/bin, the help under /usr/share/lindar, the examples, the licence and the
# changelog under /usr/share/doc/lindar, the manual pages and the desktop files under /usr/share. The
# desktop's caches (MIME types, menu, icons) are refreshed by the triggers of the packages that own them.

include(GNUInstallDirs)

# lindar-run's drawing module, in the folder of private modules of Debian's multiarch layout (outside the
# linker's folders, so that installing it needs no ldconfig); lindar-run finds it relative to itself.
if(CMAKE_LIBRARY_ARCHITECTURE)
    set(LINDAR_DRAWING_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/lindar)
else()
    set(LINDAR_DRAWING_DIR lib/lindar)
endif()

# Compressed without a time stamp, so that the package is reproducible; built with the programs.
set(package_dir ${PROJECT_BINARY_DIR}/package)
set(compressed "")
function(lindar_gzip source name)
    add_custom_command(OUTPUT ${package_dir}/${name}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}
        COMMAND gzip -n -9 -c ${source} > ${package_dir}/${name}.gz
        DEPENDS ${source}
        VERBATIM)
    set(compressed ${compressed} ${package_dir}/${name}.gz PARENT_SCOPE)
endfunction()

# The changelog of a native package, and the manual pages with the project's version.
lindar_gzip(${PROJECT_SOURCE_DIR}/desktop/changelog changelog)
foreach(page IN ITEMS lindar.1 lindar-run.1)
    configure_file(${PROJECT_SOURCE_DIR}/desktop/${page}.in ${package_dir}/${page} @ONLY)
    lindar_gzip(${package_dir}/${page} ${page})
endforeach()
add_custom_target(lindar_package_files ALL DEPENDS ${compressed})
install(FILES ${package_dir}/changelog.gz ${PROJECT_SOURCE_DIR}/desktop/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${package_dir}/lindar.1.gz ${package_dir}/lindar-run.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(LINDAR_PACKAGE_MAINTAINER "Lindari töörühm <lindar@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lindar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${LINDAR_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor and interpreter of Turing machines for learners of logic")
# Lines within lintian's 80 columns; a line of its own for a paragraph break.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Lindar builds Turing machines as tables of commands, one row per state and"
    "one column per tape symbol, and runs them on tests step by step, back and"
    "forth, or blindly; every run ends with a stop reason and a verdict. Whole"
    "test sets run in the background. The user interface is Estonian."
    ""
    "The package holds the editor lindar, the command-line runner lindar-run that"
    "tests and grades machines without windows, the user guide, and example"
    "machines with their test sets.")
set(CPACK_STRIP_FILES ON)
# A staged install (DESTDIR), so that the install code leaves the desktop's caches alone.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the programs' own links; the window-system plugins and the fonts that stand in
# for Courier New are loaded at run time and named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
