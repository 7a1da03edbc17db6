// BundledGame: the bundled content laid out beside the library and played through its exports.
#include "bundled_game.h"

#include <cstdlib>

#include "DrovaCore.h"

namespace fs = std::filesystem;

namespace {

// Gathers the bundled configuration, plants a seed in its settings and plays through library
// exports looked up by name. StartGame comes first, since it lays out the files and loads the
// library. Saves and zone documents come back through files: the export writes one, then it is
// read and parsed.
constexpr const char* kSettingsFile = "setup.cfg";
constexpr const char* kSettingsSection = "[Settings]";

}  // namespace

std::map<std::string, std::string> BundledConfigFiles() {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(DROVA_BUNDLED_CFG)) {
        if (entry.is_regular_file()) {
            files[entry.path().filename().string()] = ReadTextFile(entry.path());
        }
    }
    return files;
}

std::string SettingsWithSeed(const std::string& settings, int seed) {
    std::string text = settings;
    const std::size_t section = text.find(kSettingsSection);
    if (section == std::string::npos) {
        return text + "\n" + kSettingsSection + "\nSeed=" + std::to_string(seed) + "\n";
    }
    // The seed goes directly under the section header: with seed 7, "[Settings]\nGridSize=1\n"
    // becomes "[Settings]\nSeed=7\nGridSize=1\n".
    const std::size_t lineEnd = text.find('\n', section);
    const std::string seedLine = "Seed=" + std::to_string(seed) + "\n";
    if (lineEnd == std::string::npos) {
        return text + "\n" + seedLine;
    }
    return text.insert(lineEnd + 1, seedLine);
}

int BundledGridSize() {
    const std::string settings = BundledConfigFiles()[kSettingsFile];
    const std::string key = "\nGridSize=";  // a line of its own, not a comment's words
    const std::size_t at = settings.find(key);
    // A settings file that is absent reads as empty text, so it gives 0 just as an absent key
    // does; atoi stops at the line's end.
    return at == std::string::npos ? 0 : std::atoi(settings.c_str() + at + key.size());
}

void BundledGame::StartGame(int seed, const std::string& playerType) {
    GameLayout layout;
    layout.configFiles = BundledConfigFiles();
    layout.configFiles[kSettingsFile] = SettingsWithSeed(layout.configFiles[kSettingsFile], seed);
    Start(layout);
    NewGameAs(playerType);
}

void BundledGame::NewGameAs(const std::string& playerType) {
    // A failed ASSERT leaves only this method; the calling test runs on unless it checks for the
    // failure.
    ASSERT_EQ(Symbol<DrovaSetSettingFn>("SetSetting")(BundledGridSize(), playerType.c_str()), 0);
    ASSERT_EQ(Symbol<DrovaNewGameFn>("NewGame")(), 0);
}

std::vector<std::string> BundledGame::PlayerTypes() const {
    std::vector<std::string> types;
    char name[256];
    // The number of names gathered so far is the next index to ask for, from 0 until the export
    // returns 0 or less.
    while (Symbol<DrovaGetPlayerTemplateFn>("GetPlayerTemplate")(
               static_cast<std::int32_t>(types.size()), name) > 0) {
        types.emplace_back(name);
    }
    return types;
}

std::int32_t BundledGame::ProcessTurn(const std::string& command) const {
    return Symbol<DrovaProcessTurnFn>("ProcessTurn")(command.c_str());
}

SavedGame BundledGame::Save() const {
    // EXPECT, because gtest's ASSERT cannot be used in a method that returns a value; after a
    // failure the file is still read.
    EXPECT_EQ(Symbol<DrovaSaveGameFn>("SaveGame")(""), 0);
    return ReadSave(ReadTextFile(GameFile(DROVACORE_DEFAULT_SAVE_FILE)));
}

ZoneView BundledGame::Zone() const {
    return ReadZone(ZoneText());
}

std::string BundledGame::ZoneText() const {
    EXPECT_EQ(Symbol<DrovaGenZoneInfoFn>("GenZoneInfo")(), 0);
    return ReadTextFile(GameFile(DROVACORE_ZONE_INFO_FILE));
}

std::int32_t BundledGame::LoadSave() const {
    return Symbol<DrovaLoadGameFn>("LoadGame")("");
}
