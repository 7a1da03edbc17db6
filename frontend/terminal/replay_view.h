// drova --replay: a recorded game played back on the screen, or checked without one (--verify).
#pragma once

#include <filesystem>

// Plays the recording with the library file (its game directory gives the content files);
// the exit status of drova.
int RunReplay(const std::filesystem::path& library, const std::filesystem::path& recording,
              bool verify);
