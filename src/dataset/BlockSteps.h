#pragma once
// The grid's own editing of blocks of cells and of the rows' order, as steps of the change recipe: clearing
// a block, writing a block from the clipboard over cells, and sorting the rows by a column. Each makes its
// change on the dataset and hands back the step that takes it back, or none when the data stayed as they
// were.
#include <memory>
#include <string_view>

#include "dataset/ChangeStep.h"
#include "dataset/GridSelection.h"
#include "dataset/RowOrder.h"

enum class SortOrder { Ascending, Descending };

// "Wyczyszczenie komórek": every cell of the block (grid numbers, 1-based, clamped to the table) holds the
// missing mark.
std::unique_ptr<ChangeStep> clearBlockStep(mApp& doc, const CellBlock& block);

// "Wklejenie bloku": the tab-separated block (core/TabBlock.h) over the cells from (row, col) on (0-based
// table positions); a cell left empty in the
// block holds the missing mark. The table grows nothing: a block that reaches past the table, or a text
// that holds no block, is refused with its message (TextMessage) and nothing changes.
std::unique_ptr<ChangeStep> pasteBlockStep(mApp& doc, std::string_view text, int row, int col);

// The order "Sortowanie" puts the rows in: row r of the result is row order[r] of the table. Numbers come
// first, by value, then texts in alphabetical order (Polish letters in their places, case decides only
// between texts otherwise equal), and cells holding the missing mark (or never assigned) last; descending
// turns the numbers and texts round and keeps the missing cells last. Equal cells keep their rows' order.
RowOrder sortedOrder(const mDane& table, int col, SortOrder order);

// "Sortowanie": the rows in sortedOrder of column col (0-based); none when they are in that order already.
std::unique_ptr<ChangeStep> sortStep(mApp& doc, int col, SortOrder order);
