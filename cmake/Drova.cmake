# Build rules shared by every project target.

# Compile options for project code only (third-party code is not held to -Werror).
add_library(drova_options INTERFACE)
target_compile_options(drova_options INTERFACE
    -Wall -Wextra -Wpedantic -Werror
    # dlclose must really unload the library, so no STB_GNU_UNIQUE symbols (GCC makes them;
    # clang, which builds the fuzz targets, never does and has no such option).
    $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
# Project code builds the library: on Windows the exports are then dllexport, not dllimport.
target_compile_definitions(drova_options INTERFACE DROVACORE_BUILD)
target_include_directories(drova_options INTERFACE
    ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)

# The fuzz build traces comparisons in the parsers only (fuzz/CMakeLists.txt lists them): in the
# rest of the library the tracing costs time and guides no mutation.
if(DROVA_FUZZ)
    target_compile_options(drova_options INTERFACE -fno-sanitize-coverage=trace-cmp)
endif()

if(DROVA_SANITIZE)
    set(DROVA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    target_compile_options(drova_options INTERFACE ${DROVA_SANITIZER_FLAGS})
    target_link_options(drova_options INTERFACE ${DROVA_SANITIZER_FLAGS})
endif()

# drova_subsystem(NAME SOURCES ... [LIBS ...]): one static library per src/ folder. The folder
# libraries do not link each other: the library and the tests link them all as one group
# (drova_all), and tests/layering checks that each folder includes only from those below it.
# LIBS are system libraries the folder needs.
function(drova_subsystem name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_SOURCES)
        add_library(drova_${name} STATIC ${ARG_SOURCES})
        target_link_libraries(drova_${name} PUBLIC drova_options ${ARG_LIBS})
    else()  # a folder whose code is still to come
        add_library(drova_${name} INTERFACE)
        target_link_libraries(drova_${name} INTERFACE drova_options ${ARG_LIBS})
    endif()
endfunction()

# drova_test(NAME SOURCES ... DEPENDS ...): one GoogleTest program per tests/ folder, with the
# shared test support (tests/support: temporary folders and game directories) on its include path.
function(drova_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE drova_options ${ARG_DEPENDS} GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "DROVA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
