#include "io/DatasetReader.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "io/GenericReader.h"
#include "io/LineText.h"

using linetext::findMark;
using linetext::findShorter;
using linetext::npos;

namespace {

// Rows of a mark reader's table when its first field arrives; it doubles as vectors keep coming.
constexpr int kFirstRows = 1024;

// A count of the info line: truncated to an integer, below 1 it is 0.
int infoCount(float value) {
    if (!(value >= 1.0f)) return 0;
    if (value >= float(INT_MAX)) return INT_MAX;
    return int(value);
}

// The value of name='value' found at or after `from`: the text up to the next quote, searched one
// character further than the value's start. `end` becomes the closing quote (or the line end).
bool quotedValue(std::string_view line, std::string_view name, std::size_t from, std::string_view& value,
                 std::size_t& end) {
    const std::size_t at = findMark(line, name, from);
    if (at == npos) return false;
    const std::size_t start = at + name.size();
    std::size_t quote = start + 1 <= line.size() ? line.find('\'', start + 1) : npos;
    end = quote == npos ? line.size() : quote;
    value = line.substr(start, end - start);
    return true;
}

}  // namespace

DatasetReader::DatasetReader(const std::string& fileName, std::unique_ptr<mDane>& table, Progress& progress)
    : fileName_(fileName),
      table_(table),
      progressPos_(progress.progressPos),
      progressMax_(progress.progressMax),
      lines_(fileName),
      format_(table->format) {
    if (lines_.size() == 0) throw TextMessage(fileName_ + txt::kZeroLength);
}

void DatasetReader::read() {
    detectFormat();
    const bool named = detectedType_ == FormatType::User;
    if (rows_ == 0 || cols_ == 0 || format_.vecStop.view().empty()) {
        GenericReader(lines_, format_, table_, progressPos_, progressMax_, named).read(fileName_, warnings_);
    } else if (detectedType_ == FormatType::Knn || !format_.vecStart.view().empty()) {
        markReader();
    } else if (detectedType_ == FormatType::Fsm) {
        stopMarkReader();
    } else {
        GenericReader(lines_, format_, table_, progressPos_, progressMax_, named).read(fileName_, warnings_);
    }
}

// The line is read again from the reader's own buffer: a long first line is not held twice.
std::optional<std::vector<unsigned char>> DatasetReader::readContinuous(int cols) {
    lines_.rewind();
    std::string_view first;
    lines_.next(first);
    const std::size_t at = first.find(txt::kInfoContinuous);
    if (at == npos || at == 0) return std::nullopt;
    std::vector<unsigned char> flags(std::size_t(std::max(cols, 0)), 0);
    const std::vector<float> numbers = mString::toNumbers(first.substr(at), flags.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) flags[i] = numbers[i] > 0 ? 1 : 0;
    return flags;
}

void DatasetReader::detectFormat() {
    lines_.rewind();
    std::string_view line;
    lines_.next(line);  // the first line, without its line end

    if (line.find(txt::kInfoKnn) != npos) {
        format_ = mFormat();
        readInfoNumbers(line);
        detectedType_ = FormatType::Knn;
    } else if (std::size_t fsm = line.find(txt::kInfoFsm); fsm != npos) {
        format_ = mFormat("#", "", txt::kLabelWord, " ", "", 0, 1, 0);
        readInfoNumbers(std::string_view(line).substr(fsm));
        detectedType_ = FormatType::Fsm;
    } else if (line.find(txt::kInfoInf) != npos) {
        detectInf(line);
    }
    lines_.rewind();
}

// "INF space='…' [start='…'] [stop='…'] …": a mark that the line does not name is empty.
void DatasetReader::detectInf(std::string_view line) {
    std::string_view value;
    std::size_t end = 0;
    if (!quotedValue(line, txt::kInfoSpace, line.find(txt::kInfoInf) + txt::kInfoInf.size(), value, end))
        return;
    format_.separator = mString(value);
    format_.vecStart = mString("");
    format_.vecStop = mString("");
    detectedType_ = FormatType::User;
    std::size_t next = end;
    if (quotedValue(line, txt::kInfoStart, end, value, next)) format_.vecStart = mString(value), end = next;
    if (quotedValue(line, txt::kInfoStop, end, value, next)) format_.vecStop = mString(value), end = next;
    readInfoNumbers(line.substr(end));
}

void DatasetReader::readInfoNumbers(std::string_view text) {
    const std::vector<float> numbers = mString::toNumbers(text);
    if (numbers.size() > 1) rows_ = infoCount(numbers[1]);
    if (numbers.size() > 2) cols_ = infoCount(numbers[2]);
}

void DatasetReader::skipInfoLine() {
    lines_.rewind();
    std::string_view info;
    lines_.next(info);
    lineNumber_ = 1;
    ragged_ = RaggedLines(cols_);
}

void DatasetReader::reserveCell(int row, int col) {
    int capacity = capacity_;
    if (row >= capacity_) {
        // No more rows than announced, nor than the file's bytes can hold vectors.
        const std::int64_t fits = lines_.size() / smallestVector_ + 1;
        const int most = int(std::min<std::int64_t>(rows_, fits));
        capacity = std::min(most, std::max({row + 1, 2 * capacity_, kFirstRows}));
    }
    const int width = std::max(width_, col + 1);
    if (!table_ || width_ == 0) {
        table_ = std::make_unique<mDane>(capacity, width);  // the caller's table stays when this fails
    } else {
        mDane::checkSize(std::uint64_t(capacity), std::uint64_t(width));
        table_->appendColumns(width - width_);
        table_->resizeRows(capacity);
    }
    capacity_ = capacity;
    width_ = width;
}

void DatasetReader::finishTable() {
    // Vectors without a single field leave nothing that a table could hold.
    const int rows = width_ == 0 ? 0 : std::min(row_, rows_);
    if (width_ == 0) {
        table_ = std::make_unique<mDane>();
    } else {
        table_->resizeRows(rows);
        table_->option.classCol = width_ - 1;
    }
    auto warn = [this](const std::string& what, int announced, int read) {
        warnings_.push_back(txt::kAnnouncedHead + fileName_ + what + std::to_string(announced) +
                            txt::kAnnouncedRead + std::to_string(read) + ")");
    };
    if (rows < rows_) warn(txt::kAnnouncedVectors, rows_, rows);
    if (rows > 0 && width_ < cols_) warn(txt::kAnnouncedColumns, cols_, width_);
    if (rows > 0) {
        const std::string_view missing = table_->option.missingMark.view();
        if (ragged_.anyShort()) padShortVectors(missing);
        if (auto ragged = ragged_.warning(fileName_, missing)) warnings_.push_back(std::move(*ragged));
    }
    progressPos_ = progressMax_.load();
}

void DatasetReader::storeField(int col, std::string_view field) {
    if (row_ >= capacity_ || col >= width_) [[unlikely]] {
        if (row_ >= rows_) throw TextMessage(txt::kRowOutOfRange);  // more vectors than announced
        reserveCell(row_, col);
    }
    table_->setText(row_, col, field);
}

// A vector of fewer fields than the widest leaves cells that no field reached: they get the missing mark.
void DatasetReader::padShortVectors(std::string_view missing) {
    for (int c = 0; c < table_->cols(); ++c) {
        Column& column = table_->column(c);
        for (std::size_t r = 0; r < column.size(); ++r)
            if (!column.assigned(r)) column.set(r, missing);
    }
}

void DatasetReader::storeVector(std::string_view vector, bool normalized) {
    const std::string_view separator = format_.separator.view();
    int col = 0;
    bool more = false;
    auto store = [&](std::string_view field) {
        if (field.empty() || field == txt::kBad) return true;
        if (col == cols_) return !(more = true);
        storeField(col++, field);
        return true;
    };
    if (separator.empty())
        store(vector);
    else if (normalized)
        linetext::forEachNormalizedField(vector, separator, 0, scratch_, store);
    else
        linetext::forEachAppendedField(vector, separator, store);
    ragged_.add(lineNumber_, more ? cols_ + 1 : col);
    ++row_;
    progressPos_.fetch_add(1, std::memory_order_relaxed);
}

void DatasetReader::markReader() {
    progressMax_ = rows_;
    smallestVector_ =
        int(std::max<std::size_t>(1, format_.vecStart.view().size() + format_.vecStop.view().size()));
    skipInfoLine();
    const std::string_view comment = format_.comment.view();
    const std::string_view endMark = format_.endMark.view();
    std::string_view line;
    while (lines_.next(line) && !line.empty()) {
        ++lineNumber_;
        if (!linetext::startsWithin(line, comment)) scanMarkedVectors(line);
        if (row_ > 0.8 * rows_) {
            const std::size_t end = findMark(line, endMark);
            if (end != npos && end > 0) break;
        }
        if (row_ >= rows_) break;
    }
    finishTable();
}

// Several vectors may stand on one line: start mark, values, stop mark, start mark, …
void DatasetReader::scanMarkedVectors(std::string_view line) {
    const std::string_view start = format_.vecStart.view();
    const std::string_view stop = format_.vecStop.view();
    for (std::size_t p = 0;;) {
        const std::size_t s = findShorter(line, start, p);
        if (s == npos) return;
        const std::size_t from = s + start.size();
        const std::size_t e = findShorter(line, stop, from);
        if (e == npos || e == 0) return;
        storeVector(line.substr(from, e - from), false);
        p = e + stop.size();
    }
}

void DatasetReader::stopMarkReader() {
    progressMax_ = rows_;
    smallestVector_ = 1;
    skipInfoLine();
    const std::string_view comment = format_.comment.view();
    std::string_view line;
    while (row_ < rows_ && lines_.next(line)) {
        ++lineNumber_;
        if (line.empty() || (!comment.empty() && line.starts_with(comment))) continue;
        scanStopMarkedVectors(line);
    }
    finishTable();
}

// Vectors end at the stop mark; the label after it runs to the next separator. A line without the stop
// mark that is not a comment or end line is one whole vector.
void DatasetReader::scanStopMarkedVectors(std::string_view line) {
    const std::string_view stop = format_.vecStop.view();
    const std::string_view separator = format_.separator.view();
    for (std::size_t p = 0;;) {
        const std::size_t e = findShorter(line, stop, p);
        if (e == npos) {
            if (p == 0 && linetext::lineKind(line, format_) == linetext::LineKind::Data)
                storeVector(line, true);
            return;
        }
        if (e == 0) return;
        storeVector(line.substr(p, e - p), true);
        const std::size_t next = findMark(line, separator, e);
        if (next == npos) return;
        p = next > p ? next : e + stop.size();
    }
}
