// The open idle runs of settled creatures and the entries of codes held against the turn that
// visits every creature and logs each idle entry as it comes, and against that turn with every
// entry made as text when it is logged (tests/support/reference): seeded games played these ways
// give the same event log of every actor, the dead included, the same zone documents and the same
// saves after every command, with their dates and times, from a clock that moves on as the game
// reads it. The game's own turn also frees what an open run hides on the turn it hides it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "DrovaCore.h"
#include "actions/log_entries.h"
#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"
#include "game_folder.h"
#include "reference/every_creature_turn.h"
#include "reference/text_entries.h"

namespace {

using Files = std::map<std::string, std::string>;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A clock whose second moves on every third read, so that some turns share a second and some do
// not; both games read it equally often.
struct ReadCountClock {
    static inline std::int64_t reads = 0;
    static std::int64_t Seconds() { return 1000 + reads++ / 3; }
    static platform::LocalDateTime Local(std::int64_t seconds) {
        const int minutes = static_cast<int>(seconds / 60);
        return {2024, 3, 7, 9 + minutes / 60 % 12, minutes % 60, static_cast<int>(seconds % 60)};
    }
};

Files BundledFiles(int seed, int limit) {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(DROVA_BUNDLED_CFG)) {
        files[entry.path().filename().string()] = ReadFile(entry.path());
    }
    files["setup.cfg"] =
        "[Settings]\nUserTemplate=Hewer\nGridSize=0\nEventLogLimit=" + std::to_string(limit) +
        "\nSeed=" + std::to_string(seed) + "\n";
    return files;
}

// Bots that die in heaps where others still walk (the dead see who stands on their cell), some
// far-sighted, some blind; a player that lasts. Some carry a qualifier of their own, which their
// label loses with their life, and some a qualified content, which it loses with the content's;
// both need escaping.
Files CrowdedFiles(int seed, int limit) {
    return {
        {"setup.cfg", "[Settings]\nUserTemplate=Hero\nGridSize=0\nEventLogLimit=" +
                          std::to_string(limit) + "\nSeed=" + std::to_string(seed) + "\n"},
        {"Area.cfg",
         "(Templates (Plain (Description \"Open\")))\n(SpecialPlaceTypes (Plain 1.0))\n"},
        {"player.cfg",
         "(PlayerType (Hero))\n"
         "(Hero (Description \"The hero\") (LifePoints 400) (Vision 3)"
         " (Attack 2 (Dice 6)) (Damage 2 (Dice 4)) (Dodging 1 (Dice 6)))\n"},
        {"bots.cfg",
         "(Bots (Brute 3.0) (Blind 1.0) (Hawk 1.0))\n"
         "(SpecialTemplates (Plain 3.0) (Big 1.0))\n"
         "(Templates (Plain (Description \"plain\")) (Big (LifePoints 2) (Qualifier \"Big>\")))\n"
         "(Brute (Description \"b\") (LifePoints 3) (Vision 2) (Attack 2 (Dice 6))"
         " (Damage 2 (Dice 4)) (Dodging 1 (Dice 6)))\n"
         "(Blind (Description \"x\") (LifePoints 2) (Vision 0))\n"
         "(Hawk (Description \"k\") (Qualifier \"Grim & <odd>\") (LifePoints 4) (Vision 5)"
         " (Attack 1 (Dice 6))"
         " (Damage 3 (Dice 2)) (Dodging 2 (Dice 3)))\n"},
    };
}

// Every actor with its whole log and its experience, the dead included, which saves and zone
// documents leave out (a settled dead bot's trainings are counted, not made each turn).
std::string Logs() {
    std::string text;
    for (const auto& actor : theGame.actors) {
        text += std::to_string(actor->id) + " " + std::to_string(actor->eventLog.size()) + " ";
        actor->Experienced().AppendRecord(text);
        text += "\n" + actor->EventLogText();
    }
    return text;
}

struct Game {
    Files files;
    int turns = 0;
    std::size_t crowd = 0;  // bots added to the new game, up to this many actors
    int saveAt = -1;        // the command after which the game is saved (its logs trimmed)
    int loadAt = -1;        // and the one after which it is also loaded again
};

// How a game is played: by the game's own turn, by the turn that visits everyone, or by that
// turn with every entry made as text when logged.
enum class Turn { kGame, kEveryone, kEveryoneLoggingText };

// Whether every settled creature's log frees the entries its open run hides by the turn after
// the run began to hide them (the run then shows more entries than the log keeps).
std::string HiddenLeftStored(int limit) {
    std::string kept;
    for (const auto& actor : theGame.actors) {
        const EventLog& log = actor->eventLog;
        if (limit >= 1 && log.IdleRunEntries() > static_cast<std::size_t>(limit) &&
            log.StoredEntries() != 0) {
            kept += std::to_string(actor->id) + " keeps " + std::to_string(log.StoredEntries()) +
                    " entries its run hides\n";
        }
    }
    return kept;
}

struct Played {
    std::vector<std::string> views;  // the zone document and every log, after each command
    std::vector<std::string> saves;
};

Played Play(const Game& game, Turn way, int limit) {
    GameFolder folder(game.files);
    ReadCountClock::reads = 0;
    event_log::SetClock({ReadCountClock::Seconds, ReadCountClock::Local});
    lastObjectId = 1000;  // both games hand out the same IDs
    EXPECT_EQ(NewGame(), 0);
    while (theGame.actors.size() < game.crowd) {
        theGame.SpawnBot();
    }
    const std::string save = (folder.path / "game.sav").string();
    const char* commands[] = {"WAIT", "-5", "WAIT", "2", "WAIT", "+4", "WAIT", "9", "+5", "WAIT"};
    Played played;
    for (int turn = 0; turn < game.turns; ++turn) {
        const char* command = commands[turn % std::size(commands)];
        switch (way) {
            case Turn::kGame:
                ProcessTurn(command);
                EXPECT_EQ(HiddenLeftStored(limit), "") << "after command " << turn;
                break;
            case Turn::kEveryone:
                reference::ProcessTurnVisitingEveryone(command);
                break;
            case Turn::kEveryoneLoggingText:
                reference::ProcessTurnVisitingEveryone(command, {}, reference::PlayTurnLoggingText);
                break;
        }
        if (turn == game.saveAt || turn == game.loadAt) {
            EXPECT_EQ(SaveGame(save.c_str()), 0);
            played.saves.push_back(ReadFile(save));
        }
        if (turn == game.loadAt) {
            EXPECT_EQ(LoadGame(save.c_str()), 0);
        }
        EXPECT_EQ(GenZoneInfo(), 0);
        played.views.push_back(ReadFile(folder.path / DROVACORE_ZONE_INFO_FILE) + Logs());
    }
    EXPECT_EQ(SaveGame(save.c_str()), 0);
    played.saves.push_back(ReadFile(save));
    theGame.Reset();
    event_log::SetClock({});
    return played;
}

void ExpectSameGame(const Game& game, int limit) {
    const Played settledSkipped = Play(game, Turn::kGame, limit);
    for (const Turn reference : {Turn::kEveryone, Turn::kEveryoneLoggingText}) {
        SCOPED_TRACE(reference == Turn::kEveryone ? "visiting everyone" : "logging text");
        const Played played = Play(game, reference, limit);
        ASSERT_EQ(played.views.size(), settledSkipped.views.size());
        for (std::size_t turn = 0; turn < played.views.size(); ++turn) {
            ASSERT_EQ(played.views[turn], settledSkipped.views[turn])
                << "the logs part after command " << turn;
        }
        ASSERT_EQ(played.saves, settledSkipped.saves);
    }
}

TEST(IdleRunEquivalence, TheBundledGameLogsTheSameWithOpenIdleRuns) {
    ExpectSameGame({BundledFiles(3, 12), 160, 0, 70, 120}, 12);
}

TEST(IdleRunEquivalence, ACrowdedWorldLogsTheSameBoundedAndUnbounded) {
    for (const int limit : {5, 0}) {
        SCOPED_TRACE("log limit " + std::to_string(limit));
        ExpectSameGame({CrowdedFiles(5, limit), 40, 1500, 20, 30}, limit);
    }
}

}  // namespace
