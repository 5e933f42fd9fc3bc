#pragma once
// One transformation run on a document, and the run on a training/test pair in which the test document
// receives the training document's codes. Shared by the desktop tasks and the batch tool; the desktop runs
// them as steps of the change recipe.
#include <memory>
#include <optional>
#include <string>

#include "dataset/ChangeStep.h"
#include "dataset/Operations.h"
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
    Operation operation() const { return kind == TransformKind::Type1 ? Operation::Type1 : Operation::Type2; }
};

// One document, no pair. Throws TextMessage.
void transformDocument(mApp& doc, const TransformSettings& s);
// The same as a step ("Transformacja typ1" or "typ2"); a run that fails half way throws FailedChange.
std::unique_ptr<ChangeStep> transformStep(mApp& doc, const TransformSettings& s);

// The transformation of a pair, one document after the other: the training document first, whose work
// tables (its codes, its class numbers) and continuous flags (as they were before its run) this object
// keeps; then the test document, which takes those flags, so that both files encode the same columns, and
// is transformed with those tables. The tables are let go after the test document's run, or with this
// object.
class PairTransform {
  public:
    explicit PairTransform(const TransformSettings& s) : settings_(s) {}

    // Each throws TextMessage; an error of the training run leaves the test document's run possible.
    void training(mApp& doc);
    void test(mApp& doc);
    // The same as steps; a run that fails half way throws FailedChange.
    std::unique_ptr<ChangeStep> trainingStep(mApp& doc);
    std::unique_ptr<ChangeStep> testStep(mApp& doc);

    const TransformSettings& settings() const { return settings_; }

  private:
    TransformSettings settings_;
    std::shared_ptr<WorkTables> tables_;
    unsigned char matrixOk_ = 0;
    std::optional<Flags> flags_;
};

struct PairErrors {
    std::optional<std::string> training, test;
};

// Both documents of a pair, the training document first; an error of the training run is returned and the
// test document is still transformed.
PairErrors transformPair(mApp& training, mApp& test, const TransformSettings& s);
