// Writing the zone info document with N visible creatures, N from 10 to 10,000, and with a crowd
// whose logs are as long as at turn 600 of a game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "core/lifetime.h"
#include "creatures/actor.h"
#include "creatures/event_log.h"
#include "game/main_game.h"
#include "utils/list_inf.h"
#include "world/area.h"
#include "world/die.h"
#include "zoneview/zone_info.h"

namespace {

constexpr int kGridSide = 40;
constexpr int kPlayerX = 20;
constexpr int kPlayerY = 20;
constexpr int kPlayerZ = 2;
constexpr const char* kBotTemplate =
    "(Description \"A rat\")(Vision 1)(Attack 1 (Dice 4))(Damage 1 (Dice 3))(LifePoints 5)";

// A 40 x 40 x 5 world with the player in the middle and n bots inside its sight box, spread
// by a fixed sequence so every run sees the same game. Vision 5 shows 11 x 11 cells; vision 20
// the whole grid.
void MakeGame(int bots, int vision) {
    theGame.actors.clear();
    theGame.player = nullptr;
    theGame.Reset();
    for (int sides = 1; sides <= 10; ++sides) {
        diceTable[sides] = std::make_unique<Die>(sides);
    }
    ListInf record;
    record.LoadText("(Workarea (40 40 5))");
    theGame.Drovanek::Restore(record);

    std::string heroText = "(Vision " + std::to_string(vision) + ")(LifePoints 20)";
    auto hero = std::make_unique<Player>("Hero", heroText, -1);
    hero->MoveTo(theGame, kPlayerX, kPlayerY, kPlayerZ);
    theGame.player = hero.get();
    theGame.actors.push_back(std::move(hero));

    std::uint32_t spread = 12345;
    const auto next = [&spread](int range) {
        spread = spread * 1664525u + 1013904223u;
        return static_cast<int>((spread >> 8) % static_cast<std::uint32_t>(range));
    };
    const int reach = std::min(vision, kGridSide / 2 - 1);
    for (int i = 0; i < bots; ++i) {
        auto bot = std::make_unique<Bot>("Rat", kBotTemplate, -1);
        // Levels 1 and 2: inside the sight box of any vision of 2 or more.
        bot->MoveTo(theGame, kPlayerX - reach + next(2 * reach + 1),
                    kPlayerY - reach + next(2 * reach + 1), 1 + next(2));
        theGame.actors.push_back(std::move(bot));
    }
}

// Each bot's log as a long game leaves it: entries turn by turn, fights naming the player, moves
// and idling, about 70 a bot.
void FillLogs(int entriesPerBot) {
    const Actor* hero = theGame.player;
    for (auto& actor : theGame.actors) {
        if (actor.get() == hero) {
            continue;
        }
        for (int n = 0; n < entriesPerBot; ++n) {
            switch (n % 4) {
                case 0:
                    actor->LogDescribed(event_log::Category::kAttack,
                                        event_log::Description::kDamaged, actor.get(), hero);
                    break;
                case 1:
                    actor->LogDescribed(event_log::Category::kMoveTo,
                                        event_log::Description::kTargetOf, hero);
                    break;
                case 2:
                    actor->LogEvent(event_log::kMovement, "wondered around & <back>");
                    break;
                default:
                    actor->LogLazy();
            }
        }
    }
}

void ReportPerCreature(benchmark::State& state, std::size_t bytes) {
    state.SetComplexityN(state.range(0));
    state.counters["document_bytes"] = static_cast<double>(bytes);
    state.counters["time_per_creature"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ZoneInfoDocument(benchmark::State& state) {
    MakeGame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string document = ZoneInfoDocument(theGame);
        bytes = document.size();
        benchmark::DoNotOptimize(document.data());
    }
    ReportPerCreature(state, bytes);
}

// A crowd of n creatures in sight at turn 600 (about 70 log entries each): 60 of them give a
// document of about 600 KB, as the page's long game does.
void BM_CrowdedZoneInfoDocument(benchmark::State& state) {
    MakeGame(static_cast<int>(state.range(0)), 5);
    FillLogs(70);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string document = ZoneInfoDocument(theGame);
        bytes = document.size();
        benchmark::DoNotOptimize(document.data());
    }
    ReportPerCreature(state, bytes);
}

// The straightforward listing of the creatures of each cell, kept as the reference: for every
// cell of the rectangle, a walk over all visible creatures. This alone is compared with the
// whole document above.
void BM_StraightforwardAreaIds(benchmark::State& state) {
    MakeGame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const int vision = static_cast<int>(state.range(1));
    const int x0 = std::max(0, kPlayerX - vision);
    const int x1 = std::min(x0 + 2 * vision, kGridSide - 1);
    const int y0 = std::max(0, kPlayerY - vision);
    const int y1 = std::min(y0 + 2 * vision, kGridSide - 1);
    std::size_t bytes = 0;
    for (auto _ : state) {
        SightMap sight;
        theGame.player->LookAround(sight, true);
        std::ostringstream out;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                for (const auto& [distance, actor] : sight) {
                    if (actor->location != nullptr && actor->location->X == x &&
                        actor->location->Y == y) {
                        out << "\t\t<id>" << actor->id << "</id>\n";
                    }
                }
            }
        }
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    ReportPerCreature(state, bytes);
}

void VisibleCreatures(benchmark::internal::Benchmark* bench, int vision) {
    for (const int creatures : {10, 100, 1000, 10000}) {
        bench->Args({creatures, vision});
    }
    bench->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
}

}  // namespace

BENCHMARK(BM_ZoneInfoDocument)->Apply([](auto* bench) { VisibleCreatures(bench, 5); });
BENCHMARK(BM_ZoneInfoDocument)->Apply([](auto* bench) { VisibleCreatures(bench, 20); });
BENCHMARK(BM_CrowdedZoneInfoDocument)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StraightforwardAreaIds)->Apply([](auto* bench) { VisibleCreatures(bench, 20); });
