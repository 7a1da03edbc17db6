# Cross build of the 32-bit Windows DLL with Debian's mingw-w64 toolchain (g++-mingw-w64-i686).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(DROVA_MINGW_PREFIX i686-w64-mingw32)
# The win32 thread model needs no threading DLL at run time; the library starts no threads.
find_program(CMAKE_CXX_COMPILER NAMES ${DROVA_MINGW_PREFIX}-g++-win32 ${DROVA_MINGW_PREFIX}-g++
    REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${DROVA_MINGW_PREFIX}-gcc-win32 ${DROVA_MINGW_PREFIX}-gcc)
find_program(CMAKE_RC_COMPILER NAMES ${DROVA_MINGW_PREFIX}-windres)
find_program(CMAKE_OBJDUMP NAMES ${DROVA_MINGW_PREFIX}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${DROVA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# SSE2 arithmetic rounds doubles as on x86-64 (the x87 unit keeps 80 bits), so a game with a
# fixed seed plays out the same on both platforms.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
# The runtime of the compiler is linked in: the DLL and the test programs need only the DLLs
# every Windows system has (KERNEL32, msvcrt).
set(DROVA_MINGW_STATIC_RUNTIME "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${DROVA_MINGW_STATIC_RUNTIME}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${DROVA_MINGW_STATIC_RUNTIME}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${DROVA_MINGW_STATIC_RUNTIME}")
# A release DLL ships without its symbol table.
set(CMAKE_SHARED_LINKER_FLAGS_RELEASE_INIT "-s")

# Programs of this build run under wine here.
find_program(DROVA_WINE NAMES wine)
if(DROVA_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${DROVA_WINE})
endif()
