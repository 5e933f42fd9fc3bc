#include "tasks/TransformTasks.h"

#include <map>
#include <optional>

#include "dataset/ChangeStep.h"
#include "dataset/mApp.h"
#include "tasks/mTasks.h"

namespace {

TransformSettings type1(int mode, int start) {
    return TransformSettings::type1(type1Mode(mode), start);
}

TransformSettings type2(int procedure, bool firstWay) {
    return TransformSettings::type2(type2Procedure(procedure), firstWay);
}

// The name of the change in the documents' histories: the caption of the command.
std::string changeName(const TransformSettings& s) {
    return s.kind == TransformKind::Type1 ? "Transformacja typ1" : "Transformacja typ2";
}

int typeNumber(const TransformSettings& s) {
    return s.kind == TransformKind::Type1 ? 1 : 2;
}

void showAgain(const DocRef& doc) {
    doc.withWindow([](TaskDocument& d) { d.showData(); });
}

// A run that changed nothing shows nothing again: its progress bar empties as after a show.
void emptyProgress(const DocRef& doc) {
    doc.progress(ProgressParam::Step);
    doc.progress(ProgressParam::Done);
}

}  // namespace

// ---- one document ----

pTransformOne::pTransformOne(const TransformSettings& settings, TaskDocument* document)
    : settings_(settings), doc_(document) {}

void pTransformOne::work() {
    if (!doc_ || !doc_.exists()) return;
    if (settings_.kind == TransformKind::Type1) doc_.sendMain(Msg::StatusText, long(StatusText::Replacing));
    if (!doc_.markBusy(true)) return;
    pProgress progress(doc_, priority());
    // A failed run keeps what it rewrote; the step takes that back too. A run that changed nothing (no
    // column to convert) leaves no step, and says so.
    ChangeRecorder before = ChangeRecorder::table(doc_.data());
    const bool done = runReported(&progress, [&] { transformDocument(doc_.data(), settings_); });
    const bool unchanged = before.leftUnchanged();
    if (!unchanged) doc_.record(before.finish(changeName(settings_)));
    progress.stop();
    doc_.markBusy(false);
    if (!unchanged) return showAgain(doc_);
    emptyProgress(doc_);
    if (done)
        doc_.sendMain(Msg::StatusText, long(StatusText::Unchanged),
                      unchangedParam(typeNumber(settings_), UnchangedScope::Document));
}

// ---- a training document and its test document ----

pTransformPair::pTransformPair(const TransformSettings& settings, TaskDocument* test, TaskDocument* training)
    : settings_(settings), test_(test), training_(training) {}

const DocRef& pTransformPair::refOf(const mApp& data) const {
    return &data == training_.dataPtr().get() ? training_ : test_;
}

void pTransformPair::work() {
    if (!training_ || !test_) return;
    // Each document in turn: busy with its own progress bar, then idle and shown again. The two changes
    // are one step of the pair in the histories; a document the run left as it was keeps no step, and
    // the other's step is then its own.
    const std::uint64_t link = newChangeLink();
    std::optional<pProgress> progress;
    std::optional<ChangeRecorder> before;
    bool recorded[2] = {false, false}, unchanged[2] = {false, false};  // training, test
    PairHooks hooks;
    hooks.before = [&](mApp& data) {
        const DocRef& doc = refOf(data);
        if (!doc.markBusy(true)) return false;
        progress.emplace(doc, priority());
        before.emplace(ChangeRecorder::table(data));
        return true;
    };
    hooks.after = [&](mApp& data, const std::string* error) {
        const DocRef& doc = refOf(data);
        const int which = &doc == &training_ ? 0 : 1;
        if (error) reportFailure(&*progress, *error);
        const bool same = before->leftUnchanged();
        if (!same) {
            std::unique_ptr<ChangeStep> step = before->finish(changeName(settings_));
            if (which == 0 || recorded[0]) step->setLink(link);
            doc.record(std::move(step));
            recorded[which] = true;
        }
        unchanged[which] = same && !error;
        before.reset();
        progress.reset();
        doc.markBusy(false);
        if (same)
            emptyProgress(doc);
        else
            showAgain(doc);
    };
    runReported(nullptr, [&] { transformPair(training_.data(), test_.data(), settings_, hooks); });
    // The training document's step waited for a partner that kept none.
    if (recorded[0] && !recorded[1]) training_.unlinkChange(link);
    if (!unchanged[0] && !unchanged[1]) return;
    const UnchangedScope scope = unchanged[0] && unchanged[1] ? UnchangedScope::Pair
                                 : unchanged[0]               ? UnchangedScope::Training
                                                              : UnchangedScope::Test;
    training_.sendMain(Msg::StatusText, long(StatusText::Unchanged),
                       unchangedParam(typeNumber(settings_), scope));
}

pTransform1::pTransform1(int mode, int start, TaskDocument* document)
    : pTransformOne(type1(mode, start), document) {}

pTransform2::pTransform2(int procedure, bool firstWay, TaskDocument* document)
    : pTransformOne(type2(procedure, firstWay), document) {}

pTransform1A::pTransform1A(int mode, int start, TaskDocument* test, TaskDocument* training)
    : pTransformPair(type1(mode, start), test, training) {}

pTransform2A::pTransform2A(int procedure, bool firstWay, TaskDocument* test, TaskDocument* training)
    : pTransformPair(type2(procedure, firstWay), test, training) {}
