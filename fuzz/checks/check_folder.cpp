// The checks' game folders and their small game content.
#include "check_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "DrovaCore.h"
#include "core/lifetime.h"
#include "game/main_game.h"
#include "small_content.h"
#include "xml_check.h"

// The small content the game tests use too.
const char* const kCheckBots = kSmallBots;
const char* const kCheckPlayer = kSmallPlayer;

// The Pool description holds <, > and &, which XML text has to escape, so content with markup
// characters is there for the checks to work on.
const char* const kCheckArea =
    R"((Templates (Plain (Description "Rock")) (Pool (Description "A <pool> & a bell")))
(SpecialPlaceTypes (Plain 20) (Pool 5))
)";

const char* const kCheckSettings =
    "[Settings]\nUserTemplate=Hero\nGridSize=0\nSeed=7\nEventLogLimit=5\n";

// The tabs and line breaks lie inside the raw string and are part of the save text. The IDs 1, 2
// and 3 are distinct, and the goblin's log entry carries quotes escaped with a backslash inside a
// quoted string.
const char* const kCheckSave = R"((Workarea	(4 4 3)
(Place (Coord 0 0 2) (Type 1))
)
(Player
	(IDStr "Hero") (ID 1)(Position 1 1 0)
		(Profile (CurLP 20))
		(Experience (xp 0) (pxp 0) (ip 0) (levelPoints 0) (nrKill 0))
		(bm )
		(venom )
		(LogEvent
		))
(Bots
	((IDStr "Orc") (ID 2)(Position 1 1 0)
		(Profile (CurLP 12)
			((Profile (CurLP 2)(maxLP 2))))
		(Experience (xp 0) (pxp 0) (ip 0) (levelPoints 0) (nrKill 0))
		(bm )
		(venom )
		(LogEvent
		)	)
	((IDStr "BigGoblin") (ID 3)(Position 2 1 0)
		(Profile (CurLP 6)
			((Profile (CurLP 3)(maxLP 3)(attack 1)(Qualifier "Big"))))
		(Experience (xp 0) (pxp 0) (ip 0) (levelPoints 0) (nrKill 0))
		(bm )
		(venom )
		(LogEvent
			"<Event><ID>3</ID><Date>01/02/25 10:00:00</Date><Action>COMBAT</Action><Description>Fight against \"Orc\" (2)</Description></Event>"
		)	)
)
--- qrv oxt ---
)";

namespace {

// The folder whose templates the running game was built with.
const CheckFolder* builtIn = nullptr;

// DROVA_CHECK_ROOT when set (scripts/fuzz gives each run its own, and removes it after), else
// memory when there is a memory file system.
std::filesystem::path FastTemporaryFolder() {
    // A variable that is set but empty counts as unset; otherwise the folder would be made
    // relative to the current directory.
    if (const char* root = std::getenv("DROVA_CHECK_ROOT"); root != nullptr && root[0] != '\0') {
        return root;
    }
    std::error_code error;
    // With the error code, a machine without this folder gives false here instead of an exception.
    if (std::filesystem::is_directory("/dev/shm", error)) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path();
}

}  // namespace

CheckFolder::CheckFolder(const std::string& name) {
    // mkdtemp overwrites the six X in place, so it needs a writable string, and pattern holds the
    // real folder name afterwards.
    std::string pattern = (FastTemporaryFolder() / ("drova-" + name + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder for the check " + name);
    }
    path = pattern;
    std::filesystem::create_directories(File("data/cfg"));
    std::filesystem::create_directories(File("data/Games"));
    std::filesystem::create_directories(File("data/tmp"));
    Write("data/cfg/bots.cfg", kCheckBots);
    Write("data/cfg/player.cfg", kCheckPlayer);
    Write("data/cfg/Area.cfg", kCheckArea);
    Write("data/cfg/setup.cfg", kCheckSettings);
}

CheckFolder::~CheckFolder() {
    // Without this, a later CheckFolder made at the same address would pass for the one the game
    // was built with, and Enter would skip Setup.
    if (builtIn == this) {
        builtIn = nullptr;
    }
    // The overload with an error code is used because a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void CheckFolder::Enter() {
    if (builtIn != this) {
        Setup();
    }
    basePath = path + "/";
}

void CheckFolder::Setup() {
    // The path has to be set before the library's Setup runs, since that builds the templates from
    // this folder. The :: below is needed too: a plain Setup() would call this method again
    // without end.
    basePath = path + "/";
    ::Setup();
    builtIn = this;
}

bool CheckFolder::Built() const {
    return builtIn == this;
}

std::string CheckFolder::File(std::string_view relative) const {
    return path + "/" + std::string(relative);
}

void CheckFolder::Write(std::string_view relative, std::string_view text) const {
    std::ofstream out(File(relative), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string CheckFolder::Read(std::string_view relative) const {
    // A file that cannot be opened gives an iterator already at its end, hence the empty string.
    std::ifstream in(File(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool CheckFolder::Exists(std::string_view relative) const {
    std::error_code error;
    return std::filesystem::exists(File(relative), error);
}

namespace {

constexpr const char* kBaseFile = "data/Games/base.sav";

}  // namespace

// The folder member is complete before the body runs, so the save can be written into it and then
// loaded.
BaseGame::BaseGame(const std::string& name, const char* saveText) : folder(name) {
    folder.Write(kBaseFile, saveText);
    Load();
}

bool BaseGame::Running() {
    // A loaded game counts only while this folder is still the one last set up: a Setup in another
    // folder since then forces a fresh load here.
    if (running && folder.Built()) {
        folder.Enter();
    } else {
        Load();
    }
    return running;
}

void BaseGame::Load() {
    // Enter comes first because it may run Setup, and the save is to be loaded over this folder's
    // templates.
    folder.Enter();
    running = LoadGame(folder.File(kBaseFile).c_str()) == 0;
}

// GenZoneInfo takes no path, so folder must be the one the library points at; otherwise the text
// read back is not what was just written.
std::string ZoneDocumentProblem(const CheckFolder& folder) {
    if (GenZoneInfo() != 0) {
        return "GenZoneInfo did not write the zone document";
    }
    const std::string problem = XmlProblem(folder.Read("data/tmp/zi.xml"));
    return problem.empty() ? "" : "the zone document is not well-formed: " + problem;
}

std::string SavedText(const CheckFolder& folder, const char* file) {
    if (SaveGame(folder.File(file).c_str()) != 0) {
        return "";
    }
    return folder.Read(file);
}

std::string WithoutDates(std::string text) {
    constexpr std::string_view kDateOpen = "<Date>";
    constexpr std::size_t kDateLength = 17;  // MM/DD/YY HH:MM:SS
    // "01/02/25 10:00:00" becomes 17 dashes. If only 5 characters follow the tag, those 5 are
    // replaced by 17 dashes, as the min keeps the range inside the text. The dashes hold no tag,
    // so the search moves on and ends.
    for (std::size_t at = text.find(kDateOpen); at != std::string::npos;
         at = text.find(kDateOpen, at + 1)) {
        const std::size_t begin = at + kDateOpen.size();
        text.replace(begin, std::min(kDateLength, text.size() - begin), kDateLength, '-');
    }
    return text;
}

namespace {

// The save after a load of file and one turn, dates masked; "" when it could not be made. The
// IDs the load and the turn hand out start after firstId, as in a library loaded just now.
std::string TurnAfterLoading(const CheckFolder& folder, const char* file, int firstId) {
    lastObjectId = firstId;
    // A failed load stops before the turn, which would otherwise be played on whatever game is
    // running.
    if (LoadGame(folder.File(file).c_str()) != 0 || ProcessTurn("") < 0) {
        return "";
    }
    return WithoutDates(SavedText(folder, "data/Games/fixpoint-turn.sav"));
}

}  // namespace

std::string RunningSaveText() {
    return theGame.SaveText();
}

namespace {

constexpr const char* kFirst = "data/Games/fixpoint-1.sav";
constexpr const char* kSecond = "data/Games/fixpoint-2.sav";
constexpr const char* kThird = "data/Games/fixpoint-3.sav";

}  // namespace

// The first save is only loaded, and the third only compared: it is the text SaveGame writes,
// taken without the file, which every input would otherwise write and read back.
std::string SaveFixpointProblem(const CheckFolder& folder) {
    if (SaveGame(folder.File(kFirst).c_str()) != 0) {
        return "the running game cannot be saved";
    }
    if (LoadGame(folder.File(kFirst).c_str()) != 0) {
        return "the save of the game does not load";
    }
    // The running game is now the one loaded from the first save, so this text is the second save.
    // It is not compared with the first, which may differ.
    const std::string second = SavedText(folder, kSecond);
    if (second.empty() || LoadGame(folder.File(kSecond).c_str()) != 0) {
        return "the save of a loaded game cannot be saved and loaded";
    }
    // The game loaded from the second save is running here, so its text is what a third save would
    // hold.
    if (RunningSaveText() != second) {
        return "from the second save on, a save and a load give another text";
    }
    return "";
}

std::string FixpointProblem(const CheckFolder& folder) {
    if (std::string problem = SaveFixpointProblem(folder); !problem.empty()) {
        return problem;
    }
    // This must come before any turn is played: the game of the second save is still running and
    // unchanged, so the file holds a true third save.
    if (SavedText(folder, kThird).empty()) {
        return "the game of the second save cannot be saved";
    }
    // Both replays start from this one number. If the second went on from where the first stopped,
    // new objects would get other IDs and the texts would differ without a broken rule.
    const int firstId = lastObjectId;
    const std::string played = TurnAfterLoading(folder, kSecond, firstId);
    // An empty result of the second replay also ends here, because played is known not to be
    // empty.
    if (played.empty() || TurnAfterLoading(folder, kThird, firstId) != played) {
        return "the games of the second and third save play on differently";
    }
    return "";
}

bool InWholeCheckSample(std::string_view input, Depth depth) {
    if (depth == Depth::kWhole) {
        return true;
    }
    // FNV-1a: the same input is in the sample in every run.
    std::uint32_t hash = 2166136261U;
    // The cast keeps the hash the same where char is signed: byte 0xFF enters as 255, not as
    // 0xFFFFFFFF. The product wraps at 32 bits, which is well defined for unsigned values.
    for (const char byte : input) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619U;
    }
    // An empty input keeps the starting value, whose remainder by 32 is 5, so it is not in the
    // sample.
    return hash % kWholeCheckSample == 0;
}
