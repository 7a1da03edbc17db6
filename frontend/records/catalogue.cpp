// The seed catalogue: a new game read from its save text, then the fixed command script.
#include "frontend/records/catalogue.h"

#include <map>
#include <optional>
#include <sstream>

#include "DrovaCore.h"
#include "frontend/model/list_tree.h"
#include "frontend/model/settings_file.h"
#include "frontend/records/digest.h"

namespace fs = std::filesystem;

namespace {

// The steps of the script, one each turn while the player lives, then a wait: it walks, goes
// down into the levels where creatures hunt, and comes back up now and then.
const char* const kSteps[] = {"-5", "8", "6", "-5", "2", "4", "9", "+5", "1", "3", "7", "-5"};
constexpr const char* kWait = "WAIT";
constexpr const char* kNewGameFile = "data/tmp/catalogue-new.sav";
constexpr const char* kEndFile = "data/tmp/catalogue-end.sav";

std::string Cell(const ListNode* position) {
    if (position == nullptr) {
        return "?";
    }
    return std::to_string(position->IntAt(1)) + "," + std::to_string(position->IntAt(2)) + "," +
           std::to_string(position->IntAt(3));
}

std::string NameOf(const ListNode& record) {
    const ListNode* name = record.Card("IDStr");
    return name != nullptr && name->items.size() > 1 ? name->items[1].text : "";
}

int LifePointsOf(const ListNode& record) {
    const ListNode* profile = record.Card("Profile");
    const ListNode* current = profile != nullptr ? profile->Card("CurLP") : nullptr;
    return current != nullptr ? current->IntAt(1) : 0;
}

// Whether the step just sent ended the turn: ProcessTurn answers 1 both after a turn and with
// one point left; after a turn the points stand refilled at the credit.
bool StepEndedTurn(CoreApi& core, int result) {
    if (result != 1) {
        return result == 0;
    }
    const auto points = ActionPointsOf(core);
    return points && points->first != 1;
}

// Plays the script: every turn a step (while the player lives, and when its credit at the start
// is 2 or more, so that an answer of 1 tells) and then a wait, unless the step ended the turn.
void PlayScript(CoreApi& core) {
    const auto start = ActionPointsOf(core);
    bool alive = start && start->second >= 2;
    for (int turn = 0; turn < kCatalogueTurns; ++turn) {
        if (alive) {
            const char* step = kSteps[static_cast<std::size_t>(turn) % std::size(kSteps)];
            const int result = core.ProcessTurn(step);
            if (StepEndedTurn(core, result)) {
                alive = result != 0;
                continue;
            }
        }
        alive = core.ProcessTurn(kWait) != 0;
    }
}

std::string PlacesLine(const ListNode* world) {
    std::map<int, int> byType;
    if (world != nullptr) {
        for (std::size_t i = 2; i < world->items.size(); ++i) {
            const ListNode* type = world->items[i].Card("Type");
            ++byType[type != nullptr ? type->IntAt(1) : 0];
        }
    }
    std::ostringstream line;
    line << "places";
    for (const auto& [type, count] : byType) {
        line << " " << type << ":" << count;
    }
    if (byType.empty()) {
        line << " none";
    }
    return line.str();
}

std::optional<std::string> SettingValue(const std::string& settings, const char* key) {
    return ini::Value(settings, kSettingsSection, key);
}

}  // namespace

std::vector<std::string> NewGameLines(std::int64_t seed, const std::string& saveText) {
    std::vector<std::string> lines;
    const auto add = [&](const auto&... parts) {
        std::ostringstream line;
        line << "seed " << seed << " ";
        (line << ... << parts);
        lines.push_back(line.str());
    };
    const std::optional<ListNode> save = ParseListText(saveText);
    if (!save) {
        add("a save text that does not read");
        return lines;
    }
    const ListNode* player = save->Card("Player");
    add("player ", player ? NameOf(*player) : "?", " at ",
        Cell(player ? player->Card("Position") : nullptr));
    add(PlacesLine(save->Card("Workarea")));
    const ListNode* bots = save->Card("Bots");
    add("bots ", bots != nullptr ? bots->items.size() - 1 : 0);
    for (std::size_t i = 1; bots != nullptr && i < bots->items.size() && i <= kCatalogueBots; ++i) {
        const ListNode& bot = bots->items[i];
        add("bot ", i, " ", NameOf(bot), " at ", Cell(bot.Card("Position")), " LP ",
            LifePointsOf(bot));
    }
    return lines;
}

bool CatalogueLines(const ScratchGame& game, const LibraryOpener& open,
                    const std::string& bundledSettings, std::int64_t first, std::int64_t last,
                    std::vector<std::string>& lines, std::string& error) {
    GameSettings settings;
    settings.seed = 1;
    settings.grid = SeedOf(SettingValue(bundledSettings, "GridSize").value_or("0")).value_or(0);
    settings.logLimit = SettingValue(bundledSettings, "EventLogLimit").value_or("");
    {
        std::unique_ptr<CoreApi> core = game.Open(open, settings, error);
        if (!core) {
            return false;
        }
        core->Setup();
        settings.player = core->PlayerTemplate(0);
    }
    for (std::int64_t seed = first; seed <= last; ++seed) {
        settings.seed = seed;
        std::unique_ptr<CoreApi> core = game.Open(open, settings, error);
        if (!core) {
            return false;
        }
        core->Setup();
        const fs::path newGame = game.Directory() / kNewGameFile;
        fs::create_directories(newGame.parent_path());
        std::string text;
        if (core->SaveGame(newGame.string()) != 0 || !ReadWholeFile(newGame, text)) {
            error = "the new game of seed " + std::to_string(seed) + " does not save";
            return false;
        }
        const std::vector<std::string> made = NewGameLines(seed, text);
        lines.insert(lines.end(), made.begin(), made.end());
        PlayScript(*core);
        std::string digest;
        if (!DigestOfGame(*core, game.Directory() / kEndFile, digest)) {
            error = "the game of seed " + std::to_string(seed) + " does not save";
            return false;
        }
        lines.push_back("seed " + std::to_string(seed) + " after " +
                        std::to_string(kCatalogueTurns) + " turns " + digest);
    }
    return true;
}
