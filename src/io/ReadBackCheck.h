#pragma once
// ReadBackCheck: whether a file written with a table's settings reads back to the same cells as far as the
// vector marks go. A file without a header is read with the default marks ("*" and "$"), kept when its
// first line holds a "*" and cleared otherwise, and a first line that names "KNN", "FSM" or "INF" is taken
// for an info line. Where that would misread the table, a user-defined layout gets its info line (which
// names its separator and marks); any other layout cannot carry the table, and the user is told. A cell
// holding the stop mark would end its vector early in any layout with both marks: the user is told too.
#include <string>
#include <string_view>
#include <vector>

#include "core/mDane.h"

struct ReadBackCheck {
    explicit ReadBackCheck(const mDane& table);

    bool infoLineNeeded = false;        // a headerless file that needs its info line after all
    std::vector<std::string> warnings;  // Windows-1250 texts for the user, given before the file is written

  private:
    // Whether the first line of the file holds the default start mark, and whether it would be taken for
    // an info line.
    void lookAtFirstLine(const mDane& table, std::string_view defaultStart, bool& star, bool& info) const;
    void findStopMarkInCells(const mDane& table);
};
