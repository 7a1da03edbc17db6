// Random numbers: the shared xoshiro256** state, its seeding and the generators over it.
#include "utils/random.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "utils/lifetime.h"

namespace {

std::uint64_t NextBits() {
    Random::State& state = utilsState.random;
    const std::uint64_t result = std::rotl(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = std::rotl(state[3], 45);
    return result;
}

}  // namespace

void Random::Set(double seed) {
    utilsState.random = SeededState(seed);
}

Random::State Random::Saved() {
    return utilsState.random;
}

void Random::Resume(const State& saved) {
    utilsState.random = saved;
}

double Random::Draw() {
    constexpr double twoToMinus53 = 1.0 / 9007199254740992.0;  // exact: a power of two
    return static_cast<double>(NextBits() >> 11) * twoToMinus53;
}

double RanGen::Next(int n) {
    return n <= 0 ? 0.0 : source.Draw() * n;
}

namespace {

// Up to this many types a draw counts the running sums at or below it instead of a search.
constexpr std::size_t kCountedTypes = 16;

}  // namespace

RanDiscrete::RanDiscrete(const std::string& /*name*/) {}

RanDiscrete::~RanDiscrete() = default;

void RanDiscrete::Setup(const std::vector<double>& weights) {
    cumulative.clear();
    cumulative.reserve(weights.size());
    double sum = 0.0;
    for (const double weight : weights) {
        sum += weight > 0.0 ? weight : 0.0;  // also drops NaN
        cumulative.push_back(sum);
    }
}

int RanDiscrete::Next() {
    const double draw = source.Draw();
    const double total = cumulative.empty() ? 0.0 : cumulative.back();
    if (!(total > 0.0)) {
        return 0;
    }
    const double target = draw * total;
    // The index of the first running sum above target is the count of those at or below it (the
    // sums never fall). A few types, as the area and bot lists hold, are counted without a
    // branch: one weighted draw per cell of a new grid costs a mispredicted branch otherwise.
    std::ptrdiff_t index = 0;
    if (cumulative.size() <= kCountedTypes && !std::isnan(target)) {
        for (const double sum : cumulative) {
            index += sum <= target ? 1 : 0;
        }
    } else {
        index = std::upper_bound(cumulative.begin(), cumulative.end(), target) - cumulative.begin();
    }
    // draw < 1 keeps target below total; the clamp only guards rounding.
    return static_cast<int>(std::min(index, static_cast<std::ptrdiff_t>(cumulative.size()) - 1));
}
