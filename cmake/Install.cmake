# Install rules and the Debian package: the binary, the resource root under the data
# prefix, the desktop entry, the icon (rasterised from the game's SVG at build time, and
# the SVG), the AppStream metainfo and the man page made from --help.
# `cpack -G DEB` in a build tree makes tiny-clinic_VERSION_ARCH.deb.

set(TC_HOMEPAGE https://tinyclinic.org)
set(TC_RELEASE_DATE 2026-12-25)  # the date of PROJECT_VERSION's release, for the metainfo
set(TC_MAN_NAME "portrait casual doctor game")
set(TC_ICON_SIZES 16 24 32 48 64 128 256 512)
set(TC_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/sprites/app_icon.svg)

find_program(TC_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(TC_HELP2MAN help2man REQUIRED)
find_program(TC_GZIP gzip REQUIRED)

set(pkg ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/tiny-clinic.desktop.in ${pkg}/${TC_APP_ID}.desktop @ONLY)
configure_file(packaging/tiny-clinic.metainfo.xml.in ${pkg}/${TC_APP_ID}.metainfo.xml @ONLY)

set(icons)
foreach(size ${TC_ICON_SIZES})
  set(png ${pkg}/icons/${size}x${size}/${TC_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pkg}/icons/${size}x${size}
    COMMAND ${TC_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${TC_ICON_SVG}
    DEPENDS ${TC_ICON_SVG} VERBATIM)
  list(APPEND icons ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Section 6: games. gzip -n: the same page gives the same bytes on every build.
set(man ${pkg}/tiny-clinic.6.gz)
add_custom_command(OUTPUT ${man}
  COMMAND ${TC_HELP2MAN} --no-info --section=6 --name=${TC_MAN_NAME} --source=TinyClinic
    --output=${pkg}/tiny-clinic.6 $<TARGET_FILE:tiny-clinic>
  COMMAND ${TC_GZIP} -9nf ${pkg}/tiny-clinic.6
  DEPENDS tiny-clinic VERBATIM)
add_custom_target(tc_install_files ALL DEPENDS ${icons} ${man})

install(TARGETS tiny-clinic RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${TC_INSTALL_ASSETS_DIR})
install(FILES ${pkg}/${TC_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg}/${TC_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TC_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TC_APP_ID}.svg)
install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tiny-clinic)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait casual doctor game")
set(CPACK_PACKAGE_DESCRIPTION "Treat cartoon patients through short, playful check-ups: twelve levels,\na daily reward, a shop and a free gift. Played with the mouse alone.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TC_HOMEPAGE})
set(CPACK_PACKAGE_CONTACT "The Tiny Clinic developers <developers@tinyclinic.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
