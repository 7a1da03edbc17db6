# What keeping the running game aside costs a load, in time and in the heap's peak, against the
# same load built in place.
drova_bench(load_aside_bench load_aside_bench.cpp)
