# The bundle's web root: our game from web/ plus the libraries and fonts it
# takes from npm, staged by a script of the game's own.
find_program(NODE_EXECUTABLE node REQUIRED)
file(GLOB_RECURSE LUMO_WEB_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
set(LUMO_WEB_STAMP ${PROJECT_BINARY_DIR}/web-root.stamp)
add_custom_command(
  OUTPUT ${LUMO_WEB_STAMP}
  COMMAND ${NODE_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/stage-web.mjs ${LUMO_BUILD_RESOURCES}/web
  COMMAND ${CMAKE_COMMAND} -E touch ${LUMO_WEB_STAMP}
  DEPENDS ${LUMO_WEB_SOURCES} ${PROJECT_SOURCE_DIR}/tools/stage-web.mjs ${PROJECT_SOURCE_DIR}/package-lock.json
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Staging the web root"
  VERBATIM)
add_custom_target(lumo_web_root ALL DEPENDS ${LUMO_WEB_STAMP})
