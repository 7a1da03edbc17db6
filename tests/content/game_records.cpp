// Readers of the save file (with the list-text parser) and of the zone document (by its tags).
#include "game_records.h"

#include <cstdlib>
#include <numeric>
#include <string_view>

#include "utils/list_inf.h"
#include "utils/scheme.h"

namespace {

// Turns the two texts about a game into plain structs. ReadSave works through list calls that take
// elements off the front of a string, so fields of one list must be read in their stored order.
// ReadZone instead searches for tags as plain text, cutting out each block first and then looking
// for its values inside that block. In the zone document a missing tag reads as 0, not as an
// error.
constexpr std::string_view kKillAction = "<Action>KILL</Action>";
constexpr std::string_view kCombatAction = "<Action>COMBAT</Action>";

// Matches do not overlap, as the search resumes behind each hit; what must not be empty, or the
// position would never move on.
int Count(std::string_view text, std::string_view what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + what.size())) {
        ++count;
    }
    return count;
}

SavedActor ReadActor(const std::string& entry) {
    SavedActor actor;
    actor.id = Scheme::GetInt(Scheme::FindCrdOf(entry, "ID"), 0);
    actor.idStr = Scheme::GetStr(Scheme::FindCrdOf(entry, "IDStr"), "");
    std::string position = Scheme::FindCrdOf(entry, "Position");
    // Each GetInt call takes the next number off position, so the three lines must stay in the
    // order x, y, z.
    actor.x = Scheme::GetInt(position, 0);
    actor.y = Scheme::GetInt(position, 0);
    actor.z = Scheme::GetInt(position, 0);
    actor.nrKill = Scheme::GetInt(Scheme::FindCrdOf(entry, "nrKill"), 0);
    std::string log = Scheme::FindCrdOf(entry, "LogEvent");
    // GetStr shortens log with every call, and the empty default ends the loop once the log is
    // used up. An empty string inside the log would end it too.
    for (std::string line = Scheme::GetStr(log, ""); !line.empty();
         line = Scheme::GetStr(log, "")) {
        actor.killEntries += Count(line, kKillAction);
        actor.combatEntries += Count(line, kCombatAction);
    }
    return actor;
}

// The text between <tag> and </tag> from position from on; "" when there is none.
std::string_view TagText(std::string_view text, std::string_view tag, std::size_t from = 0) {
    // The angle brackets are part of the search, so looking for LifePoints does not stop at
    // CurLifePoints.
    const std::string open = "<" + std::string(tag) + ">";
    const std::string close = "</" + std::string(tag) + ">";
    const std::size_t begin = text.find(open, from);
    if (begin == std::string_view::npos) {
        return {};
    }
    const std::size_t valueBegin = begin + open.size();
    const std::size_t end = text.find(close, valueBegin);
    return end == std::string_view::npos ? std::string_view{}
                                         : text.substr(valueBegin, end - valueBegin);
}

int TagNumber(std::string_view text, std::string_view tag) {
    // atoi needs a terminated string, which a view into the document is not, hence the copy.
    // Missing or non-numeric text gives 0.
    return std::atoi(std::string(TagText(text, tag)).c_str());
}

// The mean roll of a dice formula such as "2 D6 + 1 D4 + 3".
double AverageRoll(std::string_view formula) {
    // N dice with S sides average N * (S + 1) / 2, and a term without a die counts as it stands.
    // "2 D6 + 1 D4 + 3" gives 7 + 2.5 + 3 = 12.5; an empty formula gives 0.
    double average = 0;
    std::string rest(formula);
    for (std::size_t plus = rest.find(" + "); !rest.empty(); plus = rest.find(" + ")) {
        const std::string term = rest.substr(0, plus);
        // The last term has no " + " behind it; emptying rest there ends the loop.
        rest = plus == std::string::npos ? "" : rest.substr(plus + 3);
        const std::size_t die = term.find(" D");
        const double count = std::atof(term.c_str());
        average +=
            die == std::string::npos ? count : count * (std::atof(term.c_str() + die + 2) + 1) / 2;
    }
    return average;
}

SeenActor ReadInfo(std::string_view block) {
    return {.id = TagNumber(block, "ID"),
            .type = TagNumber(block, "Type"),
            .x = TagNumber(block, "X"),
            .y = TagNumber(block, "Y"),
            .z = TagNumber(block, "Z"),
            .lifePoints = TagNumber(block, "LifePoints"),
            .curLifePoints = TagNumber(block, "CurLifePoints"),
            .dodgeAverage = AverageRoll(TagText(block, "Dodging"))};
}

}  // namespace

int SavedGame::KillEntries() const {
    // The sum starts from the player's own count, so it holds even without bots.
    return std::accumulate(bots.begin(), bots.end(), player.killEntries,
                           [](int sum, const SavedActor& bot) { return sum + bot.killEntries; });
}

int SavedGame::CombatEntries() const {
    return std::accumulate(bots.begin(), bots.end(), player.combatEntries,
                           [](int sum, const SavedActor& bot) { return sum + bot.combatEntries; });
}

SavedGame ReadSave(const std::string& text) {
    ListInf file;
    SavedGame game;
    if (!file.LoadText(text)) {
        return game;
    }
    game.player = ReadActor(file.FindComb("Player"));
    std::string bots = file.FindComb("Bots");
    // Car takes the first entry off bots, so the loop ends when the list is empty.
    for (std::string entry = Scheme::Car(bots); !entry.empty(); entry = Scheme::Car(bots)) {
        game.bots.push_back(ReadActor(entry));
    }
    return game;
}

SeenActor ZoneView::Player() const {
    for (const SeenActor& actor : actors) {
        if (actor.type == 2) {
            return actor;
        }
    }
    return {};
}

ZoneView ReadZone(const std::string& text) {
    ZoneView zone;
    const std::string_view document = text;
    for (std::size_t at = document.find("<INFO>"); at != std::string_view::npos;
         at = document.find("<INFO>", at + 1)) {
        // The search position is passed on so that TagText opens this very block and not the first
        // one of the document.
        zone.actors.push_back(ReadInfo(TagText(document, "INFO", at)));
    }
    for (std::size_t at = document.find("<TargetID>"); at != std::string_view::npos;
         at = document.find("<TargetID>", at + 1)) {
        zone.targetIds.push_back(std::atoi(std::string(TagText(document, "TargetID", at)).c_str()));
    }
    zone.actionPoints = std::atoi(std::string(TagText(document, "AP")).c_str());
    return zone;
}

std::string InfoBlocks(const std::string& text) {
    static constexpr std::string_view kOpen = "<INFO>";
    static constexpr std::string_view kClose = "</INFO>";
    std::string blocks;
    for (std::size_t at = text.find(kOpen); at != std::string::npos;
         at = text.find(kOpen, at + 1)) {
        const std::size_t end = text.find(kClose, at);
        // The tags stay in the result. With a block at 10 and its closing tag at 50, 50 + 7 - 10 =
        // 47 characters are copied; without a closing tag the rest of the text is taken.
        blocks += text.substr(at, end == std::string::npos ? end : end + kClose.size() - at);
    }
    return blocks;
}
