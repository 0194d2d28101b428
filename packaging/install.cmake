# Installation, the teachers' text preview, the manual pages, and their tests. The Debian
# package is built from debian/ with these rules. The text workshop (werkstatt/) comes with its
# own desktop entry and metainfo.
include(GNUInstallDirs)

add_subdirectory(${CMAKE_SOURCE_DIR}/text/schnipsel ${CMAKE_BINARY_DIR}/text/schnipsel)

set(MERK_APP_ID de.merkflunder.Merkflunder)
set(MERK_WERKSTATT_ID de.merkflunder.Textwerkstatt)
# The AppStream component ids are the desktop ids in lower case, as AppStream asks; the desktop
# ids keep their capitals so that menu favourites and window matching stay as they are.
string(TOLOWER ${MERK_APP_ID} MERK_APP_COMPONENT)
string(TOLOWER ${MERK_WERKSTATT_ID} MERK_WERKSTATT_COMPONENT)
set(MERK_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(MERK_DEMO ${CMAKE_SOURCE_DIR}/demo)
# The launcher finds the demo files at ../share/merkflunder/demo beside its own folder.
set(MERK_DEMO_DESTINATION ${CMAKE_INSTALL_DATADIR}/merkflunder/demo)

install(TARGETS merkflunder merkflunder-schnipsel merkflunder-werkstatt
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${MERK_PACKAGING}/merkflunder-start DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${MERK_PACKAGING}/${MERK_APP_ID}.desktop ${MERK_PACKAGING}/${MERK_WERKSTATT_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MERK_PACKAGING}/${MERK_APP_COMPONENT}.metainfo.xml
    ${MERK_PACKAGING}/${MERK_WERKSTATT_COMPONENT}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(page merkflunder merkflunder-werkstatt merkflunder-schnipsel merkflunder-start)
  install(FILES ${MERK_PACKAGING}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${MERK_PACKAGING}/man/de/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
endforeach()
install(FILES ${MERK_PACKAGING}/icons/${MERK_APP_ID}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 64 128 256)
  install(FILES ${MERK_PACKAGING}/icons/${MERK_APP_ID}-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME ${MERK_APP_ID}.png)
endforeach()
# Named one by one, so that a records file written into demo/ is never installed.
install(FILES ${MERK_DEMO}/Merkflunder.txt ${MERK_DEMO}/Merkflunder.dok
    DESTINATION ${MERK_DEMO_DESTINATION})
install(FILES ${MERK_DEMO}/sub/o-oh.wav ${MERK_DEMO}/sub/bip.wav ${MERK_DEMO}/sub/hahn.wav
    ${MERK_DEMO}/sub/tusch.wav ${MERK_DEMO}/sub/hex.jpg
    DESTINATION ${MERK_DEMO_DESTINATION}/sub)

# Tests. The validators are optional: without them the test reports SKIP (exit 77).
add_test(NAME launcher_test
    COMMAND sh ${MERK_PACKAGING}/tests/launcher_test.sh ${MERK_PACKAGING}/merkflunder-start
        ${MERK_DEMO} ${MERK_PACKAGING}/merkflunder.conf)
add_test(NAME command_line_test
    COMMAND sh ${MERK_PACKAGING}/tests/command_line_test.sh ${PROJECT_VERSION}
        $<TARGET_FILE:merkflunder> $<TARGET_FILE:merkflunder-werkstatt>
        $<TARGET_FILE:merkflunder-schnipsel> ${MERK_PACKAGING}/merkflunder-start)
add_test(NAME install_test
    COMMAND sh ${MERK_PACKAGING}/tests/install_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
        ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR})
add_test(NAME desktop_file_validate
    COMMAND sh ${MERK_PACKAGING}/tests/validate.sh desktop-file-validate
        ${MERK_PACKAGING}/${MERK_APP_ID}.desktop ${MERK_PACKAGING}/${MERK_WERKSTATT_ID}.desktop)
add_test(NAME metainfo_validate
    COMMAND sh ${MERK_PACKAGING}/tests/validate.sh appstreamcli validate --pedantic --no-net
        ${MERK_PACKAGING}/${MERK_APP_COMPONENT}.metainfo.xml
        ${MERK_PACKAGING}/${MERK_WERKSTATT_COMPONENT}.metainfo.xml)
set_tests_properties(desktop_file_validate metainfo_validate PROPERTIES SKIP_RETURN_CODE 77)
