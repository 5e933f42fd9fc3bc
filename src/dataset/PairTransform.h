#pragma once
// One transformation run on a document, and the run on a training/test pair in which the test document
// receives the training document's codes. Shared by the desktop tasks and the batch tool.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dataset/Encoding.h"
#include "dataset/TransformSettings.h"
#include "dataset/UnseenValues.h"
#include "dataset/mApp.h"

// One document, no pair. Throws TextMessage.
void transformDocument(mApp& doc, const TransformSettings& s);

// Encodes the document as the test document of a run whose training run kept tables (null: none were
// kept, and the document is transformed on its own data): first its unseen values (checkUnseen, counted
// into counter, handled by policy), then the run with the tables handed over. Throws TextMessage.
void encodeAsTest(mApp& doc, const TransformSettings& s, std::shared_ptr<WorkTables> tables,
                  UnseenPolicy policy, UnseenCounter& counter);

// Hooks around each document of a pair run; the desktop task marks busy, runs progress, shows the data.
struct PairHooks {
    std::function<bool(mApp&)> before;                           // false: skip this document
    std::function<void(mApp&, const std::string* error)> after;  // error: the message text, or nullptr
};

struct PairOptions {
    UnseenPolicy unseen = UnseenPolicy::Part;  // for the values of the test document
    bool keepEncoding = false;                 // hand back the encoding of the training run
};

struct PairErrors {
    std::optional<std::string> training, test;
    std::optional<Encoding> encoding;  // with keepEncoding, when the training run succeeded
    UnseenReport unseen;               // the test document's values that the training document lacks
};

// The training document first, keeping its tables; then the test document with the handed-over tables
// (the training class numbers among them) and the training document's continuous flags. An error in the
// training run is reported through `after` and the test document is still processed. Returns the errors
// (training, test) for callers without hooks, and what the options ask for.
PairErrors transformPair(mApp& training, mApp& test, const TransformSettings& s, const PairHooks& hooks = {},
                         const PairOptions& options = {});
