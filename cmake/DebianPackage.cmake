# The Debian package: the install tree under /usr, with what Debian asks of a
# package beside it (manual page, changelog, machine-readable copyright).
set(linux ${PROJECT_SOURCE_DIR}/packaging/linux)
set(LUMO_PACKAGE_DOCS ${PROJECT_BINARY_DIR}/package-docs)
# Compressed without a name or time stamp, so that the same sources give the same package.
set(compressed)
foreach(source lumo-wards.6 changelog)
  add_custom_command(
    OUTPUT ${LUMO_PACKAGE_DOCS}/${source}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMO_PACKAGE_DOCS}
    COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" gzip ${linux}/${source} ${LUMO_PACKAGE_DOCS}/${source}.gz
    DEPENDS ${linux}/${source}
    VERBATIM)
  list(APPEND compressed ${LUMO_PACKAGE_DOCS}/${source}.gz)
endforeach()
add_custom_target(lumo_package_docs ALL DEPENDS ${compressed})

install(FILES ${LUMO_PACKAGE_DOCS}/lumo-wards.6.gz DESTINATION share/man/man6)
install(FILES ${LUMO_PACKAGE_DOCS}/changelog.gz ${linux}/copyright DESTINATION share/doc/lumo-wards)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumo-wards)
set(CPACK_PACKAGE_VENDOR VORNEX)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game of light with mirrors, prisms and lamps")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
Lumo Wards is a puzzle of light. On each board, place and turn mirrors,
splitters, prisms and blockers until the beams reach every lamp. Its 24
levels grow from a single mirror to boards where colours split and meet
again; hints, undo and a level list are always at hand.

The game plays offline in a window of its own, from the keyboard or the
mouse, and keeps its progress and settings between sessions.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "VORNEX <games@vornex.example>")
# Debian keeps the games section for programs in /usr/games; ours is in /usr/bin.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://vornex.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
# A umask of 002 must not reach the package's folders.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
