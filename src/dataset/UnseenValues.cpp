/*
 * Finds, counts and reports the cell values of a document that the training tables lack.
 * checkUnseen walks the columns and picks the training SymbolRow to compare each against:
 * knownClasses for the class column, knownValues for the others. It skips continuous columns and
 * those whose dictionary pool proves every text known. For each unseen distinct value it calls
 * UnseenCounter::add with that value's cell count, then throws or writes the missing mark as the
 * policy says. UnseenCounter keeps report_.columns ascending by column, with a parallel seen_ set
 * per entry, and UnseenReport::lines renders that report.
 */
#include "dataset/UnseenValues.h"

#include "core/TextMessage.h"
#include "dataset/EncodingMessages.h"
#include "engine/EngineSteps.h"

std::vector<std::string> UnseenReport::lines() const {
    std::vector<std::string> out;
    // An empty report gives no lines at all, not even the head naming the file.
    if (columns.empty()) return out;
    out.push_back(txt::kUnseenHead + fileName);
    for (const UnseenColumn& c : columns) {
        std::string line = txt::kUnseenColumn + std::to_string(c.column + 1);
        if (c.classColumn) line += txt::kUnseenClass;
        line +=
            txt::kUnseenCells + std::to_string(c.cells) + txt::kUnseenDistinct + std::to_string(c.distinct);
        // distinct stops growing once the seen set holds kCounted values, so reaching it means
        // there may be more.
        if (c.distinct >= kCounted) line += txt::kUnseenMore;
        line += txt::kUnseenFirst;
        // Quotes each value and puts a comma between them, giving "a", "b" for two values.
        for (std::size_t i = 0; i < c.first.size(); ++i) (line += i ? ", \"" : "\"") += c.first[i] + "\"";
        out.push_back(line);
    }
    return out;
}

// Scans for the first entry whose column is not below c, which keeps report_.columns ascending. A
// new entry gets an empty set at the same index of seen_, so the two vectors stay parallel. The
// insert can move entries, so a reference returned by an earlier call must not be kept across
// calls.
UnseenColumn& UnseenCounter::column(int c, bool classColumn) {
    auto& cols = report_.columns;
    std::size_t at = 0;
    while (at < cols.size() && cols[at].column < c) ++at;
    if (at == cols.size() || cols[at].column != c) {
        cols.insert(cols.begin() + std::ptrdiff_t(at), UnseenColumn{c, classColumn, 0, 0, {}});
        seen_.emplace(seen_.begin() + std::ptrdiff_t(at));
    }
    return cols[at];
}

void UnseenCounter::add(int c, bool classColumn, std::string_view value, long long cells) {
    UnseenColumn& col = column(c, classColumn);
    // Works out col's index from its distance to the start of report_.columns, which is valid
    // because column() returned a reference into that vector.
    auto& seen = seen_[std::size_t(&col - report_.columns.data())];
    col.cells += cells;
    // cells grows on every call, but distinct and first change only for a value new to this column
    // while under the cap. Adding "x" with 3 cells and then "x" with 2 gives cells 5, distinct 1
    // and first ["x"].
    if (seen.size() >= UnseenReport::kCounted || !seen.emplace(value).second) return;
    col.distinct = seen.size();
    if (col.first.size() < UnseenReport::kShown) col.first.emplace_back(value);
}

namespace {

// A column past the end of the flags counts as not continuous.
bool flaggedContinuous(const Flags* flags, int c) {
    return flags && c < int(flags->size()) && (*flags)[std::size_t(c)] == 1;
}

// The training values of column c that the test path of the run looks its cells up in, or nullptr where
// it looks nothing up (the first-letter mode, the direct procedure, a column it copies).
const SymbolRow* knownValues(const TransformSettings& s, const WorkTables& tables, int c) {
    // Gives nullptr for a column past the end of the per-column rows, so that column is not
    // checked.
    auto rowOf = [c](const auto& rows) -> const SymbolRow* {
        return c < int(rows.size()) ? &rows[std::size_t(c)] : nullptr;
    };
    if (s.kind == TransformKind::Type1) {
        switch (s.mode) {
            case Type1Mode::FirstLetter:
                return nullptr;
            case Type1Mode::GlobalNumbering:
                // Global numbering compares every column with the same single row.
                return tables.global ? &*tables.global : nullptr;
            default:
                return rowOf(tables.columns);
        }
    }
    switch (s.procedure) {
        case Type2Procedure::Vectors:
            return tables.vectors ? rowOf(tables.vectors->columns) : nullptr;
        case Type2Procedure::Matrix:
            // The matrix keeps no value row for its class column; class labels are checked through
            // knownClasses instead.
            if (!tables.matrix || c == tables.matrix->classCol) return nullptr;
            return c < int(tables.matrix->columns.size()) ? &tables.matrix->columns[std::size_t(c)].values
                                                          : nullptr;
        case Type2Procedure::Direct:
            return nullptr;
    }
    return nullptr;
}

// The class labels the training run numbered, or the labels it met where it numbered none.
const SymbolRow* knownClasses(const WorkTables& tables, int classCol) {
    // Checked in this order: the class numbers, then the vector tables' row for the class column,
    // then the matrix's classes.
    if (tables.classNumbers) return &*tables.classNumbers;
    if (tables.vectors && classCol < int(tables.vectors->columns.size()))
        return &tables.vectors->columns[std::size_t(classCol)];
    if (tables.matrix) return &tables.matrix->classes;
    return nullptr;
}

// A dictionary column whose every text the training values hold (its cells never assigned too): nothing to
// count. Its distinct texts are looked at, not its cells; a text no cell holds any more only sends the
// column on to the count of its cells.
bool surelyKnown(const Column& col, const SymbolRow& known, std::string_view mark) {
    // A column that is not a dictionary column is always checked cell by cell.
    if (!col.isDictionary()) return false;
    for (std::uint32_t id = 0; id < col.poolSize(); ++id) {
        const std::string_view text = col.pool(id);
        // Returning false here only sends the column to the full count, since the pool may hold
        // texts that no cell uses any more.
        if (text != mark && known.find(text) == SymbolRow::kAbsent) return false;
    }
    // Unassigned cells need a look only when the mark is non-empty and the known values lack the
    // empty text; otherwise the column is known.
    if (mark.empty() || known.find(std::string_view()) != SymbolRow::kAbsent) return true;
    for (std::size_t r = 0; r < col.size(); ++r)
        if (!col.assigned(r)) return false;
    return true;
}

}  // namespace

void checkUnseen(mApp& doc, const TransformSettings& s, const WorkTables& tables, UnseenPolicy policy,
                 UnseenCounter& counter) {
    mDane* t = doc.getTable();
    // Without a table or cells nothing is counted or changed.
    if (!t || !t->hasData()) return;
    const int classCol = t->option.classCol;
    const std::string mark(t->option.missingMark.view());
    for (int c = 0; c < t->cols(); ++c) {
        const bool isClass = c == classCol;
        // The class column is always checked, even when its flag says continuous.
        if (!isClass && flaggedContinuous(doc.getContinuous(), c)) continue;
        const SymbolRow* known = isClass ? knownClasses(tables, c) : knownValues(s, tables, c);
        // Without a training row there is nothing to compare against, and the column is left as it
        // is.
        if (!known || surelyKnown(t->column(c), *known, mark)) continue;
        const ColumnCodes cc = engine::symbolCodes(*t, c);
        std::vector<unsigned char> unseen(cc.values.size(), 0);
        bool any = false;
        // The missing mark is never counted as unseen.
        for (std::size_t k = 0; k < cc.values.size(); ++k)
            if (cc.values[k] != mark && known->find(cc.values[k]) == SymbolRow::kAbsent)
                unseen[k] = 1, any = true;
        if (!any) continue;
        const std::vector<int> counts = engine::codeCounts(cc);
        for (std::size_t k = 0; k < cc.values.size(); ++k) {
            if (!unseen[k]) continue;
            // Error throws at the first unseen value in cc.values order, before it is counted.
            // Values from earlier columns stay in the counter.
            if (policy == UnseenPolicy::Error)
                throw TextMessage(txt::kUnseenError + std::string(cc.values[k]) + txt::kUnseenErrorColumn +
                                  std::to_string(c + 1) + txt::kUnseenErrorFile + counter.report().fileName +
                                  txt::kUnseenErrorTail);
            counter.add(c, isClass, cc.values[k], counts[k]);
        }
        // Only the Missing policy rewrites cells; any other policy that reaches here leaves them
        // after counting.
        if (policy != UnseenPolicy::Missing) continue;
        for (std::size_t r = 0; r < cc.code.size(); ++r)
            if (unseen[cc.code[r]]) t->setText(int(r), c, mark);
    }
}
