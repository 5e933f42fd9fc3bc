#include "dataset/PairTransform.h"

#include "core/TextMessage.h"

std::unique_ptr<ChangeStep> transformStep(mApp& doc, const TransformSettings& s) {
    return ChangeRecorder::table(doc).run(changeName(s.operation()), [&] { transformDocument(doc, s); });
}

void encodeAsTest(mApp& doc, const TransformSettings& s, std::shared_ptr<WorkTables> tables,
                  UnseenPolicy policy, UnseenCounter& counter) {
    if (tables) checkUnseen(doc, s, *tables, policy, counter);
    doc.tables = std::move(tables);
    doc.buildTables = 0;
    doc.keepTables = 0;
    try {
        transformDocument(doc, s);
    } catch (...) {
        doc.buildTables = 1;
        throw;
    }
    doc.buildTables = 1;
}

// ---- PairTransform ----

void PairTransform::training(mApp& doc) {
    flags_.reset();
    encoding_.reset();
    if (const Flags* f = doc.getContinuous()) flags_ = *f;
    const TrainingLayout layout = trainingLayout(doc);
    doc.keepTables = 1;
    try {
        transformDocument(doc, settings_);
    } catch (...) {
        doc.keepTables = 0;
        tables_ = std::move(doc.tables), matrixOk_ = doc.matrixOk;
        throw;
    }
    doc.keepTables = 0;
    tables_ = std::move(doc.tables), matrixOk_ = doc.matrixOk;
    if (options_.keepEncoding && tables_) encoding_ = encodingFromTables(settings_, layout, *tables_);
}

void PairTransform::test(mApp& doc) {
    if (flags_)
        doc.setContinuous(*flags_);
    else
        doc.clearContinuous();
    doc.matrixOk = matrixOk_;
    UnseenCounter counter(doc.fileName());
    try {
        encodeAsTest(doc, settings_, std::move(tables_), options_.unseen, counter);
    } catch (...) {
        unseen_ = counter.report();
        throw;
    }
    unseen_ = counter.report();
}

std::unique_ptr<ChangeStep> PairTransform::trainingStep(mApp& doc) {
    return ChangeRecorder::table(doc).run(changeName(settings_.operation()), [&] { training(doc); });
}

std::unique_ptr<ChangeStep> PairTransform::testStep(mApp& doc) {
    return ChangeRecorder::table(doc).run(changeName(settings_.operation()), [&] { test(doc); });
}

// ---- both documents ----

namespace {

template <typename Run>
std::optional<std::string> caught(Run run) {
    try {
        run();
    } catch (const TextMessage& e) {
        return e.text();
    }
    return std::nullopt;
}

}  // namespace

PairErrors transformPair(mApp& training, mApp& test, const TransformSettings& s, const PairOptions& options) {
    PairTransform pair(s, options);
    PairErrors errors;
    errors.training = caught([&] { pair.training(training); });
    errors.encoding = pair.encoding();
    errors.test = caught([&] { pair.test(test); });
    errors.unseen = pair.unseen();
    return errors;
}
