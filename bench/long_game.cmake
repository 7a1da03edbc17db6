# The bundled game played 4,000 turns in one go: the cost of a turn late in the game against one
# early in it, and the memory each creature made takes; the clock of the log entries.
drova_bench(long_game_bench long_game_bench.cpp)
target_compile_definitions(long_game_bench PRIVATE DROVA_BUNDLED_CFG="${PROJECT_SOURCE_DIR}/data/cfg")
