#pragma once
// ReadBackCheck: whether the file that the writer would write from a table reads back to the same cells,
// told before anything is written. The layouts have no quoting, so some cells cannot be written so that
// they read back: a cell holding the separator, an empty cell, one that starts a line with a comment mark,
// the end mark (which ends the data), the stop mark or the label word (which cut the vector), "BAD" (which
// the mark readers skip), a first row that the reader takes for an info line or whose blanks outnumber its
// separators. The check follows the writer's lines through the reader's own rules (InfoLine, GenericLines,
// MarkLines): the same detection on the first line, the same choice of reader, the same cut of each line.
// Rows whose cells hold none of the texts those rules look for are checked through one line of their
// shape; the others line by line. A user-defined layout without a header gets its info line when that is
// what makes it read back.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/mDane.h"

// The first cell, in row order, that would read back otherwise, or the row or the layout at fault.
struct ReadBackProblem {
    int row = -1;        // 0-based, in the file; -1: the layout as a whole
    int col = -1;        // 0-based; -1: the row as a whole
    std::string text;    // the cell's text
    std::string reason;  // why (Windows-1250)
    // The save waits for the user's word. Not so when only the reader's guess of the separator from the
    // first row goes wrong: the file is right for its layout (other programs read it as it is), and is
    // written with a warning.
    bool refused = true;

    // For the user (Windows-1250): "Komórka w wierszu 3, kolumnie 2 ("#N/A") nie odczyta się tak samo: …".
    std::string message() const;
};

// What a save does with the problem found: refused with SaveRefused unless forced (or unless the problem
// refuses nothing), else the message goes to warnings.
void heedReadBack(const std::optional<ReadBackProblem>& problem, bool forced,
                  std::vector<std::string>& warnings);

// Of a layout that quotes what it must (CSV, ARFF): the first cell of a block holding a zero byte (the
// reader refuses a file with one), or, in the first block, a column name holding one.
std::optional<ReadBackProblem> zeroByteProblem(const mDane& block, int firstRow);

class ReadBackAttempt;

class ReadBackCheck {
  public:
    // The whole table; info, names: the info line and the names line the writer would write (without their
    // line ends; names empty when there is none).
    ReadBackCheck(const mDane& table, std::string_view info, std::string_view names);
    // A file written a block of rows at a time: its first block and the rows of the whole file; each
    // further block follows with next(), in order, and finish() ends the file.
    ReadBackCheck(const mDane& firstBlock, std::string_view info, std::string_view names, int fileRows);
    ~ReadBackCheck();
    ReadBackCheck(const ReadBackCheck&) = delete;
    ReadBackCheck& operator=(const ReadBackCheck&) = delete;

    void next(const mDane& block, int firstRow);
    void finish(const mDane& lastBlock);

    bool infoLineNeeded() const { return infoLineNeeded_; }
    // The first problem found so far.
    const std::optional<ReadBackProblem>& problem() const;

  private:
    std::unique_ptr<ReadBackAttempt> attempt_;
    bool infoLineNeeded_ = false;
};
