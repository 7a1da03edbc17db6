// ZoneGame: the built library with a small seeded game of its own, driven through the exports,
// and the parts of the zone info document that the API tests read.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DrovaCore.h"
#include "library_fixture.h"

// A world of 20 x 20 x 5 with two kinds of special place, a player type whose description and
// a bot qualifier need escaping, and two bot types.
inline GameLayout SmallGameLayout(int seed) {
    GameLayout layout;
    layout.configFiles["setup.cfg"] =
        "[Settings]\nUserTemplate=Hero\nGridSize=0\nSeed=" + std::to_string(seed) +
        "\nEventLogLimit=20\n";
    layout.configFiles["Area.cfg"] =
        "(Templates (Plain (Description \"Open ground\"))"
        " (Smith&Sons (Description \"Iron & <fire>\")) (Well (Description \"A deep well\")))"
        "(SpecialPlaceTypes (Plain 4) (Smith&Sons 3) (Well 3))\n";
    layout.configFiles["player.cfg"] =
        "(PlayerType (Hero))"
        "(Templates (Body (Vision 3) (Attack 2 (Dice 6)) (Damage 1 (Dice 6)) (Dodging 1 (Dice 6))"
        " (Regenate 1 (Dice 3)) (LifePoints 30)))"
        "(Hero (Description \"A <brave> hero & friend\") (Template Body))\n";
    layout.configFiles["bots.cfg"] =
        "(Bots (Rat 3) (Bat 1))"
        "(SpecialTemplates (Common 3) (Big 1))"
        "(Templates (Common) (Big (Qualifier \"Big<&>\") (LifePoints 4) (Damage 1)))"
        "(Rat (Description \"A rat\") (Vision 2) (Attack 1 (Dice 4)) (Damage 1 (Dice 3))"
        " (Dodging 1 (Dice 4)) (LifePoints 5))"
        "(Bat (Description \"A bat\") (Vision 3) (Attack 1 (Dice 6)) (Damage 1 (Dice 4))"
        " (Dodging 2 (Dice 6)) (Regenate 1 (Dice 3)) (LifePoints 4))\n";
    return layout;
}

class ZoneGame : public LibraryFixture {
protected:
    std::int32_t Setup() const { return Symbol<DrovaSetupFn>("Setup")(); }
    std::int32_t NewGame() const { return Symbol<DrovaNewGameFn>("NewGame")(); }
    std::int32_t ResetGame() const { return Symbol<DrovaResetGameFn>("ResetGame")(); }
    std::int32_t LoadGame(const std::string& path) const {
        return Symbol<DrovaLoadGameFn>("LoadGame")(path.c_str());
    }
    std::int32_t SaveGame(const std::string& path) const {
        return Symbol<DrovaSaveGameFn>("SaveGame")(path.c_str());
    }
    std::int32_t ProcessTurn(const std::string& command) const {
        return Symbol<DrovaProcessTurnFn>("ProcessTurn")(command.c_str());
    }
    std::int32_t GenZoneInfo() const { return Symbol<DrovaGenZoneInfoFn>("GenZoneInfo")(); }

    std::string ZoneDocument() const { return ReadWhole(GameFile(DROVACORE_ZONE_INFO_FILE)); }

    // The whole file in one read: the documents and saves of a long game are large.
    static std::string ReadWhole(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The zone documents of a long game are large: these read them with plain searches.

// The text of every element named tag in text, in order (elements of that name hold no other
// elements in the zone document).
inline std::vector<std::string> ElementTexts(const std::string& text, const std::string& tag) {
    const std::string open = "<" + tag + ">";
    const std::string close = "</" + tag + ">";
    std::vector<std::string> texts;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const std::size_t begin = at + open.size();
        const std::size_t end = text.find(close, begin);
        if (end == std::string::npos) {
            break;
        }
        texts.push_back(text.substr(begin, end - begin));
        at = end + close.size();
    }
    return texts;
}

inline std::vector<long> Numbers(const std::vector<std::string>& texts) {
    std::vector<long> numbers;
    for (const std::string& text : texts) {
        numbers.push_back(std::stol(text));
    }
    return numbers;
}

// The document with the contents of every Date element replaced by "*".
inline std::string MaskDates(std::string document) {
    const std::string open = "<Date>";
    for (std::size_t at = document.find(open); at != std::string::npos;
         at = document.find(open, at)) {
        at += open.size();
        const std::size_t end = document.find('<', at);
        document.replace(at, end - at, "*");
    }
    return document;
}

// The INFO elements of the document, each as its text.
inline std::vector<std::string> InfoBlocks(const std::string& document) {
    return ElementTexts(document, "INFO");
}

// The IDs of the INFO elements, of those of the player (type 2), and of the fight targets.
inline std::vector<long> InfoIds(const std::string& document) {
    std::vector<long> ids;
    for (const std::string& block : InfoBlocks(document)) {
        ids.push_back(std::stol(ElementTexts(block, "ID").at(0)));
    }
    return ids;
}
// The INFO elements of the player (type 2).
inline std::vector<std::string> PlayerInfoBlocks(const std::string& document) {
    std::vector<std::string> blocks;
    for (std::string& block : InfoBlocks(document)) {
        if (ElementTexts(block, "Type").at(0) == "2") {
            blocks.push_back(std::move(block));
        }
    }
    return blocks;
}
inline std::vector<long> PlayerInfoIds(const std::string& document) {
    std::vector<long> ids;
    for (const std::string& block : PlayerInfoBlocks(document)) {
        ids.push_back(std::stol(ElementTexts(block, "ID").at(0)));
    }
    return ids;
}
inline std::vector<long> TargetIds(const std::string& document) {
    return Numbers(ElementTexts(document, "TargetID"));
}
