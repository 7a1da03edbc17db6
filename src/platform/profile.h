// Private-profile (INI) settings files: read and write one key of one section.
#pragma once

#include <cstddef>

namespace platform {

// Copies the value of key in section of file into buffer (cut to capacity - 1 characters and
// a terminator), or def when the file, section or key is missing. Returns the number of
// characters copied, without the terminator. Section and key names compare without regard to
// case; blanks around names and values are trimmed; one pair of matching quotes around a value
// is removed; lines starting with ';' are comments; the first of duplicate sections or keys
// wins; CR LF, LF and CR line ends all read.
std::size_t GetPrivateProfileString(const char* section, const char* key, const char* def,
                                    char* buffer, std::size_t capacity, const char* file);

// The integer value of key: def when the key is missing or empty; otherwise leading blanks,
// an optional sign and the leading decimal digits (0 when there are none), clamped to 32 bits.
int GetPrivateProfileInt(const char* section, const char* key, int def, const char* file);

// Sets key in section of file to value, creating file, section and key as needed. Every other
// line is kept as it was; a new key goes at the end of its section, a new section at the end
// of the file; lines end with LF. False when the file could not be written.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file);

}  // namespace platform
