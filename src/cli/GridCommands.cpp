// move, sort, clear and paste-block: the document window's moves of rows and columns and the grid's own
// edits, through the steps the desktop program records.
#include "cli/Cli.h"
#include "dataset/BlockSteps.h"
#include "dataset/EditSteps.h"
#include "dataset/Operations.h"

namespace {

template <typename Operation>
void eachDocument(Documents& docs, Operation op) {
    // The training document is changed first; the test one only when a TEST file was opened.
    op(*docs.train);
    if (docs.test) op(*docs.test);
}

// A 1-based number given to the option, within 1 .. count of the document's table.
int numberWithin(const Invocation& inv, const std::string& option, int count, const char* what) {
    // An absent option reads as 0 and is refused like any number out of range: with 5 rows, both 0
    // and 6 fail.
    const int n = inv.integer(option, 0);
    if (n < 1 || n > count)
        throw UsageError("--" + option + " takes a " + what + " from 1 to " + std::to_string(count));
    return n;
}

void moveCommand(const Invocation& inv, Documents& docs) {
    // Giving both or neither of --column and --row makes the two answers equal and is refused, as
    // is a missing --to.
    if (inv.has("column") == inv.has("row") || !inv.has("to"))
        throw UsageError("move needs --column N or --row N, and --to M");
    const Axis axis = inv.has("column") ? Axis::Columns : Axis::Rows;
    const std::string which = axis == Axis::Columns ? "column" : "row";
    // Each document is checked against its own count just before its move, the training one first;
    // the 1-based numbers become 0-based indexes, so --row 1 --to 3 moves index 0 to index 2.
    eachDocument(docs, [&](mApp& doc) {
        const mDane& t = *doc.getTable();
        const int count = axis == Axis::Columns ? t.cols() : t.rows();
        const int from = numberWithin(inv, which, count, which.c_str());
        const int to = numberWithin(inv, "to", count, which.c_str());
        moveStep(doc, axis, from - 1, to - 1);
    });
}

void sortCommand(const Invocation& inv, Documents& docs) {
    // The order word is checked before the column is asked for; the column number is then checked
    // against each document's own column count.
    const std::string order = inv.text("order", "ascending");
    if (order != "ascending" && order != "descending")
        throw UsageError("--order takes ascending or descending");
    if (!inv.has("column")) throw UsageError("sort needs --column N");
    eachDocument(docs, [&](mApp& doc) {
        const int col = numberWithin(inv, "column", doc.getTable()->cols(), "column");
        sortStep(doc, col - 1, order == "ascending" ? SortOrder::Ascending : SortOrder::Descending);
    });
}

void clearCommand(const Invocation& inv, Documents& docs) {
    if (!inv.has("rows") || !inv.has("columns")) throw UsageError("clear needs --rows A-B and --columns A-B");
    // The range ends are passed to CellBlock as parsed, still 1-based, unlike paste-block, which
    // turns its cell into 0-based indexes; only numbers below 1 are refused here.
    const auto [top, bottom] = parseRange(inv.text("rows"));
    const auto [left, right] = parseRange(inv.text("columns"));
    if (std::min({top, bottom, left, right}) < 1) throw UsageError("rows and columns are counted from 1");
    // The same block is cleared in the test document too.
    eachDocument(docs, [&](mApp& doc) { clearBlockStep(doc, CellBlock{left, top, right, bottom}); });
}

void pasteBlockCommand(const Invocation& inv, Documents& docs) {
    if (!inv.has("from")) throw UsageError("paste-block needs --from FILE (- for standard input)");
    // Both default to 1, the top-left cell, and become 0-based indexes for pasteBlockStep.
    const int row = inv.integer("row", 1), col = inv.integer("column", 1);
    if (row < 1 || col < 1) throw UsageError("rows and columns are counted from 1");
    // The block text, from a file or standard input, is read once before any document changes, and
    // the same text is pasted into each document.
    const std::string text = readInputText(inv.text("from"));
    eachDocument(docs, [&](mApp& doc) { pasteBlockStep(doc, text, row - 1, col - 1); });
}

}  // namespace

// Each command's name comes from batchCommand for its Operation; the option lists serve both
// parsing and help in main.cpp.
std::vector<CommandSpec> gridCommands() {
    return {
        {batchCommand(Operation::MoveColumn),
         "moves one column (with its continuous flag and name) or one row to another place",
         CommandSpec::Kind::Transform,
         {{"column", "N", "the column to move, from 1"},
          {"row", "N", "the row to move, from 1"},
          {"to", "M", "its place afterwards, from 1"}},
         moveCommand},
        {batchCommand(Operation::SortRows),
         "sorts the rows by one column: numbers by value first, then texts alphabetically, missing values "
         "last",
         CommandSpec::Kind::Transform,
         {{"column", "N", "the column sorted by, from 1"},
          {"order", "ascending|descending", "the order (default ascending; missing values stay last)"}},
         sortCommand},
        {batchCommand(Operation::ClearCells),
         "puts the missing mark into every cell of a block",
         CommandSpec::Kind::Transform,
         {{"rows", "A-B", "the block's rows (1-based, either order; clamped to the table)"},
          {"columns", "A-B", "the block's columns (1-based, either order; clamped to the table)"}},
         clearCommand},
        {batchCommand(Operation::PasteBlock),
         "writes a tab-separated block over the cells from one cell on (an empty cell: the missing mark); "
         "the table does not grow",
         CommandSpec::Kind::Transform,
         {{"from", "FILE", "the block: cells separated by tabs, lines by line ends (- for standard input)"},
          {"row", "N", "the row of its first cell (default 1)"},
          {"column", "N", "the column of its first cell (default 1)"}},
         pasteBlockCommand},
    };
}
