// Private-profile (INI) settings files: read and write one key of one section.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace platform {

// Null pointers count as empty names, an empty default or no file.

// Copies the value of key in section of file into buffer (cut to capacity - 1 characters and
// a terminator), or def without its trailing blanks when the file, section or key is missing.
// Returns the number of characters copied, without the terminator; with capacity 0 it copies
// nothing. Section and key names compare without regard to case; blanks around names and values
// are trimmed; the value is everything after the first '='; one pair of matching quotes around
// it is removed; lines starting with ';' are comments; the first of duplicate sections or keys
// wins; CR LF, LF and CR line ends all read.
std::size_t GetPrivateProfileString(const char* section, const char* key, const char* def,
                                    char* buffer, std::size_t capacity, const char* file);

// The integer value of key: def when the key is missing or empty; otherwise leading blanks,
// an optional sign and the leading decimal digits (0 when there are none), clamped to 32 bits.
int GetPrivateProfileInt(const char* section, const char* key, int def, const char* file);

// Sets key in section of file to value, creating file, section and key as needed. Every other
// line is kept as it was; a new key goes after the last key of its section, a new section at
// the end of the file; lines end with LF. Line breaks in value become blanks, and a value the
// reader would trim or unquote is written in quotes, so that it reads back as it was set. The
// file is replaced as a whole (ReplaceFile). False, with the file unchanged, when it could not be
// written or read, or when a name would not read back (empty, on more than one line, a section
// with ']', a key with '=' or starting with ';' or '[').
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file);

// A settings file read once, for a step that takes several keys of it at one moment (loading a
// game honours the seed and the event log limit, and keeps the file as a list).
class ProfileSnapshot {
public:
    explicit ProfileSnapshot(const char* file);
    // The value of key in section as GetPrivateProfileString gives it with the default "". On
    // Windows the system reads it (its rules are its own); elsewhere it comes from the bytes read.
    std::string String(const char* section, const char* key) const;
    // The value of key as GetPrivateProfileInt gives it with the default def.
    int Int(const char* section, const char* key, int def) const;
    // The bytes of the file; nothing when it is missing or could not be read.
    const std::optional<std::string>& Contents() const { return contents; }

private:
    std::string file;
    std::optional<std::string> contents;
};

// A key and the value to set it to.
struct ProfileEntry {
    const char* key;
    const char* value;
};

// Sets every key of entries in section of file, as WritePrivateProfileString sets one, in one
// replacement of the file: false, with the file unchanged, when any of them could not be
// written (a name that would not read back included).
bool WritePrivateProfileStrings(const char* section, std::span<const ProfileEntry> entries,
                                const char* file);

}  // namespace platform
