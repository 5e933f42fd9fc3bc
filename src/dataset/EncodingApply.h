#pragma once
// Applying an encoding: a document (or the blocks of a file's rows, in order) is encoded exactly as the
// fitted run encoded its test document. The document takes the encoding's class column, missing mark and
// continuous flags; its unseen values are counted and handled by the policy.
#include <memory>
#include <string>

#include "dataset/Encoding.h"
#include "dataset/UnseenValues.h"

// Throws the message naming the file, when its table has another number of columns than the encoding.
void checkColumns(const Encoding& e, int columns, const std::string& fileName);

// Encodes one document, or one block of a document's rows after another. Throws TextMessage.
class EncodingApplier {
  public:
    EncodingApplier(const Encoding& e, UnseenPolicy policy, const std::string& fileName);

    // Encodes the table of doc (the whole document, or its next block of rows) in place.
    void apply(mApp& doc);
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
};

// The whole document at once, as "Zastosuj kodowanie..." does; returns its unseen values.
UnseenReport applyEncoding(const Encoding& e, mApp& doc, UnseenPolicy policy);
