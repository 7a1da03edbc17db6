# LoadGame and SaveGame in MB/s over saves of 1,000 to 60,000 creatures, with the reference
# reader and the floors of the machine.
drova_bench(save_file_bench save_file_bench.cpp)
