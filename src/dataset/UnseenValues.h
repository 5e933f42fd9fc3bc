#pragma once
// Values of a test or applied document that the training data never held: found column by column before
// the document is encoded with the training tables, counted for the report (per column the cells and the
// first few values) and handled as the unseen policy says. A cell holding the missing mark is never such
// a value.
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "dataset/Encoding.h"

struct UnseenColumn {
    int column = 0;  // 0-based
    bool classColumn = false;
    long long cells = 0;             // cells holding values the training data never held
    std::size_t distinct = 0;        // how many different ones (at most UnseenReport::kCounted)
    std::vector<std::string> first;  // the first of them (at most UnseenReport::kShown), as they occur
};

// What the desktop shows after a pair transformation or an applied encoding, and the batch tool prints.
struct UnseenReport {
    static constexpr std::size_t kShown = 5;
    static constexpr std::size_t kCounted = 100000;

    std::string fileName;               // of the document encoded
    std::vector<UnseenColumn> columns;  // the columns with such values, in column order

    bool empty() const { return columns.empty(); }
    // Polish lines (Windows-1250), one per column, headed by a line naming the file.
    std::vector<std::string> lines() const;
};

// Counts the unseen values of one document over the blocks of its rows.
class UnseenCounter {
  public:
    explicit UnseenCounter(std::string fileName) { report_.fileName = std::move(fileName); }
    // Values of column c met cells times (first is whether the value is met for the first time in this
    // document's blocks so far, decided here).
    void add(int c, bool classColumn, std::string_view value, long long cells);
    const UnseenReport& report() const { return report_; }

  private:
    UnseenColumn& column(int c, bool classColumn);
    UnseenReport report_;
    std::vector<std::unordered_set<std::string>> seen_;  // per entry of report_.columns
};

// Finds the values of the document's table (its class column, and the columns its own flags leave to be
// converted) that the training tables of a run with settings s do not hold; counts them, and then, with
// UnseenPolicy::Missing, puts the missing mark in their cells, or with UnseenPolicy::Error throws a message
// naming the first of them and the column.
void checkUnseen(mApp& doc, const TransformSettings& s, const WorkTables& tables, UnseenPolicy policy,
                 UnseenCounter& counter);
