#pragma once
// One transformation run on a document, and the run on a training/test pair in which the test document
// receives the training document's codes. Shared by the desktop tasks and the batch tool; the desktop runs
// them as steps of the change recipe.
#include <memory>
#include <optional>
#include <string>

#include "dataset/ChangeStep.h"
#include "dataset/Encoding.h"
#include "dataset/TransformSettings.h"
#include "dataset/UnseenValues.h"
#include "dataset/mApp.h"

// One document as a step ("Transformacja typ1" or "typ2"), which keeps the run's encoding; a run that fails
// half way throws FailedChange.
std::unique_ptr<ChangeStep> transformStep(mApp& doc, const TransformSettings& s);

// The batch forms: a transformation run (a random one applies its encoding, which holds the numbers drawn),
// and an encoding applied with the policy.
Replay transformReplay(const TransformSettings& s, std::shared_ptr<const Encoding> e);
Replay applyReplay(std::shared_ptr<const Encoding> e, UnseenPolicy policy);

// Encodes the document as the test document of a run whose training run kept tables (null: none were
// kept, and the document is transformed on its own data): first its unseen values (checkUnseen, counted
// into counter, handled by policy), then the run with the tables handed over. Throws TextMessage.
void encodeAsTest(mApp& doc, const TransformSettings& s, std::shared_ptr<WorkTables> tables,
                  UnseenPolicy policy, UnseenCounter& counter);

struct PairOptions {
    UnseenPolicy unseen = UnseenPolicy::AsTransformed;  // for the values of the test document
    bool keepEncoding = false;                          // keep the encoding of the training run
};

// The transformation of a pair, one document after the other: the training document first, whose work
// tables (its codes, its class numbers) and continuous flags (as they were before its run) this object
// keeps; then the test document, which takes those flags, so that both files encode the same columns, and
// is transformed with those tables, its values that the training document lacks counted (unseen) and
// handled by the policy. The tables are let go after the test document's run, or with this object.
class PairTransform {
  public:
    explicit PairTransform(const TransformSettings& s, const PairOptions& options = {})
        : settings_(s), options_(options) {}

    // Each throws TextMessage; an error of the training run leaves the test document's run possible.
    void training(mApp& doc);
    void test(mApp& doc);
    // The same as steps, which keep the encoding (with keepEncoding); a run that fails half way throws
    // FailedChange.
    std::unique_ptr<ChangeStep> trainingStep(mApp& doc);
    std::unique_ptr<ChangeStep> testStep(mApp& doc);

    const TransformSettings& settings() const { return settings_; }
    // With keepEncoding, after a training run that succeeded: its encoding ("Zapisz kodowanie…").
    const std::optional<Encoding>& encoding() const { return encoding_; }
    // After the test run: the test document's values that the training document lacks.
    const UnseenReport& unseen() const { return unseen_; }

  private:
    TransformSettings settings_;
    PairOptions options_;
    std::shared_ptr<WorkTables> tables_;
    unsigned char matrixOk_ = 0;
    std::optional<Flags> flags_;
    std::optional<Encoding> encoding_;
    std::shared_ptr<const Encoding> shared_;  // the steps' copy of it
    UnseenReport unseen_;
};

struct PairErrors {
    std::optional<std::string> training, test;
    std::optional<Encoding> encoding;  // with keepEncoding, when the training run succeeded
    UnseenReport unseen;               // the test document's values that the training document lacks
};

// Both documents of a pair, the training document first; an error of the training run is returned and the
// test document is still transformed.
PairErrors transformPair(mApp& training, mApp& test, const TransformSettings& s,
                         const PairOptions& options = {});
