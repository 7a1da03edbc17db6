// Batch mode: the meta commands and the summary line of every command.
#include "frontend/terminal/batch.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "frontend/model/game_end.h"
#include "frontend/model/progress.h"
#include "frontend/model/settings_file.h"

namespace {

const char* const kSeedUsage = "a seed is a whole number from 1 to 2147483647 (0 removes it)";

std::string Trim(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return "";
    }
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// What a meta command did: ok, refused by the rules of the game (the run goes on, as after a
// refused game command), or failed with a reason.
struct MetaResult {
    bool ok = true;
    std::string reason;
    bool refused = false;
};

MetaResult Failed(std::string reason) {
    return {false, std::move(reason)};
}

MetaResult Refused(std::string reason) {
    return {false, std::move(reason), true};
}

MetaResult FromSession(bool ok, const GameSession& session) {
    return ok ? MetaResult{} : Failed(session.Error());
}

MetaResult PrintZone(const GameSession& session, std::ostream& out) {
    std::ifstream in(session.ZoneFile(), std::ios::binary);
    if (!in) {
        return Failed("cannot read the zone document " + session.ZoneFile().string());
    }
    out << in.rdbuf();
    return {};
}

MetaResult SetSeed(const std::string& argument, const std::filesystem::path& settingsFile) {
    std::optional<std::int64_t> seed;
    if (argument != "0") {
        seed = SeedOf(argument);
        // Plain digits without leading zeros, within range: what is written is what was asked.
        if (!seed || std::to_string(*seed) != argument) {
            return Failed(kSeedUsage);
        }
    }
    std::string error;
    return WriteSeed(settingsFile, seed, error) ? MetaResult{} : Failed(error);
}

MetaResult SetPlayer(const std::string& type, CoreApi& core) {
    const std::vector<std::string> types = PlayerTypes(core);
    if (std::find(types.begin(), types.end(), type) == types.end()) {
        std::string known;
        for (const std::string& name : types) {
            known += (known.empty() ? "" : ", ") + name;
        }
        return Failed("no player type \"" + type + "\" (the types are: " + known + ")");
    }
    if (core.SetSetting(core.GetSetting(nullptr), type) != 0) {
        return Failed("the settings file could not be written");
    }
    return {};
}

// What the client does once a game is over: the report, the retired autosave, the score.
MetaResult FinishEndedGame(GameSession& session) {
    if (!session.GameOver()) {
        return Failed("the game is not over");
    }
    const GameEnd end = FinishGame(session, std::time(nullptr));
    return end.reportFile ? MetaResult{} : Failed(end.reportError);
}

MetaResult RunMeta(const std::string& line, GameSession& session,
                   const std::filesystem::path& settingsFile, std::ostream& out) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    const std::string argument = Trim(line.substr(name.size()));
    if (name == ":new") {
        return FromSession(session.NewGame(), session);
    }
    if (name == ":save") {
        // A game that is over is not kept to be taken up again.
        if (session.GameOver()) {
            return Refused(session.GameOverRefusal());
        }
        return FromSession(session.Save(argument), session);
    }
    if (name == ":load") {
        // The autosave goes on as the same game; any other save is practice.
        return FromSession(argument.empty() ? session.Continue() : session.Load(argument), session);
    }
    if (name == ":zone") {
        return PrintZone(session, out);
    }
    if (name == ":seed") {
        return SetSeed(argument, settingsFile);
    }
    if (name == ":player") {
        return SetPlayer(argument, session.Core());
    }
    if (name == ":finish") {
        return FinishEndedGame(session);
    }
    return Failed("unknown meta command " + name +
                  " (known: :new :save :load :zone :seed :player :finish)");
}

}  // namespace

std::string StateSummary(const GameSession& session) {
    const Zone& zone = session.View();
    const CreatureInfo* player = zone.Player();
    if (!zone.hasGame || player == nullptr) {
        return "no game";
    }
    std::ostringstream line;
    line << "turn " << session.Turn() << " | at " << player->x << "," << player->y << ","
         << player->z << " | LP " << player->curLifePoints << "/" << player->lifePoints << " | AP "
         << zone.actionPoints << "/" << zone.actionCredit << " | lv " << player->level
         << " | kills " << player->kills;
    const std::vector<const CreatureInfo*> others = zone.Others();
    line << " | seen " << others.size();
    if (!others.empty()) {
        line << " (";
        for (std::size_t i = 0; i < others.size(); ++i) {
            line << (i == 0 ? "" : " ") << others[i]->id;
        }
        line << ")";
    }
    // The library's level and kills above stay for the scripts that read them; the goal's own
    // count (the kinds of place, the worth of the kills that fight back) follows them.
    const Progress& progress = session.GameProgress();
    line << " | kinds " << progress.KindsVisited() << "/" << kGoalKinds
         << (progress.FloorVisited() ? "+floor" : "") << " | worth " << progress.Worth() << "/"
         << kGoalWorth;
    if (session.PlayerDead()) {
        line << " | dead";
    } else if (session.GameProgress().GoalReached()) {
        line << " | home";
    }
    return line.str();
}

int RunBatch(GameSession& session, const std::filesystem::path& settingsFile, std::istream& in,
             std::ostream& out) {
    std::string raw;
    // A closed output ends the run: nobody reads what it would tell.
    for (int number = 1; out && std::getline(in, raw); ++number) {
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::string echo = std::to_string(number) + " " + line + " -> ";
        if (line[0] == ':') {
            // What the meta command prints (the zone document) comes before its line.
            const MetaResult result = RunMeta(line, session, settingsFile, out);
            if (result.refused) {
                out << echo << "refused: " << result.reason << " | " << StateSummary(session)
                    << std::endl;
                continue;
            }
            if (!result.ok) {
                out << echo << "failed: " << result.reason << std::endl;
                return kBatchFailed;
            }
            out << echo << "ok | " << StateSummary(session) << std::endl;
            continue;
        }
        const CommandOutcome outcome = session.Command(line);
        if (!outcome.refusal.empty()) {
            out << echo << "refused: " << outcome.refusal << " | " << StateSummary(session)
                << std::endl;
            continue;
        }
        if (!outcome.viewRead) {
            out << echo << "failed: " << session.Error() << std::endl;
            return kBatchFailed;
        }
        out << echo << outcome.result << " | " << StateSummary(session) << std::endl;
    }
    return kBatchDone;
}
