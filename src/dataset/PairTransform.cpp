/*
 * Transformations run as recorded steps with their batch forms, for one document or for a
 * training/test pair. For a pair, training runs first with keepTables set, so the run leaves its
 * work tables on the document. The object then takes those tables, matrixOk and the continuous
 * flags as they were before the run. test must come after training: it restores those flags and
 * hands the tables to encodeAsTest, which runs with buildTables cleared. The tables leave the
 * object there. transformPair runs both halves and turns each half's TextMessage into a returned
 * error.
 */
#include "dataset/PairTransform.h"

#include "core/TextMessage.h"
#include "dataset/EncodingLines.h"
#include "dataset/Replay.h"

Replay transformReplay(const TransformSettings& s, std::shared_ptr<const Encoding> e) {
    Replay r;
    // A random type1 run can only be replayed by applying its kept encoding. Without that encoding
    // there is no batch form.
    if (s.kind == TransformKind::Type1 && s.mode == Type1Mode::Random) {
        // The random numbers drawn are the encoding's: applied, it writes them again.
        if (!e) return Replay::none("transformacja losowa bez zachowanego kodowania");
        r = applyReplay(std::move(e), UnseenPolicy::AsTransformed);
        return r;
    }
    // Non-random runs replay as their own command with the mode and start, or the procedure and
    // way. The encoding still rides along when one was kept.
    if (s.kind == TransformKind::Type1)
        r = {batchCommand(Operation::Type1),
             {"--mode", replay::number(int(s.mode)), "--start", replay::number(s.start)}};
    else
        r = {batchCommand(Operation::Type2),
             {"--procedure", replay::number(int(s.procedure)), "--way", s.firstWay ? "first" : "second"}};
    r.encoding = std::move(e);
    return r;
}

Replay applyReplay(std::shared_ptr<const Encoding> e, UnseenPolicy policy) {
    Replay r{batchCommand(Operation::ApplyEncoding), {"--unseen", std::string(unseenWord(policy))}};
    r.encoding = std::move(e);
    return r;
}

std::unique_ptr<ChangeStep> transformStep(mApp& doc, const TransformSettings& s) {
    std::shared_ptr<const Encoding> e;
    // The run happens inside a table recorder. e is filled only when transformKeepingEncoding
    // returns an encoding, and transformReplay needs that for the random case.
    std::unique_ptr<ChangeStep> step = ChangeRecorder::table(doc).run(changeName(s.operation()), [&] {
        if (std::optional<Encoding> kept = transformKeepingEncoding(doc, s))
            e = std::make_shared<const Encoding>(std::move(*kept));
    });
    return withReplay(std::move(step), transformReplay(s, std::move(e)));
}

void encodeAsTest(mApp& doc, const TransformSettings& s, std::shared_ptr<WorkTables> tables,
                  UnseenPolicy policy, UnseenCounter& counter) {
    // Unseen values are checked only against a training run's tables. With none, the document is
    // transformed on its own data.
    if (tables) checkUnseen(doc, s, *tables, policy, counter);
    doc.tables = std::move(tables);
    doc.buildTables = 0;
    doc.keepTables = 0;
    // buildTables is set back to 1 on both the throwing and the normal path, so a failed run does
    // not leave the document unable to build its own tables later.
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
    // A fresh run clears what a previous run kept, so that a failing run leaves no stale flags or
    // encoding.
    flags_.reset();
    encoding_.reset();
    // The flags are copied before transformDocument runs, so the test document later gets the
    // columns as marked before the training run.
    if (const Flags* f = doc.getContinuous()) flags_ = *f;
    const TrainingLayout layout = trainingLayout(doc);
    doc.keepTables = 1;
    try {
        transformDocument(doc, settings_);
    } catch (...) {
        // Even when the run throws, keepTables is cleared and any tables it left are taken. The
        // test run can then still go ahead, as the header promises.
        doc.keepTables = 0;
        tables_ = std::move(doc.tables), matrixOk_ = doc.matrixOk;
        throw;
    }
    doc.keepTables = 0;
    tables_ = std::move(doc.tables), matrixOk_ = doc.matrixOk;
    // An encoding is made only when keepEncoding was asked for and the run left tables.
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
        // tables_ is moved out here, so a second test call would have no tables to hand over.
        encodeAsTest(doc, settings_, std::move(tables_), options_.unseen, counter);
    } catch (...) {
        // The unseen report is stored on both paths, so unseen() reflects the values counted
        // before a failure too.
        unseen_ = counter.report();
        throw;
    }
    unseen_ = counter.report();
}

std::unique_ptr<ChangeStep> PairTransform::trainingStep(mApp& doc) {
    std::unique_ptr<ChangeStep> step =
        ChangeRecorder::table(doc).run(changeName(settings_.operation()), [&] { training(doc); });
    // The steps share one immutable copy of the encoding, which goes into this step's replay and
    // later into testStep's apply replay.
    if (encoding_) shared_ = std::make_shared<const Encoding>(*encoding_);
    return withReplay(std::move(step), transformReplay(settings_, shared_));
}

std::unique_ptr<ChangeStep> PairTransform::testStep(mApp& doc) {
    // The test document is encoded as apply encodes a file: with the training run's encoding, its own class
    // column and missing mark being the encoding's.
    const TrainingLayout own = trainingLayout(doc);
    Replay replay = applyReplay(shared_, options_.unseen);
    if (!shared_)
        replay = Replay::none("transformacja pliku testowego bez kodowania pliku uczącego");
    else if (own.columns != shared_->columns || own.classColumn != shared_->classColumn ||
             own.missingMark != shared_->missingMark)
        replay = Replay::none(
            "plik testowy ma inną kolumnę klasy, brakującą wartość lub liczbę kolumn niż uczący");
    std::unique_ptr<ChangeStep> step =
        ChangeRecorder::table(doc).run(changeName(settings_.operation()), [&] { test(doc); });
    return withReplay(std::move(step), std::move(replay));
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
    // The encoding is read right after the training half, and the test half runs even when
    // training returned an error.
    errors.training = caught([&] { pair.training(training); });
    errors.encoding = pair.encoding();
    errors.test = caught([&] { pair.test(test); });
    errors.unseen = pair.unseen();
    return errors;
}
