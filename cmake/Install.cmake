# `cmake --install` lays out a desktop install; `cpack -G DEB` packs the same tree.
# The game finds its data as ../share/ridgeline from bin/, so those two names are fixed.
set(RIDGELINE_APP_ID net.ridgelinestrike.ridgeline)

# Build-time art and texts: the icon drawn by the game's own painter, the manual page from
# the command line's own help, the AppStream file from the project's version.
add_executable(ridgeline-icon ${CMAKE_SOURCE_DIR}/app/icon/main.cpp)
target_link_libraries(ridgeline-icon PRIVATE ridgeline_game PkgConfig::STB)

set(RIDGELINE_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(RIDGELINE_ICON_SIZES 48 128 256)
set(RIDGELINE_ICON_FILES ${RIDGELINE_ICON_DIR}/scalable/apps/ridgeline.svg)
foreach(size IN LISTS RIDGELINE_ICON_SIZES)
  list(APPEND RIDGELINE_ICON_FILES ${RIDGELINE_ICON_DIR}/${size}x${size}/apps/ridgeline.png)
endforeach()
add_custom_command(OUTPUT ${RIDGELINE_ICON_FILES}
  COMMAND ridgeline-icon ${RIDGELINE_ICON_DIR} ${RIDGELINE_ICON_SIZES}
  DEPENDS ridgeline-icon
  COMMENT "Drawing the application icon"
  VERBATIM)

set(RIDGELINE_MAN_PAGE ${CMAKE_BINARY_DIR}/man/ridgeline.6)
add_custom_command(OUTPUT ${RIDGELINE_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:ridgeline> -DVERSION=${PROJECT_VERSION}
          -DOUTPUT=${RIDGELINE_MAN_PAGE} -P ${CMAKE_SOURCE_DIR}/cmake/WriteManPage.cmake
  DEPENDS ridgeline ${CMAKE_SOURCE_DIR}/cmake/WriteManPage.cmake
          ${CMAKE_SOURCE_DIR}/cmake/WriteIfChanged.cmake
  COMMENT "Writing the manual page from --help"
  VERBATIM)
add_custom_target(ridgeline_desktop_files ALL DEPENDS ${RIDGELINE_ICON_FILES} ${RIDGELINE_MAN_PAGE})

configure_file(${CMAKE_SOURCE_DIR}/dist/ridgeline.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/dist/${RIDGELINE_APP_ID}.metainfo.xml @ONLY)

install(TARGETS ridgeline RUNTIME DESTINATION bin)
install(DIRECTORY ${RIDGELINE_ASSET_SOURCE}/ DESTINATION share/ridgeline)
install(FILES ${RIDGELINE_FONT_FILES} DESTINATION share/ridgeline/fonts)
install(FILES ${RIDGELINE_FONT_COPYRIGHT} DESTINATION share/ridgeline/fonts RENAME COPYRIGHT)
install(FILES ${CMAKE_SOURCE_DIR}/dist/ridgeline.desktop DESTINATION share/applications
        RENAME ${RIDGELINE_APP_ID}.desktop)
install(DIRECTORY ${RIDGELINE_ICON_DIR} DESTINATION share/icons)
install(FILES ${CMAKE_BINARY_DIR}/dist/${RIDGELINE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${RIDGELINE_MAN_PAGE} DESTINATION share/man/man6)

# The Debian package: runtime dependencies come from dpkg-shlibdeps (dpkg-dev), not a list
# kept by hand.
set(CPACK_PACKAGE_NAME ridgeline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ridgeline Strike, a commando mission shooter")
set(CPACK_PACKAGE_DESCRIPTION
    "Clear enemy mountain bases in short timed missions with sniper and assault rifles.\
 Five campaigns, an armoury of guns, skins and upgrades; menus work with mouse,\
 keyboard or gamepad.")
set(CPACK_PACKAGE_CONTACT "Ridgeline Strike developers <dev@ridgelinestrike.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_GENERATOR DEB)
include(CPack)
