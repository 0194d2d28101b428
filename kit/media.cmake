# Sound player and picture widget of the kit, with their window tests.
target_sources(merkkit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MediaPlayer.h ${CMAKE_CURRENT_LIST_DIR}/MediaPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LateLibrary.h
  ${CMAKE_CURRENT_LIST_DIR}/Canberra.h ${CMAKE_CURRENT_LIST_DIR}/Canberra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CueCache.h ${CMAKE_CURRENT_LIST_DIR}/CueCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundFile.h ${CMAKE_CURRENT_LIST_DIR}/SoundFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Picture.h ${CMAKE_CURRENT_LIST_DIR}/Picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Jpeg.h ${CMAKE_CURRENT_LIST_DIR}/Jpeg.cpp)

merk_add_window_test(media_player_test ${CMAKE_CURRENT_LIST_DIR}/tests/media_player_test.cpp)
merk_add_window_test(picture_test ${CMAKE_CURRENT_LIST_DIR}/tests/picture_test.cpp)
# It plays through the sound server when one answers: not among the tests that need none.
set_tests_properties(media_player_test PROPERTIES LABELS sound)
