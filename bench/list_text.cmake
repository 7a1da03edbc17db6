# Parsing a large list text and taking all entries off one combination.
drova_bench(list_text_bench list_text_bench.cpp)
