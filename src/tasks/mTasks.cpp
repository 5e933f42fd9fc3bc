/*
 * Tasks that run on a worker thread and move a document's data between files, the dataset and the
 * grid. Each takes its document through a DocRef, marks it busy before touching the data and
 * releases it afterwards, with a pProgress driving the progress display meanwhile. Window-side
 * steps such as marking the document saved go through withWindow. Failures are caught by
 * runReported or runSave, which return whether the work succeeded. showTable is shared: pShow
 * calls it, and so does pUsuwanie.
 */
#include "tasks/mTasks.h"

#include <algorithm>
#include <optional>

#include "core/Messages.h"
#include "core/WorkerPool.h"
#include "dataset/SaveDocuments.h"
#include "dataset/mApp.h"
#include "tasks/TextCodec.h"
#include "view/GridSnapshot.h"

// ---- pRead ----

pRead::pRead(std::string fileName, TaskDocument* document, const ReadOptions& options)
    : fileName_(std::move(fileName)), options_(options), doc_(document) {}

void pRead::work() {
    // The task does nothing when markBusy(true) reports that the document could not be taken.
    if (!doc_ || !doc_.markBusy(true)) return;
    pProgress progress(doc_, priority());
    const bool read = runReported(&progress, [&] {
        doc_.data().load(fileName_, options_);
        // A file that loads without error but holds no vectors is still a failed read, through
        // this thrown message.
        if (!doc_.data().getTable()->hasData())
            throw TextMessage(txt::kNoVectorsHead + fileName_ + txt::kNoVectorsTail);
    });
    progress.stop();
    // A failed read closes the window through closeUnread instead of marking anything saved.
    if (!read) {
        doc_.withWindow([](TaskDocument& d) { d.closeUnread(); });
        return;
    }
    // Copied out first, so the same list serves both the window and the message box.
    const std::vector<std::string> warnings = doc_.data().loadWarnings();
    doc_.withWindow([&](TaskDocument& d) {
        d.markSaved();
        d.showFileWarnings(warnings);
    });
    // Besides the window's own display, the warnings also get one box, converted from Windows-1250
    // and separated by blank lines.
    if (!warnings.empty()) {
        QStringList texts;
        for (const std::string& text : warnings) texts << fromCp1250(text);
        showMessage(MessageTitle::Warning, texts.join(QStringLiteral("\n\n")));
    }
    doc_.markBusy(false);
}

// ---- pWrite ----

pWrite::pWrite(std::string fileName, TaskDocument* document)
    : fileName_(std::move(fileName)), doc_(document) {}

void pWrite::work() {
    if (!doc_ || !doc_.exists()) return;
    doc_.progress(ProgressParam::Step);
    if (!doc_.markBusy(true)) return;
    pProgress progress(doc_, priority());
    // runSave supplies the force flag to the save. The window is marked saved only on success, but
    // the document is released either way.
    if (runSave(&progress, [&](bool force) { doc_.data().save(fileName_, force); })) {
        const std::vector<std::string> warnings = doc_.data().saveWarnings();
        doc_.withWindow([&](TaskDocument& d) {
            d.markSaved();
            d.showFileWarnings(warnings);
        });
    }
    doc_.markBusy(false);
    doc_.progress(ProgressParam::Done);
    progress.stop();
}

// ---- pWritePair ----

pWritePair::pWritePair(std::string trainingFile, TaskDocument* training, std::string testFile,
                       TaskDocument* test)
    : trainingFile_(std::move(trainingFile)),
      testFile_(std::move(testFile)),
      training_(training),
      test_(test) {}

void pWritePair::work() {
    if (!training_ || !test_ || !training_.exists() || !test_.exists()) return;
    // The loops below treat both documents alike, training first.
    const DocRef* both[] = {&training_, &test_};
    for (const DocRef* doc : both) doc->progress(ProgressParam::Step);
    if (!training_.markBusy(true)) return;
    // When the test document cannot be taken, the training document, already busy, is released
    // before leaving.
    if (!test_.markBusy(true)) return (void)training_.markBusy(false);
    // optional lets each pProgress be built in place, and only once both documents are busy.
    std::optional<pProgress> progress[2];
    progress[0].emplace(training_, priority());
    progress[1].emplace(test_, priority());
    // Only the training document's progress goes to runSave, since savePair writes both files in
    // one call.
    const bool saved = runSave(&*progress[0], [&](bool force) {
        savePair(training_.data(), trainingFile_, test_.data(), testFile_, force);
    });
    for (const DocRef* doc : both) {
        // Each document is released and its progress ended whatever the outcome; only the saved
        // mark and the warnings depend on saved.
        const std::vector<std::string> warnings = doc->data().saveWarnings();
        if (saved)
            doc->withWindow([&](TaskDocument& d) {
                d.markSaved();
                d.showFileWarnings(warnings);
            });
        doc->markBusy(false);
        doc->progress(ProgressParam::Done);
    }
    for (auto& p : progress) p->stop();
}

// ---- pShow ----

pShow::pShow(TaskDocument* document) : doc_(document) {}

void pShow::work() {
    // Asked after a read is started, it looks often: the grid shows the table soon after the read ends.
    if (!doc_ || !doc_.markBusyWhenIdle(std::chrono::milliseconds(20))) return;
    showTable(doc_);
    doc_.markBusy(false);
}

void showTable(const DocRef& doc) {
    // The document is busy: nothing changes its table while the snapshot is taken.
    CharWidths widths{};
    // When withWindow reports the window unavailable, no snapshot is built.
    const bool shown = doc.withWindow([&](TaskDocument& d) {
        sendMessage(d.mainWindow(), Msg::StatusText, StatusText::Showing);
        d.handleMessage(Msg::Progress, long(ProgressParam::Step), 0);
        widths = d.charWidths();
    });
    if (!shown) return;
    int percent = 0;
    // Progress is passed on only in steps of at least ten points. With percent at 20, a share of
    // 0.29 is dropped, while 0.31 is shown and sets percent to 31.
    auto progress = [&](double share) {
        if (int(share * 100) < percent + 10) return;
        percent = int(share * 100);
        doc.withWindow([&](TaskDocument& d) { d.progressDisplay().showShare(share); });
    };
    const mApp& data = doc.data();
    const mDane* table = data.getTable();
    // One worker per column, capped by the dataset's thread count, and a missing or column-less
    // table still gets one. With 8 threads and 3 columns the pool has 3.
    WorkerPool pool(std::min(data.threads(), unsigned(std::max(table ? table->cols() : 1, 1))));
    auto snapshot = GridSnapshot::build(table, progress, &widths,
                                        {data.getContinuous(), data.encoding(), data.byteOrderMark()}, &pool);
    // The Shown text and the Done progress are sent only after the grid has received the snapshot.
    doc.withWindow([&](TaskDocument& d) {
        d.showSnapshot(snapshot);
        sendMessage(d.mainWindow(), Msg::StatusText, StatusText::Shown);
        d.handleMessage(Msg::Progress, long(ProgressParam::Done), 0);
    });
}
