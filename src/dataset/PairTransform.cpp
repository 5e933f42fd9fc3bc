#include "dataset/PairTransform.h"

#include "core/TextMessage.h"

void transformDocument(mApp& doc, const TransformSettings& s) {
    if (s.kind == TransformKind::Type1)
        doc.transformType1(s.mode, s.start);
    else
        doc.transformType2(s.procedure, s.firstWay);
}

namespace {

std::optional<std::string> runReported(mApp& doc, const TransformSettings& s, const PairHooks& hooks) {
    std::optional<std::string> error;
    try {
        transformDocument(doc, s);
    } catch (const TextMessage& e) {
        error = e.text();
    }
    if (hooks.after) hooks.after(doc, error ? &*error : nullptr);
    return error;
}

}  // namespace

PairErrors transformPair(mApp& training, mApp& test, const TransformSettings& s, const PairHooks& hooks) {
    PairErrors errors;
    // Both files encode the same columns: the test document takes the training document's flags as they
    // were before its run.
    std::optional<Flags> flags;
    if (const Flags* f = training.getContinuous()) flags = *f;
    if (!hooks.before || hooks.before(training)) {
        training.keepTables = 1;
        errors.training = runReported(training, s, hooks);
        training.keepTables = 0;
    }
    if (hooks.before && !hooks.before(test)) {
        training.freeTables();
        return errors;
    }
    if (flags)
        test.setContinuous(*flags);
    else
        test.clearContinuous();
    test.tables = training.tables;
    test.matrixOk = training.matrixOk;
    test.buildTables = 0;
    training.freeTables();
    test.keepTables = 0;
    errors.test = runReported(test, s, hooks);
    test.buildTables = 1;
    return errors;
}
