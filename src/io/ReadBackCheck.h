#pragma once
// ReadBackCheck: whether a file written with a table's settings reads back to the same cells as far as the
// vector marks go. A file without a header is read with the default marks ("*" and "$"), kept when its
// first line holds a "*" and cleared otherwise, its separator is the one its first line holds most, and a
// first line that names "KNN", "FSM" or "INF" is taken for an info line. Where that would misread the table,
// a user-defined layout gets its info line (which names its separator and marks); any other layout cannot
// carry the table, and the user is told. A cell holding the stop mark would end its vector early in any
// layout with both marks: the user is told too.
#include <string>
#include <string_view>
#include <vector>

#include "core/mDane.h"

struct ReadBackCheck {
    explicit ReadBackCheck(const mDane& table);
    // A later block of the rows of a file written a block at a time, firstRow the number of its first row:
    // only the cells that hold the stop mark are looked for (the first line was the first block's).
    ReadBackCheck(const mDane& block, int firstRow);

    bool infoLineNeeded = false;        // a headerless file that needs its info line after all
    std::vector<std::string> warnings;  // Windows-1250 texts for the user, given before the file is written

  private:
    // The separators the reader looks for in a file's first data line, before its format's own.
    static constexpr std::size_t kCandidates = 5;
    static constexpr std::string_view kSeparators[kCandidates - 1] = {",", " ", "\t", ";"};
    // What the reader makes of the first line of a file without a header.
    struct FirstLine {
        bool star = false;                     // holds the default start mark
        bool info = false;                     // would be taken for an info line
        std::size_t counts[kCandidates] = {};  // of each of kSeparators, then of the table's separator
    };
    static FirstLine lookAtFirstLine(const mDane& table, std::string_view defaultStart);
    // The reader, its format's separator being formatSeparator, finds the table's separator (or, for one
    // column, none at all).
    static bool separatorFound(const mDane& table, const FirstLine& first, std::string_view formatSeparator);
    void findStopMarkInCells(const mDane& table);
    int firstRow_ = 0;
};
