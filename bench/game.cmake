# A turn of games of 1,000 to 50,000 creatures, made from generated saves.
drova_bench(game_bench game_bench.cpp)
