# Writing the zone info document with 10 to 10,000 visible creatures.
drova_bench(zoneview_bench zoneview_bench.cpp)
