// The scenario played through the exports on both platforms, and its transcript.
#include "scenario.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace scenario {

namespace {

template <typename Function>
void Take(const ExportFinder& find, const char* name, Function& slot, std::string& missing) {
    void* address = find(name);
    if (address == nullptr) {
        missing += missing.empty() ? name : std::string(" ") + name;
        return;
    }
    slot = reinterpret_cast<Function>(address);
}

// The game's own content with a fixed seed and a short event log, so transcripts stay small.
std::string SettingsFileText() {
    return "; The scenario's settings: the bundled game content, played from a fixed seed.\n"
           "[Settings]\n"
           "UserTemplate=\n"
           "GridSize=0\n"
           "Seed=" +
           std::to_string(kSeed) +
           "\n"
           "EventLogLimit=12\n";
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return "";
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The steps the player takes when there is nobody to fight: every direction, both levels,
// waiting, and keywords in either case.
const char* const kWalk[] = {"8", "6",    "6", "2", "WAIT", "4", "+5", "-5",
                             "9", "wait", "3", "1", "7",    "5", "-8", "+2"};

// The fight targets that the zone document offers, the player (the last) left out.
std::vector<std::string> FightTargets(const std::string& document) {
    static const std::regex target("<TargetID>([^<]*)</TargetID>");
    std::vector<std::string> ids;
    for (auto match = std::sregex_iterator(document.begin(), document.end(), target);
         match != std::sregex_iterator(); ++match) {
        ids.push_back((*match)[1].str());
    }
    if (!ids.empty()) {
        ids.pop_back();
    }
    return ids;
}

class Session {
public:
    Session(const Exports& exports, std::filesystem::path gameDir,
            std::vector<std::string> gameDirNames, std::ostream& out)
        : call(exports), gameDir(std::move(gameDir)), names(std::move(gameDirNames)), out(out) {
        // The longest first, so that a spelling inside another one does not cut it.
        std::sort(names.begin(), names.end(),
                  [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    }

    void Run() {
        Settings();
        WithoutGame();
        FirstGame();
        Commands(0, 40);
        SaveAndLoad();
        Commands(40, 12);
        RefusedLoads();
        ResetAndReload();
    }

    // Whether every check of the scenario held.
    bool Held() const { return held; }

private:
    std::string GameFile(const std::string& relative) const {
        return gameDir.string() + "/" + relative;
    }

    std::string Mask(std::string text) const {
        for (const std::string& name : names) {
            for (std::size_t at = text.find(name); !name.empty() && at != std::string::npos;
                 at = text.find(name, at)) {
                text.replace(at, name.size(), "<game>");
            }
        }
        static const std::regex date("<Date>[^<]*</Date>");
        return std::regex_replace(text, date, "<Date><date></Date>");
    }

    void Line(const std::string& text) { out << Mask(text) << "\n"; }

    void Heading(const std::string& title) { out << "\n== " << title << "\n"; }

    // The whole file between two marker lines, or a note that there is none. The library
    // writes LF line ends itself; the settings file is written by the system's functions,
    // which end lines with CR LF on Windows, so there they may be shown as LF.
    void ShowFile(const std::string& relative, bool crLfAsLf = false) {
        const std::filesystem::path file = gameDir / relative;
        std::error_code error;
        if (!std::filesystem::exists(file, error)) {
            out << "--- " << relative << ": no file\n";
            return;
        }
        std::string text = Mask(ReadText(file));
        if (crLfAsLf) {
            static const std::regex crLf("\r\n");
            text = std::regex_replace(text, crLf, "\n");
        }
        out << "--- " << relative << "\n" << text;
        if (!text.empty() && text.back() != '\n') {
            out << "\n(no line end at the end of the file)\n";
        }
        out << "--- end\n";
    }

    // A text result copied into a buffer: the result must be its length.
    void ShowCopied(const std::string& what, std::int32_t result, const char* buffer) {
        const bool lengthMatches = result == static_cast<std::int32_t>(std::strlen(buffer));
        Line(what + " -> " + (lengthMatches ? "its length" : std::to_string(result)) + " \"" +
             buffer + "\"");
    }

    void Settings() {
        Heading("settings and paths");
        Line("GetSetting(null) -> " + std::to_string(call.GetSetting(nullptr)));
        char name[DROVACORE_USER_TEMPLATE_CAPACITY] = "untouched";
        Line("GetSetting(buffer) -> " + std::to_string(call.GetSetting(name)) + " \"" + name +
             "\"");
        char path[DROVACORE_PATH_CAPACITY] = "";
        ShowCopied("GetSaveGamePath", call.GetSaveGamePath(path), path);
        ShowCopied("GetDataPath", call.GetDataPath(path), path);
        Line("SetSetting(1, \"Nobody\\nGridSize=7\") -> " +
             std::to_string(call.SetSetting(1, "Nobody\nGridSize=7")));
        Line("GetSetting(buffer) -> " + std::to_string(call.GetSetting(name)) + " \"" + name +
             "\"");
        Line("SetSetting(0, \"\") -> " + std::to_string(call.SetSetting(0, "")));
        ShowFile("data/cfg/setup.cfg", true);
    }

    void WithoutGame() {
        Heading("no game yet");
        char name[256] = "untouched";
        Line("GetPlayerTemplate(0) -> " + std::to_string(call.GetPlayerTemplate(0, name)) + " \"" +
             name + "\"");
        Turn("WAIT");
        Line("SaveGame(data/Games/none.sav) -> " +
             std::to_string(call.SaveGame(GameFile("data/Games/none.sav").c_str())));
        ShowFile("data/Games/none.sav");
        ZoneDocument();
    }

    void FirstGame() {
        Heading("setup");
        Line("Setup() -> " + std::to_string(call.Setup()));
        std::vector<std::string> templates;
        for (std::int32_t index = 0;; ++index) {
            char name[256] = "";
            const std::int32_t length = call.GetPlayerTemplate(index, name);
            ShowCopied("GetPlayerTemplate(" + std::to_string(index) + ")", length, name);
            if (length == 0) {
                break;
            }
            templates.emplace_back(name);
        }
        ZoneDocument();

        Heading("new game");
        const std::string chosen = templates.size() > 1 ? templates[1] : "";
        Line("SetSetting(0, \"" + chosen + "\") -> " +
             std::to_string(call.SetSetting(0, chosen.c_str())));
        Line("NewGame() -> " + std::to_string(call.NewGame()));
        lastDocument = ZoneDocument();
    }

    std::int32_t Turn(const std::string& command) {
        const std::int32_t result = call.ProcessTurn(command.c_str());
        Line("ProcessTurn(\"" + command + "\") -> " + std::to_string(result));
        return result;
    }

    std::string ZoneDocument() {
        Line("GenZoneInfo() -> " + std::to_string(call.GenZoneInfo()));
        ShowFile(DROVACORE_ZONE_INFO_FILE);
        return ReadText(gameDir / DROVACORE_ZONE_INFO_FILE);
    }

    // Fights whoever stands in the player's cell two steps in three, walks otherwise; shows the
    // zone document after every command that may have ended a turn.
    void Commands(int first, int count) {
        Heading("commands " + std::to_string(first) + " to " + std::to_string(first + count - 1));
        for (int step = first; step < first + count; ++step) {
            const std::vector<std::string> targets = FightTargets(lastDocument);
            std::string command = kWalk[step % std::size(kWalk)];
            if (!targets.empty() && step % 3 != 2) {
                command = (step % 2 == 0 ? "FIGHT " : "fight ") + targets.front();
            }
            if (Turn(command) <= 1 || step % 5 == 4) {
                lastDocument = ZoneDocument();
            }
        }
        lastDocument = ZoneDocument();
    }

    void SaveAndLoad() {
        Heading("save and load");
        const std::string first = GameFile("data/Games/scenario.sav");
        Line("SaveGame(data/Games/scenario.sav) -> " +
             std::to_string(call.SaveGame(first.c_str())));
        ShowFile("data/Games/scenario.sav");
        Line("LoadGame(data/Games/scenario.sav) -> " +
             std::to_string(call.LoadGame(first.c_str())));
        const std::string second = GameFile("data/Games/again.sav");
        Line("SaveGame(data/Games/again.sav) -> " + std::to_string(call.SaveGame(second.c_str())));
        Line("LoadGame(data/Games/again.sav) -> " + std::to_string(call.LoadGame(second.c_str())));
        const std::string third = GameFile("data/Games/third.sav");
        Line("SaveGame(data/Games/third.sav) -> " + std::to_string(call.SaveGame(third.c_str())));
        Line(std::string("from the second save on the saves are the same: ") +
             (ReadText(second) == ReadText(third) ? "yes" : "no"));
        lastDocument = ZoneDocument();
    }

    // A yes or no line for a check of the scenario; a no makes the scenario fail.
    void Check(const std::string& what, bool holds) {
        Line(what + ": " + (holds ? "yes" : "no"));
        held = held && holds;
    }

    // A game refused a load, for each cause a platform can give (a missing file, a damaged one,
    // an ID above 1,000,000,000, the grid cap), plays on as its twin that was never asked. Both
    // are loaded from the same save, so the "Seed" setting gives them the same draws. The IDs
    // handed out go on rising from load to load: a dead creature (never saved or shown) of a
    // high stored ID makes each of the two count from a known point, kTwinShift apart.
    void RefusedLoads() {
        Heading("refused loads change nothing");
        call.SaveGame(GameFile("data/Games/twin.sav").c_str());
        const std::string save = ReadText(gameDir / "data/Games/twin.sav");
        const std::string refusedTwin = TwinFile("refused-twin.sav", save, kTwinAnchor);
        const std::string askedNot = TwinFile("never-asked.sav", save, kTwinAnchor + kTwinShift);

        Line("LoadGame(data/Games/refused-twin.sav) -> " +
             std::to_string(call.LoadGame(refusedTwin.c_str())));
        const std::string before = SavedText("data/Games/before.sav");
        const std::pair<const char*, const char*> refused[] = {
            {"damaged.sav", "(Workarea (4 4 5))\n(Player (IDStr \"Hero\") (ID 1)\n"},
            {"high-id.sav", "(Workarea (4 4 5))\n(Bots ((ID 1000000001)))\n"},
            {"grid-cap.sav", "(Workarea (2000 2000 3))\n"},
        };
        Line("LoadGame(data/Games/none-such.sav) -> " +
             std::to_string(call.LoadGame(GameFile("data/Games/none-such.sav").c_str())));
        for (const auto& [name, text] : refused) {
            const std::string file = GameFile(std::string("data/Games/") + name);
            std::ofstream(file, std::ios::binary) << text;
            Line(std::string("LoadGame(data/Games/") + name + ") -> " +
                 std::to_string(call.LoadGame(file.c_str())));
        }
        Check("the next save is the one before the refused loads",
              SavedText("data/Games/after.sav") == before);
        PlayTwinTurns();
        const std::string refusedGame = SavedText("data/Games/refused-game.sav");

        Line("LoadGame(data/Games/never-asked.sav) -> " +
             std::to_string(call.LoadGame(askedNot.c_str())));
        PlayTwinTurns();
        Check("the refused game plays on as its twin that was never asked",
              ShiftedBack(SavedText("data/Games/never-asked-game.sav")) == refusedGame);
        lastDocument = ZoneDocument();
    }

    // The stored ID of the twins' dead creature, and how far apart the twins count their IDs.
    static constexpr long long kTwinAnchor = 100'000'000;
    static constexpr long long kTwinShift = 500'000'000;

    // save with the dead creature of ID anchor as its first bot, written to data/Games/name.
    std::string TwinFile(const std::string& name, std::string save, long long anchor) const {
        const std::string bots = "(Bots\n";
        save.insert(
            save.find(bots) + bots.size(),
            "\t((IDStr \"Anchor\") (ID " + std::to_string(anchor) + ") (Profile (CurLP 0)))\n");
        const std::string file = GameFile("data/Games/" + name);
        std::ofstream(file, std::ios::binary) << save;
        return file;
    }

    // text with every number above the second twin's anchor counted from the first twin's.
    static std::string ShiftedBack(const std::string& text) {
        std::string shifted;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = at;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
                ++end;
            }
            if (end == at) {
                shifted += text[at++];
                continue;
            }
            const std::string digits = text.substr(at, end - at);
            const bool high = digits.size() >= 9 && std::stoll(digits) > kTwinAnchor + kTwinShift;
            shifted += high ? std::to_string(std::stoll(digits) - kTwinShift) : digits;
            at = end;
        }
        return shifted;
    }

    // Thirty turns of steps and waits, their answers in the transcript.
    void PlayTwinTurns() {
        std::string answers;
        for (int turn = 0; turn < 30; ++turn) {
            for (const char* command : {"8", "4", "-5", "WAIT"}) {
                answers += std::to_string(call.ProcessTurn(command)) + " ";
            }
        }
        Line("30 turns -> " + answers);
    }

    // The save of the running game at relative, its dates masked.
    std::string SavedText(const std::string& relative) {
        call.SaveGame(GameFile(relative).c_str());
        return Mask(ReadText(gameDir / relative));
    }

    void ResetAndReload() {
        Heading("reset and reload");
        Line("SaveGame(\"\") -> " + std::to_string(call.SaveGame("")));
        const std::string saved = ReadText(gameDir / DROVACORE_DEFAULT_SAVE_FILE);
        Line("ResetGame() -> " + std::to_string(call.ResetGame()));
        Turn("WAIT");
        ZoneDocument();
        Line("LoadGame(data/Games/missing.sav) -> " +
             std::to_string(call.LoadGame(GameFile("data/Games/missing.sav").c_str())));
        Line("LoadGame(null) -> " + std::to_string(call.LoadGame(nullptr)));
        Line("SaveGame(null) -> " + std::to_string(call.SaveGame(nullptr)));
        Line(std::string("the default save is the same after reloading: ") +
             (ReadText(gameDir / DROVACORE_DEFAULT_SAVE_FILE) == saved ? "yes" : "no"));
        Turn("WAIT");
        ZoneDocument();
    }

    const Exports& call;
    std::filesystem::path gameDir;
    std::vector<std::string> names;
    std::ostream& out;
    std::string lastDocument;
    bool held = true;
};

}  // namespace

std::string FindExports(const ExportFinder& find, Exports& exports) {
    std::string missing;
    Take(find, "Setup", exports.Setup, missing);
    Take(find, "NewGame", exports.NewGame, missing);
    Take(find, "ResetGame", exports.ResetGame, missing);
    Take(find, "LoadGame", exports.LoadGame, missing);
    Take(find, "SaveGame", exports.SaveGame, missing);
    Take(find, "ProcessTurn", exports.ProcessTurn, missing);
    Take(find, "GenZoneInfo", exports.GenZoneInfo, missing);
    Take(find, "GetSetting", exports.GetSetting, missing);
    Take(find, "SetSetting", exports.SetSetting, missing);
    Take(find, "GetSaveGamePath", exports.GetSaveGamePath, missing);
    Take(find, "GetDataPath", exports.GetDataPath, missing);
    Take(find, "GetPlayerTemplate", exports.GetPlayerTemplate, missing);
    return missing;
}

std::filesystem::path LayOutGameDirectory(const std::filesystem::path& folder,
                                          const std::filesystem::path& library,
                                          const std::string& libraryName,
                                          const std::filesystem::path& cfgFolder) {
    const std::filesystem::path cfg = folder / "data" / "cfg";
    std::filesystem::create_directories(cfg);
    std::filesystem::copy(cfgFolder, cfg,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    std::ofstream(cfg / "setup.cfg", std::ios::binary) << SettingsFileText();
    const std::filesystem::path copy = folder / libraryName;
    std::filesystem::copy_file(library, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

bool Play(const Exports& exports, const std::filesystem::path& gameDir,
          const std::vector<std::string>& gameDirNames, std::ostream& transcript) {
    Session session(exports, gameDir, gameDirNames, transcript);
    session.Run();
    return session.Held();
}

void RemoveFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace scenario
