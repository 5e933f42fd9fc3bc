// The runtime's random numbers as the engine draws them, and the random symbolic dataset.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <new>
#include <stdexcept>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "dataset/mApp.h"

namespace {

constexpr int kLetters = 26;

void writeRandomDump(const mDane& t) {
    std::ofstream out("wylosowane_dane.txt", std::ios::binary | std::ios::trunc);
    out << "\nile_wierszy=" << t.rows() << " ile_kolumn=" << t.cols() << "\n";
    for (int k = 0; k < t.rows(); ++k) {
        for (int l = 0; l < t.cols(); ++l) out << " [" << k << ',' << l << "] " << t.text(k, l) << ' ';
        out << '\n';
    }
}

}  // namespace

void mApp::seedRandom() {
    std::srand(unsigned(std::time(nullptr)));
}

int mApp::randomBelow(int n) {
    return n == 0 ? 0 : std::rand() % n;
}

std::vector<float> mApp::randomValuePool(int n) {
    RandomValues values(n);
    std::vector<float> pool(std::size_t(std::max(n, 0)));
    for (float& v : pool) v = values.next();
    return pool;
}

// Multiples of 0.001; when more values are asked for, of 0.0001, then 0.00001, and so on.
mApp::RandomValues::RandomValues(int n)
    : left_(std::size_t(std::max(n, 0))), engine_(std::uint64_t(std::time(nullptr))) {
    while (n > grid_) grid_ *= 10, step_ /= 10;
    taken_.assign(std::size_t(grid_ + 63) / 64, 0);
}

float mApp::RandomValues::next() {
    if (handed_ == run_.size()) draw();
    return run_[handed_++];
}

// Draws candidates in batches and keeps those not taken yet, in order: each value not taken is as likely
// as any other, as with one draw at a time.
void mApp::RandomValues::draw() {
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

void mApp::generateRandomData(int rows, int cols, int values, bool randomCount) {
    values = std::clamp(values, 0, kLetters);
    std::vector<int> counts;
    try {
        counts.resize(std::size_t(std::max(cols, 0)));
    } catch (const std::bad_alloc&) {
        throw TextMessage(txt::kRandomNoMemory);
    }
    seedRandom();
    const mFormat format = table_->format;
    table_.reset();
    table_ = std::make_unique<mDane>(rows, cols);
    table_->format = format;
    continuous_.reset();
    progressPos = 0;
    progressMax = rows;
    for (auto& n : counts) n = !randomCount ? values : values <= 2 ? 2 : 2 + randomBelow(values - 2);
    if (table_->hasData()) {
        std::vector<std::vector<std::uint32_t>> ids(counts.size());
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const int v = randomBelow(counts[std::size_t(c)]);
                auto& byValue = ids[std::size_t(c)];
                if (byValue.empty()) byValue.assign(kLetters, Column::kUnset);
                Column& col = table_->column(c);
                if (byValue[std::size_t(v)] == Column::kUnset)
                    byValue[std::size_t(v)] = col.intern(std::string(1, char('a' + v)));
                col.setId(std::size_t(r), byValue[std::size_t(v)]);
            }
            if ((r & 4095) == 4095) progressPos = r + 1;
        }
        if (logToFiles) writeRandomDump(*table_);
    }
    progressPos = rows;
    table_->option.classCol = cols - 1;
}
