// The five modes of the type-1 transformation (simple replacement).
#include "engine/Type1.h"

#include "core/Messages.h"
#include "core/TextEncoding.h"
#include "core/cp1250.h"
#include "engine/EngineSteps.h"
#include "engine/RandomValues.h"
#include "engine/SymbolTables.h"

namespace engine {

namespace {

// The new texts of converted column c's codes: slots[k] is the table slot of code k (kAbsent where the
// table lacks the value), textFor(c, slot, value, out) adds the new text of a value; cells holding the
// missing mark keep it.
template <typename TextFor>
CodeTexts newTexts(const mDane& t, int c, const ColumnCodes& cc, const std::vector<int>& slots,
                   TextFor textFor) {
    const std::string_view mark = t.option.missingMark.view();
    CodeTexts text;
    text.reserve(cc.values.size());
    for (std::size_t k = 0; k < cc.values.size(); ++k) {
        if (cc.values[k] == mark)
            text.add(mark);
        else
            textFor(c, slots[k], cc.values[k], text);
    }
    return text;
}

// Rewrites converted column c from its codes and their new texts.
void rewriteConverted(EngineContext& ctx, int c, const ColumnCodes& cc, const CodeTexts& text,
                      bool distinct = true) {
    rewriteColumn(ctx.data(), c, cc.code, text, distinct);
    addProgress(ctx.progress, columnStep(ctx.data()));
}

// Rewrites every converted column, each on its own; slotsFor(codes, c) gives the table slot of each code
// of column c.
template <typename SlotsFor, typename TextFor>
void replaceConverted(EngineContext& ctx, SlotsFor slotsFor, TextFor textFor, bool distinct = true) {
    const mDane& t = ctx.data();
    forEachColumn(ctx, t.cols(), [&](int c) {
        if (!converted(ctx, c)) return;
        const ColumnCodes cc = symbolCodes(t, c);
        rewriteConverted(ctx, c, cc, newTexts(t, c, cc, slotsFor(cc, c), textFor), distinct);
    });
}

// The slots of column c's codes in handed-over per-column tables.
auto columnSlots(const WorkTables& tables) {
    return [&tables](const ColumnCodes& cc, int c) {
        const SymbolRow* row = c < int(tables.columns.size()) ? &tables.columns[std::size_t(c)] : nullptr;
        return slotsOf(cc, row, false);
    };
}

// Numbers each column on its own, from 1 in order of first occurrence, and rewrites each converted column
// right after, from the same codes: the slot of code k is k and its number k + 1. ready(c, values) runs
// first, values being the number of distinct values of column c, in column order (with the new texts); the
// rest of the columns' work runs beside each other. The per-column tables are built only when they are
// kept for a test document; otherwise nothing would ever read them.
template <typename Ready, typename TextFor>
void numberColumns(EngineContext& ctx, Ready ready, TextFor textFor) {
    const mDane& t = ctx.data();
    allocateTables(ctx, t.cols());
    forEachColumnInTurn(ctx, t.cols(), [&](int c, TurnOrder::Turn& turn) {
        const ColumnCodes cc = symbolCodes(t, c);
        if (ctx.keepTables) {
            int counter = 1;
            collectSymbols(ctx.tables->columns[std::size_t(c)], cc, counter);
        }
        if (!turn.wait()) return;
        addProgress(ctx.progress, columnStep(t));
        ready(c, cc.values.size());
        const bool rewrite = converted(ctx, c);
        const CodeTexts text = rewrite ? newTexts(t, c, cc, ownSlots(cc), textFor) : CodeTexts();
        turn.pass();
        if (rewrite) rewriteConverted(ctx, c, cc, text);
    });
}

}  // namespace

// The number of a text's first letter: its Windows-1250 byte as a signed char; a UTF-8 letter counts as the
// same letter in Windows-1250 would (so a text numbers alike in both encodings), and a letter that
// Windows-1250 lacks by its code point, above every byte's number.
static int letterNumber(std::string_view v, TextEncoding e) {
    if (v.empty()) return 0;
    const encoding::Letter letter = encoding::firstLetter(v, e);
    if (e == TextEncoding::Cp1250 || letter.bytes == 1) return int(static_cast<signed char>(v[0]));
    const char byte = cp1250::fromUnicode(letter.codePoint);
    return byte == '?' ? int(letter.codePoint) : int(static_cast<signed char>(byte));
}

void firstLetterNumbering(EngineContext& ctx, int start) {
    const int rows = ctx.data().rows();
    ctx.progress.progressMax = rows;
    auto none = [](const ColumnCodes& cc, int) { return std::vector<int>(cc.values.size(), 0); };
    const TextEncoding encoding = ctx.encoding;
    replaceConverted(
        ctx, none,
        [start, encoding](int, int, std::string_view v, CodeTexts& out) {
            out.addNumber(letterNumber(v, encoding) + start - 97);
        },
        false);
    ctx.progress.progressPos = rows;
}

void columnNumbering(EngineContext& ctx) {
    const int rows = ctx.data().rows();
    ctx.progress.progressMax = 2 * rows;
    if (ctx.tables->columns.empty()) {
        numberColumns(
            ctx, [](int, std::size_t) {},
            [](int, int slot, std::string_view, CodeTexts& out) { out.addNumber(slot + 1); });
    } else {
        const WorkTables& tables = *ctx.tables;
        replaceConverted(ctx, columnSlots(tables),
                         [&tables](int c, int slot, std::string_view, CodeTexts& out) {
                             if (slot == SymbolRow::kAbsent)
                                 out.add(txt::kWrong);
                             else
                                 out.addNumber(tables.columns[std::size_t(c)].position(std::size_t(slot)));
                         });
    }
    ctx.progress.progressPos = 2 * rows;
}

void globalNumbering(EngineContext& ctx) {
    const mDane& t = ctx.data();
    ctx.progress.progressMax = t.rows();
    auto numberOf = [](const SymbolRow& global) {
        return [&global](int, int slot, std::string_view, CodeTexts& out) {
            if (slot == SymbolRow::kAbsent)
                out.add(txt::kWrong);
            else
                out.addNumber(global.position(std::size_t(slot)));
        };
    };
    if (ctx.tables->global) {
        const SymbolRow& global = *ctx.tables->global;
        global.prepareLookups();  // looked up from every column's pass
        replaceConverted(
            ctx, [&global](const ColumnCodes& cc, int) { return slotsOf(cc, global); }, numberOf(global));
        ctx.progress.progressPos = t.rows();
        return;
    }
    SymbolRow global;
    std::size_t most = 0, bytes = 0;  // as if no value were shared between columns
    for (int c = 0; c < t.cols(); ++c) most += t.distinctBound(c), bytes += t.column(c).poolBytes();
    global.reserve(most, bytes);
    global.reserveLookups(most);
    // Each converted column is rewritten right after it is gathered, from the same codes: its numbers are
    // settled then, since later columns only add values. The columns are gathered in their order.
    int counter = 1;
    forEachColumnInTurn(ctx, t.cols(), [&](int c, TurnOrder::Turn& turn) {
        const ColumnCodes cc = symbolCodes(t, c);
        if (!turn.wait()) return;
        const std::vector<int> slots = collectSymbols(global, cc, counter);
        const bool rewrite = converted(ctx, c);
        const CodeTexts text = rewrite ? newTexts(t, c, cc, slots, numberOf(global)) : CodeTexts();
        turn.pass();
        if (rewrite) rewriteConverted(ctx, c, cc, text);
    });
    ctx.tables->global = std::move(global);
    ctx.progress.progressPos = t.rows();
}

void randomReplacement(EngineContext& ctx) {
    const int rows = ctx.data().rows();
    const bool own = ctx.tables->columns.empty();
    ctx.progress.progressMax = own ? 3 * rows : rows;
    auto randomText = [&ctx](int c, int slot, std::string_view, CodeTexts& out) {
        const WorkTables& tables = *ctx.tables;
        if (slot == SymbolRow::kAbsent)
            out.add(txt::kWrong);
        else
            out.add(mString::formatFloat(
                tables.randomValues[tables.randomFirst[std::size_t(c)] + std::size_t(slot)]));
    };
    if (own) {
        const int values = summarizeSymbols(ctx.data(), 1).second;
        RandomValues pool(values);
        addProgress(ctx.progress, rows);
        ctx.tables->randomValues.reserve(std::size_t(values));
        // The pool is handed out column by column, each column's values in their order.
        auto handOut = [&ctx, &pool](int c, std::size_t count) {
            WorkTables& built = *ctx.tables;
            built.randomFirst.resize(std::size_t(c) + 1, built.randomValues.size());
            for (std::size_t slot = 0; slot < count; ++slot) built.randomValues.push_back(pool.next());
        };
        numberColumns(ctx, handOut, randomText);
    } else {
        replaceConverted(ctx, columnSlots(*ctx.tables), randomText);
    }
    ctx.progress.progressPos = ctx.progress.progressMax.load();
}

namespace {

// The widths and places of the binary conversion, from this document's own values.
BinaryLayout binaryLayout(EngineContext& ctx) {
    const mDane& t = ctx.data();
    BinaryLayout layout;
    for (int c = 0; c < t.cols(); ++c) {
        const bool copy = copiedThrough(ctx, c);
        if (c == t.option.classCol) layout.classPlace = layout.totalWidth;
        layout.copied.push_back(copy);
        layout.width.push_back(copy ? 1 : ctx.tables->columns[std::size_t(c)].size());
        layout.totalWidth += layout.width.back();
    }
    if (layout.classPlace < 0) layout.classPlace = layout.totalWidth - 1;
    return layout;
}

// The indicator block of column c: cell (r, slot of the row's value) is "1", every other cell "0"; a value
// without a slot in the block leaves its row at zeros.
// In a named table each indicator column is named "name=value" after its column and its slot's value.
void appendBlock(const mDane& t, int c, const SymbolRow* row, bool own, int width, std::vector<Column>& out) {
    const ColumnCodes cc = symbolCodes(t, c);
    const std::vector<int> slots = slotsOf(cc, row, own);
    const std::size_t base = out.size();
    const bool named = t.named();
    std::vector<std::uint32_t> one(static_cast<std::size_t>(width));
    for (int s = 0; s < width; ++s) {
        out.emplace_back(std::size_t(t.rows()), "0");
        one[std::size_t(s)] = out.back().intern("1");
        if (named && row && s < row->size())
            out.back().setName(t.nameOrDefault(c) + "=" + std::string(row->symbol(s)));
    }
    for (std::size_t r = 0; r < cc.code.size(); ++r) {
        const int s = slots[cc.code[r]];
        if (s >= 0 && s < width) out[base + std::size_t(s)].setId(r, one[std::size_t(s)]);
    }
}

}  // namespace

void binaryConversion(EngineContext& ctx) {
    const mDane& t = ctx.data();
    const int rows = t.rows();
    ctx.progress.progressMax = 2 * rows;
    const bool own = !ctx.tables->binary;
    if (own) {
        buildColumnTables(ctx);
        ctx.tables->binary = binaryLayout(ctx);
    }
    addProgress(ctx.progress, rows);
    const BinaryLayout& layout = *ctx.tables->binary;
    // The indicator columns take a byte a cell at least. A layout larger than the machine's memory (many
    // distinct values in many rows) is refused before any column is built: storage is handed out lazily,
    // so the system would otherwise end the program part way through filling it.
    const std::uint64_t memory = bigmem::physicalBytes();
    if (memory && double(rows) * double(layout.totalWidth) > double(memory)) throw std::bad_alloc();
    const int known = int(layout.copied.size());
    std::vector<unsigned char> copied;
    std::vector<int> widths;
    int classPlace = layout.classPlace, place = 0;
    for (int c = 0; c < t.cols(); ++c) {
        // A column the layout does not know (a test document wider than its training document) is copied.
        const bool copy = c >= known || layout.copied[std::size_t(c)];
        if (c >= known && c == t.option.classCol) classPlace = place;
        copied.push_back(copy);
        widths.push_back(copy ? 1 : layout.width[std::size_t(c)]);
        place += widths.back();
    }
    std::vector<Column> out = blockColumns(ctx, copied, [&](int c, std::vector<Column>& block) {
        appendBlock(t, c, &ctx.tables->columns[std::size_t(c)], own, widths[std::size_t(c)], block);
    });
    const int width = int(out.size());
    installTable(ctx, std::move(out), rows, classPlace < width ? classPlace : width - 1);
    expandFlags(ctx, copied, widths);
    ctx.progress.progressPos = 2 * rows;
}

}  // namespace engine
