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

namespace {

// What one range of lines holds.
struct RangeCount {
    std::int64_t lines = 0, data = 0, empties = 0;
    // The data lines before each of the range's first four empty lines, and before its first end line.
    std::vector<std::int64_t> dataBeforeEmpty;
    std::int64_t dataBeforeEnd = -1;
    std::int64_t linesBeforeEnd = -1;
    std::vector<std::int64_t> emptyLines;  // the lines before each of those empty lines
    std::vector<PartStart> starts;         // rows and lines counted from the range's start
    bool quoted = false;
};

// The line starts where the ranges begin: the first line that begins after each of a few offsets spread
// over the file from offset on (a line is never cut, nor a carriage return from its line feed).
std::vector<std::int64_t> rangeStarts(const std::string& fileName, std::int64_t offset, std::size_t ranges) {
    LineReader lines(fileName);
    const std::int64_t size = lines.size();
    std::vector<std::int64_t> starts{offset};
    std::string_view line;
    for (std::size_t k = 1; k < ranges; ++k) {
        const std::int64_t at = offset + (size - offset) * std::int64_t(k) / std::int64_t(ranges);
        if (at <= starts.back()) continue;
        lines.seek(at - 1);  // the line that holds byte at - 1 ends at or after at
        if (!lines.next(line) || !lines.next(line)) break;
        if (lines.lineStart() > starts.back()) starts.push_back(lines.lineStart());
    }
    return starts;
}

}  // namespace

LineCount countLines(const std::string& fileName, std::int64_t offset, std::int64_t linesBefore, int firstRow,
                     int emptiesBefore, WorkerPool& pool,
                     const std::function<LineVerdict(std::string_view)>& verdict, bool watchQuotes) {
    const std::vector<std::int64_t> starts = rangeStarts(fileName, offset, 4 * std::size_t(pool.threads()));
    std::vector<RangeCount> counts(starts.size());
    pool.forEach(starts.size(), [&](std::size_t k) {
        RangeCount& c = counts[k];
        const std::int64_t end = k + 1 < starts.size() ? starts[k + 1] : -1;
        LineReader lines(fileName);
        lines.seek(starts[k]);
        std::string_view line;
        while (lines.next(line) && (end < 0 || lines.lineStart() < end)) {
            ++c.lines;
            if (watchQuotes && line.find('"') != std::string_view::npos) c.quoted = true;
            switch (verdict(line)) {
                case LineVerdict::Data:
                    if (c.data % PartStarts::kStep == 0)
                        c.starts.push_back({lines.lineStart(), c.lines - 1, int(c.data)});
                    ++c.data;
                    break;
                case LineVerdict::Empty:
                    if (c.empties++ < 4)
                        c.dataBeforeEmpty.push_back(c.data), c.emptyLines.push_back(c.lines - 1);
                    break;
                case LineVerdict::End:
                    if (c.dataBeforeEnd < 0) c.dataBeforeEnd = c.data, c.linesBeforeEnd = c.lines - 1;
                    break;
                case LineVerdict::Skip:
                    break;
            }
        }
    });
    // The ranges in order: the data end at the first end line or at the fourth empty line of the file,
    // whichever comes first.
    LineCount out;
    std::int64_t lines = linesBefore, empties = emptiesBefore;
    for (const RangeCount& c : counts) {
        out.quoted = out.quoted || c.quoted;
        std::int64_t cut = -1, cutLine = -1;  // data lines of the range before the end of the data
        if (empties + c.empties >= 4) {
            const std::size_t fourth = std::size_t(3 - empties);
            cut = c.dataBeforeEmpty[fourth], cutLine = c.emptyLines[fourth];
        }
        out.endedByEmpties = cut >= 0;
        out.endLine = cut >= 0 ? lines + cutLine + 1 : 0;
        if (c.dataBeforeEnd >= 0 && (cut < 0 || c.linesBeforeEnd < cutLine))
            cut = c.dataBeforeEnd, out.endedByEmpties = false, out.endLine = 0;
        for (const PartStart& s : c.starts)
            if (cut < 0 || s.row < cut)
                out.starts.push_back({s.offset, lines + s.linesBefore, firstRow + int(out.data) + s.row});
        if (cut >= 0) {
            out.data += cut;
            return out;
        }
        out.data += c.data;
        lines += c.lines;
        empties += c.empties;
    }
    return out;
}
