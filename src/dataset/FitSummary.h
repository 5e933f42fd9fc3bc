#pragma once
// FitSummary: what a fit needs of the rows of a dataset, gathered a block of rows at a time, part by part:
// the class labels in order of first occurrence with their rows, per counted column its distinct values in
// order of first occurrence with their counts per class, and for standardization by the largest value each
// column's largest value. Summaries of consecutive parts merge, in the parts' order, into the summary of
// the whole, and the encoding made from it equals the encoding of one fit over the whole
// (encodingFromSummary). Standardization by the radius needs the mean of the whole before the deviations,
// so it is fitted over a whole file (two passes), never in parts.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dataset/Encoding.h"
#include "dataset/ValueCounter.h"

class FileBatch;

struct FitSummary {
    Encoding layout;  // the settings and the training layout, without tables
    std::optional<ValueCounter> counts;
    std::vector<float> maxima;  // standardization by the largest value: per figure column
    std::vector<int> maxColumns;
    long long rows = 0;

    // Starts the summary of a document's first block: which columns are counted follows from the settings
    // and the layout.
    static FitSummary start(const Encoding& settings, const mApp& firstBlock);
    // The next block of rows.
    void add(const mDane& block);
    // The summary of the part after this one (the same settings and layout, else a message naming them).
    void merge(const FitSummary& later, const std::string& laterName);
};

// The columns a summary counts for the settings and layout of e.
std::vector<int> summaryColumns(const Encoding& e);

// The encoding of the whole from its summary; type 1 mode 4 draws its random values here.
Encoding encodingFromSummary(const FitSummary& s);

// The summary of a file read a block of rows at a time, the settings in e (its layout is the file's, with
// the options on reading applied by `read` to each block). Throws TextMessage.
FitSummary summarizeFile(const Encoding& settings, const std::string& file,
                         const std::function<void(mApp&)>& read, int blockRows = 1 << 16);
// The encoding of a file fitted a block of rows at a time (standardization by the radius in two passes).
Encoding fitFile(const Encoding& settings, const std::string& file, const std::function<void(mApp&)>& read,
                 int blockRows = 1 << 16);

// The summary file (".mpart"): the lines of the encoding file, its first line "morvel-encoding-part".
std::string summaryText(const FitSummary& s);
FitSummary parseSummary(std::string_view text, const std::string& fileName);
FitSummary loadSummary(const std::string& fileName);
void stageSummary(FileBatch& batch, const std::string& fileName, const FitSummary& s);
