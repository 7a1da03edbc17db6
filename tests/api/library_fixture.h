// LibraryFixture: a fresh copy of the built library in a temporary game directory, loaded with
// dlopen as a front end loads it, for tests that drive the library through its exports alone.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "temp_folder.h"

// What the temporary game directory holds.
struct GameLayout {
    // Files of data/cfg by name, with their contents.
    std::map<std::string, std::string> configFiles;
    // The game directory's own folder name (may hold a "."), below a fresh temporary folder.
    std::string folderName = "game";
    // The name the library copy gets.
    std::string libraryName = "libDrovaCore.so";
};

class LibraryFixture : public testing::Test {
protected:
    LibraryFixture();
    // Unloads the library, returns to the starting folder and removes the temporary folder.
    ~LibraryFixture() override;

    // Lays out the game directory and copies the library into it, without loading it.
    void MakeGameDirectory(const GameLayout& layout = {});
    // Loads the copy by its absolute path, or by loadName as given (relative to the current
    // folder). Throws with the loader's message when it does not load.
    void Load();
    void Load(const std::string& loadName);
    // MakeGameDirectory, then Load.
    void Start(const GameLayout& layout = {});
    // dlclose: the library runs its unload steps now.
    void Unload();

    // The export name as a function pointer of type Function; throws when there is none.
    template <typename Function>
    Function Symbol(const char* name) const {
        return reinterpret_cast<Function>(FindSymbol(name));
    }

    // The fresh temporary folder that holds the game directory.
    const std::filesystem::path& Root() const { return root.path; }
    const std::filesystem::path& GameDir() const { return gameDir; }
    const std::filesystem::path& LibraryFile() const { return libraryFile; }
    // A file of the game directory by its relative name.
    std::filesystem::path GameFile(const std::string& relative) const { return gameDir / relative; }

private:
    void* FindSymbol(const char* name) const;

    std::filesystem::path startFolder;
    TempFolder root;
    std::filesystem::path gameDir;
    std::filesystem::path libraryFile;
    void* handle = nullptr;
};
