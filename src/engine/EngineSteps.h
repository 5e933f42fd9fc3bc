#pragma once
// The small steps that the engine's procedures share: a column's cells as dense codes, which columns a
// procedure converts, rewriting a column or the whole table from new texts, the continuous flags of a new
// layout, probability texts, the slots of codes in a work table, and the progress.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/mDane.h"
#include "engine/EngineContext.h"
#include "engine/WorkTables.h"

namespace engine {

// The cells of column c as dense codes in order of first occurrence; codes of equal texts (a cell never
// assigned beside an empty one) are merged, so every code stands for one text.
ColumnCodes symbolCodes(const mDane& t, int c);
// How many rows hold each code.
std::vector<int> codeCounts(const ColumnCodes& cc);

bool flagged(const EngineContext& ctx, int c);        // the column is marked continuous
bool converted(const EngineContext& ctx, int c);      // a mode rewrites it: not the class column, not flagged
bool copiedThrough(const EngineContext& ctx, int c);  // the class column or a flagged column

// A column whose row r holds text[key[r]]. With distinct texts (apart from a few repeated ones, such as
// an error text) many of them skip the dictionary; otherwise equal texts share one pool entry.
Column columnFromKeys(const CodeVector& key, const CodeTexts& text, bool distinct = true);
void rewriteColumn(mDane& t, int c, const CodeVector& key, const CodeTexts& text, bool distinct = true);
// Replaces the table by the given columns: the format stays, the options start fresh with classCol naming
// classPlace.
void installTable(EngineContext& ctx, std::vector<Column> columns, int rows, int classPlace);
// The continuous flags of a new layout: 1 for each copied column, width zeros for each converted one.
void expandFlags(EngineContext& ctx, const std::vector<unsigned char>& copied, const std::vector<int>& width);

// Probabilities as cell texts (5 significant digits). The counts behind them repeat a lot, so each
// numerator / denominator pair is formatted once per run.
class ProbabilityTexts {
  public:
    // The number of the pair's text among the texts of this run.
    std::uint32_t id(int numerator, int denominator);
    const CodeTexts& texts() const { return texts_; }

  private:
    std::unordered_map<std::uint64_t, std::uint32_t> ids_;
    CodeTexts texts_;
};
// The slots of a table row for the codes of a column; kAbsent where the row lacks the text. A row that
// this run gathered from the same column (own) holds code k in slot k.
std::vector<int> slotsOf(const ColumnCodes& cc, const SymbolRow& row);
std::vector<int> slotsOf(const ColumnCodes& cc, const SymbolRow* row, bool own);
// Slot k for code k: the slots of a column's codes in a table gathered, or numbered, from that column.
std::vector<int> ownSlots(const ColumnCodes& cc);

// pass(c) for every column c in [0, cols) on the context's pool: the passes of different columns touch
// nothing in common but what they only read.
void forEachColumn(const EngineContext& ctx, int cols, const std::function<void(int)>& pass);
// The same where a step of each column must follow the same step of the columns before it (a table that
// gathers the values of all columns in their order): pass(c, turn) calls turn.wait(), does that step,
// then turn.pass(); what comes before and after runs beside the other columns.
void forEachColumnInTurn(const EngineContext& ctx, int cols,
                         const std::function<void(int, TurnOrder::Turn&)>& pass);

// The columns of a new layout: each source column c gives its block, itself when copied[c], else the
// columns that make(c, block) appends; the blocks are made on the context's pool and end side by side in
// column order. The progress grows by a column's step for each.
std::vector<Column> blockColumns(EngineContext& ctx, const std::vector<unsigned char>& copied,
                                 const std::function<void(int, std::vector<Column>&)>& make);

void addProgress(Progress& progress, int amount);
// The step the progress grows by per column handled: rows / cols.
int columnStep(const mDane& t);

}  // namespace engine
