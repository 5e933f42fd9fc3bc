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

# ---- installation ----
install(TARGETS morvel-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET morvel)
    install(TARGETS morvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(DIRECTORY ${MORVEL_HELP_SOURCE}/ DESTINATION ${MORVEL_HELP_INSTALL_DIR})
    install(FILES ${MORVEL_DESKTOP_DIR}/morvel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${MORVEL_DESKTOP_DIR}/morvel.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${MORVEL_DESKTOP_DIR}/morvel-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
            RENAME morvel.xml)
endif()

# The man page of the batch tool, written from its own --help texts.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(MORVEL_MAN_PAGE ${CMAKE_BINARY_DIR}/man/morvel-batch.1)
add_custom_command(
    OUTPUT ${MORVEL_MAN_PAGE}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/tools/batch-manpage.py $<TARGET_FILE:morvel-batch>
            ${PROJECT_VERSION} ${MORVEL_MAN_PAGE}
    COMMAND gzip -9nf ${MORVEL_MAN_PAGE}
    DEPENDS morvel-batch ${CMAKE_CURRENT_SOURCE_DIR}/tools/batch-manpage.py
    COMMENT "Man page of morvel-batch")
add_custom_target(morvel-batch-manpage ALL DEPENDS ${MORVEL_MAN_PAGE}.gz)
install(FILES ${MORVEL_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# ---- the Debian package: cpack -G DEB ----
set(CPACK_PACKAGE_NAME morvel)
set(CPACK_PACKAGE_VENDOR "Morvel")
set(CPACK_PACKAGE_CONTACT "Zespół Morvel <morvel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "edytor zbiorów danych dla programów klasyfikujących")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Morvel otwiera zbiory danych w formatach KNN, FSM, C4.5 i własnym,
pokazuje je jako tabele, edytuje je i zamienia cechy symboliczne na liczby (transformacje
typu 1 i 2), liczy PCA, standaryzację i statystykę w klasach. Program wsadowy morvel-batch
wykonuje te same operacje bez okien.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The shared libraries the programs link name their packages; Qt's Polish texts are loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
include(CPack)

# ---- checks of the desktop side ----
if(MORVEL_TESTS AND TARGET morvel)
    add_test(NAME desktop_help_option COMMAND morvel --help)
    set_tests_properties(desktop_help_option PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                         PASS_REGULAR_EXPRESSION "Sposób użycia.*Wyświetla opis wywołania programu")
    add_test(NAME package_deb
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/package/check-deb.sh ${CMAKE_BINARY_DIR}
                     ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(package_deb PROPERTIES TIMEOUT 600)
endif()
