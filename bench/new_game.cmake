# NewGame and the world's Build alone at grid sizes up to 14 (6.75 million areas), against the
# floor model of a grid of one byte per area.
drova_bench(new_game_bench new_game_bench.cpp)
target_link_libraries(new_game_bench PRIVATE drova_floor)
