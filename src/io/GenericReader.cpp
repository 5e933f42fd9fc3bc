/*
 * Reads a file whose layout no info line names into a new table, in two passes. The first pass
 * counts the data lines and learns the separator and the columns from the first one. The second
 * pass fills the rows through RowBlocks. A pool of several threads on a regular file, without
 * blocks, counts in ranges and reads the rows in parts side by side; otherwise lines go one at a
 * time. With TableBlocks, rowsAt and handBlock hand each filled block over and start the next, so
 * table_ holds only the block being filled.
 */
#include "io/GenericReader.h"

#include <algorithm>
#include <climits>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "core/WorkerPool.h"
#include "io/LineText.h"

using linetext::LineKind;

GenericReader::GenericReader(LineReader& lines, mFormat& format, std::unique_ptr<mDane>& table,
                             std::atomic<int>& progressPos, std::atomic<int>& progressMax,
                             bool separatorNamed, const TableBlocks* blocks, WorkerPool* pool)
    : lines_(lines),
      format_(format),
      table_(table),
      progressPos_(progressPos),
      progressMax_(progressMax),
      rules_(format, separatorNamed),
      blocks_(blocks),
      pool_(pool) {}

std::unique_ptr<mDane> GenericReader::newTable(int rows) const {
    // allowNumbers is called on every column. The format keeps the reader's comment and marks, but
    // uses the separator that was found.
    auto fresh = std::make_unique<mDane>(rows, cols_);
    for (int c = 0; c < fresh->cols(); ++c) fresh->column(c).allowNumbers();
    fresh->option.writeHeader = 0;
    fresh->format = mFormat(format_.comment, format_.vecStart, format_.vecStop, mString(rules_.separator()),
                            format_.endMark, 0, 1, 0);
    return fresh;
}

mDane& GenericReader::rowsAt(int first, int count, std::size_t& at) {
    // A new block is made only when the asked rows run past the current one. It takes blockRows
    // rows, cut to the rows that remain but never fewer than count. For example, blockRows 1000,
    // rows_ 2500, first 2000 and count 1 give 500 rows.
    if (blocks_ && first + count > tableFirst_ + tableRows_) {
        handBlock();
        tableFirst_ = first;
        tableRows_ = std::max(count, std::min(blocks_->blockRows, rows_ - first));
        table_ = newTable(tableRows_);
    }
    at = std::size_t(first - tableFirst_);
    return *table_;
}

// The rows filled so far go, the block taking its final size.
void GenericReader::handBlock() {
    if (!table_ || tableRows_ == 0) return;
    // The filled count comes from RowBlocks' stored rows, so a block cut short at the end is
    // shrunk to the rows really filled. A block with nothing filled is not handed over.
    const int filled = rowBlocks_->stored() - tableFirst_;
    if (filled <= 0) return;
    table_->resizeRows(filled);
    for (int c = 0; c < cols_; ++c) table_->column(c).settle();
    blocks_->block(table_, tableFirst_);
    table_.reset();
    tableRows_ = 0;
}

void GenericReader::read(std::string_view fileName, std::vector<std::string>& warnings) {
    // Progress starts halfway on a scale of 100. Once the rows are known, their count is added to
    // the maximum, and each row read moves the position one step.
    progressMax_ = 100;
    progressPos_ = 50;

    // The first data line sets the separator and the columns while it is at hand: it is never copied. A
    // large file's parts are read beside each other: where they may begin is noted on the way.
    PartStarts starts(pool_ && pool_->threads() > 1 && !blocks_ && lines_.regular());
    std::int64_t count = starts.wanted() ? countInRanges(starts) : -1;
    const bool inRanges = count >= 0;
    // A count in ranges has already learnt from the first data line. Otherwise the single pass
    // learns from the first line it gives and only counts the rest.
    bool haveFirst = inRanges;
    if (!inRanges)
        count = forEachDataLine([&](std::string_view line, std::int64_t) {
            if (haveFirst) return;
            haveFirst = true;
            rules_.learn(line);
        });
    if (!haveFirst) rules_.learnNothing();
    cols_ = rules_.cols();
    // countInRanges leaves the reader just after the first data line. So it is rewound, and the
    // lines up to the fourth empty line are skipped before dataLinesLeft counts what follows.
    if (stoppedAt_ > 0 && inRanges) {  // the lines after the fourth empty line are looked through from there
        lines_.rewind();
        std::string_view skipped;
        for (std::int64_t k = 0; k < stoppedAt_ && lines_.next(skipped); ++k) {
        }
    }
    if (stoppedAt_ > 0)
        if (const std::int64_t left = dataLinesLeft(); left > 0)
            warnings.push_back(txt::kBlankStopHead + std::string(fileName) + txt::kBlankStopAt +
                               std::to_string(stoppedAt_) + txt::kBlankStopLeft + std::to_string(left));
    // Rows are held as int, so a larger count is refused with the no-memory message.
    if (count > INT_MAX) throw TextMessage(txt::kTableNoMemory);
    rows_ = int(count);
    missing_ = std::string(mOption().missingMark.view());  // a new table's
    if (blocks_) {
        // If either side is empty, both are shaped as 0. For example, 5 rows and 0 columns are
        // shaped 0 by 0, and nothing is read.
        blocks_->shape(cols_ > 0 ? rows_ : 0, rows_ > 0 ? cols_ : 0, nullptr);
        table_.reset();
        tableRows_ = 0;
        if (rows_ == 0 || cols_ == 0) {
            progressPos_ = progressMax_.load();
            return;
        }
    } else {
        table_ = newTable(rows_);
        tableRows_ = rows_;
        // Without blocks the whole table is made at once. A table with no data ends the read with
        // the progress full.
        if (!table_->hasData()) {
            progressPos_ = progressMax_.load();
            return;
        }
    }

    ragged_ = RaggedLines(cols_, cols_);
    // RowBlocks asks rowsAt for the table that holds each run of rows. With TableBlocks, blocks
    // are therefore made and handed over while rows are added.
    rowBlocks_ = std::make_unique<RowBlocks>(
        cols_, [this](int first, int rows, std::size_t& at) -> mDane& { return rowsAt(first, rows, at); },
        blocks_ ? blocks_->blockRows : RowBlocks::kBlockRows);
    progressMax_ += int(count);
    // When parts() gives no parts, the rows are read here in one pass.
    if (const std::vector<PartStart> parts = starts.parts(count, pool_ ? pool_->threads() : 1);
        !parts.empty()) {
        readParts(parts);
    } else {
        int row = 0;
        forEachDataLine([&](std::string_view line, std::int64_t number) {
            progressPos_.fetch_add(1, std::memory_order_relaxed);
            // Cells are put in column order. forEachCell also records, by line number, each line
            // whose field count differs.
            rowBlocks_->add(row++, line.size(), [&](auto put) {
                forEachCell(line, number, [&](int, std::string_view field) { put(field); });
            });
        });
        // flush comes before handBlock, which sizes the last block from the rows RowBlocks has
        // stored.
        rowBlocks_->flush();
        if (blocks_) {
            handBlock();
        } else {
            for (int c = 0; c < cols_; ++c) table_->column(c).settle();
        }
    }
    if (auto ragged = ragged_.warning(fileName, missing_)) warnings.push_back(std::move(*ragged));
    progressPos_ = progressMax_.load();
}

std::int64_t GenericReader::forEachDataLine(const std::function<void(std::string_view, std::int64_t)>& f) {
    // Each pass starts at the beginning of the file with a fresh DataLines, so the empty-line
    // count starts again.
    lines_.rewind();
    DataLines data(format_);
    std::int64_t count = 0, number = 0;
    std::string_view line;
    while (lines_.next(line)) {
        ++number;
        const DataLines::Verdict verdict = data.next(line);
        if (verdict == DataLines::Verdict::End) {
            // Only a stop at the fourth empty line is remembered, with its line number, for the
            // warning about data left unread.
            if (data.endedByEmptyLines()) stoppedAt_ = number;
            break;
        }
        if (verdict != DataLines::Verdict::Data) continue;
        f(line, number);
        ++count;
    }
    return count;
}

// Goes on from where the fourth empty line stopped the data, to the end of the data.
std::int64_t GenericReader::dataLinesLeft() {
    std::int64_t left = 0;
    std::string_view line;
    // Here empty lines never end anything and only Data lines are counted; the first end line
    // stops the count.
    while (lines_.next(line)) {
        if (line.empty()) continue;
        const LineKind kind = linetext::lineKind(line, format_);
        if (kind == LineKind::End) break;
        left += kind == LineKind::Data;
    }
    return left;
}

std::int64_t GenericReader::countInRanges(PartStarts& starts) {
    lines_.rewind();
    DataLines data(format_);
    std::int64_t linesBefore = 0, empties = 0;
    std::string_view line;
    // The lines before the first data line are read one at a time, so the rules learn from that
    // line. A stop before any data returns -1, and the single pass then handles the file.
    for (;; ++linesBefore) {
        if (!lines_.next(line)) return -1;
        const DataLines::Verdict verdict = data.next(line);
        if (verdict == DataLines::Verdict::End) return -1;
        if (verdict == DataLines::Verdict::Data) break;
        empties += line.empty();
    }
    rules_.learn(line);
    // The lines and empty lines met so far, with where the first data line starts, go to
    // countLines so the count on the pool goes on from there.
    const LineCount counted = countLines(
        lines_.fileName(), lines_.lineStart(), linesBefore, 0, int(empties), *pool_,
        [this](std::string_view l) {
            if (l.empty()) return LineVerdict::Empty;
            const LineKind kind = linetext::lineKind(l, format_);
            return kind == LineKind::Data  ? LineVerdict::Data
                   : kind == LineKind::End ? LineVerdict::End
                                           : LineVerdict::Skip;
        },
        false);
    // stoppedAt_ is set only when empty lines ended the data; read then rewinds to count what
    // follows.
    if (counted.endedByEmpties) stoppedAt_ = counted.endLine;
    starts.add(counted.starts);
    return counted.data;
}

// Each part takes the data lines from its start on, as the reading in one piece takes them, until it has
// its rows (the first pass counted where the data end), with cell rules and counts of lines of other
// lengths of its own.
void GenericReader::readParts(const std::vector<PartStart>& parts) {
    // Each part keeps its own RaggedLines and a copy of the rules with its own scratch buffer, so
    // the workers share only the format, which they read. The counts are merged once every part is
    // done.
    std::vector<RaggedLines> ragged(parts.size(), RaggedLines(cols_, cols_));
    std::vector<Column> columns = readInParts(
        lines_.fileName(), parts, rows_, cols_, *pool_,
        [&](std::size_t p, LineReader& lines, int rows, RowBlocks& into) {
            GenericLines rules = rules_;
            std::string_view line;
            std::int64_t number = parts[p].linesBefore;
            int row = 0, told = 0;
            // A part skips empty and non-data lines without DataLines and stops once it has its
            // rows. Its row count came from the first pass, which already found where the data
            // end.
            while (row < rows && lines.next(line)) {
                ++number;
                if (line.empty() || linetext::lineKind(line, format_) != LineKind::Data) continue;
                into.add(row++, line.size(), [&](auto put) {
                    ragged[p].add(
                        number, rules.forEachCell(line, missing_, [&](int, std::string_view f) { put(f); }));
                });
                // The shared progress counter is raised once every 1024 rows, and by the remainder
                // at the end, rather than on every row.
                if (row - told == 1024) progressPos_.fetch_add(row - told), told = row;
            }
            progressPos_.fetch_add(row - told);
        });
    // The columns built by the parts become the table's columns, rows_ rows long.
    table_->setColumns(std::move(columns), rows_);
    for (const RaggedLines& later : ragged) ragged_.merge(later);
}

template <typename F>
void GenericReader::forEachCell(std::string_view line, std::int64_t number, F&& f) {
    ragged_.add(number, rules_.forEachCell(line, missing_, f));
}
