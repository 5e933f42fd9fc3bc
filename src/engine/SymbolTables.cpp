#include "engine/SymbolTables.h"

#include "core/ClassLabels.h"
#include "core/Messages.h"
#include "core/TextMessage.h"
#include "engine/EngineSteps.h"

namespace engine {

int countDistinct(const mDane& t, int col) {
    if (!t.hasData() || col < 0 || col >= t.cols()) return 0;
    return int(t.distinctCount(col));
}

std::pair<int, int> summarizeSymbols(const mDane& t, int multiplier) {
    if (!t.hasData()) return {0, 1};
    long long total = 0;
    for (int c = 0; c < t.cols(); ++c) total += countDistinct(t, c);
    const int classCol = t.option.classCol;
    const int classes = classCol >= 0 && classCol < t.cols() ? countDistinct(t, classCol) : 0;
    return {classes, int(multiplier * total + 1)};
}

std::vector<int> collectSymbols(SymbolRow& row, const ColumnCodes& cc, int& counter) {
    const std::vector<int> counts = codeCounts(cc);
    std::vector<int> slots(cc.values.size());
    if (row.size() == 0) {
        // The codes are distinct texts: an empty row takes them in order without looking them up.
        row.reserve(cc.values);
        for (std::size_t k = 0; k < cc.values.size(); ++k) slots[k] = row.addNew(cc.values[k], counter++);
    } else {
        row.findOrAddAll(cc.values, counter, slots);
    }
    for (std::size_t k = 0; k < cc.values.size(); ++k) row.count(std::size_t(slots[k])) += counts[k];
    return slots;
}

void allocateTables(EngineContext& ctx, int rowCount) {
    if (rowCount <= 0) throw TextMessage(txt::kTablesZero);
    if (!ctx.tables) ctx.tables = std::make_shared<WorkTables>();
    ctx.tables->columns.assign(std::size_t(rowCount), SymbolRow());
}

void buildColumnTables(EngineContext& ctx) {
    const mDane& t = ctx.data();
    allocateTables(ctx, t.cols());
    forEachColumn(ctx, t.cols(), [&](int c) {
        int counter = 0;
        collectSymbols(ctx.tables->columns[std::size_t(c)], symbolCodes(t, c), counter);
    });
}

namespace {

// What each number of the row stands for (labels[n - 1] for the number n): the label it replaced, or, for a
// label that was itself a number of an earlier numbering, what that number stood for. None when every
// number stands for itself (a column of 1, 2, 3 numbered again), and none past kMostLabels numbers: a column
// of so many labels is no class column a window could name.
constexpr int kMostLabels = 65536;

std::vector<std::string> numberedLabels(const SymbolRow& numbers, const std::vector<std::string>& before) {
    std::vector<std::string> labels;
    if (numbers.size() > kMostLabels) return labels;
    for (int slot = 0; slot < numbers.size(); ++slot) {
        const int n = numbers.position(std::size_t(slot));
        if (n < 1) continue;
        if (std::size_t(n) > labels.size()) labels.resize(std::size_t(n));
        const std::string_view label = numbers.symbol(slot);
        const std::string_view was = numberedLabel(before, label);
        labels[std::size_t(n - 1)] = std::string(was.empty() ? label : was);
    }
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i] != std::to_string(i + 1)) return labels;
    return {};
}

}  // namespace

void numberClassColumn(EngineContext ctx, int column) {
    if (!ctx.table || !ctx.table->hasData()) return;
    mDane& t = ctx.data();
    const int c = column < 0 ? t.option.classCol : column;
    if (c < 0 || c >= t.cols()) return;
    const ColumnCodes cc = symbolCodes(t, c);
    const std::string_view mark = t.option.missingMark.view();
    // Labels the handed numbers lack take the next numbers and join them, so that a document transformed a
    // block of rows at a time numbers them as in one run.
    SymbolRow* handed =
        !ctx.buildTables && ctx.tables && ctx.tables->classNumbers ? &*ctx.tables->classNumbers : nullptr;
    SymbolRow own;
    int next = handed ? handed->size() + 1 : 1;
    CodeTexts text;
    text.reserve(cc.values.size());
    for (std::size_t k = 0; k < cc.values.size(); ++k) {
        const std::string_view v = cc.values[k];
        int number;
        const int slot = handed ? handed->find(v) : SymbolRow::kAbsent;
        if (slot != SymbolRow::kAbsent) {
            number = handed->position(std::size_t(slot));
        } else {
            number = next++;
            (handed ? *handed : own).addNew(v, number);  // codes are distinct texts
        }
        if (v == mark)
            text.add(v);
        else
            text.addNumber(number);
    }
    std::vector<std::string> labels = numberedLabels(handed ? *handed : own, t.column(c).classLabels());
    if (!handed && ctx.tables) ctx.tables->classNumbers = std::move(own);
    rewriteColumn(t, c, cc.code, text);
    t.column(c).setClassLabels(std::move(labels));
}

}  // namespace engine
