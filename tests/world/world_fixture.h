// A temporary game folder for world tests, with the library-lifetime tables saved and restored.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "game_folder.h"
#include "lifetime_guard.h"
#include "world/area.h"
#include "world/die.h"
#include "world/drovanek.h"

// Points basePath at a fresh folder with data/cfg and keeps the dice and place tables of the
// running library out of the way, so each test starts from empty tables.
class WorldFixture : public ::testing::Test {
protected:
    // setup.cfg with the grid size and, when above 0, the seed.
    void WriteSettings(int gridSize, int seed = 0) {
        std::string text = "[Settings]\nGridSize=" + std::to_string(gridSize) + "\n";
        if (seed > 0) {
            text += "Seed=" + std::to_string(seed) + "\n";
        }
        folder.WriteConfig("setup.cfg", text);
    }

    void WriteAreaConfig(const std::string& text) { folder.WriteConfig("Area.cfg", text); }

    LifetimeTables tables;
    GameFolder folder;
};

// Three types: index 0 leaves a cell plain, Temple and Well make special places often.
inline constexpr const char* kThreeTypes = R"((Templates
    (Plain (Description "Open ground"))
    (Temple (Description "An old temple"))
    (Well (Description "A deep well")))
(SpecialPlaceTypes (Plain 1.0) (Temple 2.0) (Well 2.0))
)";

// A special place as found in a world: its cell and type.
struct Place {
    int x;
    int y;
    int z;
    int type;
    bool operator==(const Place&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Place& p) {
    return out << "(" << p.x << " " << p.y << " " << p.z << " type " << p.type << ")";
}

// Every SpecialArea of the world, in the order of its areas list.
inline std::vector<Place> SpecialPlaces(const Drovanek& world) {
    std::vector<Place> places;
    for (const TArea& area : world.Areas()) {
        if (const SpecialArea* place = world.PlaceAt(area.X, area.Y, area.Z)) {
            places.push_back({place->X, place->Y, place->Z, place->type});
        }
    }
    EXPECT_EQ(places.size(), world.Places().size()) << "every place stands at its own cell";
    return places;
}

// The grid is sizeX x sizeY x sizeZ, and each area stands once, at the cell it names, in
// creation order x, y, z.
inline void ExpectRegularGrid(const Drovanek& world, int sizeX, int sizeY, int sizeZ) {
    ASSERT_EQ(world.SizeX(), sizeX);
    ASSERT_EQ(world.SizeY(), sizeY);
    ASSERT_EQ(world.SizeZ(), sizeZ);
    ASSERT_EQ(world.Areas().size(), static_cast<std::size_t>(sizeX) * sizeY * sizeZ);
    std::size_t next = 0;
    for (int x = 0; x < sizeX; ++x) {
        for (int y = 0; y < sizeY; ++y) {
            for (int z = 0; z < sizeZ; ++z) {
                const TArea* area = &world.Areas()[next++];
                ASSERT_EQ(world.AreaAt(x, y, z), area);
                ASSERT_EQ(area->X, x);
                ASSERT_EQ(area->Y, y);
                ASSERT_EQ(area->Z, z);
            }
        }
    }
    EXPECT_EQ(world.AreaAt(sizeX, 0, 0), nullptr);
    EXPECT_EQ(world.AreaAt(0, sizeY, 0), nullptr);
    EXPECT_EQ(world.AreaAt(0, 0, sizeZ), nullptr);
    EXPECT_EQ(world.AreaAt(-1, 0, 0), nullptr);
}
