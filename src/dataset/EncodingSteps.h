#pragma once
// Encodings as steps of the change recipe: an encoding applied to a document ("Zastosuj kodowanie…"), and
// the standardization of a training/test pair by the training document's figures.
#include <memory>

#include "dataset/ChangeStep.h"
#include "dataset/Encoding.h"
#include "dataset/UnseenValues.h"

// "Zastosowanie kodowania": the document encoded as the fitted run encoded its test document (it takes the
// encoding's class column, missing mark and flags); report, when given, receives its unseen values. A
// table of another width is refused with the message naming what does not fit, and nothing changes; a run
// that fails half way (the error policy) throws FailedChange.
std::unique_ptr<ChangeStep> applyEncodingStep(mApp& doc, std::shared_ptr<const Encoding> e,
                                              UnseenPolicy policy, UnseenReport* report = nullptr);

// "Standaryzacja" of a pair, one step on each document: the training document by its own figures (the
// dialog's settings), then the test document divided by those figures.
class PairStandardize {
  public:
    explicit PairStandardize(const StandardizeSettings& s) : settings_(s) {}

    std::unique_ptr<ChangeStep> trainingStep(mApp& doc);
    // Nothing happens when the training document's step made no figures.
    std::unique_ptr<ChangeStep> testStep(mApp& doc);
    // After the training step: its figures.
    const std::shared_ptr<const Encoding>& encoding() const { return encoding_; }

  private:
    StandardizeSettings settings_;
    std::shared_ptr<const Encoding> encoding_;
};
