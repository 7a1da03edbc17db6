// MainGame: construction, reset, configuration, a new game and the placing of new bots.
#include "game/main_game.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/settings.h"
#include "creatures/actor.h"
#include "platform/clock.h"

namespace {

constexpr int kFreshId = TObject::kFreshId;
constexpr int kAreasPerBot = 100;
constexpr int kWarmingPeriod = 1000;
// The player of a new game starts on the top level; bots start two levels below it or deeper.
constexpr int kPlayerLevel = 0;
constexpr int kBotLevelOffset = 1;
// Bots keep one level free at the bottom of the grid, so their die has three sides fewer.
constexpr int kBotLevelMargin = 3;

// A die for positions from 1 to size - margin; at least one side, so a small grid restored from
// a save still gives a valid die (the position is clamped into the grid when placed).
std::unique_ptr<Die> PositionDie(int size, int margin) {
    return std::make_unique<Die>(std::max(1, size - margin));
}

// Rolls die as often as the warming count asks and drops the results. The count is the seed
// setting when there is one, else the calendar time, in both cases modulo 1000.
void Warm(Die& die, int seed) {
    const std::int64_t clock = seed > 0 ? seed : platform::CalendarSeconds();
    const auto count = static_cast<int>(clock % kWarmingPeriod);
    for (int i = 0; i < count; ++i) {
        die.Roll(1);
    }
}

}  // namespace

MainGame::MainGame() = default;

// The members go before the bases, so the actors are gone before the areas they stand in.
MainGame::~MainGame() = default;

void MainGame::Reset() {
    player = nullptr;
    // Emptied first, so that the objects going with the actors find no entry to take out. The ID
    // counter keeps its value: IDs keep rising from game to game.
    TObject::ClearRegistry();
    actors.clear();
    actors.shrink_to_fit();
    dieX.reset();
    dieY.reset();
    dieZ.reset();
    logBook.Clear();
    hiddenLogs.clear();
    scratch.Clear();
    std::string().swap(saveBuffer);
    Drovanek::Reset();
}

void MainGame::Scratch::Clear() {
    sightOffsets.Clear();
    std::vector<Actor*>().swap(dead);
}

void MainGame::SwapGame(MainGame& other) noexcept {
    SwapWorld(other);
    dieX.swap(other.dieX);
    dieY.swap(other.dieY);
    dieZ.swap(other.dieZ);
    actors.swap(other.actors);
    std::swap(player, other.player);
    hiddenLogs.swap(other.hiddenLogs);
    logBook.SwapGame(other.logBook);
    std::swap(saveSizeHint, other.saveSizeHint);
}

void MainGame::Configure() {
    // One read of the settings file gives the seed, the list base and the event log limit.
    ConfigureWith(ReadSettingsFile());
}

void MainGame::ConfigureWith(const platform::ProfileSnapshot& settings) {
    Drovanek::ConfigureFrom(settings);
    logBook.kept = ReadEventLogLimit(settings);
}

void MainGame::Build() {
    BuildWith(ReadSettingsFile());
}

void MainGame::ConfigureAndBuild() {
    const platform::ProfileSnapshot settings = ReadSettingsFile();
    ConfigureWith(settings);
    BuildWith(settings);
}

void MainGame::BuildWith(const platform::ProfileSnapshot& settings) {
    BuildGrid(ReadGridSizeSetting(settings));
    Parameters::Build();
    const std::size_t bots = Areas().size() / kAreasPerBot;
    if (!dieX) {
        MakePositionDice();
    }
    const int seed = ReadSeedSetting(settings);
    Warm(*dieX, seed);
    Warm(*dieY, seed);
    Warm(*dieZ, seed);
    PlaceNewPlayer(ReadUserTemplateSetting(settings));
    for (std::size_t i = 0; i < bots; ++i) {
        SpawnBot();
    }
}

void MainGame::MakePositionDice() {
    dieX = PositionDie(SizeX(), 1);
    dieY = PositionDie(SizeY(), 1);
    dieZ = PositionDie(SizeZ(), kBotLevelMargin);
}

void MainGame::PlaceNewPlayer(const std::string& userTemplate) {
    std::unique_ptr<Actor> made = CreatePlayer(userTemplate, kFreshId);
    const int y = dieY->Roll(1);
    const int x = dieX->Roll(1);
    if (TArea* cell = AreaAt(x, y, kPlayerLevel)) {
        made->SetLocation(cell);
    } else {
        made->MoveTo(*this, x, y,
                     kPlayerLevel);  // a grid narrower than the rolls: its nearest cell
    }
    AddPlayer(std::move(made));
}

void MainGame::AddPlayer(std::unique_ptr<Actor> made) {
    // Type 2 always makes a Player.
    player = static_cast<Player*>(made.get());
    actors.push_back(std::move(made));
}

Actor* MainGame::SpawnBot() {
    if (!dieX || !dieY || !dieZ) {
        return nullptr;
    }
    std::unique_ptr<Actor> bot = CreateActor(kBotType, "", kFreshId);
    const int z = dieZ->Roll(1) + kBotLevelOffset;
    const int y = dieY->Roll(1);
    const int x = dieX->Roll(1);
    bot->MoveTo(*this, x, y, z);
    actors.push_back(std::move(bot));
    return actors.back().get();
}
