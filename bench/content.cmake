# Setup and NewGame over content files that grow: many area types, a long chain of templates.
drova_bench(content_bench content_bench.cpp)
