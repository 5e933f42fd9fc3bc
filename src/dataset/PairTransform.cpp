#include "dataset/PairTransform.h"

#include "core/TextMessage.h"

void transformDocument(mApp& doc, const TransformSettings& s) {
    if (s.kind == TransformKind::Type1)
        doc.transformType1(s.mode, s.start);
    else
        doc.transformType2(s.procedure, s.firstWay);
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

namespace {

template <typename Run>
std::optional<std::string> runReported(mApp& doc, const PairHooks& hooks, Run run) {
    std::optional<std::string> error;
    try {
        run();
    } catch (const TextMessage& e) {
        error = e.text();
    }
    if (hooks.after) hooks.after(doc, error ? &*error : nullptr);
    return error;
}

}  // namespace

PairErrors transformPair(mApp& training, mApp& test, const TransformSettings& s, const PairHooks& hooks,
                         const PairOptions& options) {
    PairErrors errors;
    // Both files encode the same columns: the test document takes the training document's flags as they
    // were before its run.
    std::optional<Flags> flags;
    if (const Flags* f = training.getContinuous()) flags = *f;
    if (!hooks.before || hooks.before(training)) {
        const TrainingLayout layout = trainingLayout(training);
        training.keepTables = 1;
        errors.training = runReported(training, hooks, [&] { transformDocument(training, s); });
        training.keepTables = 0;
        if (options.keepEncoding && !errors.training && training.tables)
            errors.encoding = encodingFromTables(s, layout, *training.tables);
    }
    if (hooks.before && !hooks.before(test)) {
        training.freeTables();
        return errors;
    }
    if (flags)
        test.setContinuous(*flags);
    else
        test.clearContinuous();
    std::shared_ptr<WorkTables> tables = std::move(training.tables);
    test.matrixOk = training.matrixOk;
    UnseenCounter counter(test.fileName());
    errors.test =
        runReported(test, hooks, [&] { encodeAsTest(test, s, std::move(tables), options.unseen, counter); });
    errors.unseen = counter.report();
    return errors;
}
