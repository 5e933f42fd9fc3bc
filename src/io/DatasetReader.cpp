#include "io/DatasetReader.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "io/ArffReader.h"
#include "io/CsvReader.h"
#include "io/CsvRecords.h"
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

DatasetReader::DatasetReader(const std::string& fileName, std::unique_ptr<mDane>& table, Progress& progress,
                             const ReadOptions& options)
    : fileName_(fileName),
      options_(options),
      table_(table),
      progressPos_(progress.progressPos),
      progressMax_(progress.progressMax),
      lines_(fileName),
      format_(table->format) {
    if (lines_.size() == 0) throw TextMessage(fileName_ + txt::kZeroLength);
}

namespace {

bool endsWith(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - suffix.size() + i])) != suffix[i])
            return false;
    return true;
}

}  // namespace

bool DatasetReader::readsAsArff() {
    if (options_.layout != InputLayout::Auto) return options_.layout == InputLayout::Arff;
    return endsWith(fileName_, ".arff") || ArffReader::looksLikeArff(lines_);
}

bool DatasetReader::readsAsCsv() const {
    if (options_.layout == InputLayout::Csv) return true;
    return endsWith(fileName_, ".csv") && !(detectedType_ && firstLineIsComment_);
}

void DatasetReader::read() {
    if (readsAsArff()) {
        ArffReader arff(lines_, fileName_, table_, progressPos_, progressMax_);
        arff.read();
        arffFlags_ = arff.continuous();
        return;
    }
    detectFormat();
    if (readsAsCsv()) {
        CsvReader csv(lines_, fileName_, options_.headerRow, table_, progressPos_, progressMax_,
                      options_.pool);
        csv.read();
        warnings_ = csv.warnings();
        return;
    }
    readLayout();
    readNamesLine();
}

void DatasetReader::readLayout() {
    if (rows_ == 0 || cols_ == 0 || format_.vecStop.view().empty()) {
        GenericReader(lines_, format_, table_, progressPos_, progressMax_, nullptr, options_.pool).read();
    } else if (detectedType_ == FormatType::Knn || !format_.vecStart.view().empty()) {
        markReader();
    } else if (detectedType_ == FormatType::Fsm) {
        stopMarkReader();
    } else {
        GenericReader(lines_, format_, table_, progressPos_, progressMax_, nullptr, options_.pool).read();
    }
}

void DatasetReader::runMarkReader() {
    if (detectedType_ == FormatType::Knn || !format_.vecStart.view().empty())
        markReader();
    else
        stopMarkReader();
}

// A CSV or ARFF file is read whole (its readers count and check it first), then handed over block by block.
void DatasetReader::handWhole(const TableBlocks& blocks) {
    const int rows = table_->hasData() ? table_->rows() : 0;
    blocks.shape(rows, rows > 0 ? table_->cols() : 0, nullptr);
    const std::vector<std::string> names = table_->names();
    for (int first = 0; first < rows;) {
        const int n = std::min(std::max(blocks.blockRows, 1), rows - first);
        auto block = std::make_unique<mDane>();
        block->format = table_->format;
        block->option = table_->option;
        block->setColumns(table_->spliceRows(0, n, {}), n);
        block->option.classCol = table_->option.classCol;
        block->setNames(names);
        blocks.block(block, first);
        first += n;
    }
}

void DatasetReader::readBlocks(const TableBlocks& blocks) {
    if (readsAsArff() || (detectFormat(), readsAsCsv())) {
        read();
        return handWhole(blocks);
    }
    detectFormat();
    const bool marks = !(rows_ == 0 || cols_ == 0 || format_.vecStop.view().empty()) &&
                       (detectedType_ == FormatType::Knn || !format_.vecStart.view().empty() ||
                        detectedType_ == FormatType::Fsm);
    if (!marks) {
        GenericReader(lines_, format_, table_, progressPos_, progressMax_, &blocks).read();
        return;
    }
    pass_ = Pass::Measure;
    runMarkReader();
    blocks.shape(tableRows_, tableRows_ > 0 ? width_ : 0, nullptr);
    if (tableRows_ == 0) return;
    pass_ = Pass::Blocks;
    blocks_ = &blocks;
    table_.reset();
    row_ = 0;
    capacity_ = 0;
    runMarkReader();  // its warnings are the first pass's, which it keeps
}

void DatasetReader::nextBlock(int row) {
    handBlock(row);
    capacity_ = row + std::min(blocks_->blockRows, tableRows_ - row);
    table_ = std::make_unique<mDane>(capacity_ - row, width_);
}

// Rows without a single field are rows of unassigned cells, as in a whole read.
void DatasetReader::handBlock(int end) {
    while (end > blockFirst_) {
        const int rows = std::min(end - blockFirst_, blocks_->blockRows);
        if (!table_) table_ = std::make_unique<mDane>(rows, width_);
        table_->resizeRows(rows);
        table_->option.classCol = width_ - 1;
        blocks_->block(table_, blockFirst_);
        table_.reset();
        blockFirst_ += rows;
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
    firstLineIsComment_ = line.starts_with(txt::kCommentDefault) || line.starts_with(txt::kCommentHash);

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
}

void DatasetReader::reserveCell(int row, int col) {
    if (pass_ == Pass::Measure) {
        width_ = std::max(width_, col + 1);
        return;
    }
    if (pass_ == Pass::Blocks) {
        // The first pass measured the vectors: a wider one or more of them mean the file changed.
        if (col >= width_ || row >= tableRows_) throw TextMessage(fileName_ + txt::kFileChanged);
        return nextBlock(row);
    }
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
    if (pass_ == Pass::Blocks) {
        if (rows != tableRows_) throw TextMessage(fileName_ + txt::kFileChanged);
        handBlock(rows);
        progressPos_ = progressMax_.load();
        return;
    }
    tableRows_ = rows;
    if (pass_ == Pass::Measure) {
        // nothing to build
    } else if (width_ == 0) {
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
    progressPos_ = progressMax_.load();
}

void DatasetReader::storeField(int col, std::string_view field) {
    if (row_ >= capacity_ || col >= width_) [[unlikely]] {
        if (row_ >= rows_) throw TextMessage(txt::kRowOutOfRange);  // more vectors than announced
        reserveCell(row_, col);
    }
    if (pass_ == Pass::Measure) return;
    table_->setText(row_ - blockFirst_, col, field);
}

void DatasetReader::storeVector(std::string_view vector, bool normalized) {
    const std::string_view separator = format_.separator.view();
    int col = 0;
    auto store = [&](std::string_view field) {
        if (!field.empty() && field != txt::kBad) storeField(col++, field);
        return col < cols_;
    };
    if (separator.empty())
        store(vector);
    else if (normalized)
        linetext::forEachNormalizedField(vector, separator, 0, scratch_, store);
    else
        linetext::forEachAppendedField(vector, separator, store);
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

void DatasetReader::readNamesLine() {
    if (!table_ || !table_->hasData()) return;
    const std::string_view marks[] = {txt::kCommentDefault, txt::kCommentHash, format_.comment.view()};
    lines_.rewind();
    std::string_view line;
    for (int n = 0; n < 1000 && lines_.next(line); ++n) {
        if (line.empty()) continue;
        for (const std::string_view mark : marks) {
            if (mark.empty() || !line.starts_with(mark) ||
                !line.substr(mark.size()).starts_with(txt::kNamesLine))
                continue;
            std::vector<std::string> names =
                csvFields(line.substr(mark.size() + txt::kNamesLine.size()), ',');
            if (int(names.size()) == table_->cols()) table_->setNames(std::move(names));
            return;
        }
        if (linetext::lineKind(line, format_) == linetext::LineKind::Data)
            return;  // the names come before the data
    }
}
