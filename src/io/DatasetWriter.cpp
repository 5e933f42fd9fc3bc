#include "io/DatasetWriter.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/TextMessage.h"
#include "core/WorkerPool.h"
#include "io/ArffHeader.h"
#include "io/CsvReader.h"
#include "io/FileBatch.h"
#include "io/ReadBackCheck.h"
#include "io/VectorLines.h"

namespace {

void appendNumber(std::string& out, long long value) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

// A long text goes to the file a megabyte at a time, so the file's own buffer stays small.
void putChunked(StagedFile& out, std::string_view s) {
    constexpr std::size_t kChunk = std::size_t(1) << 20;
    for (std::size_t at = 0; at < s.size(); at += kChunk) out.write(s.substr(at, kChunk));
}

// Where the pieces of a long line go: straight to the file.
struct FileSink {
    StagedFile* out;
    void operator()(std::string_view s) const { putChunked(*out, s); }
};

}  // namespace

DatasetWriter::DatasetWriter(const std::string& fileName, const mDane& table, Progress& progress,
                             const Flags* continuous, const std::vector<int>* valueCounts, WorkerPool* pool)
    : fileName_(fileName),
      table_(table),
      format_(table.format),
      progressPos_(progress.progressPos),
      progressMax_(progress.progressMax),
      continuous_(continuous),
      valueCounts_(valueCounts),
      pool_(pool) {}

std::string DatasetWriter::namesFileName(const std::string& fileName) {
    if (fileNamePart(fileName).find(".tes", 1) != std::string_view::npos) return std::string();
    return replaceSuffix(fileName, txt::kNamesSuffix);
}

void DatasetWriter::write(FileBatch& batch) {
    if (table_.option.writeHeader && format_.headerLines > mFormat::kMostHeaderLines)
        throw TextMessage(txt::kTooManyHeaderLines + std::to_string(format_.headerLines) +
                          txt::kTooManyHeaderLinesTail + std::to_string(mFormat::kMostHeaderLines));
    progressMax_ = table_.rows();
    progressPos_ = 0;
    warnings_.clear();
    // Before anything is written: a table that would read back otherwise is written only when forced (CSV
    // and ARFF quote what they must, and tell the rest as they write: only a zero byte is theirs to refuse).
    bool infoLineNeeded = false;
    if (!quotedLayout()) {
        const ReadBackCheck readBack(table_, infoLine(), namesLineText());
        heedReadBack(readBack.problem(), batch.forced(), warnings_);
        infoLineNeeded = readBack.infoLineNeeded();
    } else {
        heedReadBack(zeroByteProblem(table_, 0), batch.forced(), warnings_);
    }
    writeNamesFile(batch);
    StagedFile& data = batch.add(fileName_);
    writeStart(data, infoLineNeeded);
    writeRows(data);
    writeEnd(data);
    progressPos_ = table_.rows();
}

void DatasetWriter::writeNamesFile(FileBatch& batch) {
    if (table_.option.formatType != FormatType::C45) return;
    const std::string namesFile = namesFileName(fileName_);
    if (namesFile.empty()) return;
    if (!FileBatch::destinationOf(fileName_).replaces()) {
        // A stream or a device has no folder to hold the ".names" file beside it.
        warnings_.push_back(txt::kNamesSkipped + cp1250::fromUtf8(fileName_) + txt::kNamesSkippedTail);
        return;
    }
    if (!valueCounts_) throw TextMessage(txt::kNoNamesInfo);
    writeNames(batch.add(namesFile));
}

void DatasetWriter::writeStart(StagedFile& data, bool infoLineNeeded) {
    const FormatType type = table_.option.formatType;
    if (byteOrderMark_ && type != FormatType::Arff) data.write("\xEF\xBB\xBF");
    if (type == FormatType::Csv) return writeCsvStart(data);
    if (type == FormatType::Arff) return writeArffStart(data);
    if (!namesPrepared_) prepareNamesLine();
    if (table_.option.writeHeader) {
        writeHeader(data);
    } else {
        if (infoLineNeeded) {
            data.write(infoLine());
            data.write(lineEnd());
        }
        writeHeaderlessNames(data);
    }
}

void DatasetWriter::writeRows(StagedFile& data) {
    const FormatType type = table_.option.formatType;
    if (type == FormatType::Csv || type == FormatType::Arff) return writeQuotedVectors(data);
    writeVectors(data);
}

std::vector<int> namesValueCounts(const mDane& table, const Flags* continuous) {
    const int cols = table.cols();
    std::vector<int> counts(std::size_t(std::max(cols, 0)), 0);
    const int classCol = table.option.classCol;
    for (int c = 0; c < cols; ++c) {
        const bool symbolic = continuous && c < int(continuous->size()) && (*continuous)[std::size_t(c)] == 0;
        if (c != classCol && symbolic && table.hasData())
            counts[std::size_t(c)] = int(table.distinctCount(c));
    }
    return counts;
}

std::string DatasetWriter::namesLine(const mDane& table, std::string_view comment) {
    std::string line(comment);
    line += txt::kNamesLine;
    for (int c = 0; c < table.cols(); ++c) {
        if (c > 0) line += ',';
        line += CellQuoting::csvField(table.nameOrDefault(c), ',');
    }
    return line;
}

// Without a header the reader knows only "//" and "#" for comments, and it looks at the first line for an
// info line: there the names must not hold its words. A name holding a line break cannot stand in one line.
std::string DatasetWriter::namesLineText() {
    if (!namesPrepared_) prepareNamesLine();
    std::string_view text(namesLine_);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return std::string(text);
}

void DatasetWriter::prepareNamesLine() {
    namesPrepared_ = true;
    namesLine_.clear();
    if (!table_.named() || table_.option.formatType == FormatType::C45) return;
    const bool header = table_.option.writeHeader;
    const std::string_view own = format_.comment.view();
    const std::string line =
        namesLine(table_, header || own == txt::kCommentHash ? own : std::string_view(txt::kCommentDefault));
    bool fits = line.find_first_of("\r\n") == std::string::npos;
    for (const std::string* word : {&txt::kInfoKnn, &txt::kInfoFsm, &txt::kInfoInf})
        if (!header && line.find(*word) != std::string::npos) fits = false;
    if (fits)
        namesLine_ = line + lineEnd();
    else
        warnings_.push_back(txt::kNamesNotCarried);
}

void DatasetWriter::writeHeaderlessNames(StagedFile& out) const {
    out.write(namesLine_);
}

char DatasetWriter::csvSeparator() const {
    const std::string_view own = format_.separator.view();
    return own == ";" || own == "\t" ? own[0] : ',';
}

void DatasetWriter::writeCsvStart(StagedFile& out) {
    const char separator = csvSeparator();
    if (firstRow_ == 0)
        for (std::string& w : csvReadBackWarnings(table_, fileName_)) warnings_.push_back(std::move(w));
    if (!table_.named()) return;
    std::string header;
    for (int c = 0; c < table_.cols(); ++c) {
        if (c > 0) header += separator;
        header += CellQuoting::csvField(table_.nameOrDefault(c), separator, table_.cols() == 1);
    }
    out.write(header + (format_.unixFormat ? "\n" : "\r\n"));
}

// A file written a block at a time would list only the first block's values: its nominal lists would not
// hold the values of the later blocks.
void DatasetWriter::writeArffStart(StagedFile& out) {
    if (fileRows_ >= 0 && fileRows_ != table_.rows()) throw TextMessage(txt::kArffInParts);
    ArffHeader header(table_);
    for (const std::string& w : header.warnings()) warnings_.push_back(w);
    out.write(header.text(fileName_, format_.unixFormat ? "\n" : "\r\n"));
}

void DatasetWriter::writeQuotedVectors(StagedFile& out) {
    const bool csv = table_.option.formatType == FormatType::Csv;
    const char separator = csv ? csvSeparator() : ',';
    const std::string_view lineEnd = format_.unixFormat ? "\n" : "\r\n";
    quoting_ = CellQuoting(table_, csv ? CellQuoting::Kind::Csv : CellQuoting::Kind::Arff, separator);
    const LineParts parts{std::string_view(&separator, 1), {}, {}, lineEnd, {}, LabelPosition::None, 0};
    writeVectorsWith(out, parts);
}

std::string DatasetWriter::lineEnd() const {
    std::string end;
    if (!format_.unixFormat) end += '\r';
    if (format_.endLine) end += '\n';
    return end;
}

bool DatasetWriter::continuousColumn(int col) const {
    return continuous_ && std::size_t(col) < continuous_->size() && (*continuous_)[std::size_t(col)] != 0;
}

std::string DatasetWriter::infoLine() const {
    const mOption& o = table_.option;
    const int rows = fileRows_ >= 0 ? fileRows_ : table_.rows(), cols = table_.cols();
    std::string line(format_.comment.view());
    switch (o.formatType) {
        case FormatType::Knn:
            line += txt::kInfoKnn + " ";
            break;
        case FormatType::Fsm:
            line += txt::kInfoFsm + " ";
            break;
        case FormatType::User:
            line += txt::kInfoInf + " " + txt::kInfoSpace;
            line += format_.separator.view();
            if (!format_.vecStart.view().empty()) (line += "' " + txt::kInfoStart) += format_.vecStart.view();
            if (!format_.vecStop.view().empty()) (line += "' " + txt::kInfoStop) += format_.vecStop.view();
            line += "' ";
            break;
        default:
            break;
    }
    line += txt::kInfoClass;
    if (o.classCol + 1 == cols) {
        line += "-1' ";
    } else {
        appendNumber(line, o.classCol);
        line += "' ";
    }
    line += txt::kInfoRows;
    appendNumber(line, rows);
    line += txt::kInfoCols;
    appendNumber(line, cols);
    line += "' ";
    if (continuous_) {
        line += " " + txt::kInfoContinuous;
        for (int c = 0; c < cols; ++c) {
            if (c > 0) line += format_.separator.view();
            line += continuousColumn(c) || c == o.classCol ? '1' : '0';
        }
        line += '}';
    }
    return line;
}

void DatasetWriter::writeHeader(StagedFile& out) const {
    const std::string end = lineEnd();
    out.write(infoLine());
    out.write(end);
    // A named table's names take the place of the first comment line (or follow the info line).
    const bool named = !namesLine_.empty();
    out.write(namesLine_);
    for (int i = named ? 2 : 1; i < format_.headerLines; ++i) {
        out.write(format_.comment.view());
        out.write(end);
    }
}

// Hands the pieces of row's line to put, the cells from cell(c); returns put as it ends. The sink, the cell
// source and the separator are held by value: the bytes written cannot alias them, so they stay in
// registers across the cells.
template <typename Cell, typename Put>
Put DatasetWriter::putLine(const LineParts& parts, int row, std::size_t width, Cell cell, Put put,
                           std::string& label) {
    const std::string_view separator = parts.separator;
    if (parts.labelPos != LabelPosition::None) {
        label.assign(parts.labelBase);
        appendNumber(label, parts.firstRow + row);
    }
    if (parts.labelPos == LabelPosition::Before) put(label), put(parts.separator);
    put(parts.start);
    for (std::size_t c = 0; c < width; ++c) {
        put(cell(c));
        if (c + 1 < width) put(separator);
    }
    put(parts.stop);
    if (parts.labelPos == LabelPosition::After) put(label);
    put(parts.vectorEnd);
    return put;
}

void DatasetWriter::writeVectors(StagedFile& out) {
    const std::string_view separator = format_.separator.view();
    const std::string labelBase = std::string(separator) + std::string(table_.option.labelPrefix.view());
    std::string vectorEnd;
    if (!format_.unixFormat) vectorEnd += '\r';
    vectorEnd += format_.endLine ? std::string_view("\n") : separator;
    const LineParts parts{separator,
                          format_.vecStart.view(),
                          format_.vecStop.view(),
                          vectorEnd,
                          labelBase,
                          table_.option.labelPos,
                          firstRow_};
    writeVectorsWith(out, parts);
}

void DatasetWriter::writeVectorsWith(StagedFile& out, const LineParts& parts) {
    const int rows = table_.rows();
    const std::size_t width = std::size_t(std::max(table_.cols(), 0));
    if (width > kBlockCells) return writeWideVectors(out, parts);

    const std::size_t blockRows =
        std::clamp<std::size_t>(kBlockCells / std::max<std::size_t>(width, 1), 1, std::size_t(kBlockRows));
    const std::size_t pieceRows = blockRows * std::max<std::size_t>(1, kPieceCells / (blockRows * width + 1));
    const std::size_t pieces = (std::size_t(rows) + pieceRows - 1) / pieceRows;
    const VectorLines::Parts lineParts{parts.separator, parts.start,    parts.stop,    parts.vectorEnd,
                                       parts.labelBase, parts.labelPos, parts.firstRow};
    const CellQuoting* quoting = quoting_.active() ? &quoting_ : nullptr;
    // Each piece is put together in lines of its own (storage that pieces before it used), and written in
    // order by whichever part hands in the piece that is next; a piece whose lines passed a buffer
    // writes the rest of them there, in its turn.
    struct Piece {
        std::unique_ptr<VectorLines> lines;
        int next = 0, last = 0;  // the rows that did not fit in its buffer
    };
    Spares<VectorLines> spares;
    const std::size_t threads = pool_ ? pool_->threads() : 1;
    InOrder<Piece> order(2 * threads, [&](std::size_t, Piece& piece) {
        out.write(piece.lines->bytes());
        piece.lines->clear();
        progressPos_.store(piece.next, std::memory_order_relaxed);
        writeRowRange(out, parts, piece.next, piece.last, *piece.lines);
    });
    forEachPart(pool_, pieces, [&](std::size_t i) {
        Piece piece;
        try {
            piece.lines = spares.takeOwned(
                [&] { return std::make_unique<VectorLines>(table_, lineParts, blockRows, quoting); });
            const int first = int(i * pieceRows);
            piece.last = int(std::min(std::size_t(rows), (i + 1) * pieceRows));
            piece.next = piece.lines->put(first, piece.last, kLongLine);
        } catch (...) {
            order.fail();  // no piece after it can be written
            throw;
        }
        for (Piece& used : order.handIn(i, std::move(piece))) spares.giveBack(std::move(used.lines));
    });
}

void DatasetWriter::writeRowRange(StagedFile& out, const LineParts& parts, int first, int last,
                                  VectorLines& lines) const {
    std::string label;
    for (int r = first; r < last;) {
        const int next = lines.put(r, last, kLongLine);
        out.write(lines.bytes());
        lines.clear();
        progressPos_.store(next, std::memory_order_relaxed);
        if (next > r) {
            r = next;
            continue;
        }
        writeLongLine(out, parts, r, label);  // longer than a buffer
        progressPos_.store(++r, std::memory_order_relaxed);
    }
}

void DatasetWriter::writeLongLine(StagedFile& out, const LineParts& parts, int row,
                                  std::string& label) const {
    char room[decimal::kLongestText];  // each cell's text goes to the file before the next is made
    std::string cellQuoted;
    auto cell = [&](std::size_t c) {
        const std::string_view text = table_.column(int(c)).text(std::size_t(row), room);
        return quoting_.active() && quoting_.column(int(c)) ? quoting_.put(text, cellQuoted) : text;
    };
    putLine(parts, row, std::size_t(table_.cols()), cell, FileSink{&out}, label);
}

// More columns than a block holds: each line is written straight from the cells.
void DatasetWriter::writeWideVectors(StagedFile& out, const LineParts& parts) {
    std::string label;
    for (int r = 0; r < table_.rows(); ++r) {
        progressPos_.store(r + 1, std::memory_order_relaxed);
        writeLongLine(out, parts, r, label);
    }
}

void DatasetWriter::writeFooter(StagedFile& out) const {
    if (format_.endMark.view().empty()) return;
    out.write(format_.endMark.view());
    out.write(lineEnd());
}

// The class line: the numbers 1 ... k, k the class column's value count.
namespace {

// A name or value as a C4.5 reader takes it: the characters that end or separate its items (and the escape
// itself) are preceded by a backslash.
std::string c45Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        if (ch == ',' || ch == ':' || ch == '.' || ch == '|' || ch == '\\') out += '\\';
        out += ch;
    }
    return out;
}

// The texts are exactly the numbers 1 ... k, in any order.
bool numbersOneToK(const std::vector<std::string_view>& texts) {
    std::vector<unsigned char> seen(texts.size() + 1, 0);
    for (const std::string_view t : texts) {
        std::size_t v = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc() || end != t.data() + t.size() || t[0] == '0' || v > texts.size() || seen[v])
            return false;
        seen[v] = 1;
    }
    return true;
}

}  // namespace

// The classes a C4.5 reader will meet in the data: the class cells' texts as they stand, in order of first
// occurrence (the missing mark and empty or unassigned cells are no class), or 1, 2, ..., k when the classes
// are those numbers.
std::string DatasetWriter::classLine() const {
    const int classCol = table_.option.classCol;
    std::vector<std::string_view> classes;
    if (classCol >= 0 && classCol < table_.cols()) {
        const std::string_view missing = table_.option.missingMark.view();
        for (const std::string_view v : table_.codes(classCol).values)
            if (!v.empty() && v != missing) classes.push_back(v);
    }
    std::string text;
    if (numbersOneToK(classes)) {
        for (std::size_t i = 1; i <= classes.size(); ++i) {
            if (i > 1) text += ", ";
            appendNumber(text, int(i));
        }
    } else {
        for (std::size_t i = 0; i < classes.size(); ++i) {
            if (i > 0) text += ", ";
            text += c45Escaped(classes[i]);
        }
    }
    return text + ".";
}

// A text that is neither a decimal number nor the missing mark (empty and unassigned cells say nothing).
bool DatasetWriter::holdsWords(int col) const {
    const std::string_view missing = table_.option.missingMark.view();
    auto isWord = [&](std::string_view t) { return !t.empty() && t != missing && !isNumberText(t); };
    const Column& c = table_.column(col);
    if (c.numeric()) {  // its numbers are no words
        for (std::size_t r = 0; r < c.size(); ++r) {
            const std::uint32_t cell = c.numberCell(r);
            if (cell != Column::kUnset && !Column::isNumber(cell) && isWord(c.cellText(cell))) return true;
        }
        return false;
    }
    if (!c.isDictionary()) {
        for (std::size_t r = 0; r < c.size(); ++r)
            if (c.assigned(r) && isWord(c.text(r))) return true;
        return false;
    }
    // A dictionary may keep texts that no cell holds any more: only the ones in use count.
    std::vector<unsigned char> used(c.poolSize(), 0);
    for (std::size_t r = 0; r < c.size(); ++r)
        if (c.assigned(r)) used[c.id(r)] = 1;
    for (std::uint32_t id = 0; id < c.poolSize(); ++id)
        if (used[id] && isWord(c.pool(id))) return true;
    return false;
}

// The class line and one line per attribute ("cechaN: continuous." or "cechaN: discreteK.").
void DatasetWriter::writeNames(StagedFile& out) const {
    const std::string end = format_.unixFormat ? "\n" : "\r\n";
    const std::vector<int>& counts = *valueCounts_;
    auto countOf = [&](int col) {
        if (col >= 0 && std::size_t(col) < counts.size() && counts[std::size_t(col)] > 0)
            return counts[std::size_t(col)];
        return continuous_ ? 0 : int(table_.distinctCount(col));
    };
    const int classCol = table_.option.classCol;
    const bool named = table_.named();  // looks at every column: once, not once a column
    std::string text = classLine() + end + end;
    for (int c = 0; c < table_.cols(); ++c) {
        if (c == classCol) continue;
        if (named) {
            text += c45Escaped(table_.nameOrDefault(c));
        } else {
            text += txt::kNamesFeature;
            appendNumber(text, c + 1);
        }
        const bool discrete = continuous_ ? !continuousColumn(c) : holdsWords(c);
        if (!discrete || countOf(c) == 1) {
            text += txt::kNamesContinuous;
        } else {
            text += txt::kNamesDiscrete;
            appendNumber(text, countOf(c));
        }
        text += "." + end;
    }
    out.write(text);
}
