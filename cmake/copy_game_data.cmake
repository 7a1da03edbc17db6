# Lays the bundled content into the game directory: every content file is refreshed on each
# build, but the player's own settings (setup.cfg) are copied only while the game directory has
# none, so that a rebuild keeps the player type, the seed and every other setting.
# Usage: cmake -DSOURCE=data/cfg -DDESTINATION=game/data/cfg -P copy_game_data.cmake
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
set(user_files setup.cfg)
file(MAKE_DIRECTORY ${DESTINATION})
file(GLOB content RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(name ${content})
    if(IS_DIRECTORY ${SOURCE}/${name})
        continue()
    endif()
    if(name IN_LIST user_files AND EXISTS ${DESTINATION}/${name})
        continue()
    endif()
    file(COPY_FILE ${SOURCE}/${name} ${DESTINATION}/${name} ONLY_IF_DIFFERENT)
endforeach()
