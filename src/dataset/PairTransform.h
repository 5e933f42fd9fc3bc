#pragma once
// One transformation run on a document, and the run on a training/test pair in which the test document
// receives the training document's codes. Shared by the desktop tasks and the batch tool.
#include <functional>
#include <optional>
#include <string>

#include "dataset/mApp.h"

enum class TransformKind { Type1, Type2 };

struct TransformSettings {
    TransformKind kind;
    Type1Mode mode = Type1Mode::Random;                  // Typ1 (type 1)
    int start = 0;                                       // Typ1Start (type-1 first-letter mode)
    Type2Procedure procedure = Type2Procedure::Vectors;  // Typ2 (type 2)
    bool firstWay = true;                                // FastSlow (type 2)

    static TransformSettings type1(Type1Mode mode, int start) { return {TransformKind::Type1, mode, start}; }
    static TransformSettings type2(Type2Procedure procedure, bool firstWay) {
        return {TransformKind::Type2, Type1Mode::Random, 0, procedure, firstWay};
    }
};

// One document, no pair. Throws TextMessage.
void transformDocument(mApp& doc, const TransformSettings& s);

// Hooks around each document of a pair run; the desktop task marks busy, runs progress, shows the data.
struct PairHooks {
    std::function<bool(mApp&)> before;                           // false: skip this document
    std::function<void(mApp&, const std::string* error)> after;  // error: the message text, or nullptr
};

struct PairErrors {
    std::optional<std::string> training, test;
};

// The training document first, keeping its tables; then the test document with the handed-over tables
// (the training class numbers among them) and the training document's continuous flags. An error in the
// training run is reported through `after` and the test document is still processed. Returns the errors
// (training, test) for callers without hooks.
PairErrors transformPair(mApp& training, mApp& test, const TransformSettings& s, const PairHooks& hooks = {});
