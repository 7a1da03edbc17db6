// Random numbers: one shared random state and the generators that draw from it.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

// A source of uniform doubles in [0, 1). Every source draws from the one random state of the
// library, so all draws of all generators form one sequence in call order.
//
// The state is a xoshiro256** generator; Set fills it through SplitMix64 from the 64 bits of
// the seed, and before any Set it holds what Set(0.0) gives. A draw is the top 53 bits of the
// next output times 2^-53, so the sequence is the same on every platform.
class Random {
public:
    virtual ~Random() = default;
    // Seeds the one random state from the bits of seed.
    static void Set(double seed);
    // The one random state as it stands, and that state put back: what was drawn in between
    // is drawn again, as if it never had been (a refused load).
    using State = std::array<std::uint64_t, 4>;
    static State Saved();
    static void Resume(const State& saved);
    // The state that Set(seed) gives; a constant expression, so that the state the library
    // starts with is ready before any of its objects is constructed.
    static constexpr State SeededState(double seed);
    // The next double of the shared sequence, uniform in [0, 1).
    virtual double Draw();
};

namespace random_detail {

constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
    x += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace random_detail

constexpr Random::State Random::SeededState(double seed) {
    std::uint64_t x = std::bit_cast<std::uint64_t>(seed);
    State s{};
    for (std::uint64_t& word : s) {
        word = random_detail::SplitMix64(x);
    }
    return s;
}

// A Random with no state of its own.
class Uniform : public Random {
public:
    ~Uniform() override = default;
};

// A generator over a source; it keeps the reference only, so it may be built before the
// source is.
class RanGen {
public:
    explicit RanGen(Random& source) : source(source) {}
    // A double uniform in [0, n): one draw times n. 0 for n of 0 or less, without a draw.
    double Next(int n);

private:
    Random& source;
};

// A weighted draw of an index.
class RanDiscrete {
public:
    // The name is not used; it is there for the callers that give one.
    explicit RanDiscrete(const std::string& name = "");
    virtual ~RanDiscrete();
    // One weight per index; negative weights count as 0.
    void Setup(const std::vector<double>& weights);
    // Exchanges the weights of two draws.
    void Swap(RanDiscrete& other) noexcept { cumulative.swap(other.cumulative); }
    // An index from 0 to count - 1 in proportion to its weight: the first whose running sum
    // exceeds the draw times the total. Every call takes exactly one draw from the shared
    // state; with no positive weight it is index 0.
    int Next();

private:
    Uniform source;
    std::vector<double> cumulative;  // running sums of the weights
};
