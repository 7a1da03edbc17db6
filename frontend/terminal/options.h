// Options: the command line of drova.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct Options {
    std::filesystem::path library;  // empty: the library beside the program
    bool batch = false;
    bool info = false;
    bool help = false;
    bool version = false;
    // --seed N: 0 removes the seed.
    std::optional<std::int64_t> seed;
    // --replay FILE: play a recording back; with --verify, without a screen.
    std::filesystem::path replay;
    bool verify = false;
    // --no-record: the games of this run are not recorded.
    bool record = true;
};

// The options, or nothing with the reason in error.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error);
std::string Usage(const std::string& program);
