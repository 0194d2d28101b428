# Installation, the Debian package, the teachers' text preview, and their tests. The text
# workshop (werkstatt/) comes with its own desktop entry and metainfo.
include(GNUInstallDirs)

add_subdirectory(${CMAKE_SOURCE_DIR}/text/schnipsel ${CMAKE_BINARY_DIR}/text/schnipsel)

set(MERK_APP_ID de.merkflunder.Merkflunder)
set(MERK_WERKSTATT_ID de.merkflunder.Textwerkstatt)
set(MERK_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(MERK_DEMO ${CMAKE_SOURCE_DIR}/demo)
# The launcher finds the demo files at ../share/merkflunder/demo beside its own folder.
set(MERK_DEMO_DESTINATION ${CMAKE_INSTALL_DATADIR}/merkflunder/demo)

install(TARGETS merkflunder merkflunder-schnipsel merkflunder-werkstatt
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${MERK_PACKAGING}/merkflunder-start DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${MERK_PACKAGING}/${MERK_APP_ID}.desktop ${MERK_PACKAGING}/${MERK_WERKSTATT_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MERK_PACKAGING}/${MERK_APP_ID}.metainfo.xml
    ${MERK_PACKAGING}/${MERK_WERKSTATT_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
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
        ${MERK_DEMO})
add_test(NAME install_test
    COMMAND sh ${MERK_PACKAGING}/tests/install_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
        ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR})
add_test(NAME desktop_file_validate
    COMMAND sh ${MERK_PACKAGING}/tests/validate.sh desktop-file-validate
        ${MERK_PACKAGING}/${MERK_APP_ID}.desktop ${MERK_PACKAGING}/${MERK_WERKSTATT_ID}.desktop)
add_test(NAME metainfo_validate
    COMMAND sh ${MERK_PACKAGING}/tests/validate.sh appstreamcli validate --no-net
        ${MERK_PACKAGING}/${MERK_APP_ID}.metainfo.xml
        ${MERK_PACKAGING}/${MERK_WERKSTATT_ID}.metainfo.xml)
set_tests_properties(desktop_file_validate metainfo_validate PROPERTIES SKIP_RETURN_CODE 77)

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME merkflunder)
set(CPACK_PACKAGE_VENDOR "Merkflunder-Team")
set(CPACK_PACKAGE_CONTACT "Merkflunder-Team <team@merkflunder.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "practise writing texts from memory (for school children)")
# Debian wants the long description in lines of less than 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Merkflunder trains school children to write from memory. A teacher or parent"
    "writes a plain text file; the program cuts it into short pieces at the"
    "punctuation and lets the child memorise each piece, type it without looking"
    "and see it checked letter by letter, with points, records, sound cues and a"
    "picture. The program is in German."
    "The menu entry starts it in the folder Merkflunder in the user's documents"
    "folder, which gets a sample text on first use. The text workshop"
    "(menu entry Merkflunder-Textwerkstatt) lets teachers write their own texts"
    "and shows, while they type, how the exercise will cut them; the command"
    "merkflunder-schnipsel prints the same for a file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps adds the linked libraries with their versions: Qt 6 Core, Gui (which also
# holds the xcb platform plugin that shows the window) and Widgets, and libjpeg62-turbo.
# Named here is what it cannot see: libcanberra0, which the program loads at run time for its
# sound cues, libcanberra-pulse, which lets it play through PulseAudio or PipeWire, libsndfile1,
# which it loads to convert cues that libcanberra cannot play (libpulse0, a dependency of
# libcanberra-pulse, depends on libsndfile1 already, so naming it adds no package), and
# fonts-liberation, which gives the program's fonts their faces.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcanberra0, libcanberra-pulse, libsndfile1, fonts-liberation")
find_program(MERK_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(MERK_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  message(STATUS "dpkg-shlibdeps (package dpkg-dev) not found: "
    "the Debian package names its libraries without versions")
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
    ", libqt6widgets6, libqt6gui6, libqt6core6, libjpeg62-turbo")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-user-dirs, qt6-translations-l10n")
include(CPack)
