// The encoding of a run taken from the engine's work tables, and the work tables rebuilt from an encoding.
#include "dataset/Encoding.h"

#include <charconv>
#include <map>

#include "core/TextMessage.h"
#include "dataset/EncodingMessages.h"
#include "dataset/TransformSettings.h"

bool Encoding::converted(int c) const {
    // Flags past the end of the vector, or no flags at all, count as not continuous. Only the
    // value 1 excludes a column.
    const bool flagged = continuous && c < int(continuous->size()) && (*continuous)[std::size_t(c)] == 1;
    return c != classColumn && !flagged;
}

const EncodedColumn* Encoding::tableOf(int c) const {
    for (const EncodedColumn& t : tables)
        if (t.column == c) return &t;
    return nullptr;
}

TrainingLayout trainingLayout(const mApp& doc) {
    TrainingLayout layout;
    const mDane* t = doc.getTable();
    if (t) {
        layout.columns = t->cols();
        layout.classColumn = t->option.classCol;
        layout.missingMark = std::string(t->option.missingMark.view());
    }
    // The flags are copied, so the layout outlives later changes to the document.
    if (doc.getContinuous()) layout.continuous = *doc.getContinuous();
    return layout;
}

namespace {

std::vector<std::string> valuesOf(const SymbolRow& row) {
    std::vector<std::string> out;
    out.reserve(std::size_t(row.size()));
    for (int s = 0; s < row.size(); ++s) out.emplace_back(row.symbol(s));
    return out;
}

std::vector<int> numbersOf(const SymbolRow& row) {
    std::vector<int> out;
    out.reserve(std::size_t(row.size()));
    for (int s = 0; s < row.size(); ++s) out.push_back(row.position(std::size_t(s)));
    return out;
}

// The per-column tables of the converted columns: make(c) fills the table of column c.
template <typename Make>
void eachConverted(Encoding& e, Make make) {
    for (int c = 0; c < e.columns; ++c) {
        if (!e.converted(c)) continue;
        EncodedColumn table;
        table.column = c;
        make(c, table);
        e.tables.push_back(std::move(table));
    }
}

void takeClasses(Encoding& e, const WorkTables& w) {
    // Class numbers take precedence. Otherwise the class column's symbols from the vector tables
    // are used, and numberedClasses records that they were not numbered.
    if (w.classNumbers) {
        e.classes = valuesOf(*w.classNumbers);
    } else if (w.vectors && e.classColumn >= 0 && e.classColumn < int(w.vectors->columns.size())) {
        e.classes = valuesOf(w.vectors->columns[std::size_t(e.classColumn)]);
        e.numberedClasses = false;
    }
}

void takeType1(Encoding& e, const WorkTables& w) {
    auto row = [&w](int c) -> const SymbolRow& { return w.columns.at(std::size_t(c)); };
    switch (e.transform.mode) {
        case Type1Mode::FirstLetter:
            // First-letter coding keeps no tables.
            return;
        case Type1Mode::ColumnNumbering:
            return eachConverted(e, [&](int c, EncodedColumn& t) {
                t.values = valuesOf(row(c));
                t.codes = numbersOf(row(c));
            });
        case Type1Mode::GlobalNumbering: {
            EncodedColumn global;
            // One table with no column is pushed even when the work tables have no global row, in
            // which case it is empty.
            if (w.global) global.values = valuesOf(*w.global), global.codes = numbersOf(*w.global);
            e.tables.push_back(std::move(global));
            return;
        }
        case Type1Mode::Binary:
            return eachConverted(e, [&](int c, EncodedColumn& t) { t.values = valuesOf(row(c)); });
        case Type1Mode::Random:
            return eachConverted(e, [&](int c, EncodedColumn& t) {
                t.values = valuesOf(row(c));
                // randomFirst[c] is where column c's values begin in randomValues, one value per
                // symbol.
                const std::size_t first = w.randomFirst.at(std::size_t(c));
                for (std::size_t s = 0; s < t.values.size(); ++s)
                    t.texts.push_back(mString::formatFloat(w.randomValues.at(first + s)));
            });
    }
}

void takeType2(Encoding& e, const WorkTables& w) {
    if (e.transform.procedure == Type2Procedure::Vectors && w.vectors) {
        const VectorTables& v = *w.vectors;
        eachConverted(e, [&](int c, EncodedColumn& t) {
            const SymbolRow& row = v.columns.at(std::size_t(c));
            t.values = valuesOf(row);
            // Texts are stored value-major: the text for value s and class k is at s * classes +
            // k.
            for (std::size_t s = 0; s < t.values.size(); ++s)
                for (std::size_t k = 0; k < std::size_t(v.classes); ++k)
                    t.texts.emplace_back(v.probabilityText(c, s, k));
        });
    } else if (e.transform.procedure == Type2Procedure::Matrix && w.matrix) {
        const OccurrenceMatrix& m = *w.matrix;
        const std::size_t classes = std::size_t(m.classCount());
        // The matrix's classes are used only when no class numbers were taken.
        if (!w.classNumbers) e.classes = valuesOf(m.classes);
        for (std::size_t k = 0; k < classes; ++k) e.classCounts.push_back(m.classes.count(k));
        eachConverted(e, [&](int c, EncodedColumn& t) {
            const ColumnCounts& counts = m.columns.at(std::size_t(c));
            t.values = valuesOf(counts.values);
            // The counts are flattened the same way and are zero for pairs the matrix lacks: with
            // 3 classes, slot 2 and class 1 land at index 7.
            t.counts.assign(t.values.size() * classes, 0);
            for (const PairEntry& p : counts.pairs)
                t.counts[std::size_t(p.slot) * classes + p.klass] = p.count;
        });
    }
}

SymbolRow rowOf(const std::vector<std::string>& values, const std::vector<int>& numbers) {
    SymbolRow row;
    // numbers must have at least as many entries as values.
    for (std::size_t s = 0; s < values.size(); ++s) row.addNew(values[s], numbers[s]);
    return row;
}

SymbolRow rowOf(const std::vector<std::string>& values, int number) {
    return rowOf(values, std::vector<int>(values.size(), number));
}

std::vector<int> slotNumbers(std::size_t n) {
    std::vector<int> out(n);
    for (std::size_t s = 0; s < n; ++s) out[s] = int(s);
    return out;
}

float randomValue(const std::string& text) {
    float v = 0;
    // from_chars leaves v unchanged on failure, so text that does not parse gives 0.
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

void putColumnTables(const Encoding& e, WorkTables& w) {
    // Every column gets a row, left empty for columns without a table.
    w.columns.assign(std::size_t(e.columns), SymbolRow());
    if (e.transform.mode == Type1Mode::Random) w.randomFirst.assign(std::size_t(e.columns), 0);
    for (int c = 0; c < e.columns; ++c) {
        const EncodedColumn* t = e.tableOf(c);
        // Set for every column, even one without a table, so each column's start points at the
        // current end of randomValues.
        if (e.transform.mode == Type1Mode::Random) w.randomFirst[std::size_t(c)] = w.randomValues.size();
        if (!t) continue;
        SymbolRow& row = w.columns[std::size_t(c)];
        switch (e.transform.mode) {
            case Type1Mode::ColumnNumbering:
                row = rowOf(t->values, t->codes);
                break;
            case Type1Mode::Binary:
                row = rowOf(t->values, slotNumbers(t->values.size()));
                break;
            // Reached for Random: the texts are parsed back into random values, in the same order
            // as the symbols.
            default:
                row = rowOf(t->values, slotNumbers(t->values.size()));
                for (const std::string& text : t->texts) w.randomValues.push_back(randomValue(text));
        }
    }
}

BinaryLayout binaryLayout(const Encoding& e) {
    BinaryLayout layout;
    for (int c = 0; c < e.columns; ++c) {
        const bool copy = !e.converted(c);
        // classPlace is the class column's offset in the expanded row: widths 1, 3, 1 with class
        // column 2 give classPlace 4 and totalWidth 5.
        if (c == e.classColumn) layout.classPlace = layout.totalWidth;
        layout.copied.push_back(copy);
        const EncodedColumn* t = e.tableOf(c);
        layout.width.push_back(copy ? 1 : t ? int(t->values.size()) : 0);
        layout.totalWidth += layout.width.back();
    }
    // With no class column in range, the last place is used.
    if (layout.classPlace < 0) layout.classPlace = layout.totalWidth - 1;
    return layout;
}

VectorTables vectorTables(const Encoding& e) {
    VectorTables v;
    v.classes = int(e.classes.size());
    v.classCol = e.classColumn;
    v.missingMark = e.missingMark;
    v.columns.resize(std::size_t(e.columns));
    v.converted.resize(std::size_t(e.columns));
    v.probability.resize(std::size_t(e.columns));
    // Equal texts share one entry in probabilityTexts across all columns.
    std::map<std::string, std::uint32_t> ids;
    for (int c = 0; c < e.columns; ++c) {
        const std::size_t ci = std::size_t(c);
        v.converted[ci] = e.converted(c);
        if (c == e.classColumn) v.columns[ci] = rowOf(e.classes, c);
        const EncodedColumn* t = e.tableOf(c);
        if (!t) continue;
        v.columns[ci] = rowOf(t->values, c);
        for (const std::string& text : t->texts) {
            auto [it, added] = ids.try_emplace(text, std::uint32_t(v.probabilityTexts.size()));
            if (added) v.probabilityTexts.add(text);
            v.probability[ci].push_back(it->second);
        }
    }
    return v;
}

}  // namespace

OccurrenceMatrix occurrenceMatrix(int columns, int classColumn, const std::vector<std::string>& classes,
                                  const std::vector<int>& classCounts,
                                  const std::vector<EncodedColumn>& tables) {
    OccurrenceMatrix m;
    m.classCol = classColumn;
    m.classes = rowOf(classes, classColumn);
    const std::size_t k = classes.size();
    // Only as many counts as both lists have are copied.
    for (std::size_t i = 0; i < k && i < classCounts.size(); ++i) m.classes.count(i) = classCounts[i];
    m.columns.resize(std::size_t(columns));
    m.firstRow.resize(std::size_t(columns));
    for (const EncodedColumn& t : tables) {
        ColumnCounts& counts = m.columns.at(std::size_t(t.column));
        counts.values = rowOf(t.values, t.column);
        counts.index.reset(std::uint32_t(k), std::uint32_t(t.values.size()), 0);
        for (std::size_t s = 0; s < t.values.size(); ++s) {
            for (std::size_t i = 0; i < k; ++i) {
                const int n = t.counts[s * k + i];
                // A value's total is the sum of its counts over all classes.
                counts.values.count(s) += n;
                // Zero counts add no pair and no index entry.
                if (n == 0) continue;
                counts.index.findOrAdd(std::uint32_t(i), std::uint32_t(s));
                counts.pairs.push_back({std::uint32_t(i), std::uint32_t(s), n});
            }
        }
    }
    return m;
}

Encoding encodingFromTables(const TransformSettings& s, const TrainingLayout& layout,
                            const WorkTables& tables) {
    Encoding e;
    e.kind = s.kind == TransformKind::Type1 ? EncodingKind::Type1 : EncodingKind::Type2;
    e.transform = s;
    e.columns = layout.columns;
    e.classColumn = layout.classColumn;
    e.missingMark = layout.missingMark;
    e.continuous = layout.continuous;
    takeClasses(e, tables);
    if (s.kind == TransformKind::Type1)
        takeType1(e, tables);
    else
        takeType2(e, tables);
    return e;
}

std::shared_ptr<WorkTables> tablesFromEncoding(const Encoding& e) {
    auto w = std::make_shared<WorkTables>();
    const bool hasClass = e.classColumn >= 0 && e.classColumn < e.columns;
    if (hasClass && e.numberedClasses) {
        std::vector<int> numbers(e.classes.size());
        // Class numbers start at 1.
        for (std::size_t k = 0; k < numbers.size(); ++k) numbers[k] = int(k) + 1;
        w->classNumbers = rowOf(e.classes, numbers);
    }
    if (e.kind == EncodingKind::Type1) {
        if (e.transform.mode == Type1Mode::GlobalNumbering) {
            if (!e.tables.empty()) w->global = rowOf(e.tables.front().values, e.tables.front().codes);
        } else if (e.transform.mode != Type1Mode::FirstLetter) {
            putColumnTables(e, *w);
            if (e.transform.mode == Type1Mode::Binary) w->binary = binaryLayout(e);
        }
    } else if (e.kind == EncodingKind::Type2) {
        if (e.transform.procedure == Type2Procedure::Vectors) w->vectors = vectorTables(e);
        if (e.transform.procedure == Type2Procedure::Matrix)
            w->matrix = occurrenceMatrix(e.columns, e.classColumn, e.classes, e.classCounts, e.tables);
    }
    return w;
}

std::optional<Encoding> transformKeepingEncoding(mApp& doc, const TransformSettings& s) {
    const TrainingLayout layout = trainingLayout(doc);
    // keepTables makes the transform leave its work tables in doc.tables; on an exception it is
    // reset and the tables are freed before rethrowing.
    doc.keepTables = 1;
    try {
        transformDocument(doc, s);
    } catch (...) {
        doc.keepTables = 0;
        doc.freeTables();
        throw;
    }
    doc.keepTables = 0;
    // No work tables means there was no data to transform.
    if (!doc.tables) return std::nullopt;
    // The layout was read before the transform ran, so the encoding describes the document as it
    // was then.
    Encoding e = encodingFromTables(s, layout, *doc.tables);
    doc.freeTables();
    return e;
}

Encoding fitTransform(mApp& doc, const TransformSettings& s) {
    std::optional<Encoding> e = transformKeepingEncoding(doc, s);
    // Unlike transformKeepingEncoding, a missing result is an error here.
    if (!e) throw TextMessage(txt::kEncodingNoData);
    return std::move(*e);
}

Encoding fitStandardize(mApp& doc, const StandardizeSettings& s) {
    const TrainingLayout layout = trainingLayout(doc);
    Encoding e;
    e.kind = EncodingKind::Standardize;
    e.standardize = s;
    e.columns = layout.columns;
    e.classColumn = layout.classColumn;
    e.missingMark = layout.missingMark;
    e.continuous = layout.continuous;
    mDane* t = doc.getTable();
    // Without data, the encoding has no figures.
    if (!t || !t->hasData()) return e;
    for (int c : standardizeColumns(doc, s.scope, s.columnNumber)) {
        const ColumnScale scale = s.method == StandardizeMethod::DivideByMax
                                      ? t->maxScale(c)
                                      : t->radiusScale(c, standardizeMultiple(s.k));
        // The table is divided in place, and each column's scale is kept so that standardizeBy can
        // apply it later.
        t->divideBy(c, scale);
        e.figures.push_back({c, scale});
    }
    return e;
}

void standardizeBy(mApp& doc, const std::vector<StandardizeFigure>& figures) {
    mDane* t = doc.getTable();
    if (!t || !t->hasData()) return;
    for (const StandardizeFigure& f : figures)
        if (f.column < t->cols()) t->divideBy(f.column, f.scale);
}
