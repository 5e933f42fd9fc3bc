#include "io/PartRead.h"

#include <algorithm>
#include <memory>

#include "core/WorkerPool.h"
#include "core/mDane.h"

std::vector<PartStart> PartStarts::parts(std::int64_t rows, unsigned threads) const {
    std::vector<PartStart> out;
    if (!wanted_ || threads < 2 || starts_.size() < 2 || rows < 2 * std::int64_t(step_)) return out;
    const std::size_t wanted = 4 * std::size_t(threads);
    const std::size_t every = std::max<std::size_t>(1, (starts_.size() + wanted - 1) / wanted);
    for (std::size_t k = 0; k < starts_.size(); k += every) out.push_back(starts_[k]);
    return out;
}

std::vector<Column> readInParts(const std::string& fileName, const std::vector<PartStart>& starts, int rows,
                                int cols, WorkerPool& pool, const ReadPart& readPart) {
    const std::size_t parts = starts.size();
    std::vector<std::unique_ptr<mDane>> tables(parts);
    pool.forEach(parts, [&](std::size_t p) {
        const int first = starts[p].row, last = p + 1 < parts ? starts[p + 1].row : rows;
        auto table = std::make_unique<mDane>(last - first, cols);
        LineReader lines(fileName);
        lines.seek(starts[p].offset);
        RowBlocks into(*table);
        readPart(p, lines, last - first, into);
        into.flush();
        tables[p] = std::move(table);
    });
    // Each column is joined from its parts, which go as it is made: the table is held about once.
    std::vector<Column> columns(std::size_t(std::max(cols, 0)));
    pool.forEach(columns.size(), [&](std::size_t c) {
        std::vector<Column> pieces;
        pieces.reserve(parts);
        for (const auto& table : tables) pieces.push_back(std::move(table->column(int(c))));
        columns[c] = Column::joined(std::move(pieces));
        columns[c].settle();
        columns[c].releaseIndex();
    });
    return columns;
}
