/*
 * Replaces the context's table with a rows x cols table of random single letters, keeping the old
 * format and dropping the continuous flags. Each column's letter count is fixed first. Each cell
 * then draws a letter below its column's count. A column interns each letter's text once and
 * reuses its id. Progress advances every 4096 rows, and the last column becomes the class column.
 */
#include "engine/RandomData.h"

#include <algorithm>
#include <fstream>
#include <new>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "engine/RandomValues.h"

namespace engine {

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

void generateRandomData(EngineContext ctx, int rows, int cols, int values, bool randomCount) {
    // The clamp keeps 'a' + v within a to z and inside the 26-entry id cache.
    values = std::clamp(values, 0, kLetters);
    std::vector<int> counts;
    try {
        counts.resize(std::size_t(std::max(cols, 0)));
    } catch (const std::bad_alloc&) {
        throw TextMessage(txt::kRandomNoMemory);
    }
    seedRandom();
    const mFormat format = ctx.data().format;
    // The old table is freed before the new one is allocated.
    ctx.table.reset();
    ctx.table = std::make_unique<mDane>(rows, cols);
    mDane& t = ctx.data();
    t.format = format;
    ctx.continuous.reset();
    ctx.progress.progressPos = 0;
    ctx.progress.progressMax = rows;
    // With randomCount and values 5, each column gets 2 + randomBelow(3), which is 2 to 4 letters;
    // values of 2 or less give 2.
    for (auto& n : counts) n = !randomCount ? values : values <= 2 ? 2 : 2 + randomBelow(values - 2);
    if (t.hasData()) {
        std::vector<std::vector<std::uint32_t>> ids(counts.size());
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const int v = randomBelow(counts[std::size_t(c)]);
                auto& byValue = ids[std::size_t(c)];
                if (byValue.empty()) byValue.assign(kLetters, Column::kUnset);
                Column& col = t.column(c);
                if (byValue[std::size_t(v)] == Column::kUnset)
                    byValue[std::size_t(v)] = col.intern(std::string(1, char('a' + v)));
                col.setId(std::size_t(r), byValue[std::size_t(v)]);
            }
            // For example, after row 4095 the position becomes 4096.
            if ((r & 4095) == 4095) ctx.progress.progressPos = r + 1;
        }
        if (ctx.logToFiles) writeRandomDump(t);
    }
    ctx.progress.progressPos = rows;
    t.option.classCol = cols - 1;
}

}  // namespace engine
