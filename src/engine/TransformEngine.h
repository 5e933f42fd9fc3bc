#pragma once
// The transformation engine's entry points: the type-1 transformation (symbolic values replaced by
// numbers) and the type-2 transformation (values replaced by class probabilities), run on a document's
// EngineContext. Failures are thrown as a TextMessage.
#include "engine/EngineContext.h"

// How the type-1 transformation replaces a symbolic value.
enum class Type1Mode {
    FirstLetter = 0,      // the code of its first letter, from the start value for "a"
    ColumnNumbering = 1,  // its number among the values of its column
    GlobalNumbering = 2,  // its number among the values of all columns
    Binary = 3,           // 0/1 indicator columns, one per value
    Random = 4,           // a random number per value of each column
};
// The mode a stored or typed number stands for: 0 to 3 as numbered, any other number Random.
Type1Mode type1Mode(int number);

// How the type-2 transformation computes the probabilities.
enum class Type2Procedure {
    Vectors = 0,  // a vector of probabilities per value, one column per class
    Matrix = 1,   // one probability per value, from the occurrence matrix
    Direct = 2,   // one probability per value, counted directly (flagged columns too)
};
// The procedure a stored or typed number stands for: 0 and 1 as numbered, any other number Direct.
Type2Procedure type2Procedure(int number);

namespace engine {

// Numbers the class column, then replaces the values of every converted column as the mode says; start is
// the first-letter mode's value for "a". Nothing happens without cells.
void transformType1(EngineContext ctx, Type1Mode mode, int start);
// The probabilities of each value: firstWay P(class | value), else P(value | class). Nothing happens
// without cells; a bad class column throws the column message. Afterwards every column is flagged
// continuous (numeric).
void transformType2(EngineContext ctx, Type2Procedure procedure, bool firstWay);

// The direct procedure of the type-2 transformation on one block of a document's rows, with the counts of
// the whole document: its occurrence matrix, counted on its numbered class column (every column but the
// class column). The tables handed over give the class numbers, which grow with the labels met.
void transformType2Block(EngineContext ctx, bool firstWay, const OccurrenceMatrix& documentCounts);

}  // namespace engine
