# Desktop integration and documentation for an installed game. The
# executable and its cues have their own install rules beside their targets.

set(TESSAROK_DESKTOP_ID tessarok)
set(TESSAROK_APPSTREAM_ID org.example.tessarok)

install(FILES ${CMAKE_SOURCE_DIR}/data/${TESSAROK_DESKTOP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/tessarok.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/data/${TESSAROK_APPSTREAM_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian ships man pages compressed, reproducibly (-n: no name or time stamp).
find_program(GZIP_EXECUTABLE gzip)
if(GZIP_EXECUTABLE)
  set(TESSAROK_MAN_PAGE ${CMAKE_BINARY_DIR}/tessarok.6.gz)
  add_custom_command(OUTPUT ${TESSAROK_MAN_PAGE}
    COMMAND ${GZIP_EXECUTABLE} -9nc ${CMAKE_SOURCE_DIR}/data/tessarok.6 > ${TESSAROK_MAN_PAGE}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/tessarok.6
    COMMENT "Compressing the man page"
    VERBATIM)
  add_custom_target(tessarok_man ALL DEPENDS ${TESSAROK_MAN_PAGE})
else()
  set(TESSAROK_MAN_PAGE ${CMAKE_SOURCE_DIR}/data/tessarok.6)
endif()
install(FILES ${TESSAROK_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
