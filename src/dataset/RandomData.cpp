// The runtime's random numbers as the engine draws them, and the random symbolic dataset.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <new>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "dataset/mApp.h"

namespace {

// Random values are single letters from 'a', so a column can have at most this many distinct
// values.
constexpr int kLetters = 26;

// A draw below n that reaches every value even when n passes the generator's range.
long long randomBelowWide(long long n) {
    // When n fits the generator's range, one draw suffices. Past it, two draws are joined into one
    // wider number: with RAND_MAX at 32767, that number lies below 2^30 before the modulo.
    if (n <= RAND_MAX) return mApp::randomBelow(int(n));
    const long long wide =
        static_cast<long long>(std::rand()) * (static_cast<long long>(RAND_MAX) + 1) + std::rand();
    return wide % n;
}

void writeRandomDump(const mDane& t) {
    std::ofstream out("wylosowane_dane.txt", std::ios::binary | std::ios::trunc);
    out << "\nile_wierszy=" << t.rows() << " ile_kolumn=" << t.cols() << "\n";
    for (int k = 0; k < t.rows(); ++k) {
        for (int l = 0; l < t.cols(); ++l) out << " [" << k << ',' << l << "] " << t.text(k, l) << ' ';
        out << '\n';
    }
}

}  // namespace

// The seed is the current time in seconds, so two calls in the same second give the same sequence.
void mApp::seedRandom() {
    std::srand(unsigned(std::time(nullptr)));
}

// A zero n gives 0 instead of dividing by zero.
int mApp::randomBelow(int n) {
    return n == 0 ? 0 : std::rand() % n;
}

// The pool holds n distinct values on a grid in [0, 1). The grid widens tenfold until it has at
// least n points. For n = 5000 it has 10000 points spaced 0.0001 apart, so the loop below always
// ends. Taken points are skipped and drawn again.
std::vector<float> mApp::randomValuePool(int n) {
    seedRandom();
    // Multiples of 0.001; when more values are asked for, of 0.0001, then 0.00001, and so on.
    long long grid = 1000;
    double step = 0.001;
    while (n > grid) grid *= 10, step /= 10;
    std::vector<bool> taken(std::size_t(grid), false);
    std::vector<float> pool;
    // A negative n reserves nothing, and the loop never runs.
    pool.reserve(std::size_t(std::max(n, 0)));
    while (int(pool.size()) < n) {
        const long long i = randomBelowWide(grid);
        if (taken[std::size_t(i)]) continue;
        taken[std::size_t(i)] = true;
        pool.push_back(float(double(i) * step));
    }
    return pool;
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
    // The format is kept across the replacement of the table, while the continuous flags are
    // dropped.
    const mFormat format = table_->format;
    table_.reset();
    table_ = std::make_unique<mDane>(rows, cols);
    table_->format = format;
    continuous_.reset();
    progressPos = 0;
    progressMax = rows;
    // Without randomCount, every column uses values. With it, each column draws a count from 2 to
    // values - 1: for values = 5 that is 2 to 4. A values of 2 or less fixes the count at 2. A
    // count of 0 still gives value 0, 'a', because randomBelow(0) returns 0.
    for (auto& n : counts) n = !randomCount ? values : values <= 2 ? 2 : 2 + randomBelow(values - 2);
    if (table_->hasData()) {
        std::vector<std::vector<std::uint32_t>> ids(counts.size());
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const int v = randomBelow(counts[std::size_t(c)]);
                auto& byValue = ids[std::size_t(c)];
                // Each column's letter-to-id cache is made on its first cell. Each letter is then
                // interned once per column and reused for later cells.
                if (byValue.empty()) byValue.assign(kLetters, Column::kUnset);
                Column& col = table_->column(c);
                if (byValue[std::size_t(v)] == Column::kUnset)
                    byValue[std::size_t(v)] = col.intern(std::string(1, char('a' + v)));
                col.setId(std::size_t(r), byValue[std::size_t(v)]);
            }
            // Progress moves only every 4096 rows and is set to the full row count at the end.
            if ((r & 4095) == 4095) progressPos = r + 1;
        }
        if (logToFiles) writeRandomDump(*table_);
    }
    progressPos = rows;
    // The last column becomes the class column. With no columns this is -1.
    table_->option.classCol = cols - 1;
}
