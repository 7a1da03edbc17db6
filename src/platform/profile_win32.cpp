// Private-profile (INI) settings files through the system's own functions, for Windows.
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/ini_text.h"

// windows.h maps these names to their A or W forms; here they name the layer's own functions.
#undef GetPrivateProfileString
#undef GetPrivateProfileInt
#undef WritePrivateProfileString
#undef ReplaceFile

#include "platform/files.h"
#include "platform/profile.h"

namespace platform {

namespace {

const char* OrEmpty(const char* text) {
    return text == nullptr ? "" : text;
}

// The system lists all section or key names for a null name and finds the keys above the first
// section for an empty one: no name finds nothing here.
bool IsName(const char* name) {
    return !ini::TrimBlanks(OrEmpty(name)).empty();
}

// The system looks for a file name without a folder in the Windows folder: a relative name
// means the current folder here, as everywhere else in the library. "" when there is no file.
std::string FullFileName(const char* file) {
    if (file == nullptr || *file == '\0') {
        return "";
    }
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(file, error);
    return error ? std::string(file) : full.string();
}

DWORD Capacity(std::size_t capacity) {
    return static_cast<DWORD>(std::min<std::size_t>(capacity, MAXDWORD));
}

std::size_t CopyDefault(const char* def, char* buffer, std::size_t capacity) {
    std::string_view text = ini::TrimTrailingBlanks(OrEmpty(def));
    std::size_t count = std::min(text.size(), capacity - 1);
    std::copy_n(text.data(), count, buffer);
    buffer[count] = '\0';
    return count;
}

}  // namespace

// A null file would read win.ini: no file and no name give the default without a look.
std::size_t GetPrivateProfileString(const char* section, const char* key, const char* def,
                                    char* buffer, std::size_t capacity, const char* file) {
    if (buffer == nullptr || capacity == 0) {
        return 0;
    }
    const std::string fullName = FullFileName(file);
    if (fullName.empty() || !IsName(section) || !IsName(key)) {
        return CopyDefault(def, buffer, capacity);
    }
    // The system takes only the spaces off the end of the default, not the tabs.
    const std::string trimmedDefault(ini::TrimTrailingBlanks(OrEmpty(def)));
    return GetPrivateProfileStringA(section, key, trimmedDefault.c_str(), buffer,
                                    Capacity(capacity), fullName.c_str());
}

int GetPrivateProfileInt(const char* section, const char* key, int def, const char* file) {
    const std::string fullName = FullFileName(file);
    if (fullName.empty() || !IsName(section) || !IsName(key)) {
        return def;
    }
    return static_cast<int>(GetPrivateProfileIntA(section, key, def, fullName.c_str()));
}

// The bytes are read for the list reader; the keys are the system's to read, by its own rules.
ProfileSnapshot::ProfileSnapshot(const char* file) : file(file == nullptr ? "" : file) {
    std::error_code error;
    if (this->file.empty() || !std::filesystem::is_regular_file(this->file, error)) {
        return;
    }
    std::ifstream in(this->file, std::ios::binary);
    std::string read{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in && !in.bad()) {
        contents = std::move(read);
    }
}

std::string ProfileSnapshot::String(const char* section, const char* key) const {
    std::string buffer(64, '\0');
    for (;;) {
        const std::size_t copied =
            GetPrivateProfileString(section, key, "", buffer.data(), buffer.size(), file.c_str());
        if (copied + 1 < buffer.size()) {
            buffer.resize(copied);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

int ProfileSnapshot::Int(const char* section, const char* key, int def) const {
    return GetPrivateProfileInt(section, key, def, file.c_str());
}

// The names and the value are checked and quoted as the project's own layer does, so that what
// is written reads back the same with either layer.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file) {
    const std::string sectionName(ini::TrimBlanks(OrEmpty(section)));
    const std::string keyName(ini::TrimBlanks(OrEmpty(key)));
    const std::string fullName = FullFileName(file);
    if (!ini::IsWritableSection(sectionName) || !ini::IsWritableKey(keyName) || fullName.empty()) {
        return false;
    }
    // The system does not make a missing folder; the project's own layer does.
    if (!MakeParentFolder(fullName)) {
        return false;
    }
    const std::string stored = ini::StoredValue(OrEmpty(value));
    return WritePrivateProfileStringA(sectionName.c_str(), keyName.c_str(), stored.c_str(),
                                      fullName.c_str()) != 0;
}

// The system writes one key at a time: when a later key fails, the file is put back as it was.
bool WritePrivateProfileStrings(const char* section, std::span<const ProfileEntry> entries,
                                const char* file) {
    const std::string fullName = FullFileName(file);
    std::error_code error;
    const bool existed = !fullName.empty() && std::filesystem::exists(fullName, error);
    std::string before;
    if (existed) {
        std::ifstream in(fullName, std::ios::binary);
        before.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            return false;
        }
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!WritePrivateProfileString(section, entries[i].key, entries[i].value, file)) {
            if (i > 0 && existed) {
                ReplaceFile(fullName, before);
            } else if (i > 0) {
                std::filesystem::remove(fullName, error);
            }
            return false;
        }
    }
    return true;
}

}  // namespace platform
