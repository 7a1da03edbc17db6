// Cost of reading a large list text: loading a save of N bots and taking its entries apart.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "utils/list_inf.h"
#include "utils/scheme.h"

namespace {

namespace fs = std::filesystem;

// A save-like text whose "Bots" combination holds n entries, with comments between them.
std::string SaveText(int n) {
    std::string text = "(Workarea\n\t(20 20 5)\n)\n(Player\n\t(IDStr \"Hero\") (ID 1)\n)\n(Bots\n";
    for (int id = 2; id < n + 2; ++id) {
        text += "\t((IDStr \"Orc\") (ID " + std::to_string(id) + ")(Position 1 2 0)\t\t\n";
        text += "\t\t(Profile (CurLP 7)) ; a bot\n\t\t(LogEvent\n\t\t\t\"<E id=\\\"" +
                std::to_string(id) + "\\\">waits</E>\"\n\t\t)\t)\n";
    }
    return text + ")\n--- qrv oxt ---\n";
}

// The save text of n entries as a file, removed when the benchmark is done with it.
class SaveFile {
public:
    explicit SaveFile(int n) {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path = fs::temp_directory_path() /
               ("drova_list_text_bench_" + std::to_string(n) + "_" + std::to_string(stamp));
        std::ofstream(path, std::ios::binary) << SaveText(n);
    }
    ~SaveFile() { fs::remove(path); }
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    std::string Name() const { return path.string(); }

private:
    fs::path path;
};

void LoadAndFindComb(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const SaveFile file(n);
    const std::string name = file.Name();
    for (auto _ : state) {
        const ListInf list(name.c_str());
        std::string bots = list.FindComb("Bots");
        benchmark::DoNotOptimize(bots.data());
    }
    state.SetComplexityN(n);
}

void CarLoopOverView(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ListInf list;
    list.LoadText(SaveText(n));
    const std::string bots = list.FindComb("Bots");
    for (auto _ : state) {
        int taken = 0;
        for (std::string_view rest = bots; !rest.empty(); ++taken) {
            benchmark::DoNotOptimize(Scheme::Car(rest).data());
        }
        if (taken != n) {
            state.SkipWithError("wrong number of entries");
        }
    }
    state.SetComplexityN(n);
}

// The straightforward loop on a std::string, which moves the rest at every step: the
// reference the view loop is measured against.
void CarLoopOverString(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ListInf list;
    list.LoadText(SaveText(n));
    const std::string bots = list.FindComb("Bots");
    for (auto _ : state) {
        for (std::string rest = bots; !rest.empty();) {
            benchmark::DoNotOptimize(Scheme::Car(rest).data());
        }
    }
    state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(LoadAndFindComb)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Arg(3'000)
    ->Arg(30'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(CarLoopOverView)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Arg(3'000)
    ->Arg(30'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(CarLoopOverString)
    ->Arg(1'000)
    ->Arg(3'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);
