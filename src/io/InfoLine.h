#pragma once
// What the first line of a dataset file tells the reader: the layout its info line names (KNN, FSM, or an
// INF line with its separator and marks), the counts it announces, and so which of the three readers
// reads the file. The reader and the check that a written file reads back both ask here.
#include <optional>
#include <string_view>

#include "core/mStruct.h"

struct InfoLine {
    std::optional<FormatType> type;  // KNN, FSM, User (an INF line naming its separator), or none
    mFormat format;                  // the reader's format after the line
    int rows = 0;                    // announced; 0 when not (or below 1)
    int cols = 0;
};

// The reader's view of a file's first line (without its line end), starting from the reader's format.
InfoLine readInfoLine(std::string_view line, const mFormat& start);

enum class VectorReader {
    Marks,     // start and stop marks around each vector (KNN, INF with both marks)
    StopMark,  // vectors ending at a stop mark (an FSM info line)
    Generic,   // the separator and the columns found from the data
};

VectorReader readerFor(const InfoLine& info);
