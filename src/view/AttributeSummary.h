#pragma once
// The overview of a document's attributes (the "Atrybuty" panel): for each column whether it is the class
// column or flagged continuous, how many distinct values and missing cells it holds, for numbers their
// minimum, maximum, mean and standard deviation, and its distribution split by class: a histogram for a
// column of numbers, its most frequent values for any other. Computed from what the grid shows (a copy of
// a ShownTable), so that it can run on a worker while the document changes.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "view/ShownTable.h"

// What the overview needs of the document besides its cells.
struct AttributeSettings {
    std::string missingMark = "?";     // the document's bytes
    int classCol = -1;                 // the class column (0-based), -1 when none
    std::vector<unsigned char> flags;  // the continuous flags, one a column, or none
    std::vector<std::string> names;    // the attributes' names, one a column, or none
    // What the class column's numbers stand for (Column::classLabels), or none: a class is then labelled
    // "1 = Iris-setosa".
    std::vector<std::string> classNumbers;
    // Of the document's texts; the summaries' own texts ("Pozostałe", ...) are written in it too.
    TextEncoding encoding = TextEncoding::Cp1250;
};

// The class of each row and the classes' labels (the document's bytes), in the order of the labels (numbers
// by value, then texts), so that a class keeps its place when the rows are sorted or moved. Past kMaxClasses
// classes, the kMaxClasses - 1 most frequent keep their labels and the rest share "Pozostałe klasy". Without
// a class column every row is of one class, "Wszystkie".
struct RowClasses {
    static constexpr int kMaxClasses = 12;
    std::vector<std::uint8_t> ofRow;  // by the snapshot's row; empty without a class column
    std::vector<std::string> labels;
    TextEncoding encoding =
        TextEncoding::Cp1250;  // of the labels, the bars and the names summarised with them
};
RowClasses rowClasses(const ShownTable& shown, const AttributeSettings& settings);

// The bars of a chart, each split by class.
struct Distribution {
    bool histogram = false;
    std::vector<std::string> bars;                   // a label per bar (the document's bytes)
    std::vector<std::vector<std::uint64_t>> counts;  // counts[bar][class]
    std::vector<double> edges;                       // of a histogram: the bins' edges, one more than bins
};

struct AttributeSummary {
    static constexpr int kBins = 20;       // a histogram's bins
    static constexpr int kTopValues = 20;  // the values a bar chart shows before "Pozostałe"

    int column = 0;  // shown, 0-based
    std::string name;
    bool isClass = false;
    bool continuous = false;  // its continuous flag
    // Every cell that does not hold the missing mark holds a number, and one cell at least.
    bool numeric = false;
    std::uint64_t distinct = 0;  // distinct texts, the missing mark not counted
    std::uint64_t missing = 0;   // cells holding the missing mark (or never assigned)
    // Of a numeric column: the sample standard deviation (divisor n - 1; 0 for a single number).
    double min = 0, max = 0, mean = 0, sd = 0;
    // A histogram of kBins bins for a numeric column (one bin when all numbers are equal); for any other
    // column and the class column, its kTopValues most frequent values, most frequent first, and
    // "Pozostałe" for the rest.
    Distribution distribution;
};

// The summary of shown column col; none (column -1) when cancel stopped it.
AttributeSummary summarizeAttribute(const ShownTable& shown, int col, const AttributeSettings& settings,
                                    const RowClasses& classes, const std::atomic<bool>* cancel = nullptr);

// Every column's summary, the columns shared among up to `threads` threads; empty when cancel stopped it.
std::vector<AttributeSummary> summarizeAttributes(const ShownTable& shown, const AttributeSettings& settings,
                                                  const RowClasses& classes, int threads,
                                                  const std::atomic<bool>* cancel = nullptr);
