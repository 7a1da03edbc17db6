# A turn with N creatures in a crowded 20 x 20 x 5 world (N up to 50,000), and its sight search.
drova_bench(actions_bench actions_bench.cpp)
