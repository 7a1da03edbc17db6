// FakeCore: the stand-in library of the front-end tests.
#include "frontend/core/fake_core.h"

#include <algorithm>

#include <fstream>
#include <sstream>
#include <utility>

#include "DrovaCore.h"

// FakeCore plays the game library in memory: commands change player, RunTurn applies the damage
// and refills the action points, and GenZoneInfo writes the present state as an XML document into
// the game directory. Tests steer it through public fields such as damagePerTurn, eventLog and
// cellmates, and read its counters afterwards. Setup, NewGame or a successful LoadGame must come
// first, since ProcessTurn and SaveGame refuse to work while running is false.
std::string PlayerZoneDocument(int id, int x, int y, int z, int actionPoints, int actionCredit,
                               int lifePoints, const std::string& events,
                               const std::vector<int>& cellmates) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZoneInfo>\n\t<Vision>0</Vision>\n"
        << "\t<GridRect>\n\t\t<x>" << x << "</x>\n\t\t<y>" << y << "</y>\n\t\t<w>0</w>\n"
        << "\t\t<h>0</h>\n\t</GridRect>\n\t<AP>" << actionPoints << " / " << actionCredit
        << " Action Points</AP>\n\t<Area>\n\t\t<x>" << x << "</x>\n\t\t<y>" << y << "</y>\n"
        << "\t\t<id>" << id << "</id>\n\t</Area>\n\t<INFO>\n\t\t<ID>" << id << "</ID>\n"
        << "\t\t<Name>n:" << z << " Hero</Name>\n\t\t<Type>2</Type>\n\t\t<X>" << x << "</X>\n"
        << "\t\t<Y>" << y << "</Y>\n\t\t<Z>" << z << "</Z>\n"
        << "\t\t<Description>The hero.</Description>\n\t\t<Vision>0</Vision>\n"
        << "\t\t<Attack>1 D6</Attack>\n\t\t<Damage>1 D4</Damage>\n\t\t<Dodging></Dodging>\n"
        << "\t\t<Regenate></Regenate>\n\t\t<Armor></Armor>\n\t\t<LifePoints>10</LifePoints>\n"
        << "\t\t<CurLifePoints>" << lifePoints << "</CurLifePoints>\n\t\t<Level>1</Level>\n"
        << "\t\t<pxp>0</pxp>\n\t\t<xp>0</xp>\n\t\t<ip>0</ip>\n\t\t<NrKill>0</NrKill>\n"
        << "\t</INFO>\n\t<EventLog>\n"
        << events << "\t</EventLog>\n\t<ActionList>\n";
    std::vector<int> targets = cellmates;
    targets.push_back(id);  // the player's own ID comes last
    // One Fight action for each ID: cellmates {7, 8} and id 1 give the targets 7, 8, 1.
    for (int target : targets) {
        xml << "\t\t<PlayerAction>\n\t\t\t<Label>Fight</Label>\n\t\t\t<TargetID>" << target
            << "</TargetID>\n\t\t</PlayerAction>\n";
    }
    xml << "\t</ActionList>\n</ZoneInfo>\n";
    return xml.str();
}

namespace {

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    // The stream does not create folders, so they are made first; binary mode keeps "\n" as one
    // byte on Windows too.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

FakeCore::FakeCore(std::filesystem::path gameDirectory) : folder(std::move(gameDirectory)) {}

std::int32_t FakeCore::Setup() {
    running = true;
    return 0;
}

std::int32_t FakeCore::NewGame() {
    running = true;
    // The player gets the defaults of the struct, 6 action points included, whatever actionCredit
    // is; settings, saves and counters stay.
    player = {};
    return 0;
}

std::int32_t FakeCore::ResetGame() {
    running = false;
    return 0;
}

std::int32_t FakeCore::LoadGame(const std::string& path) {
    const auto found = saves.find(path);
    if (found == saves.end()) {
        // An unknown path leaves the player and running as they were.
        return 1;
    }
    player = found->second;
    player.actionPoints = actionCredit;  // as the library, which does not save them
    running = true;
    return 0;
}

std::int32_t FakeCore::SaveGame(const std::string& path) {
    // Counted before the test below, so refused saves count as well.
    ++saveCalls;
    if (!running) {
        return 1;
    }
    // LoadGame reads only this map. The file written below holds a fixed line and no state; it
    // makes the save visible on disk.
    saves[path] = player;
    const std::filesystem::path file =
        path.empty() ? folder / DROVACORE_DEFAULT_SAVE_FILE : std::filesystem::path(path);
    WriteFile(file, "(Workarea)\n");
    return 0;
}

std::int32_t FakeCore::RunTurn() {
    ++turnsRun;
    // With 10 life points and a damagePerTurn of 4, three turns leave 6, 2 and -2; the third
    // returns 0 and leaves no action points.
    player.lifePoints -= damagePerTurn;
    player.actionPoints = player.lifePoints > 0 ? actionCredit : 0;
    return player.lifePoints > 0 ? 1 : 0;
}

std::int32_t FakeCore::ProcessTurn(const std::string& command) {
    if (!running) {
        return -1;
    }
    // WAIT and FIGHT are looked for anywhere in the text and before the digits, so a target ID in
    // a FIGHT command is never taken for a step.
    if (command.empty() || command.find("WAIT") != std::string::npos) {
        return RunTurn();
    }
    if (command.find("FIGHT") != std::string::npos) {
        const bool nobody = command.find(kNobody) != std::string::npos;
        // From 6 points a first attack leaves 2 and returns 2; a second finds fewer than 4, takes
        // nothing and returns 2 again. From 4 points the attack leaves 0 and a turn runs.
        player.actionPoints -= player.actionPoints >= 4 && !nobody ? 4 : 0;
        return player.actionPoints > 0 ? player.actionPoints : RunTurn();
    }
    const bool level = command[0] == '+' || command[0] == '-';
    // A lone "+" or "-" has no digit after it; the blank then fails the range test below and no
    // step is made.
    const char direction = command.size() > (level ? 1u : 0u) ? command[level ? 1 : 0] : ' ';
    // "+" lowers z and "-" raises it.
    const int dz = level ? (command[0] == '+' ? -1 : 1) : 0;
    if (direction >= '1' && direction <= '9' && (direction != '5' || dz != 0) &&
        player.actionPoints >= 1) {
        // The digits form a 3 by 3 grid: "1" has index 0 and moves x and y by -1, "6" has index 5
        // and moves x by +1 and y by 0. "5" moves neither, so it counts only with a change of
        // level.
        const int index = direction - '1';
        player.x += index % 3 - 1;
        player.y += index / 3 - 1;
        // z stops at 0: "+5" at z 0 stays there but still costs a point.
        player.z = std::max(0, player.z + dz);
        --player.actionPoints;
    }
    // A command that matched nothing spends no points and returns those left.
    return player.actionPoints > 0 ? player.actionPoints : RunTurn();
}

std::int32_t FakeCore::GenZoneInfo() {
    const std::string document =
        running ? PlayerZoneDocument(1, player.x, player.y, player.z, player.actionPoints,
                                     actionCredit, player.lifePoints, eventLog, cellmates)
                : "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZoneInfo>\n</ZoneInfo>\n";
    // Each call replaces the earlier document, so a reader sees the state of the latest call only.
    WriteFile(folder / DROVACORE_ZONE_INFO_FILE, document);
    return 0;
}

std::int32_t FakeCore::GetSetting(std::string* name) {
    if (name != nullptr) {
        *name = userTemplate;
    }
    return gridSize;
}

std::int32_t FakeCore::SetSetting(std::int32_t size, const std::string& name) {
    gridSize = size;
    userTemplate = name;
    return 0;
}

std::string FakeCore::PlayerTemplate(std::int32_t index) {
    static const char* const kTypes[] = {"Hero", "Sage"};
    // Two types, then "", so PlayerTypes ends after "Sage".
    return index >= 0 && index < 2 ? kTypes[index] : "";
}
