// Random numbers: one shared random state and the generators that draw from it.
#pragma once

#include <string>
#include <vector>

// A source of uniform doubles in [0, 1). Every source draws from the one random state of the
// library, so all draws of all generators form one sequence in call order.
class Random {
public:
    virtual ~Random() = default;
    // Seeds the one random state from the bits of seed.
    static void Set(double seed);
    // The next double of the shared sequence, uniform in [0, 1).
    virtual double Draw();
};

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
    // A double uniform in [0, n); 0 for n of 0 or less.
    double Next(int n);

private:
    Random& source;
};

// A weighted draw of an index.
class RanDiscrete {
public:
    explicit RanDiscrete(const std::string& name = "");
    virtual ~RanDiscrete();
    // One weight per index; negative weights count as 0.
    void Setup(const std::vector<double>& weights);
    // An index from 0 to count - 1 in proportion to its weight. Every call takes exactly one
    // draw from the shared state; with no positive weight it is index 0.
    int Next();

private:
    std::vector<double> cumulative;  // running sums of the weights
};
