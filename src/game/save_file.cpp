// The save file: MainGame's Save and Restore side by side, and the file that holds them.
#include "game/save_file.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "DrovaCore.h"
#include "core/lifetime.h"
#include "creatures/actor.h"
#include "creatures/records.h"
#include "game/main_game.h"
#include "game/stored_type.h"
#include "platform/files.h"
#include "utils/joined_text.h"
#include "utils/random.h"
#include "utils/scheme.h"

namespace {

constexpr const char* kPlayerKey = "Player";
constexpr const char* kBotsKey = "Bots";
constexpr JoinedText kPlayerOpen = Join({"(", kPlayerKey});
constexpr JoinedText kBotsOpen = Join({"(", kBotsKey});
constexpr const char* kBotOpen = "\t(";
constexpr const char* kBotClose = "\t)";
constexpr const char* kCombClose = ")";
constexpr const char* kLastLine = "--- qrv oxt ---";

// The IDs above it are left for the objects a loaded game makes, so fresh IDs never run out.
constexpr int kMostStoredId = 1'000'000'000;

// The stored ID of an entry, taken as it stands: a missing one is 0 (a file without a Player
// still makes a player, and it has ID 0); -1 is the ID that asks for a fresh one. marked is what
// the load found after the key of the entry's first ID card, when it noted them.
int StoredId(std::string_view entry, const std::optional<std::string_view>& marked, bool noted) {
    if (noted) {
        return marked ? Scheme::IntOf(*marked).value_or(0) : 0;
    }
    return Scheme::GetInt(Scheme::FindCrdOf(std::string(entry), kIDKey), 0);
}

// Every stored ID counts as handed out before the creatures are made, so the fresh IDs their
// parts take never fall on the stored ID of a creature made later.
void CountStoredIds(const SavedCreatures& saved) {
    int highest = saved.player.id;
    for (const SavedCreature& bot : saved.bots) {
        highest = std::max(highest, bot.id);
    }
    lastObjectId = std::max(lastObjectId, highest);
}

// The stored name is the actor's qualifier text followed by its type. When no known type ends it
// (a bot of a type the content no longer has, or of the empty name), the creature is made of the
// whole name, qualifiers included, and the restored qualifiers would stand in front of them a
// second time: the type is then what follows the restored qualifier text, so the name stays as
// stored. No template of that type gave the actor a qualifier of its own: one that a card of the
// same name gave (a special template's) is dropped, its qualifiers are those of the record.
void KeepStoredName(Actor& actor, const std::string& stored) {
    actor.Qualifier.clear();
    if (actor.GetIDStr() == stored) {
        return;
    }
    const std::string qualifiers = actor.QualifierText();
    if (!stored.starts_with(qualifiers)) {
        return;
    }
    actor.templateName = stored.substr(qualifiers.size());
}

// What a type's template gives a creature of the record: its own qualifier and life points.
TypeLook LookOf(MainGame& game, int type, const std::string& typeName) {
    const CreatureTemplate& made = game.TemplateOf(type, typeName);
    return {game.HasCard(type, typeName), made.keys.own.qualifier, made.keys.own.lifePoints};
}

StoredName NameOf(const std::string& stored, const ActorRecord& record) {
    return {stored, record.profile.values[0], ContentsLife(record.profile),
            ContentsQualifiers(record.profile)};
}

}  // namespace

void MainGame::Save(std::ostream& out) {
    out << SaveText();
}

std::string MainGame::SaveText() {
    std::string out;
    AppendSaveText(out);
    return out;
}

std::string_view MainGame::SaveTextInBuffer() {
    saveBuffer.clear();
    AppendSaveText(saveBuffer);
    return saveBuffer;
}

void MainGame::AppendSaveText(std::string& out) {
    std::ostringstream world;
    Drovanek::Save(world);
    const std::size_t start = out.size();
    out.reserve(start + saveSizeHint + saveSizeHint / 16);
    out += world.str();
    out += kPlayerOpen.View();
    out += "\n\t";
    if (player != nullptr) {
        player->AppendRecord(out);
    }
    out += kCombClose;
    out += '\n';
    out += kBotsOpen.View();
    out += '\n';
    for (const auto& actor : actors) {
        if (actor->GetType() == kPlayerType || actor->CurLifePoints() <= 0) {
            continue;  // the player stands above, dead or alive; dead bots are left out
        }
        out += kBotOpen;
        actor->AppendRecord(out);
        out += kBotClose;
        out += '\n';
    }
    out += kCombClose;
    out += '\n';
    out += kLastLine;
    out += '\n';
    saveSizeHint = out.size() - start;
}

void MainGame::Restore(ListInf& file) {
    Reset();
    Configure();
    Drovanek::Restore(file);
    const SavedCreatures saved = SavedCreaturesOf(file);
    CountStoredIds(saved);
    // What the templates give a creature's name, looked up once per name and kind in a load.
    Restoring players;
    Restoring bots;
    AddPlayer(RestoreActor(kPlayerType, saved.player.entry, players));
    actors.reserve(saved.bots.size() + 1);
    // The bots' entries leave the file's text and are let go block by block as their creatures
    // are made: the load holds the game made so far and the entries still to come, never the
    // whole text beside the whole game. (The views of saved point into the text that moved.)
    for (ListInf::ElementQueue entries = file.TakeElements(kBotsKey); !entries.Empty();
         entries.Pop()) {
        actors.push_back(RestoreActor(kBotType, entries.Front(), bots));
    }
    MakePositionDice();
}

std::unique_ptr<Actor> MainGame::RestoreActor(int type, std::string_view entry,
                                              Restoring& restoring) {
    const std::size_t kept = logBook.KeptEntries();
    StoredEntry& stored = restoring.stored;
    if (!ReadWrittenEntryInto(entry, kept, stored)) {
        stored = ReadStoredEntry(std::string(entry), kept);
    }
    const ActorRecord& record = stored.record;
    auto& looks = restoring.looks;
    // The type first, then the one creature of it: the IDs it takes and the numbers it draws
    // are those of one CreateActor, whatever the name could be.
    const TypeChoice choice =
        StoredType(NameOf(stored.name, record), type == kPlayerType ? playerTypes : botTypes,
                   [this, type, &looks](const std::string& name) {
                       auto found = looks.find(name);
                       if (found == looks.end()) {
                           found = looks.emplace(name, LookOf(*this, type, name)).first;
                       }
                       return found->second;
                   });
    // The stored ID as it stands; one already registered keeps its first creature.
    std::unique_ptr<Actor> actor = CreateActor(type, choice.type, stored.id);
    actor->MoveTo(*this, stored.x, stored.y, stored.z);
    actor->RestoreFrom(record);
    if (choice.keepsStoredName) {
        KeepStoredName(*actor, stored.name);
        actor->TreeChanged();  // its label with it
    }
    return actor;
}

std::string SaveFilePath(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        return basePath + DROVACORE_DEFAULT_SAVE_FILE;
    }
    return path;
}

bool HoldsWorld(const ListInf& file) {
    std::string_view rest = file.FindCombView(Drovanek::kRecordKey);
    std::string sizes(Scheme::Car(rest));
    const std::int64_t sizeX = Scheme::GetInt(sizes, 0);
    const std::int64_t sizeY = Scheme::GetInt(sizes, 0);
    const std::int64_t sizeZ = Scheme::GetInt(sizes, 0);
    return Drovanek::GridFits(sizeX, sizeY, sizeZ);
}

SavedCreatures SavedCreaturesOf(const ListInf& file) {
    const bool noted = file.Marks(kIDKey);
    SavedCreatures saved;
    saved.player.entry = file.FindCombView(kPlayerKey);
    // The player's entry is the Player list itself: its ID card is the first of its elements'.
    std::optional<std::string_view> playerId;
    const std::vector<ListInf::Element> playerParts = file.Elements(kPlayerKey);
    const auto marked = std::find_if(playerParts.begin(), playerParts.end(),
                                     [](const ListInf::Element& part) { return part.marked; });
    if (marked != playerParts.end()) {
        playerId = marked->marked;
    }
    saved.player.id = StoredId(saved.player.entry, playerId, noted);
    const std::vector<ListInf::Element> bots = file.Elements(kBotsKey);
    saved.bots.reserve(bots.size());
    for (const ListInf::Element& bot : bots) {
        saved.bots.push_back({bot.text, StoredId(bot.text, bot.marked, noted)});
    }
    return saved;
}

namespace {

// The running game, and the library-lifetime state a load replaces (the registry, the ID counter,
// the random state, the dice and place tables), moved aside while the loaded game is built in the
// game object: nothing is copied or written. PutBack moves it all back when the build failed; on
// success it is let go with this object.
class RunningGameAside {
public:
    explicit RunningGameAside(MainGame& game)
        : game(game), lastId(lastObjectId), draws(Random::Saved()) {
        // The room the running game's registry has, as a cleared registry keeps it: a load of a
        // game as large grows it no more. Taken before anything moves, so that a failure here
        // leaves the running game where it is.
        registry.Reserve(objectRegistry.Size());
        Exchange();
    }
    RunningGameAside(const RunningGameAside&) = delete;
    RunningGameAside& operator=(const RunningGameAside&) = delete;
    // The kept game goes while the registry stands aside: its objects have no entry in the
    // registry of the loaded game (an entry is removed only for the very object that made it),
    // so none of them needs to look for one.
    ~RunningGameAside() {
        ObjectRegistry loadedGame;
        loadedGame.Swap(objectRegistry);
        kept.reset();
        objectRegistry.Swap(loadedGame);
    }

    // The game object as it was before the load: what the failed build made is let go first.
    void PutBack() {
        game.Reset();
        Exchange();
        lastObjectId = lastId;
        Random::Resume(draws);
    }

private:
    void Exchange() noexcept {
        kept->SwapGame(game);
        registry.Swap(objectRegistry);
        dice.swap(diceTable);
        cards.swap(placeCards);
        types.swap(placeTypes);
    }

    MainGame& game;
    const int lastId;
    const Random::State draws;
    ObjectRegistry registry;
    DiceTable dice;
    std::map<std::string, std::string> cards;
    std::vector<std::string> types;
    // The running game while the load builds; let go first (see the destructor).
    std::optional<MainGame> kept{std::in_place};
};

}  // namespace

bool LeavesIdsToHandOut(const ListInf& file) {
    const SavedCreatures saved = SavedCreaturesOf(file);
    return saved.player.id <= kMostStoredId &&
           std::none_of(saved.bots.begin(), saved.bots.end(),
                        [](const SavedCreature& bot) { return bot.id > kMostStoredId; });
}

bool WriteSaveFile(MainGame& game, const std::string& path) {
    if (!game.HasGame()) {
        return false;
    }
    return platform::ReplaceFile(path, game.SaveTextInBuffer());
}

bool LoadSaveFile(MainGame& game, const std::string& path) {
    ListInf file;
    file.MarkCards(kIDKey);  // the stored IDs are checked and counted from the load's one scan
    file.Load(path.c_str());
    // Checked before anything is reset: a file no game can be rebuilt from changes nothing.
    if (!file.IsLoaded() || !HoldsWorld(file) || !LeavesIdsToHandOut(file)) {
        return false;
    }
    // What is left to fail is building the new game (memory running out): it is built while the
    // running game is kept aside, and the running game is put back as it was.
    RunningGameAside running(game);
    try {
        game.Restore(file);
    } catch (...) {
        running.PutBack();
        return false;
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    game.saveSizeHint = error ? 0 : static_cast<std::size_t>(size);
    return true;
}
