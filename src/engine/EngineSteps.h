#pragma once
// The steps of the transformation engine behind mApp::transformType1 and transformType2, shared by the
// files of the engine (not part of the dataset object's interface).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/mDane.h"
#include "dataset/WorkTables.h"
#include "dataset/mApp.h"

namespace engine {

// The cells of column c as dense codes in order of first occurrence; codes of equal texts (a cell never
// assigned beside an empty one) are merged, so every code stands for one text.
ColumnCodes symbolCodes(const mDane& t, int c);
// How many rows hold each code.
std::vector<int> codeCounts(const ColumnCodes& cc);

bool flagged(const mApp& doc, int c);        // the column is marked continuous
bool converted(const mApp& doc, int c);      // a mode rewrites it: not the class column, not flagged
bool copiedThrough(const mApp& doc, int c);  // the class column or a flagged column

// A column whose row r holds text[key[r]]. With distinct texts (apart from a few repeated ones, such as
// an error text) many of them skip the dictionary; otherwise equal texts share one pool entry.
Column columnFromKeys(const CodeVector& key, const CodeTexts& text, bool distinct = true);
void rewriteColumn(mDane& t, int c, const CodeVector& key, const CodeTexts& text, bool distinct = true);
// Replaces the document's table by the given columns: the format stays, the options start fresh with
// classCol naming classPlace.
void installTable(mApp& doc, std::vector<Column> columns, int rows, int classPlace);
// The continuous flags of a new layout: 1 for each copied column, width zeros for each converted one.
void expandFlags(mApp& doc, const std::vector<unsigned char>& copied, const std::vector<int>& width);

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

void addProgress(mApp& doc, int amount);
// The step the progress grows by per column handled: rows / cols.
int columnStep(const mDane& t);

// Type-1 modes.
void firstLetterNumbering(mApp& doc, int start);
void columnNumbering(mApp& doc);
void globalNumbering(mApp& doc);
void binaryConversion(mApp& doc);
void randomReplacement(mApp& doc);

// Type-2 procedures.
void vectorProbabilities(mApp& doc, bool firstWay);
void matrixProbabilities(mApp& doc, bool firstWay);
void directProbabilities(mApp& doc, bool firstWay);

// The debug dumps, in the working directory.
void appendOccurrenceDump(const OccurrenceMatrix& m, bool ok);
void writeVectorDump(const VectorTables& v);

}  // namespace engine
