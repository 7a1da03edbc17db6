# World generation and the Workarea record, over grids of 2,000 to 250,000 areas.
drova_bench(world_bench world_bench.cpp)
