#pragma once
// The editing commands of a document as steps of the change recipe: each makes its change on the dataset
// through the dataset's own operation and hands back the step that takes it back, named after its
// operation (dataset/Operations.h). A command that leaves the data as they were gives no step.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dataset/ChangeStep.h"
#include "dataset/Encoding.h"
#include "dataset/Standardize.h"

// "Edycja komórki": the text (Windows-1250) into the cell at row, col (0-based); none when the cell holds
// that text already. Throws the table's message for a cell outside the table.
std::unique_ptr<ChangeStep> cellStep(mApp& doc, int row, int col, const std::string& text);

// "Przesunięcie kolumny", "Przesunięcie wiersza": one row or column from one place to another (0-based); a
// column keeps its continuous flag. None when from is to.
std::unique_ptr<ChangeStep> moveStep(mApp& doc, Axis axis, int from, int to);

// "Wytnij": deleteRange of the columns or rows first..last (1-based, either order, clamped to the table).
std::unique_ptr<ChangeStep> cutStep(mApp& doc, int first, int last, Axis axis);

// "Wklej": pasteText of clipboard text as rows or columns before index (0-based).
std::unique_ptr<ChangeStep> pasteStep(mApp& doc, std::string_view text, Axis axis, int index);

// "Zamień": replaceText of whole cells equal to what by with, in one column (a bad index means the first)
// or in all; the step keeps only the columns that held what. replaced, when given, receives the number of
// cells changed.
std::unique_ptr<ChangeStep> replaceStep(mApp& doc, const mString& what, const mString& with, bool oneColumn,
                                        int col, int* replaced = nullptr);

// The columns of replaceText's scope that hold a cell equal to what (0-based, in increasing order).
std::vector<int> columnsHolding(const mDane& table, const mString& what, bool oneColumn, int col);

// The batch form of a standardization with these settings.
Replay standardizeReplay(const StandardizeSettings& s);

// "Standaryzacja": standardize, keeping the columns of its scope.
std::unique_ptr<ChangeStep> standardizeStep(mApp& doc, StandardizeMethod method, float k,
                                            StandardizeScope scope, int columnNumber);
