// Digests of recorded games: FNV-1a 64 over texts, the save text with its event-log dates
// masked, and the content files of a game directory. The same on every platform.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// FNV-1a, 64 bits, fed in pieces.
class Fnv1a64 {
public:
    void Add(std::string_view bytes);
    std::uint64_t Value() const { return state; }
    // Sixteen lowercase hexadecimal digits.
    std::string Hex() const;

private:
    std::uint64_t state = 0xcbf29ce484222325ULL;
};

// The digest of a save text: CR LF reads as LF, and what stands between "<Date>" and "</Date>"
// (the date and time an event was logged) is left out, so two plays of one game compare.
std::string SaveTextDigest(std::string_view saveText);

// The content files a game is made of (data/cfg without the settings file), in this order.
inline constexpr const char* kContentFiles[] = {"Area.cfg", "bots.cfg", "player.cfg"};
// The digest of the content files in cfgFolder: each name and its text (CR LF read as LF); a
// missing file counts as missing.
std::string ContentDigest(const std::filesystem::path& cfgFolder);

// The whole file, or false when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& text);
// Whether a text is sixteen lowercase hexadecimal digits, as Hex() writes them.
bool IsDigestText(std::string_view text);
