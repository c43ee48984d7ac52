# Info.plist (one template for both desktops) and what a Linux desktop expects
# of an installed application.
set(LUMO_APP_ID example.vornex.LumoWards)
set(LUMO_SHORT_VERSION ${PROJECT_VERSION})
set(LUMO_BUNDLE_EXECUTABLE "Lumo Wards")
configure_file(${PROJECT_SOURCE_DIR}/packaging/Info.plist.in ${LUMO_BUILD_RESOURCES}/Info.plist @ONLY)
add_custom_target(lumo_resources DEPENDS lumo_web_root)

install(FILES ${LUMO_BUILD_RESOURCES}/Info.plist DESTINATION ${LUMO_RESOURCES_SUBDIR})
install(DIRECTORY ${LUMO_BUILD_RESOURCES}/web DESTINATION ${LUMO_RESOURCES_SUBDIR})

if(NOT APPLE)
  install(FILES packaging/linux/${LUMO_APP_ID}.desktop DESTINATION share/applications)
  install(FILES packaging/linux/${LUMO_APP_ID}.metainfo.xml DESTINATION share/metainfo)
  # The build tree gets the icons where an install puts them, so it runs in place alike.
  set(icons ${PROJECT_SOURCE_DIR}/packaging/icons)
  configure_file(${icons}/lumo-wards.svg
                 ${PROJECT_BINARY_DIR}/share/icons/hicolor/scalable/apps/${LUMO_APP_ID}.svg COPYONLY)
  foreach(size 48 128 256 512)
    configure_file(${icons}/lumo-wards-${size}.png
                   ${PROJECT_BINARY_DIR}/share/icons/hicolor/${size}x${size}/apps/${LUMO_APP_ID}.png COPYONLY)
  endforeach()
  install(DIRECTORY ${PROJECT_BINARY_DIR}/share/icons DESTINATION share)
  include(${CMAKE_CURRENT_LIST_DIR}/DebianPackage.cmake)
endif()
