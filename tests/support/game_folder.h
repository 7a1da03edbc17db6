// GameFolder: a temporary game directory that basePath points at while it lives.
#pragma once

#include <map>
#include <string>

#include "core/lifetime.h"
#include "temp_folder.h"

// Holds data/cfg with the given files; restores basePath at the end, before the folder goes.
class GameFolder : public TempFolder {
public:
    explicit GameFolder(const std::map<std::string, std::string>& configFiles = {})
        : savedBasePath(basePath) {
        std::filesystem::create_directories(path / "data/cfg");
        for (const auto& [name, text] : configFiles) {
            WriteConfig(name, text);
        }
        basePath = path.string() + "/";
    }
    ~GameFolder() { basePath = savedBasePath; }

    // Writes data/cfg/name.
    void WriteConfig(const std::string& name, const std::string& text) const {
        WriteTextFile(path / "data/cfg" / name, text);
    }

private:
    std::string savedBasePath;
};
