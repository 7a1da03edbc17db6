# The check functions of the fuzz targets, also linked into the regression replay of the
# normal test builds.
set(DROVA_FUZZ_CHECK_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/check_folder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commands_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/game_content_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/list_text_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/saved_game_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/xml_check.cpp)
set(DROVA_FUZZ_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
