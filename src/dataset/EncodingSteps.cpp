/*
 * Wraps encoding runs as recorded change steps. Each function captures the state of the document
 * through ChangeRecorder before changing it, then attaches a Replay that holds the encoding and
 * its policy, so the step can be run again. PairStandardize ties two documents together:
 * trainingStep fits and keeps the encoding, and testStep reuses that same encoding, so it must be
 * called after trainingStep to do anything.
 */
#include "dataset/EncodingSteps.h"

#include "dataset/EditSteps.h"
#include "dataset/EncodingApply.h"
#include "dataset/Operations.h"
#include "dataset/PairTransform.h"

std::unique_ptr<ChangeStep> applyEncodingStep(mApp& doc, std::shared_ptr<const Encoding> e,
                                              UnseenPolicy policy, UnseenReport* report) {
    const mDane* t = doc.getTable();
    // No encoding, no table or a table without data gives no step rather than an error.
    if (!e || !t || !t->hasData()) return nullptr;
    // The width is checked before recording starts, so a refused table leaves the document
    // unchanged and records nothing.
    checkColumns(*e, t->cols(), doc.fileName());
    UnseenReport unseen;
    auto step = ChangeRecorder::table(doc).run(changeName(Operation::ApplyEncoding),
                                               [&] { unseen = applyEncoding(*e, doc, policy); });
    // report is written only after run returns, so a run that throws leaves it untouched.
    if (report) *report = std::move(unseen);
    return withReplay(std::move(step), applyReplay(std::move(e), policy));
}

std::unique_ptr<ChangeStep> PairStandardize::trainingStep(mApp& doc) {
    // Cleared first, so a training step that finds no columns leaves testStep with nothing to
    // apply.
    encoding_.reset();
    const std::vector<int> cols = standardizeColumns(doc, settings_.scope, settings_.columnNumber);
    if (cols.empty()) return nullptr;
    // The columns are captured before fitStandardize runs, and finish records the step against
    // that capture.
    ChangeRecorder before = ChangeRecorder::columns(doc, cols);
    Replay replay = standardizeReplay(settings_);
    replay.encoding = encoding_ = std::make_shared<const Encoding>(fitStandardize(doc, settings_));
    return withReplay(before.finish(changeName(Operation::Standardize)), std::move(replay));
}

std::unique_ptr<ChangeStep> PairStandardize::testStep(mApp& doc) {
    if (!encoding_ || !doc.getTable() || !doc.getTable()->hasData()) return nullptr;
    checkColumns(*encoding_, doc.getTable()->cols(), doc.fileName());
    std::vector<int> cols;
    // The test document is changed only in the columns the training figures name.
    for (const StandardizeFigure& f : encoding_->figures) cols.push_back(f.column);
    if (cols.empty()) return nullptr;
    ChangeRecorder before = ChangeRecorder::columns(doc, cols);
    // The test document is divided by the training document's own figures with AsTransformed. Its
    // replay shares the same encoding object rather than fitting again.
    applyEncoding(*encoding_, doc, UnseenPolicy::AsTransformed);
    return withReplay(before.finish(changeName(Operation::Standardize)),
                      applyReplay(encoding_, UnseenPolicy::AsTransformed));
}
