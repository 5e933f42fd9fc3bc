#pragma once
// Applying an encoding: a document (or the blocks of a file's rows, in order) is encoded exactly as the
// fitted run encoded its test document. The document takes the encoding's class column, missing mark and
// continuous flags; its unseen values are counted and handled by the policy.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dataset/Encoding.h"
#include "dataset/UnseenValues.h"
#include "dataset/ValueCounter.h"

class FileBatch;

// Throws the message naming the file, when its table has another number of columns than the encoding.
void checkColumns(const Encoding& e, int columns, const std::string& fileName);

// Encodes one document, or one block of a document's rows after another. Throws TextMessage.
class EncodingApplier {
  public:
    EncodingApplier(const Encoding& e, UnseenPolicy policy, const std::string& fileName);

    // Encodes the table of doc (the whole document, or its next block of rows) in place.
    void apply(mApp& doc);
    // The next block of a file, last telling whether it is the file's last: false when it is held to be
    // encoded with the blocks after it (a standardized column whose cells take values from later rows: a cell
    // without a number takes the next one); the next call encodes it in front of its own block.
    bool applyBlock(mApp& doc, bool last);

    // The direct procedure computes each file's probabilities from its own rows: a file encoded a block at
    // a time is counted first, block by block (count), then encoded with those counts.
    // Standardization by a radius whose upper bound is 0 leaves a column unchanged when any of its values
    // would be divided by it: the file is looked through first for such values too.
    bool countsFirst() const;
    void count(mApp& block);
    // After the counting: the blocks are encoded from the first again.
    void startEncoding();
    // Gives doc the encoding's class column, missing mark and continuous flags, as its training document
    // had them.
    void takeLayout(mApp& doc) const;

    const UnseenReport& unseen() const { return counter_.report(); }

  private:
    const Encoding& e_;
    UnseenPolicy policy_;
    std::string fileName_;
    std::shared_ptr<WorkTables> tables_;  // kept across the blocks: the class numbers grow in them
    UnseenCounter counter_;
    std::optional<ValueCounter> counts_;          // of the direct procedure's file
    std::optional<OccurrenceMatrix> fileCounts_;  // the same, for the engine
    // Standardization: the figures this file is divided by, the values each column carries into the next
    // block, and a block held for the blocks after it.
    std::vector<StandardizeFigure> figures_;
    std::vector<std::vector<float>> carried_;
    std::unique_ptr<mDane> held_;
};

// How a file is encoded a block of rows at a time.
struct FileEncoding {
    UnseenPolicy policy = UnseenPolicy::AsTransformed;
    std::function<void(mApp&)> beforeWrite;  // the options on writing, given each encoded block
    int blockRows = 1 << 16;
};

struct FileEncoded {
    UnseenReport unseen;
    std::vector<std::string> readWarnings, writeWarnings;
};

// Reads the file a block of rows at a time, encodes each block and writes it to output, staged in the
// batch: the bytes the pair run gives its test file, the whole file never held. Throws TextMessage (the
// batch then writes nothing).
FileEncoded encodeFile(const Encoding& e, const std::string& input, FileBatch& batch,
                       const std::string& output, const FileEncoding& how);

// The whole document at once, as "Zastosuj kodowanie..." does; returns its unseen values.
UnseenReport applyEncoding(const Encoding& e, mApp& doc, UnseenPolicy policy);
