#include "engine/RandomValues.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace engine {

void seedRandom() {
    std::srand(unsigned(std::time(nullptr)));
}

int randomBelow(int n) {
    return n == 0 ? 0 : std::rand() % n;
}

std::vector<float> randomValuePool(int n) {
    RandomValues values(n);
    std::vector<float> pool(std::size_t(std::max(n, 0)));
    for (float& v : pool) v = values.next();
    return pool;
}

// Multiples of 0.001; when more values are asked for, of 0.0001, then 0.00001, and so on.
RandomValues::RandomValues(int n)
    : left_(std::size_t(std::max(n, 0))), engine_(std::uint64_t(std::time(nullptr))) {
    while (n > grid_) grid_ *= 10, step_ /= 10;
    taken_.assign(std::size_t(grid_ + 63) / 64, 0);
}

float RandomValues::next() {
    if (handed_ == run_.size()) draw();
    return run_[handed_++];
}

// Draws candidates in batches and keeps those not taken yet, in order: each value not taken is as likely
// as any other, as with one draw at a time.
void RandomValues::draw() {
    constexpr std::size_t kRun = 4096, kBatch = 64;
    if (left_ == 0) throw std::logic_error("more random values taken than asked for");
    run_.resize(std::min(kRun, left_));
    left_ -= run_.size();
    handed_ = 0;
    std::uniform_int_distribution<long long> below(0, grid_ - 1);
    std::uint64_t candidate[kBatch];
    for (std::size_t filled = 0; filled < run_.size();) {
        for (std::uint64_t& i : candidate) {
            i = std::uint64_t(below(engine_));
            __builtin_prefetch(&taken_[i / 64]);
        }
        for (std::size_t j = 0; j < kBatch && filled < run_.size(); ++j) {
            std::uint64_t& word = taken_[candidate[j] / 64];
            const std::uint64_t bit = std::uint64_t(1) << (candidate[j] % 64);
            if (word & bit) continue;
            word |= bit;
            run_[filled++] = float(double(candidate[j]) * step_);
        }
    }
}

}  // namespace engine
