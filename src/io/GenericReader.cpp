#include "io/GenericReader.h"

#include <algorithm>
#include <climits>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "core/WorkerPool.h"
#include "io/LineText.h"

using linetext::findMark;
using linetext::LineKind;
using linetext::npos;

GenericReader::GenericReader(LineReader& lines, mFormat& format, std::unique_ptr<mDane>& table,
                             std::atomic<int>& progressPos, std::atomic<int>& progressMax,
                             const TableBlocks* blocks, WorkerPool* pool)
    : lines_(lines),
      format_(format),
      table_(table),
      progressPos_(progressPos),
      progressMax_(progressMax),
      blocks_(blocks),
      pool_(pool) {}

std::unique_ptr<mDane> GenericReader::newTable(int rows) const {
    auto fresh = std::make_unique<mDane>(rows, cols_);
    for (int c = 0; c < fresh->cols(); ++c) fresh->column(c).allowNumbers();
    fresh->option.writeHeader = 0;
    fresh->format = mFormat(format_.comment, format_.vecStart, format_.vecStop, mString(separator_),
                            format_.endMark, 0, 1, 0);
    return fresh;
}

mDane& GenericReader::rowsAt(int first, int count, std::size_t& at) {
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
    const int filled = rowBlocks_->stored() - tableFirst_;
    if (filled <= 0) return;
    table_->resizeRows(filled);
    for (int c = 0; c < cols_; ++c) table_->column(c).settle();
    blocks_->block(table_, tableFirst_);
    table_.reset();
    tableRows_ = 0;
}

void GenericReader::read() {
    progressMax_ = 100;
    progressPos_ = 50;

    // The first data line sets the separator and the columns while it is at hand: it is never copied. A
    // large file's parts are read beside each other: where they may begin is noted on the way.
    bool haveFirst = false;
    PartStarts starts(pool_ && pool_->threads() > 1 && !blocks_ && lines_.regular());
    std::int64_t count = 0;
    if (starts.wanted()) {
        count = countInRanges(starts, haveFirst);
    } else {
        count = forEachDataLine([&](std::string_view line) {
            if (haveFirst) return;
            haveFirst = true;
            detectSeparator(line);
            cols_ = countColumns(line, true);
        });
    }
    if (!haveFirst) {
        detectSeparator({});
        cols_ = countColumns({}, false);
    }
    if (count > INT_MAX) throw TextMessage(txt::kTableNoMemory);
    rows_ = int(count);
    if (blocks_) {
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
        if (!table_->hasData()) {
            progressPos_ = progressMax_.load();
            return;
        }
    }

    rowBlocks_ = std::make_unique<RowBlocks>(
        cols_, [this](int first, int rows, std::size_t& at) -> mDane& { return rowsAt(first, rows, at); },
        blocks_ ? blocks_->blockRows : RowBlocks::kBlockRows);
    progressMax_ += int(count);
    if (const std::vector<PartStart> parts = starts.parts(count, pool_ ? pool_->threads() : 1);
        !parts.empty()) {
        readParts(parts);
        progressPos_ = progressMax_.load();
        return;
    }
    int row = 0;
    forEachDataLine([&](std::string_view line) {
        progressPos_.fetch_add(1, std::memory_order_relaxed);
        rowBlocks_->add(row++, line.size(), [&](auto put) {
            forEachCell(line, [&](int, std::string_view field) { put(field); });
        });
    });
    rowBlocks_->flush();
    if (blocks_) {
        handBlock();
    } else {
        for (int c = 0; c < cols_; ++c) table_->column(c).settle();
    }
    progressPos_ = progressMax_.load();
}

std::int64_t GenericReader::forEachDataLine(const std::function<void(std::string_view)>& f) {
    lines_.rewind();
    std::int64_t count = 0;
    int empty = 0;
    bool endReached = false;
    std::string_view line;
    while (lines_.next(line) && !endReached) {
        if (line.empty()) {
            if (++empty == 4) break;
            continue;
        }
        const LineKind kind = linetext::lineKind(line, format_);
        if (kind == LineKind::End) endReached = true;
        if (kind != LineKind::Data) continue;
        f(line);
        ++count;
    }
    return count;
}

// The most frequent of ",", a blank, a tab, ";" and the format's separator (earlier ones win ties);
// doubled separators are collapsed in as many passes as the first data line needs.
void GenericReader::detectSeparator(std::string_view first) {
    const std::string_view candidates[] = {",", " ", "\t", ";", format_.separator.view()};
    std::string_view chosen = candidates[0];
    separatorCount_ = 0;
    for (std::string_view candidate : candidates) {
        const std::size_t n = linetext::countOf(first, candidate);
        if (n > separatorCount_) chosen = candidate, separatorCount_ = n;
    }
    separator_ = std::string(chosen);
    passes_ = 0;
    if (separator_.size() == 1) {
        // Each pass halves every run of separators (rounding up) until none is doubled.
        std::size_t longest = 0;
        for (std::size_t at = first.find(separator_[0]); at != npos;) {
            const std::size_t end = std::min(first.find_first_not_of(separator_[0], at), first.size());
            longest = std::max(longest, end - at);
            at = first.find(separator_[0], end);
        }
        while ((std::size_t(1) << passes_) < longest) ++passes_;
        return;
    }
    std::string twice = separator_;
    twice += separator_;
    if (linetext::countOf(first, twice) == 0) return;
    std::string copy(first);
    while (copy.find(twice) != npos) {
        linetext::collapse(copy, separator_, 1);
        ++passes_;
    }
}

int GenericReader::countColumns(std::string_view first, bool haveLine) {
    if (haveLine && findMark(first, format_.vecStart.view()) == npos) {
        format_.vecStart = mString("");
        format_.endMark = mString("");
        format_.vecStop = mString(first.find(txt::kLabelWord) != npos ? txt::kLabelWord : "");
    }
    if (separatorCount_ == 0) return 1;
    int fields = 0;
    linetext::forEachNormalizedField(vectorText(first), separator_, passes_, scratch_, [&](std::string_view) {
        ++fields;
        return true;
    });
    return fields;
}

std::string_view GenericReader::vectorText(std::string_view line) const {
    const std::string_view start = format_.vecStart.view();
    const std::size_t s = findMark(line, start);
    if (s != npos) {
        const std::size_t from = s + start.size();
        const std::size_t e = findMark(line, format_.vecStop.view(), from);
        return line.substr(from, e == npos ? npos : e - from);
    }
    // A label before the values (after an optional separator) is not part of the vector.
    std::size_t from = line.starts_with(separator_) ? separator_.size() : 0;
    if (line.substr(from).starts_with(txt::kLabelWord)) {
        const std::size_t afterLabel = line.find(separator_, from + txt::kLabelWord.size());
        from = afterLabel == npos ? line.size() : afterLabel;
    } else {
        from = 0;
    }
    const std::size_t e = line.find(txt::kLabelWord, from);
    return line.substr(from, e == npos ? npos : e - from);
}

// As forEachDataLine counts the data lines (the first one found sets the separator and the columns), the
// lines after the first data line counted in ranges of the file on the pool; where parts may begin goes to
// starts.
std::int64_t GenericReader::countInRanges(PartStarts& starts, bool& haveFirst) {
    lines_.rewind();
    int empty = 0;
    std::int64_t linesBefore = 0;
    std::string_view line;
    while (lines_.next(line)) {
        if (line.empty()) {
            if (++empty == 4) return 0;
            ++linesBefore;
            continue;
        }
        const LineKind kind = linetext::lineKind(line, format_);
        if (kind == LineKind::End) return 0;
        if (kind == LineKind::Data) break;
        ++linesBefore;
    }
    if (line.empty()) return 0;  // no data line
    haveFirst = true;
    detectSeparator(line);
    cols_ = countColumns(line, true);
    const LineCount counted = countLines(
        lines_.fileName(), lines_.lineStart(), linesBefore, 0, empty, *pool_,
        [this](std::string_view l) {
            if (l.empty()) return LineVerdict::Empty;
            const LineKind kind = linetext::lineKind(l, format_);
            return kind == LineKind::Data  ? LineVerdict::Data
                   : kind == LineKind::End ? LineVerdict::End
                                           : LineVerdict::Skip;
        },
        false);
    starts.add(counted.starts);
    return counted.data;
}

// Each part takes the data lines from its start on, as the reading in one piece takes them, until it has
// its rows (the first pass counted where the data end).
void GenericReader::readParts(const std::vector<PartStart>& parts) {
    std::vector<Column> columns =
        readInParts(lines_.fileName(), parts, rows_, cols_, *pool_,
                    [this](std::size_t, LineReader& lines, int rows, RowBlocks& into) {
                        std::string scratch;
                        std::string_view line;
                        int row = 0, told = 0;
                        while (row < rows && lines.next(line)) {
                            if (line.empty() || linetext::lineKind(line, format_) != LineKind::Data) continue;
                            into.add(row++, line.size(), [&](auto put) {
                                forEachCell(line, scratch, [&](int, std::string_view field) { put(field); });
                            });
                            if (row - told == 1024) progressPos_.fetch_add(row - told), told = row;
                        }
                        progressPos_.fetch_add(row - told);
                    });
    table_->setColumns(std::move(columns), rows_);
}

template <typename F>
void GenericReader::forEachCell(std::string_view line, std::string& scratch, F&& f) const {
    int col = 0;
    linetext::forEachNormalizedField(vectorText(line), separator_, passes_, scratch,
                                     [&](std::string_view field) {
                                         f(col, field.empty() ? std::string_view(txt::kBad) : field);
                                         return ++col < cols_;
                                     });
    for (; col < cols_; ++col) f(col, std::string_view(txt::kMissingField));
}
