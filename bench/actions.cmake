# A turn with N creatures (N up to 50,000) on the crowded 20 x 20 x 5 world and on a grid that
# grows with N, against the reference search and the floor model; the heap per bot; the sight
# search.
drova_bench(actions_bench actions_bench.cpp)
target_link_libraries(actions_bench PRIVATE drova_floor)
