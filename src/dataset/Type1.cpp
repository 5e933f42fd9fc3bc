// The five modes of the type-1 transformation (simple replacement).
#include "core/Messages.h"
#include "dataset/EngineSteps.h"

namespace engine {

namespace {

// Rewrites every converted column: each distinct value's new text comes from replace(value, column);
// cells holding the missing mark keep it.
template <typename Replace>
void replaceConverted(mApp& doc, Replace replace) {
    mDane& t = *doc.getTable();
    const std::string_view mark = t.option.missingMark.view();
    for (int c = 0; c < t.cols(); ++c) {
        if (!converted(doc, c)) continue;
        // The column is rewritten through its codes, so replace runs once per distinct value and
        // not once per cell.
        const ColumnCodes cc = symbolCodes(t, c);
        std::vector<std::string> text(cc.values.size());
        for (std::size_t k = 0; k < cc.values.size(); ++k)
            text[k] = cc.values[k] == mark ? std::string(mark) : replace(cc.values[k], c);
        rewriteColumn(t, c, cc.code, text);
        addProgress(doc, columnStep(t));
    }
}

// The slot of value in column c's table, or kAbsent when the table lacks it.
int slotIn(const WorkTables& tables, int c, std::string_view value) {
    // A column past the built tables counts as absent instead of being read past the end.
    if (c >= int(tables.columns.size())) return SymbolRow::kAbsent;
    return tables.columns[std::size_t(c)].find(value);
}

void buildNumberedColumns(mApp& doc) {
    mDane& t = *doc.getTable();
    doc.allocateTables(t.cols());
    for (int c = 0; c < t.cols(); ++c) {
        // The counter restarts at 1 for every column, so each column's values are numbered on
        // their own.
        int counter = 1;
        doc.collectSymbols(doc.tables->columns[std::size_t(c)], c, counter);
        addProgress(doc, columnStep(t));
    }
}

}  // namespace

void firstLetterNumbering(mApp& doc, int start) {
    const int rows = doc.getTable()->rows();
    doc.progressMax = rows;
    replaceConverted(doc, [start](std::string_view v, int) {
        // The first byte is read as signed, less 97, plus start: with start 1, "apple" gives 97 +
        // 1 - 97 = 1 and "b" gives 2. An empty value counts as 0 and gives start - 97, and bytes
        // from 128 on count as negative.
        const int first = v.empty() ? 0 : int(static_cast<signed char>(v[0]));
        return std::to_string(first + start - 97);
    });
    doc.progressPos = rows;
}

void columnNumbering(mApp& doc) {
    const int rows = doc.getTable()->rows();
    doc.progressMax = 2 * rows;
    // Tables that already exist are reused rather than rebuilt, so values keep the numbers given
    // when the tables were made; a value the tables lack becomes txt::kWrong.
    if (doc.tables->columns.empty()) buildNumberedColumns(doc);
    const WorkTables& tables = *doc.tables;
    replaceConverted(doc, [&tables](std::string_view v, int c) {
        const int slot = slotIn(tables, c, v);
        return slot == SymbolRow::kAbsent
                   ? txt::kWrong
                   : std::to_string(tables.columns[std::size_t(c)].position[std::size_t(slot)]);
    });
    doc.progressPos = 2 * rows;
}

void globalNumbering(mApp& doc) {
    const mDane& t = *doc.getTable();
    doc.progressMax = t.rows();
    if (!doc.tables->global) {
        SymbolRow global;
        int counter = 1;
        // A single counter runs through every column into one global table, so a value keeps one
        // number in all columns.
        for (int c = 0; c < t.cols(); ++c) doc.collectSymbols(global, c, counter);
        doc.tables->global = std::move(global);
    }
    const SymbolRow& global = *doc.tables->global;
    replaceConverted(doc, [&global](std::string_view v, int) {
        const int slot = global.find(v);
        return slot == SymbolRow::kAbsent ? txt::kWrong : std::to_string(global.position[std::size_t(slot)]);
    });
    doc.progressPos = t.rows();
}

void randomReplacement(mApp& doc) {
    const int rows = doc.getTable()->rows();
    const bool build = doc.tables->columns.empty();
    doc.progressMax = build ? 3 * rows : rows;
    if (build) {
        // The pool is handed out in order, so the first column's slots take the first values and
        // each next column continues where the last one stopped.
        const std::vector<float> pool = mApp::randomValuePool(doc.summarizeSymbols(1).second);
        addProgress(doc, rows);
        buildNumberedColumns(doc);
        std::size_t next = 0;
        for (SymbolRow& row : doc.tables->columns) {
            // content gets one entry per slot of the row, so the value at slot s is replaced by
            // content[s].
            row.content.resize(std::size_t(row.size()));
            for (auto& content : row.content) content = mString::formatFloat(pool[next++]);
        }
    }
    const WorkTables& tables = *doc.tables;
    replaceConverted(doc, [&tables](std::string_view v, int c) {
        const int slot = slotIn(tables, c, v);
        return slot == SymbolRow::kAbsent ? txt::kWrong
                                          : tables.columns[std::size_t(c)].content[std::size_t(slot)];
    });
    // The bar ends full at whichever maximum was set, 3 * rows or rows.
    doc.progressPos = doc.progressMax.load();
}

namespace {

// The widths and places of the binary conversion, from this document's own values.
BinaryLayout binaryLayout(mApp& doc) {
    const mDane& t = *doc.getTable();
    BinaryLayout layout;
    for (int c = 0; c < t.cols(); ++c) {
        const bool copy = copiedThrough(doc, c);
        // classPlace is the first output column of the class column's block: with widths 1 and 3
        // before class column 2, it is 4.
        if (c == t.option.classCol) layout.classPlace = layout.totalWidth;
        layout.copied.push_back(copy);
        layout.width.push_back(copy ? 1 : doc.tables->columns[std::size_t(c)].size());
        layout.totalWidth += layout.width.back();
    }
    // With no class column met, the last output column stands in for it.
    if (layout.classPlace < 0) layout.classPlace = layout.totalWidth - 1;
    return layout;
}

// The indicator block of column c: cell (r, slot of the row's value) is "1", every other cell "0"; a value
// without a slot in the block leaves its row at zeros.
void appendBlock(const mDane& t, int c, const SymbolRow* row, int width, std::vector<Column>& out) {
    const ColumnCodes cc = symbolCodes(t, c);
    // Without a table every value maps to -1, which leaves all of its cells at "0".
    const std::vector<int> slots = row ? slotsOf(cc, *row) : std::vector<int>(cc.values.size(), -1);
    const std::size_t base = out.size();
    std::vector<std::uint32_t> one(static_cast<std::size_t>(width));
    for (int s = 0; s < width; ++s) {
        out.emplace_back(std::size_t(t.rows()), "0");
        // Each block column starts as all "0"; "1" is interned once per column and then set by id
        // on each matching row.
        one[std::size_t(s)] = out.back().intern("1");
    }
    for (std::size_t r = 0; r < cc.code.size(); ++r) {
        const int s = slots[cc.code[r]];
        // A slot at or past width is skipped, so that row stays all zeros.
        if (s >= 0 && s < width) out[base + std::size_t(s)].setId(r, one[std::size_t(s)]);
    }
}

}  // namespace

void binaryConversion(mApp& doc) {
    const mDane& t = *doc.getTable();
    const int rows = t.rows();
    doc.progressMax = 2 * rows;
    // The layout is built once and kept, so a later document is converted to the same widths and
    // places.
    if (!doc.tables->binary) {
        doc.buildColumnTables();
        doc.tables->binary = binaryLayout(doc);
    }
    addProgress(doc, rows);
    const BinaryLayout& layout = *doc.tables->binary;
    const int known = int(layout.copied.size());
    std::vector<Column> out;
    std::vector<unsigned char> copied;
    std::vector<int> widths;
    int classPlace = layout.classPlace;
    for (int c = 0; c < t.cols(); ++c) {
        // A column the layout does not know (a test document wider than its training document) is copied.
        const bool copy = c >= known || layout.copied[std::size_t(c)];
        // A class column past the layout gets the place it takes in the new table.
        if (c >= known && c == t.option.classCol) classPlace = int(out.size());
        copied.push_back(copy);
        widths.push_back(copy ? 1 : layout.width[std::size_t(c)]);
        if (copy)
            out.push_back(t.column(c));
        else
            appendBlock(t, c, &doc.tables->columns[std::size_t(c)], widths.back(), out);
        addProgress(doc, columnStep(t));
    }
    const int width = int(out.size());
    // A class place at or past the end falls back to the last column.
    installTable(doc, std::move(out), rows, classPlace < width ? classPlace : width - 1);
    // copied and widths give, for each source column in order, whether it was copied and how many
    // output columns it became.
    expandFlags(doc, copied, widths);
    doc.progressPos = 2 * rows;
}

}  // namespace engine
