// Fitting from summaries: what each kind of run needs of the rows, gathered block by block and part by
// part, and the encoding made from it.
#include "dataset/FitSummary.h"

#include <unordered_set>

#include "core/TextMessage.h"
#include "dataset/EncodingMessages.h"
#include "engine/EngineSteps.h"
#include "engine/RandomValues.h"
#include "io/DatasetFiles.h"

namespace {

bool countsAll(const Encoding& e) {
    // These two modes use the values of every column, not only the converted ones.
    return e.isType1(Type1Mode::GlobalNumbering) || e.isType1(Type1Mode::Random);
}

bool countsConverted(const Encoding& e) {
    return e.isType1(Type1Mode::ColumnNumbering) || e.isType1(Type1Mode::Binary) ||
           e.isType2(Type2Procedure::Vectors) || e.isType2(Type2Procedure::Matrix);
}

}  // namespace

// The columns whose values the kind of run needs: the converted ones, or every column but the class column
// (whose values are the class labels, counted anyway).
std::vector<int> summaryColumns(const Encoding& e) {
    // A column is listed once even when both tests hold, since each is checked under one
    // condition.
    std::vector<int> columns;
    for (int c = 0; c < e.columns; ++c)
        if ((countsAll(e) && c != e.classColumn) || (countsConverted(e) && e.converted(c)))
            columns.push_back(c);
    return columns;
}

namespace {

bool hasClassColumn(const Encoding& e) {
    return e.classColumn >= 0 && e.classColumn < e.columns;
}

}  // namespace

FitSummary FitSummary::start(const Encoding& settings, const mApp& firstBlock) {
    FitSummary s;
    s.layout = settings;
    // The settings are kept, but the shape of the data (width, class column, missing mark,
    // continuity flags) always comes from the first block read.
    const TrainingLayout layout = trainingLayout(firstBlock);
    s.layout.columns = layout.columns;
    s.layout.classColumn = layout.classColumn;
    s.layout.missingMark = layout.missingMark;
    s.layout.continuous = layout.continuous;
    if (settings.kind == EncodingKind::Standardize) {
        s.maxColumns =
            standardizeColumns(firstBlock, settings.standardize.scope, settings.standardize.columnNumber);
        // Maxima start at 0, so a column with no positive values keeps 0 and later gets the
        // default scale.
        s.maxima.assign(s.maxColumns.size(), 0);
    } else {
        // A layout with no valid class column is counted with class column -1.
        s.counts.emplace(summaryColumns(s.layout), hasClassColumn(s.layout) ? s.layout.classColumn : -1);
    }
    return s;
}

void FitSummary::add(const mDane& block) {
    rows += block.rows();
    // A counting summary hands the block to its counter and skips the maxima; a column beyond the
    // block's width adds nothing.
    if (counts) return counts->add(block);
    for (std::size_t i = 0; i < maxColumns.size(); ++i)
        if (maxColumns[i] < block.cols())
            for (float v : block.columnNumbers(maxColumns[i]))
                if (v > maxima[i]) maxima[i] = v;
}

void FitSummary::merge(const FitSummary& later, const std::string& laterName) {
    // Parts merge only when their layouts and maximum columns are equal, which also keeps maxima
    // the same length on both sides.
    if (!(later.layout == layout) || later.maxColumns != maxColumns)
        throw TextMessage(txt::kPartsDiffer + laterName + txt::kPartsDifferTail);
    rows += later.rows;
    if (counts && later.counts) counts->add(*later.counts);
    for (std::size_t i = 0; i < maxima.size(); ++i) maxima[i] = std::max(maxima[i], later.maxima[i]);
}

namespace {

// The texts of the class column after numberClassColumn: each label its number, the missing mark itself,
// distinct and in order of first occurrence.
std::vector<std::string> numberedClassTexts(const std::vector<std::string>& classes,
                                            const std::string& mark) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (std::size_t k = 0; k < classes.size(); ++k) {
        // The number is the label's position, counting the mark's position too: classes {"a", "?",
        // "b"} with mark "?" give {"1", "?", "3"}.
        std::string text = classes[k] == mark ? mark : std::to_string(k + 1);
        if (seen.insert(text).second) out.push_back(std::move(text));
    }
    return out;
}

// The values of column c as the run gathers them: the class column numbered, any other as counted.
std::vector<std::string> gathered(const FitSummary& s, const std::vector<std::string>& classTexts, int c) {
    // A column that was not counted gives no values.
    if (c == s.layout.classColumn) return classTexts;
    const std::vector<int>& columns = s.counts->columns();
    for (std::size_t k = 0; k < columns.size(); ++k)
        if (columns[k] == c) return s.counts->values(k);
    return {};
}

void type1Tables(Encoding& e, const FitSummary& s) {
    const ValueCounter& counts = *s.counts;
    const std::vector<std::string> classTexts =
        hasClassColumn(e) ? numberedClassTexts(e.classes, e.missingMark) : std::vector<std::string>();
    if (e.isType1(Type1Mode::GlobalNumbering)) {
        EncodedColumn global;
        std::unordered_set<std::string> seen;
        // One table for all columns: each distinct text gets the next code on first sight, so
        // columns {a, b} and {b, c} give a 1, b 2, c 3.
        for (int c = 0; c < e.columns; ++c)
            for (const std::string& v : gathered(s, classTexts, c))
                if (seen.insert(v).second)
                    global.values.push_back(v), global.codes.push_back(int(seen.size()));
        e.tables.push_back(std::move(global));
        return;
    }
    if (e.isType1(Type1Mode::Random)) {
        // One pool of T + 1 values, T the values of all columns, handed out column by column.
        std::size_t total = 0;
        // Every column draws from the pool, even the ones not converted, so the numbers a column
        // gets do not depend on which other columns are converted.
        for (int c = 0; c < e.columns; ++c) total += gathered(s, classTexts, c).size();
        engine::RandomValues pool(int(total + 1));
        for (int c = 0; c < e.columns; ++c) {
            const std::vector<std::string> values = gathered(s, classTexts, c);
            EncodedColumn t{c, values, {}, {}, {}};
            for (std::size_t i = 0; i < values.size(); ++i)
                t.texts.push_back(mString::formatFloat(pool.next()));
            if (e.converted(c)) e.tables.push_back(std::move(t));
        }
        return;
    }
    // The remaining modes give one table per counted column; ColumnNumbering numbers its values 1,
    // 2, … in counted order, and Binary gets values with no codes.
    for (std::size_t k = 0; k < counts.columns().size(); ++k) {
        EncodedColumn t{counts.columns()[k], counts.values(k), {}, {}, {}};
        if (e.isType1(Type1Mode::ColumnNumbering))
            for (std::size_t i = 0; i < t.values.size(); ++i) t.codes.push_back(int(i) + 1);
        e.tables.push_back(std::move(t));
    }
}

void type2Tables(Encoding& e, const FitSummary& s) {
    const ValueCounter& counts = *s.counts;
    for (long long n : counts.classRows()) e.classCounts.push_back(int(n));
    const std::size_t classes = e.classes.size();
    engine::ProbabilityTexts probability;
    for (std::size_t k = 0; k < counts.columns().size(); ++k) {
        EncodedColumn t = counts.table(k);
        if (e.isType2(Type2Procedure::Vectors)) {
            for (std::size_t v = 0; v < t.values.size(); ++v) {
                int valueRows = 0;
                // Counts are laid out value by value, classes inside: the count for value v and
                // class i sits at v * classes + i.
                for (std::size_t i = 0; i < classes; ++i) valueRows += t.counts[v * classes + i];
                for (std::size_t i = 0; i < classes; ++i) {
                    const int n = t.counts[v * classes + i];
                    // firstWay divides by the rows of the value across all classes; otherwise it
                    // divides by the rows of the class.
                    const std::uint32_t id =
                        probability.id(n, e.transform.firstWay ? valueRows : e.classCounts[i]);
                    t.texts.emplace_back(probability.texts()[id]);
                }
            }
            // Vectors keep only the texts; the raw counts are dropped from the table.
            t.counts.clear();
        }
        e.tables.push_back(std::move(t));
    }
    // Class counts stay in the encoding only for the Matrix procedure.
    if (!e.isType2(Type2Procedure::Matrix)) e.classCounts.clear();
    if (e.isType2(Type2Procedure::Vectors)) {
        float first = 0;
        // Set when firstNumber returns false for the first class label.
        e.numberedClasses = !e.classes.empty() && !mString::firstNumber(e.classes.front(), first);
    }
}

}  // namespace

Encoding encodingFromSummary(const FitSummary& s) {
    Encoding e = s.layout;
    // The layout is a copy of the settings, so tables and figures they carry are cleared before
    // new ones are made.
    e.tables.clear();
    e.figures.clear();
    if (e.kind == EncodingKind::Standardize) {
        for (std::size_t i = 0; i < s.maxColumns.size(); ++i) {
            ColumnScale scale;
            // Only a positive maximum gives a Max scale; otherwise the figure keeps a default
            // ColumnScale.
            if (s.maxima[i] > 0) scale = {ColumnScale::Kind::Max, s.maxima[i]};
            e.figures.push_back({s.maxColumns[i], scale});
        }
        return e;
    }
    if (hasClassColumn(e)) e.classes = s.counts->classes();
    if (e.kind == EncodingKind::Type1)
        type1Tables(e, s);
    else
        type2Tables(e, s);
    return e;
}

namespace {

// Each block of the file in a document of its own, the options on reading applied.
void eachBlock(const std::string& file, int blockRows, const std::function<void(mApp&)>& read,
               const std::function<void(mApp&)>& each) {
    std::optional<Flags> flags;
    TableBlocks blocks;
    blocks.blockRows = blockRows;
    blocks.shape = [&](int, int, const Flags* f) {
        // The continuity flags come from the shape callback and are applied to every block's
        // document before read and each run.
        if (f) flags = *f;
    };
    blocks.block = [&](std::unique_ptr<mDane>& block, int) {
        mApp doc(file);
        doc.setTable(std::move(block));
        if (flags) doc.setContinuous(*flags);
        if (read) read(doc);
        each(doc);
    };
    Progress progress;
    readDatasetBlocks(file, blocks, progress);
}

}  // namespace

FitSummary summarizeFile(const Encoding& settings, const std::string& file,
                         const std::function<void(mApp&)>& read, int blockRows) {
    std::optional<FitSummary> s;
    eachBlock(file, blockRows, read, [&](mApp& doc) {
        // The summary starts on the first block, so a file without blocks leaves s empty and
        // throws kEncodingNoData.
        if (!s) s = FitSummary::start(settings, doc);
        s->add(*doc.getTable());
    });
    if (!s) throw TextMessage(txt::kEncodingNoData);
    return std::move(*s);
}

// The radius figures: the mean of each column's values over the whole file first, then their deviations,
// summed in the order of the values as one pass over the whole table sums them.
Encoding fitFile(const Encoding& settings, const std::string& file, const std::function<void(mApp&)>& read,
                 int blockRows) {
    const bool radius = settings.kind == EncodingKind::Standardize &&
                        settings.standardize.method == StandardizeMethod::MeanRadius;
    // Every kind except the mean-radius method fits from a single-pass summary.
    if (!radius) return encodingFromSummary(summarizeFile(settings, file, read, blockRows));
    std::optional<FitSummary> s;
    std::vector<float> sums, squares;
    std::vector<std::size_t> counts;
    eachBlock(file, blockRows, read, [&](mApp& doc) {
        if (!s) {
            s = FitSummary::start(settings, doc);
            // The sums, squares and counts are sized on the first block, to the columns that start
            // chose.
            sums.assign(s->maxColumns.size(), 0), squares = sums, counts.assign(sums.size(), 0);
        }
        for (std::size_t i = 0; i < s->maxColumns.size(); ++i)
            for (float v : doc.getTable()->columnNumbers(s->maxColumns[i])) sums[i] += v, ++counts[i];
    });
    if (!s) throw TextMessage(txt::kEncodingNoData);
    std::vector<float> means(sums.size());
    // A column with no values gets a mean of 0 instead of dividing by zero.
    for (std::size_t i = 0; i < means.size(); ++i) means[i] = counts[i] ? sums[i] / float(counts[i]) : 0;
    // This second pass reads the file again, so the file must not change between the two passes.
    // The counts come from the first pass alone.
    eachBlock(file, blockRows, read, [&](mApp& doc) {
        for (std::size_t i = 0; i < s->maxColumns.size(); ++i)
            for (float v : doc.getTable()->columnNumbers(s->maxColumns[i]))
                squares[i] += (v - means[i]) * (v - means[i]);
    });
    Encoding e = s->layout;
    // The radius of each column is built from its mean, sum of squared deviations, count and the
    // multiple from standardizeMultiple.
    const int k = standardizeMultiple(settings.standardize.k);
    for (std::size_t i = 0; i < means.size(); ++i)
        e.figures.push_back({s->maxColumns[i], ColumnScale::radius(means[i], squares[i], counts[i], k)});
    return e;
}
