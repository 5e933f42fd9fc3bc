#include "dataset/PairTransform.h"

#include "core/TextMessage.h"

void transformDocument(mApp& doc, const TransformSettings& s) {
    if (s.kind == TransformKind::Type1)
        doc.transformType1(s.mode, s.start);
    else
        doc.transformType2(s.procedure, s.firstWay);
}

std::unique_ptr<ChangeStep> transformStep(mApp& doc, const TransformSettings& s) {
    return ChangeRecorder::table(doc).run(changeName(s.operation()), [&] { transformDocument(doc, s); });
}

// ---- PairTransform ----

void PairTransform::training(mApp& doc) {
    flags_.reset();
    if (const Flags* f = doc.getContinuous()) flags_ = *f;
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
}

void PairTransform::test(mApp& doc) {
    if (flags_)
        doc.setContinuous(*flags_);
    else
        doc.clearContinuous();
    doc.tables = std::move(tables_);
    doc.matrixOk = matrixOk_;
    doc.buildTables = 0;
    doc.keepTables = 0;
    try {
        transformDocument(doc, settings_);
    } catch (...) {
        doc.buildTables = 1;
        throw;
    }
    doc.buildTables = 1;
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

PairErrors transformPair(mApp& training, mApp& test, const TransformSettings& s) {
    PairTransform pair(s);
    PairErrors errors;
    errors.training = caught([&] { pair.training(training); });
    errors.test = caught([&] { pair.test(test); });
    return errors;
}
