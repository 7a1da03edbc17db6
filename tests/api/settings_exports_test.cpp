// GetSetting, SetSetting, GetSaveGamePath and GetDataPath, driven through the loaded library.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "DrovaCore.h"
#include "library_fixture.h"

namespace fs = std::filesystem;

namespace {

// A buffer with room to spare, filled with a mark, to see exactly what an export wrote.
struct MarkedBuffer {
    static constexpr char kMark = '#';
    // The whole array is filled, spare bytes included, because UntouchedFrom takes any other value
    // as a write.
    MarkedBuffer() { std::memset(bytes, kMark, sizeof bytes); }
    // Every byte from index on still holds the mark.
    bool UntouchedFrom(std::size_t index) const {
        for (std::size_t i = index; i < sizeof bytes; ++i) {
            if (bytes[i] != kMark) {
                return false;
            }
        }
        return true;
    }
    // The 16 bytes beyond the largest documented capacity catch a write past the end without
    // damaging other memory.
    char bytes[DROVACORE_PATH_CAPACITY + 16];
};

class SettingsExports : public LibraryFixture {
protected:
    void StartWithSettings(const std::string& settings) {
        Start({.configFiles = {{"setup.cfg", settings}}});
    }

    std::int32_t GetSetting(char* name) const {
        return Symbol<DrovaGetSettingFn>("GetSetting")(name);
    }
    std::int32_t SetSetting(std::int32_t grid, const char* name) const {
        return Symbol<DrovaSetSettingFn>("SetSetting")(grid, name);
    }
    std::int32_t GetSaveGamePath(char* buffer) const {
        return Symbol<DrovaGetSaveGamePathFn>("GetSaveGamePath")(buffer);
    }
    std::int32_t GetDataPath(char* buffer) const {
        return Symbol<DrovaGetDataPathFn>("GetDataPath")(buffer);
    }

    // Reads the file from disk and not through GetSetting, so tests see what was really stored.
    std::string SettingsText() const { return ReadTextFile(GameFile("data/cfg/setup.cfg")); }
};

TEST_F(SettingsExports, NullBuffersAreLeftAlone) {
    StartWithSettings("[Settings]\nGridSize=3\nUserTemplate=Orc\ndirectory=/saves\n");
    // A null buffer does not stop the grid from being returned, while the two path exports return
    // 0 even though a directory is set.
    EXPECT_EQ(GetSetting(nullptr), 3);
    EXPECT_EQ(GetSaveGamePath(nullptr), 0);
    EXPECT_EQ(GetDataPath(nullptr), 0);
}

TEST_F(SettingsExports, WithoutASettingsFileGiveTheDefaults) {
    Start();
    MarkedBuffer name;
    EXPECT_EQ(GetSetting(name.bytes), 0);
    EXPECT_STREQ(name.bytes, "");
    // Only the terminator at index 0 was written.
    EXPECT_TRUE(name.UntouchedFrom(1));

    const std::string saves = (GameDir() / "data/Games").string();
    const std::string data = (GameDir() / "data").string();
    char path[DROVACORE_PATH_CAPACITY];
    EXPECT_EQ(GetSaveGamePath(path), static_cast<std::int32_t>(saves.size()));
    // One side is a std::string, so this compares the text and not the addresses.
    EXPECT_EQ(path, saves);
    EXPECT_EQ(GetDataPath(path), static_cast<std::int32_t>(data.size()));
    EXPECT_EQ(path, data);
}

TEST_F(SettingsExports, SetSettingIsReadBackByGetSetting) {
    struct Case {
        std::int32_t grid;
        std::string name;
        std::string readBack;
    };
    const std::string longest(49, 'a');
    // The cases run in order against one settings file, each overwriting the one before. A short
    // name after a long one shows that nothing of the old name remains, and -5 that a negative
    // grid is kept.
    const Case cases[] = {
        {2, "Orc", "Orc"},
        {2, longest, longest},
        {2, longest + "bcdefghijk", longest},  // cut to the 49 characters of the buffer
        {-5, "Forest Troll", "Forest Troll"},
        {0, "", ""},
    };
    Start();
    for (const Case& c : cases) {
        EXPECT_EQ(SetSetting(c.grid, c.name.c_str()), 0);
        MarkedBuffer name;
        EXPECT_EQ(GetSetting(name.bytes), c.grid) << c.name;
        EXPECT_EQ(name.bytes, c.readBack);
        // The name buffer is smaller than the marked one, so every byte from its capacity on must
        // be unchanged, even for the name that was cut.
        EXPECT_TRUE(name.UntouchedFrom(DROVACORE_USER_TEMPLATE_CAPACITY)) << c.name;
    }
    // The last case stored grid 0, so that is the value left in the file.
    EXPECT_NE(SettingsText().find("GridSize=0\n"), std::string::npos) << SettingsText();
}

TEST_F(SettingsExports, SetSettingWritesANullNameAsEmpty) {
    Start();
    // Stores a name first, so that the empty result below shows that null cleared it. The buffer
    // starts as "x" for the same reason.
    SetSetting(1, "Orc");
    EXPECT_EQ(SetSetting(4, nullptr), 0);
    char name[DROVACORE_USER_TEMPLATE_CAPACITY] = "x";
    EXPECT_EQ(GetSetting(name), 4);
    EXPECT_STREQ(name, "");
}

TEST_F(SettingsExports, LineBreaksInTheNameAddNoKeysOrSections) {
    Start();
    // The name tries to bring in a second GridSize, a new section and a save directory. Each
    // carriage return or line feed becomes one space, so the pair after GridSize=9 is read back as
    // two.
    EXPECT_EQ(SetSetting(1, "Orc\nGridSize=9\r\n[Other]\rdirectory=/elsewhere"), 0);

    char name[DROVACORE_USER_TEMPLATE_CAPACITY];
    EXPECT_EQ(GetSetting(name), 1);
    EXPECT_STREQ(name, "Orc GridSize=9  [Other] directory=/elsewhere");
    char path[DROVACORE_PATH_CAPACITY];
    GetSaveGamePath(path);
    // The save path is still the default, so the directory text inside the name was not taken as a
    // key.
    EXPECT_EQ(path, (GameDir() / "data/Games").string());

    std::istringstream lines(SettingsText());
    // Checks every line of the file, as a stray key might be ignored on reading and yet be stored.
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line == "[Settings]" || line.starts_with("UserTemplate=") ||
                    line == "GridSize=1")
            << line;
    }
}

TEST_F(SettingsExports, SetSettingKeepsTheRestOfTheFile) {
    // The file starts with a comment and a key that SetSetting does not handle; both must outlast
    // the rewrite, while GridSize goes from 1 to 3.
    StartWithSettings("; the player's choices\n[Settings]\ndirectory=/saves\nGridSize=1\n");
    EXPECT_EQ(SetSetting(3, "Orc"), 0);
    char path[DROVACORE_PATH_CAPACITY];
    EXPECT_EQ(GetSaveGamePath(path), 6);
    EXPECT_STREQ(path, "/saves");
    EXPECT_EQ(GetSetting(nullptr), 3);
    EXPECT_TRUE(SettingsText().starts_with("; the player's choices\n")) << SettingsText();
}

TEST_F(SettingsExports, SetSettingReportsASettingsFileItCannotWrite) {
    MakeGameDirectory();
    // A folder under the file's name makes the write fail without depending on permissions, which
    // would not stop a test run as root.
    fs::create_directories(GameFile("data/cfg/setup.cfg"));  // a folder where the file belongs
    Load();
    EXPECT_EQ(SetSetting(2, "Orc"), 1);
}

TEST_F(SettingsExports, PathSettingsAreCopiedCutToTheirBuffer) {
    // 300 characters with the slash, too long for the path buffer.
    const std::string longPath = "/" + std::string(299, 'p');
    StartWithSettings("[Settings]\ndirectory=/srv/drova/saves\ndata=" + longPath + "\n");

    MarkedBuffer saves;
    EXPECT_EQ(GetSaveGamePath(saves.bytes), 16);
    EXPECT_STREQ(saves.bytes, "/srv/drova/saves");

    MarkedBuffer data;
    // The result is the length after the cut, not that of the full setting.
    EXPECT_EQ(GetDataPath(data.bytes), DROVACORE_PATH_CAPACITY - 1);
    EXPECT_EQ(std::string(data.bytes), longPath.substr(0, DROVACORE_PATH_CAPACITY - 1));
    // The terminator took the last byte of the capacity, and nothing was written after it.
    EXPECT_TRUE(data.UntouchedFrom(DROVACORE_PATH_CAPACITY));
}

}  // namespace
