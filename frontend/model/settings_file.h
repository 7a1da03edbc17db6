// The "Seed" setting of the settings file, which the library reads but does not write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// INI text, edited the way the library reads it: section and key names ignore case, blanks
// around them and around values do not count, ';' starts a comment line, the first of
// duplicate sections or keys wins, and every other line is kept as it was.
namespace ini {

std::optional<std::string> Value(const std::string& text, const std::string& section,
                                 const std::string& key);
// The text with key set to value: the first such key replaced, else a new key appended at
// the end of the section, else a new section appended at the end. LF line ends.
std::string WithValue(const std::string& text, const std::string& section, const std::string& key,
                      const std::string& value);
// The text without the key in the section (every occurrence), other lines kept.
std::string WithoutKey(const std::string& text, const std::string& section, const std::string& key);

}  // namespace ini

inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kSeedKey = "Seed";
// The library takes only plain digits of a value from 1 up.
inline constexpr std::int64_t kMaxSeed = 2147483647;

// The seed of a value as the library reads it: plain digits of 1 or more, else none.
std::optional<std::int64_t> SeedOf(const std::string& value);
// The "Seed" setting of the settings file, when one is set.
std::optional<std::int64_t> ReadSeed(const std::filesystem::path& settingsFile);
// Sets the "Seed" setting (nothing: removes it), replacing the file as a whole.
bool WriteSeed(const std::filesystem::path& settingsFile, std::optional<std::int64_t> seed,
               std::string& error);
