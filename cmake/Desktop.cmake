# The desktop side of Morvel: the program icon, the Polish help pages, installation, the desktop entry, the
# man page of the batch tool and the Debian package.

include(GNUInstallDirs)

set(MORVEL_DESKTOP_DIR ${CMAKE_CURRENT_SOURCE_DIR}/desktop)
set(MORVEL_HELP_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/docs/help)
# The help pages sit beside the program in the build tree as they do after installation, so the program
# finds them the same way in both: <dir of the program>/../share/morvel/help or <dir>/share/morvel/help.
set(MORVEL_HELP_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/morvel/help)

if(TARGET morvel_ui)
    find_package(Qt6 REQUIRED COMPONENTS Svg)
    target_link_libraries(morvel_ui PUBLIC Qt6::Svg)
    qt_add_resources(morvel_ui morvel_icon PREFIX / BASE ${MORVEL_DESKTOP_DIR}
                     FILES ${MORVEL_DESKTOP_DIR}/morvel.svg)

    file(GLOB MORVEL_HELP_PAGES CONFIGURE_DEPENDS ${MORVEL_HELP_SOURCE}/*)
    foreach(page ${MORVEL_HELP_PAGES})
        get_filename_component(name ${page} NAME)
        configure_file(${page} ${CMAKE_BINARY_DIR}/${MORVEL_HELP_INSTALL_DIR}/${name} COPYONLY)
    endforeach()
endif()
