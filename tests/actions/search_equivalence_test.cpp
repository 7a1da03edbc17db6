// The cell index and the kept totals held against their references (tests/support/reference):
// in seeded games, every actor about to play finds the same sight map, target and bonus-malus
// totals as the search over every actor and the walks give, and the game played so gives the
// same saves, zone documents and state of every actor, the dead included, after every command,
// dates masked, as the game played with the library's own turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "DrovaCore.h"
#include "actions/sight.h"
#include "core/lifetime.h"
#include "creatures/actor.h"
#include "game/main_game.h"
#include "game_folder.h"
#include "reference/every_creature_turn.h"
#include "reference/rolls.h"
#include "reference/sight.h"
#include "world/area.h"

namespace {

using Files = std::map<std::string, std::string>;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Files BundledFiles(int seed) {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(DROVA_BUNDLED_CFG)) {
        files[entry.path().filename().string()] = ReadFile(entry.path());
    }
    files["setup.cfg"] = "[Settings]\nUserTemplate=Hewer\nGridSize=0\nEventLogLimit=12\nSeed=" +
                         std::to_string(seed) + "\n";
    return files;
}

// Creatures that die and come back (healers), blind ones that wander onto level 0, short- and
// far-sighted hunters; the player is hard to kill, so the game goes on.
Files CrowdedFiles(int seed) {
    return {
        {"setup.cfg", "[Settings]\nUserTemplate=Hero\nGridSize=0\nEventLogLimit=4\nSeed=" +
                          std::to_string(seed) + "\n"},
        {"Area.cfg",
         "(Templates (Plain (Description \"Open\")) (Well (Description \"Deep\")))\n"
         "(SpecialPlaceTypes (Plain 5.0) (Well 1.0))\n"},
        {"player.cfg",
         "(PlayerType (Hero))\n"
         "(Hero (Description \"The hero\") (LifePoints 400) (Vision 3)"
         " (Attack 2 (Dice 6)) (Damage 2 (Dice 4)) (Dodging 1 (Dice 6)))\n"},
        {"bots.cfg",
         "(Bots (Brute 3.0) (Healer 2.0) (Blind 1.0) (Squint 1.0) (Hawk 1.0))\n"
         "(SpecialTemplates (Plain 3.0) (Big 1.0))\n"
         "(Templates (Plain (Description \"plain\")) (Big (LifePoints 2) (Qualifier \"Big\")))\n"
         "(Brute (Description \"b\") (LifePoints 5) (Vision 2) (Attack 2 (Dice 6))"
         " (Damage 2 (Dice 4)) (Dodging 1 (Dice 6)))\n"
         "(Healer (Description \"h\") (LifePoints 4) (Vision 3) (Attack 1 (Dice 4))"
         " (Damage 1 (Dice 3)) (Dodging 1 (Dice 4)) (Regenate 1 (Dice 3)))\n"
         "(Blind (Description \"x\") (LifePoints 3) (Vision 0))\n"
         "(Squint (Description \"s\") (LifePoints 3) (Vision 1) (Attack 1 (Dice 6))"
         " (Damage 1 (Dice 6)))\n"
         "(Hawk (Description \"k\") (LifePoints 6) (Vision 5) (Attack 1 (Dice 6))"
         " (Damage 3 (Dice 2)) (Dodging 2 (Dice 3)) (ActionCredit 7))\n"},
    };
}

// The text with the contents of every Date element replaced, so two runs compare.
std::string MaskDates(std::string text) {
    const std::string open = "<Date>";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        at += open.size();
        const std::size_t end = text.find('<', at);
        text.replace(at, end - at, "*");
    }
    return text;
}

// Every actor, the dead included, which saves and zone documents leave out.
std::string Transcript() {
    std::string text;
    for (const auto& actor : theGame.actors) {
        const TArea* at = actor->location;
        text +=
            std::to_string(actor->id) + " " + actor->GetLabel() + " " +
            (at != nullptr
                 ? std::to_string(at->X) + "," + std::to_string(at->Y) + "," + std::to_string(at->Z)
                 : "-") +
            " " + std::to_string(actor->CurLifePoints()) + " " +
            std::to_string(actor->actionPoints) + " " + std::to_string(actor->Experienced().xp) +
            " " + std::to_string(actor->Experienced().ip) + " " +
            std::to_string(actor->bm.Contents().size()) + "\n" + actor->EventLogText();
    }
    return text;
}

std::string Named(const Actor* actor) {
    return actor != nullptr ? std::to_string(actor->id) : "nobody";
}

std::string MapText(const SightMap& seen) {
    std::string text;
    for (const auto& [distance, actor] : seen) {
        text += std::to_string(distance) + ":" + Named(actor) + " ";
    }
    return text;
}

// What the actor about to play finds against what the references find; empty when all agree.
std::string Disagreement(Actor& looker) {
    SightMap seen;
    SightMap seenByAll;
    looker.LookAround(seen, true);
    reference::LookAroundEveryone(looker, seenByAll, true);
    if (MapText(seen) != MapText(seenByAll)) {
        return "sight map " + MapText(seen) + "against " + MapText(seenByAll);
    }
    const Actor::BonusMalusTotals kept = looker.BmTotals();
    const Actor::BonusMalusTotals walked = reference::BmTotals(looker);
    if (kept.armour != walked.armour || kept.regen != walked.regen) {
        return "bonus-malus totals";
    }
    if (looker.GetType() != kBotType) {
        return {};
    }
    const sight::Target target = sight::NearestTarget(looker);
    const sight::Target byAll = reference::NearestTargetEveryone(looker);
    if (target.actor != byAll.actor || target.distance != byAll.distance) {
        return "target " + Named(target.actor) + " against " + Named(byAll.actor);
    }
    const bool inOwnCell = byAll.actor != nullptr && byAll.distance == 0;
    if (sight::TargetInOwnCell(looker) != inOwnCell) {
        return "target in own cell";
    }
    return {};
}

struct Game {
    Files files;
    int turns = 0;
    std::size_t crowd = 0;  // bots added to the new game, up to this many actors
    int loadAt = -1;        // the command after which the game is saved and loaded again
};

// One fingerprint per command: the save and the zone document, dates masked. Checked, the turns
// visit every actor and look at each before it plays.
std::vector<std::size_t> Play(const Game& game, bool checked) {
    GameFolder folder(game.files);
    std::string firstDisagreement;
    const reference::BeforePlay check = [&](Actor& looker) {
        if (firstDisagreement.empty()) {
            const std::string found = Disagreement(looker);
            if (!found.empty()) {
                firstDisagreement = "actor " + Named(&looker) + ": " + found;
            }
        }
    };
    lastObjectId = 1000;  // both games hand out the same IDs
    EXPECT_EQ(NewGame(), 0);
    while (theGame.actors.size() < game.crowd) {
        theGame.SpawnBot();
    }
    const std::string save = (folder.path / "game.sav").string();
    const char* commands[] = {"WAIT", "-5", "2", "WAIT", "-6", "+4", "9", "WAIT", "+5", "1"};
    std::vector<std::size_t> prints;
    for (int turn = 0; turn < game.turns; ++turn) {
        const char* command = commands[turn % std::size(commands)];
        if (checked) {
            reference::ProcessTurnVisitingEveryone(command, check);
            EXPECT_EQ(firstDisagreement, "") << "in the turn of command " << turn;
            if (!firstDisagreement.empty()) {
                break;
            }
        } else {
            ProcessTurn(command);
        }
        if (turn == game.loadAt) {
            EXPECT_EQ(SaveGame(save.c_str()), 0);
            EXPECT_EQ(LoadGame(save.c_str()), 0);
        }
        EXPECT_EQ(SaveGame(save.c_str()), 0);
        EXPECT_EQ(GenZoneInfo(), 0);
        const std::string seen = MaskDates(ReadFile(save)) +
                                 MaskDates(ReadFile(folder.path / DROVACORE_ZONE_INFO_FILE)) +
                                 MaskDates(Transcript());
        prints.push_back(std::hash<std::string>{}(seen));
    }
    theGame.Reset();
    return prints;
}

void ExpectSameGame(const Game& game) {
    const std::vector<std::size_t> reference = Play(game, true);
    if (::testing::Test::HasFailure()) {
        return;
    }
    const std::vector<std::size_t> indexed = Play(game, false);
    ASSERT_EQ(reference.size(), indexed.size());
    for (std::size_t turn = 0; turn < reference.size(); ++turn) {
        ASSERT_EQ(reference[turn], indexed[turn]) << "the games part after command " << turn;
    }
}

TEST(SearchEquivalence, TheBundledGameIsTheSameWithTheCellIndex) {
    ExpectSameGame({BundledFiles(3), 90, 0, 45});
}

TEST(SearchEquivalence, ACrowdedWorldIsTheSameWithTheCellIndex) {
    ExpectSameGame({CrowdedFiles(5), 14, 2000, 7});
}

}  // namespace
