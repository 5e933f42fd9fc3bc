#pragma once
// The random numbers the engine draws: the runtime's generator seeded from the clock, and pools of
// pairwise different values between 0 and 1 for the random replacement.
#include <cstdint>
#include <random>
#include <vector>

namespace engine {

// Seeds the runtime's generator with the time in whole seconds.
void seedRandom();
// 0 for n = 0, else the runtime generator's next value modulo n.
int randomBelow(int n);
// n pairwise different multiples of 0.001 (a finer grid when n passes 1000), in random order.
std::vector<float> randomValuePool(int n);

// The values of randomValuePool handed out one at a time (at most n of them), seeded from the clock.
// They are drawn a run at a time, and the candidates of a run are drawn before they are looked up in the
// large set of taken values, so that the lookups overlap.
class RandomValues {
  public:
    explicit RandomValues(int n);
    float next();

  private:
    void draw();

    long long grid_ = 1000;
    double step_ = 0.001;
    std::size_t left_;                  // values not drawn yet
    std::vector<std::uint64_t> taken_;  // a bit per multiple of the grid
    std::vector<float> run_;
    std::size_t handed_ = 0;  // of run_
    std::mt19937_64 engine_;
};

}  // namespace engine
