/*
 * Reads one dataset file into a table with ARFF, CSV, or the reader that the first (info) line
 * calls for: a mark reader, a stop-mark reader or GenericReader. The mark readers feed fields
 * through storeVector and storeField, which grow the table via reserveCell, and finishTable trims
 * the table and gathers the warnings. A read in blocks runs a mark reader twice: a Measure pass
 * that only learns the width and the row count, then a Blocks pass that fills one block at a time
 * and hands it on through handBlock. pass_, row_, capacity_, width_, blockFirst_ and tableRows_
 * carry this state between the calls.
 */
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
#include "io/InfoLine.h"
#include "io/LineText.h"
#include "io/MarkLines.h"

using linetext::npos;

namespace {

// Rows of a mark reader's table when its first field arrives; it doubles as vectors keep coming.
constexpr int kFirstRows = 1024;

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
    // The table is dereferenced for its format before this check, so it must exist.
    if (lines_.size() == 0) throw TextMessage(fileName_ + txt::kZeroLength);
}

namespace {

bool endsWith(std::string_view name, std::string_view suffix) {
    // Only the name's characters are lowered, so the suffix must be lower case; data.CSV ends with
    // .csv.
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
    // This uses what detectFormat found, so it must run first: a .csv file whose first line is a
    // comment that still yields an info-line type is not read as CSV.
    return endsWith(fileName_, ".csv") && !(detectedType_ && firstLineIsComment_);
}

void DatasetReader::read() {
    // ARFF is chosen before detectFormat runs, and the names line is read only after a layout
    // reader has built the table.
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
    const InfoLine info{detectedType_, format_, rows_, cols_};
    switch (readerFor(info)) {
        case VectorReader::Marks:
            return markReader();
        case VectorReader::StopMark:
            return stopMarkReader();
        case VectorReader::Generic:
            break;
    }
    const bool named = detectedType_ == FormatType::User;
    GenericReader(lines_, format_, table_, progressPos_, progressMax_, named, nullptr, options_.pool)
        .read(fileName_, warnings_);
}

void DatasetReader::runMarkReader(VectorReader reader) {
    if (reader == VectorReader::Marks)
        markReader();
    else
        stopMarkReader();
}

// A CSV or ARFF file is read whole (its readers count and check it first), then handed over block by block.
void DatasetReader::handWhole(const TableBlocks& blocks) {
    const int rows = table_->hasData() ? table_->rows() : 0;
    blocks.shape(rows, rows > 0 ? table_->cols() : 0, nullptr);
    const std::vector<std::string> names = table_->names();
    // Each pass takes the first n rows off the table, so first counts the rows already handed on.
    // With 2500 rows and blockRows 1000, blocks of 1000, 1000 and 500 start at 0, 1000 and 2000; a
    // blockRows below 1 is taken as 1.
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
    // The comma operator runs detectFormat only when the file is not ARFF, because readsAsCsv
    // needs its results.
    if (readsAsArff() || (detectFormat(), readsAsCsv())) {
        read();
        return handWhole(blocks);
    }
    detectFormat();
    const VectorReader reader = readerFor(InfoLine{detectedType_, format_, rows_, cols_});
    if (reader == VectorReader::Generic) {
        const bool named = detectedType_ == FormatType::User;
        GenericReader(lines_, format_, table_, progressPos_, progressMax_, named, &blocks)
            .read(fileName_, warnings_);
        return;
    }
    pass_ = Pass::Measure;
    runMarkReader(reader);
    blocks.shape(tableRows_, tableRows_ > 0 ? width_ : 0, nullptr);
    if (tableRows_ == 0) return;
    pass_ = Pass::Blocks;
    blocks_ = &blocks;
    // The second pass starts from an empty table and row count, and skipInfoLine resets the line
    // count and the ragged counts.
    table_.reset();
    row_ = 0;
    capacity_ = 0;
    runMarkReader(reader);  // its warnings are the first pass's, which it keeps
}

void DatasetReader::nextBlock(int row) {
    handBlock(row);
    // The next block reaches blockRows ahead, but not past tableRows_: with blockRows 1000,
    // tableRows_ 2500 and row 2000, it has 500 rows.
    capacity_ = row + std::min(blocks_->blockRows, tableRows_ - row);
    table_ = std::make_unique<mDane>(capacity_ - row, width_);
}

// Rows without a single field are rows of unassigned cells, as in a whole read: like the cells short vectors
// leave, they get the missing mark.
void DatasetReader::handBlock(int end) {
    // More than one block goes out when no field reached a block's rows, so no table exists for
    // them and an empty one is made here. resizeRows trims a block to the rows reached, and the
    // reset makes the next field start a new block.
    while (end > blockFirst_) {
        const int rows = std::min(end - blockFirst_, blocks_->blockRows);
        if (!table_) table_ = std::make_unique<mDane>(rows, width_);
        table_->resizeRows(rows);
        table_->option.classCol = width_ - 1;
        if (padBlocks_) padShortVectors(table_->option.missingMark.view());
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
    // The mark must follow something on the line; a mark at offset 0 counts as none.
    if (at == npos || at == 0) return std::nullopt;
    std::vector<unsigned char> flags(std::size_t(std::max(cols, 0)), 0);
    const std::vector<float> numbers = mString::toNumbers(first.substr(at), flags.size());
    // Columns without a positive number keep 0: numbers 1, 0, 2.5 for four columns give 1, 0, 1,
    // 0.
    for (std::size_t i = 0; i < numbers.size(); ++i) flags[i] = numbers[i] > 0 ? 1 : 0;
    return flags;
}

void DatasetReader::detectFormat() {
    lines_.rewind();
    std::string_view line;
    lines_.next(line);  // the first line, without its line end
    firstLineIsComment_ = line.starts_with(txt::kCommentDefault) || line.starts_with(txt::kCommentHash);
    // The current format is the base that the info line changes, and the rewind lets any reader
    // begin at the first line.
    const InfoLine info = readInfoLine(line, format_);
    detectedType_ = info.type;
    format_ = info.format;
    rows_ = info.rows;
    cols_ = info.cols;
    lines_.rewind();
}

void DatasetReader::skipInfoLine() {
    lines_.rewind();
    std::string_view info;
    lines_.next(info);
    lineNumber_ = 1;
    ragged_ = RaggedLines(cols_);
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
        // The size is checked before columns and rows are added, so a table that is too large
        // throws before it grows.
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
        // The Blocks pass must meet the row count that the Measure pass found.
        if (rows != tableRows_) throw TextMessage(fileName_ + txt::kFileChanged);
        handBlock(rows);
        progressPos_ = progressMax_.load();
        return;
    }
    tableRows_ = rows;
    if (pass_ == Pass::Measure) {
        padBlocks_ = ragged_.anyShort();  // nothing to build yet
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
    if (rows > 0) {
        // The missing mark is a default option's, not the read table's own.
        const std::string missing(mOption().missingMark.view());  // a new table's
        if (pass_ == Pass::Whole && ragged_.anyShort()) padShortVectors(missing);
        if (auto ragged = ragged_.warning(fileName_, missing)) warnings_.push_back(std::move(*ragged));
    }
    progressPos_ = progressMax_.load();
}

void DatasetReader::storeField(int col, std::string_view field) {
    if (row_ >= capacity_ || col >= width_) [[unlikely]] {
        if (row_ >= rows_) throw TextMessage(txt::kRowOutOfRange);  // more vectors than announced
        reserveCell(row_, col);
    }
    if (pass_ == Pass::Measure) return;
    // In a Blocks pass, rows are counted from the current block's first row.
    table_->setText(row_ - blockFirst_, col, field);
}

// A vector of fewer fields than the widest leaves cells that no field reached: they get the missing mark.
void DatasetReader::padShortVectors(std::string_view missing) {
    for (int c = 0; c < table_->cols(); ++c) {
        Column& column = table_->column(c);
        for (std::size_t r = 0; r < column.size(); ++r)
            if (!column.assigned(r)) column.set(r, missing);
    }
}

void DatasetReader::storeVector(const MarkLines& rules, std::string_view vector, bool normalized) {
    const int fields = rules.forEachField(vector, normalized, scratch_,
                                          [this](int col, std::string_view f) { storeField(col, f); });
    // Each vector becomes a row, even one without fields, and ragged_ records its field count by
    // line.
    ragged_.add(lineNumber_, fields);
    ++row_;
    progressPos_.fetch_add(1, std::memory_order_relaxed);
}

void DatasetReader::markReader() {
    progressMax_ = rows_;
    smallestVector_ =
        int(std::max<std::size_t>(1, format_.vecStart.view().size() + format_.vecStop.view().size()));
    skipInfoLine();
    const MarkLines rules(format_, cols_);
    std::string_view line;
    while (lines_.next(line) && !line.empty()) {
        ++lineNumber_;
        if (!rules.isComment(line))
            rules.forEachMarkedVector(line, [&](std::string_view v) { storeVector(rules, v, false); });
        // The end-of-reading test applies only past 80% of the announced rows: with 1000
        // announced, from row_ 801 on.
        if (row_ > 0.8 * rows_ && rules.endsReading(line)) break;
        if (row_ >= rows_) break;
    }
    finishTable();
}

void DatasetReader::stopMarkReader() {
    progressMax_ = rows_;
    smallestVector_ = 1;
    skipInfoLine();
    const MarkLines rules(format_, cols_);
    std::string_view line;
    // Unlike markReader, a blank line does not stop this loop; passed-over lines are skipped, and
    // the vectors are taken as normalized.
    while (row_ < rows_ && lines_.next(line)) {
        ++lineNumber_;
        if (rules.isPassedOver(line)) continue;
        rules.forEachStopMarkedVector(line, [&](std::string_view v) { storeVector(rules, v, true); });
    }
    finishTable();
}

void DatasetReader::readNamesLine() {
    if (!table_ || !table_->hasData()) return;
    // A names line starts with either default comment mark or the format's own, then the names
    // mark; an empty format mark is skipped.
    const std::string_view marks[] = {txt::kCommentDefault, txt::kCommentHash, format_.comment.view()};
    lines_.rewind();
    std::string_view line;
    // At most 1000 lines are looked at, blank ones included.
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
