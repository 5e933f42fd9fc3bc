/*
 * Builds a copy of a table with every text moved from one encoding to another. Format marks and
 * options are converted first, and any failure there throws at once through Converter. Each
 * column's distinct values are converted once and the cells are remapped to ids interned in a new
 * Column. Cell failures are gathered over all columns so that the topmost, then leftmost, bad cell
 * is reported; class labels that fail are dropped instead of stopping the copy.
 */
#include "io/EncodingConversion.h"

#include <cstdio>
#include <optional>

#include "core/Messages.h"
#include "core/TextMessage.h"

namespace {

std::string letterText(char32_t cp, TextEncoding to) {
    char code[16];
    // %04X pads to at least four hex digits: 0xE9 gives "U+00E9", and larger code points use more
    // digits.
    std::snprintf(code, sizeof code, "U+%04X", unsigned(cp));
    return txt::kEncodingLetter + code + txt::kEncodingCannot + encoding::name(to);
}

struct Converter {
    TextEncoding from, to;

    // The text converted; what cannot be converted fails with the message `where` begins.
    std::string operator()(std::string_view text, const std::string& where) const {
        char32_t bad = 0;
        std::optional<std::string> out = encoding::convert(text, from, to, &bad);
        if (!out) throw TextMessage(where + letterText(bad, to));
        return std::move(*out);
    }
};

// The first row of column c whose text cannot be converted, or -1.
long firstBadRow(const ColumnCodes& cc, const std::vector<std::optional<std::string>>& texts) {
    for (std::size_t r = 0; r < cc.code.size(); ++r)
        if (!texts[cc.code[r]]) return long(r);
    return -1;
}

// What a numbered class column's numbers stand for, converted; none when a label cannot be (the labels are
// no cell of the table, so they are let go rather than stop the conversion).
std::vector<std::string> convertedLabels(const std::vector<std::string>& labels, TextEncoding from,
                                         TextEncoding to) {
    std::vector<std::string> out;
    for (const std::string& label : labels) {
        std::optional<std::string> text = encoding::convert(label, from, to);
        if (!text) return {};
        out.push_back(std::move(*text));
    }
    return out;
}

}  // namespace

std::unique_ptr<mDane> convertedTable(const mDane& table, TextEncoding from, TextEncoding to) {
    const Converter convert{from, to};
    auto out = std::make_unique<mDane>();
    out->option = table.option;
    out->format = table.format;
    mFormat& f = out->format;
    for (mString* mark : {&f.comment, &f.vecStart, &f.vecStop, &f.separator, &f.endMark,
                          &out->option.missingMark, &out->option.labelPrefix})
        if (mark->hasText()) *mark = mString(convert(mark->view(), txt::kEncodingMark));
    // A table without data keeps its converted marks and options and gets no columns.
    if (!table.hasData()) return out;

    std::vector<Column> columns;
    long badRow = -1, badCol = -1;
    char32_t badLetter = 0;
    for (int c = 0; c < table.cols(); ++c) {
        const ColumnCodes cc = table.codes(c);
        std::vector<std::optional<std::string>> texts;
        char32_t letter = 0;
        texts.reserve(cc.values.size());
        for (const std::string_view v : cc.values) {
            char32_t bad = 0;
            texts.push_back(encoding::convert(v, from, to, &bad));
            // The letter reported is the first failing one among the column's distinct values, in
            // value order.
            if (!texts.back() && !letter) letter = bad;
        }
        const long row = firstBadRow(cc, texts);
        // The strict comparison keeps the earlier column on a tie: bad cells in row 5 of columns 2
        // and 4 report column 2.
        if (row >= 0 && (badRow < 0 || row < badRow)) badRow = row, badCol = c, badLetter = letter;
        // Once a bad cell is known, later columns are only scanned for an earlier bad row and are
        // never built.
        if (badRow >= 0) continue;
        Column& col = columns.emplace_back(cc.code.size());
        // Maps each distinct value code to its id in the new column, interned on first use, so
        // repeated texts are interned once.
        std::vector<std::uint32_t> id(texts.size(), Column::kUnset);
        for (std::size_t r = 0; r < cc.code.size(); ++r) {
            // Unassigned cells keep no id in the copy.
            if (!table.assigned(int(r), c)) continue;
            std::uint32_t& k = id[cc.code[r]];
            if (k == Column::kUnset) k = col.intern(*texts[cc.code[r]]);
            col.setId(r, k);
        }
        col.setName(convert(table.name(c), txt::kEncodingName + std::to_string(c + 1)));
        col.setClassLabels(convertedLabels(table.column(c).classLabels(), from, to));
    }
    // Thrown only after every column has been scanned, so the message names the topmost bad cell
    // and not the first column checked.
    if (badRow >= 0)
        throw TextMessage(txt::kReadBackCellRow + std::to_string(badRow + 1) + txt::kReadBackCellColumn +
                          std::to_string(badCol + 1) + letterText(badLetter, to));
    out->setColumns(std::move(columns), table.rows());
    for (int c = 0; c < out->cols(); ++c) out->column(c).releaseIndex();
    return out;
}
