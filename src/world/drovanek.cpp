// Drovanek: configuration, generation, reset and the Workarea record of the world.
#include "world/drovanek.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/lifetime.h"
#include "core/settings.h"
#include "platform/clock.h"
#include "platform/fuzz_seam.h"
#include "utils/card_loops.h"
#include "utils/joined_text.h"
#include "utils/scheme.h"
#include "world/die.h"
#include "world/places.h"

namespace {

constexpr const char* kAreaConfigFile = "data/cfg/Area.cfg";
constexpr const char* kTemplatesList = "Templates";
constexpr const char* kWeightsList = "SpecialPlaceTypes";
constexpr JoinedText kRecordHead = Join({"(", Drovanek::kRecordKey});
constexpr const char* kCoordCard = "Coord";
constexpr const char* kTypeCard = "Type";
constexpr int kDiceSides = 10;
// Special places stand only above this level.
constexpr int kHighestPlainLevel = 2;

// The sides of a generated grid per step of the grid size setting: the X and Y side, and the
// levels. The grid cap holds for the full side in every build.
constexpr int kFullGeneratedSide = 20;
// The fuzz targets' side (platform/fuzz_seam.h): 320 areas and 3 bots in place of 2,000 and 20.
constexpr int kFuzzGeneratedSide = 8;
constexpr int kGeneratedLevels = 5;

constexpr std::int64_t GeneratedCells(std::int64_t gridSize) {
    const std::int64_t side = kFullGeneratedSide * (gridSize + 1);
    return side * side * kGeneratedLevels * (gridSize + 1);
}

static_assert(GeneratedCells(Drovanek::kMaxGridSize) <= Drovanek::kMaxGridCells &&
              GeneratedCells(Drovanek::kMaxGridSize + 1) > Drovanek::kMaxGridCells);

// Seeds from the "Seed" setting when it is set, otherwise from the calendar time.
void SeedRandomState(const platform::ProfileSnapshot& settings) {
    std::int32_t t = ReadSeedSetting(settings);
    if (t == 0) {
        t = static_cast<std::int32_t>(platform::CalendarSeconds());
    }
    double seed = t * 0.46875;
    while (seed > 1.0) {
        seed *= 0.1;
    }
    Random::Set(seed);
}

void FillDiceTable() {
    for (int sides = 1; sides <= kDiceSides; ++sides) {
        if (!diceTable.contains(sides)) {
            diceTable.emplace(sides, std::make_unique<Die>(sides));
        }
    }
}

// One weight per entry of placeTypes, 0 for a type the weights list does not name.
std::vector<double> PlaceTypeWeights(const std::string& weightsList) {
    std::vector<double> weights;
    weights.reserve(placeTypes.size());
    for (std::string& weight : Scheme::FindCrdsOf(weightsList, placeTypes)) {
        weights.push_back(Scheme::GetDbl(weight, 0.0));
    }
    return weights;
}

// One special-place line of the Workarea record.
struct PlaceRecord {
    int x;
    int y;
    int z;
    int type;
};

// The next element of the record, read as a special-place line; nothing when none is left.
std::optional<PlaceRecord> TakePlaceRecord(std::string_view& rest) {
    Scheme::strip(rest);
    if (rest.empty()) {
        return std::nullopt;
    }
    const std::string element(Scheme::Car(rest));
    if (element.empty()) {
        return std::nullopt;
    }
    std::string coord = Scheme::FindCrdOf(element, kCoordCard);
    PlaceRecord record{};
    record.x = Scheme::GetInt(coord, 0);
    record.y = Scheme::GetInt(coord, 0);
    record.z = Scheme::GetInt(coord, 0);
    std::string type = Scheme::FindCrdOf(element, kTypeCard);
    record.type = Scheme::GetInt(type, 0);
    return record;
}

}  // namespace

Drovanek::Drovanek() : ListInf(nullptr), areaCfg(nullptr), placeTypeDist("") {}

// The dice in diceTable outlive the world's own destruction at unload; they are not its own.
Drovanek::~Drovanek() = default;

void Drovanek::Reset() {
    diceTable.clear();
    // The memory goes too: a reset after a load that ran out of it must leave room.
    areas.clear();
    areas.shrink_to_fit();
    places.clear();
    places.shrink_to_fit();
    sizeX = sizeY = sizeZ = 0;
}

void Drovanek::SwapWorld(Drovanek& other) noexcept {
    ListInf::Swap(other);
    areaCfg.Swap(other.areaCfg);
    placeTypeDist.Swap(other.placeTypeDist);
    areas.swap(other.areas);
    places.swap(other.places);
    std::swap(sizeX, other.sizeX);
    std::swap(sizeY, other.sizeY);
    std::swap(sizeZ, other.sizeZ);
}

bool Drovanek::GridFits(std::int64_t sizeX, std::int64_t sizeY, std::int64_t sizeZ) {
    if (sizeX < 1 || sizeY < 1 || sizeZ < 1 || sizeX > kMaxGridCells || sizeY > kMaxGridCells) {
        return false;
    }
    const std::int64_t columns = sizeX * sizeY;
    return columns <= kMaxGridCells && columns * sizeZ <= kMaxGridCells;
}

void Drovanek::Configure() {
    ConfigureFrom(ReadSettingsFile());
}

void Drovanek::ConfigureFrom(const platform::ProfileSnapshot& settings) {
    SeedRandomState(settings);
    // Into the list base, as the game always has; never read. The bytes of the one read.
    if (settings.Contents()) {
        LoadText(*settings.Contents());
    } else {
        Load(nullptr);
    }
    FillDiceTable();
    areaCfg.Load((basePath + kAreaConfigFile).c_str());
    LoadPlaceTemplates(areaCfg.FindComb(kTemplatesList));
    placeTypeDist.Setup(PlaceTypeWeights(areaCfg.FindComb(kWeightsList)));
}

void Drovanek::Build() {
    BuildGrid(ReadGridSizeSetting());
}

void Drovanek::BuildGrid(int gridSizeSetting) {
    const int gridSize = std::clamp(gridSizeSetting, 0, kMaxGridSize);
    const int side = platform::FuzzShortcutsOn() ? kFuzzGeneratedSide : kFullGeneratedSide;
    const int n = side * (gridSize + 1);
    const int m = kGeneratedLevels * (gridSize + 1);
    // Keys (x + y) * n + z of the special places so far: one per pair of (x + y, z). A flat
    // bit vector gives the same answers as an ordered set, without a node per key.
    std::vector<bool> usedKeys(static_cast<std::size_t>(2 * n - 1) * n + m);
    ReserveGrid(n, n, m);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            for (int z = 0; z < m; ++z) {
                const int type = placeTypeDist.Next();
                const auto key = static_cast<std::size_t>(x + y) * n + z;
                if (type != 0 && z > kHighestPlainLevel && !usedKeys[key]) {
                    usedKeys[key] = true;
                    PlaceSpecialArea(type, x, y, z);
                } else {
                    PlaceArea(x, y, z);
                }
            }
        }
    }
}

void Drovanek::Save(std::ostream& out) {
    out << kRecordHead.View() << "\t(" << SizeX() << ' ' << SizeY() << ' ' << SizeZ() << ')'
        << std::endl;
    for (const SpecialArea& place : places) {
        place.Save(out);  // plain areas write nothing
    }
    out << ')' << std::endl;
}

void Drovanek::Restore(ListInf& file) {
    const std::string record = file.FindComb(Drovanek::kRecordKey);
    std::string_view rest = record;
    std::string sizes(Scheme::Car(rest));
    const int sizeX = Scheme::GetInt(sizes, 0);
    const int sizeY = Scheme::GetInt(sizes, 0);
    const int sizeZ = Scheme::GetInt(sizes, 0);
    if (!GridFits(sizeX, sizeY, sizeZ)) {
        return;
    }
    ReserveGrid(sizeX, sizeY, sizeZ);
    // A line that does not name the next cell in order stays pending, and no later line is
    // read: the cells after it are plain.
    std::optional<PlaceRecord> pending;
    for (int x = 0; x < sizeX; ++x) {
        for (int y = 0; y < sizeY; ++y) {
            for (int z = 0; z < sizeZ; ++z) {
                if (!pending) {
                    pending = TakePlaceRecord(rest);
                }
                if (pending && pending->x == x && pending->y == y && pending->z == z) {
                    PlaceSpecialArea(pending->type, x, y, z);
                    pending.reset();
                } else {
                    PlaceArea(x, y, z);
                }
            }
        }
    }
}

int Drovanek::SizeX() const {
    return sizeX;
}

int Drovanek::SizeY() const {
    return sizeY;
}

int Drovanek::SizeZ() const {
    return sizeZ;
}

std::size_t Drovanek::CellIndex(int x, int y, int z) const {
    return (static_cast<std::size_t>(x) * sizeY + y) * sizeZ + z;
}

TArea* Drovanek::AreaAt(int x, int y, int z) const {
    if (x < 0 || y < 0 || z < 0 || x >= sizeX || y >= sizeY || z >= sizeZ) {
        return nullptr;
    }
    const std::size_t index = CellIndex(x, y, z);
    return index < areas.size() ? &areas[index] : nullptr;
}

const SpecialArea* Drovanek::PlaceAt(int x, int y, int z) const {
    if (AreaAt(x, y, z) == nullptr) {
        return nullptr;
    }
    // The places stand in creation order, which is the order of their cells' indices.
    const std::size_t index = CellIndex(x, y, z);
    const auto found = std::lower_bound(places.begin(), places.end(), index,
                                        [this](const SpecialArea& place, std::size_t cell) {
                                            return CellIndex(place.X, place.Y, place.Z) < cell;
                                        });
    return found != places.end() && CellIndex(found->X, found->Y, found->Z) == index ? &*found
                                                                                     : nullptr;
}

void Drovanek::ReserveGrid(int x, int y, int z) {
    sizeX = x;
    sizeY = y;
    sizeZ = z;
    areas.reserve(static_cast<std::size_t>(x) * y * z);
}

void Drovanek::PlaceArea(int x, int y, int z) {
    areas.emplace_back().SetCoord(x, y, z);
}

void Drovanek::PlaceSpecialArea(int type, int x, int y, int z) {
    PlaceArea(x, y, z);
    places.emplace_back(type).SetCoord(x, y, z);
}
