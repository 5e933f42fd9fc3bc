/*
 * Writes a document's table, format, options, continuous flags and text encoding as keyed lines,
 * and reads them back. documentStateText emits the keys in a fixed order (magic and version, size,
 * encoding, format, layout, class-column, missing, continuous, names, cells), then one
 * tab-separated line per row, then "end". parseDocumentState demands the same order through
 * LineCursor. It builds a new table, format and options apart from the document, and hands them
 * over only after every line has been read. loadDocumentState and stageDocumentState wrap this for
 * a file on disk and a FileBatch.
 */
#include "dataset/DocumentStateFile.h"

#include <memory>
#include <vector>

#include "core/TextMessage.h"
#include "core/cp1250.h"
#include "dataset/EncodingLines.h"
#include "dataset/EncodingMessages.h"
#include "io/FileBatch.h"

namespace txt {
inline const std::string kStateFileHead = W("Plik stanu dokumentu ");
inline const std::string kStateNotOne = W(" nie jest plikiem stanu dokumentu programu Morvel");
inline const std::string kStateRowFields = W("wiersz tabeli ma pól: ");
inline const std::string kStateRowFieldsTail = W(", a tabela ma kolumn: ");
inline const std::string kStateRows = W(" jest niepełny: brak wierszy tabeli");
inline const std::string kStateNames = W("nazw musi być tyle, ile kolumn, albo żadnej");
}  // namespace txt

namespace {

// Required key of the first line; the parser refuses a text that starts with anything else.
constexpr std::string_view kMagic = "morvel-document";
// A cell never assigned: no escaped text reads so, as a backslash is written doubled.
constexpr std::string_view kUnassigned = "\\N";

// A word's position is the value it stands for: the writer indexes these lists by int(enum) or
// bool, and the parser casts the index back. Reordering a list changes the meaning of existing
// files.
const std::initializer_list<std::string_view> kFormatTypes = {"user", "knn", "fsm", "c45", "csv", "arff"};
const std::initializer_list<std::string_view> kLabels = {"none", "before", "after"};
const std::initializer_list<std::string_view> kEncodings = {"cp1250", "utf-8"};
const std::initializer_list<std::string_view> kYesNo = {"no", "yes"};

// No range check: i must lie within words.
std::string_view wordAt(std::initializer_list<std::string_view> words, int i) {
    return *(words.begin() + i);
}

void writeRows(std::string& out, const mDane& t) {
    // Scratch space passed to Column::text for each cell.
    char room[decimal::kLongestText];
    for (int r = 0; r < t.rows(); ++r) {
        for (int c = 0; c < t.cols(); ++c) {
            if (c) out += '\t';
            const Column& col = t.column(c);
            // A column of numbers is read as it is, not turned into texts.
            const bool assigned = col.numeric() ? col.numberCell(std::size_t(r)) != Column::kUnset
                                                : col.assigned(std::size_t(r));
            // An unassigned cell is written as the marker, so the reader can leave it unassigned
            // instead of storing an empty text.
            if (assigned)
                out += escapeField(col.text(std::size_t(r), room));
            else
                out += kUnassigned;
        }
        // Every row, the last one too, ends in a newline; the "end" line follows directly.
        out += '\n';
    }
}

// The cells of one row line into the columns; false for a line with another number of fields or a bad
// escape (what then says which).
bool readRow(std::string_view line, int r, std::vector<Column>& columns, std::string& text,
             std::string& what) {
    // c counts fields, and at is where the current field starts.
    std::size_t c = 0, at = 0;
    for (;;) {
        std::size_t end = line.find('\t', at);
        if (end == std::string_view::npos) end = line.size();
        const std::string_view field = line.substr(at, end - at);
        // Fields beyond the table's columns are still counted, not stored, so the message below
        // can report the real field count.
        if (c >= columns.size()) {
            c += 1;
        } else if (field == kUnassigned) {
            ++c;  // the column's new cells are unassigned
        } else {
            // text is a buffer reused across cells to receive the unescaped field.
            if (!unescapeField(field, text)) {
                what = txt::kEncodingBadEscape + std::string(field) + txt::kEncodingQuote;
                return false;
            }
            columns[c++].set(std::size_t(r), text);
        }
        // The last field has no tab after it, so a line ending in a tab has an empty last field:
        // "a\tb\t" gives three fields.
        if (end == line.size()) break;
        at = end + 1;
    }
    // With 3 columns, the line "a\tb" ends with c == 2 and is refused.
    if (c != columns.size()) {
        what = txt::kStateRowFields + std::to_string(c) + txt::kStateRowFieldsTail +
               std::to_string(columns.size());
        return false;
    }
    return true;
}

}  // namespace

bool isDocumentStateName(std::string_view fileName) {
    // Only names strictly longer than the suffix count, so ".mdoc" alone is not a state file name.
    return fileName.size() > kDocumentStateSuffix.size() && fileName.ends_with(kDocumentStateSuffix);
}

std::string documentStateText(const mApp& doc) {
    const mDane& t = *doc.getTable();
    const mFormat& f = t.format;
    const mOption& o = t.option;
    LineWriter w;
    w.line(kMagic, {std::to_string(kDocumentStateVersion)});
    w.comment(
        "Stan dokumentu programu Morvel: komórki, nazwy kolumn, format, opcje i flagi "
        "(docs/document-state-format.md)");
    // A table without data is written as size 0 0 with no row lines.
    const int rows = t.hasData() ? t.rows() : 0, cols = t.hasData() ? t.cols() : 0;
    w.line("size", {std::to_string(rows), std::to_string(cols)});
    // The bools pick word 0 or 1 of their lists.
    w.line("encoding",
           {wordAt(kEncodings, doc.encoding() == TextEncoding::Utf8), wordAt(kYesNo, doc.byteOrderMark())});
    w.line("format", {f.comment.view(), f.vecStart.view(), f.vecStop.view(), f.separator.view(),
                      f.endMark.view(), std::to_string(f.headerLines), std::to_string(int(f.endLine)),
                      std::to_string(int(f.unixFormat))});
    w.line("layout", {wordAt(kFormatTypes, int(o.formatType)), std::to_string(int(o.writeHeader)),
                      wordAt(kLabels, int(o.labelPos)), o.labelPrefix.view()});
    // Stored 1-based, so classCol -1 is written as 0; the parser accepts 0..cols and subtracts 1.
    w.line("class-column", {std::to_string(o.classCol + 1)});
    w.line("missing", {o.missingMark.view()});
    std::vector<std::string> fields;
    // Without flags the line has no fields, which the parser turns into clearContinuous.
    if (const Flags* flags = doc.getContinuous())
        for (unsigned char flag : *flags) fields.push_back(std::to_string(int(flag)));
    w.line("continuous", fields);
    w.line("names", t.named() ? t.names() : std::vector<std::string>());
    w.line("cells");
    // The header lines are taken as text, and the rows are appended to it directly.
    std::string text = w.take();
    if (t.hasData()) writeRows(text, t);
    return text += "end\n";
}

void parseDocumentState(std::string_view text, const std::string& fileName, mApp& doc) {
    LineCursor in(text, fileName, txt::kStateFileHead);
    // An empty text or one with another first key fails as not a state file at all.
    if (!in.next() || in.key() != kMagic) in.failFile(txt::kStateNotOne);
    in.expectFields(1);
    const int version = in.integer(0, 0, 1 << 30);
    if (version != kDocumentStateVersion)
        in.failFile(txt::kEncodingVersion + std::to_string(version) + txt::kEncodingVersionTail +
                    std::to_string(kDocumentStateVersion));
    in.expect("size", 2);
    // Both sizes are limited to the range of int.
    const int rows = in.integer(0, 0, (1LL << 31) - 1), cols = in.integer(1, 0, (1LL << 31) - 1);
    in.expect("encoding", 2);
    // word returns the index in kEncodings, so any index other than 0 means UTF-8.
    const TextEncoding encoding = in.word(0, kEncodings) ? TextEncoding::Utf8 : TextEncoding::Cp1250;
    const bool bom = in.word(1, kYesNo) == 1;
    in.expect("format", 8);
    mFormat f;
    f.comment = mString(in.field(0)), f.vecStart = mString(in.field(1)), f.vecStop = mString(in.field(2));
    f.separator = mString(in.field(3)), f.endMark = mString(in.field(4));
    // headerLines accepts negative values too.
    f.headerLines = in.integer(5, -(1LL << 31), (1LL << 31) - 1);
    f.endLine = static_cast<unsigned char>(in.integer(6, 0, 255));
    f.unixFormat = static_cast<unsigned char>(in.integer(7, 0, 255));
    in.expect("layout", 4);
    mOption o;
    o.formatType = FormatType(in.word(0, kFormatTypes));
    o.writeHeader = static_cast<unsigned char>(in.integer(1, 0, 255));
    o.labelPos = LabelPosition(in.word(2, kLabels));
    o.labelPrefix = mString(in.field(3));
    in.expect("class-column", 1);
    // Limited to 0..cols, where 0 means no class column.
    const int classNumber = in.integer(0, 0, cols);
    in.expect("missing", 1);
    o.missingMark = mString(in.field(0));
    // Read by hand rather than through expect, because the number of fields is either zero or
    // cols.
    if (!in.next() || in.key() != "continuous")
        in.fail(txt::kEncodingExpected + "continuous" + txt::kEncodingQuote);
    std::optional<Flags> flags;
    if (in.fieldCount() > 0) {
        if (int(in.fieldCount()) != cols) in.fail(txt::kEncodingFlagsCount);
        flags.emplace();
        for (std::size_t i = 0; i < in.fieldCount(); ++i)
            flags->push_back(static_cast<unsigned char>(in.integer(i, 0, 255)));
    }
    if (!in.next() || in.key() != "names") in.fail(txt::kEncodingExpected + "names" + txt::kEncodingQuote);
    std::vector<std::string> names;
    // Either no names or exactly one per column.
    if (in.fieldCount() > 0 && int(in.fieldCount()) != cols) in.fail(txt::kStateNames);
    for (std::size_t i = 0; i < in.fieldCount(); ++i) names.push_back(in.field(i));
    in.expect("cells", 0);
    // With no rows or no columns, no row lines are read, and "cells" must be followed directly by
    // "end".
    const bool cells = rows > 0 && cols > 0;
    // The size is checked before columns of that size are allocated.
    if (cells) mDane::checkSize(std::uint64_t(rows), std::uint64_t(cols));

    std::vector<Column> columns;
    // Each column gets rows cells; a cell marked as unassigned is simply never set.
    if (cells) columns.assign(std::size_t(cols), Column(std::size_t(rows)));
    std::string cell, what;
    std::string_view line;
    for (int r = 0; cells && r < rows; ++r) {
        // A file that ends before rows row lines have been read fails here.
        if (!in.nextRaw(line)) in.failFile(txt::kStateRows);
        if (!readRow(line, r, columns, cell, what)) in.fail(what);
    }
    // A line left over after the rows fails here, because "end" is expected.
    in.expect("end", 0);

    // The document is untouched until setTable below, so any failure above leaves it as it was.
    auto table = std::make_unique<mDane>();
    if (cells) {
        for (Column& c : columns) c.releaseIndex();
        table->setColumns(std::move(columns), rows);
        if (!names.empty()) table->setNames(std::move(names));
    }
    // rows and cols come from the new table, not from the file, so the options agree with the
    // cells actually read.
    o.rows = table->option.rows, o.cols = table->option.cols;
    o.classCol = classNumber - 1;
    table->format = f;
    table->option = o;
    doc.setTable(std::move(table));
    if (flags)
        doc.setContinuous(*flags);
    else
        doc.clearContinuous();
    doc.setEncoding(encoding, bom);
}

void loadDocumentState(const std::string& fileName, mApp& doc) {
    std::string text;
    try {
        // Any read failure is replaced by one message that names the file; parse failures below
        // pass through unchanged.
        text = readEncodingText(fileName);
    } catch (const TextMessage&) {
        throw TextMessage(txt::kStateFileHead + fileName + txt::kEncodingCannotRead);
    }
    parseDocumentState(text, fileName, doc);
}

void stageDocumentState(FileBatch& batch, const std::string& fileName, const mApp& doc) {
    // A document without a table is refused with the same message used for a file that cannot be
    // read.
    if (!doc.getTable()) throw TextMessage(txt::kStateFileHead + fileName + txt::kEncodingCannotRead);
    batch.add(fileName).write(documentStateText(doc));
}
