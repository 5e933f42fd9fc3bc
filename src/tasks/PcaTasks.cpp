#include "tasks/PcaTasks.h"

#include <QApplication>
#include <QMessageBox>

#include "core/Messages.h"
#include "pca/PcaSteps.h"
#include "tasks/TextCodec.h"

namespace {

// A message of the task in its box, after a beep (from the task's thread, which waits for the OK).
void show(const TaskMessage& message) {
    if (message.title == txt::kError) return reportError(message.text);
    const QString title = fromCp1250(message.title), text = fromCp1250(message.text);
    runOnUi(QPointer<QObject>(QCoreApplication::instance()), [&] {
        QApplication::beep();
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
    });
}

}  // namespace

PcaTaskBase::PcaTaskBase(TaskDocument* main, TaskDocument* second) : main_(main), second_(second) {}

template <typename Work>
void PcaTaskBase::finishWith(Work work) {
    if (!main_) return;
    PcaChanges changes;
    // A failure that is no text message (memory) leaves the tables as they were, like the messages do.
    runReported(nullptr, [&] { changes = work(&main_.data(), second_ ? &second_.data() : nullptr); });
    if (changes.main) main_.record(std::move(changes.main));
    if (changes.second) second_.record(std::move(changes.second));
    for (const TaskMessage& message : changes.outcome.messages) show(message);
    // Only this task's documents leave the busy state: a document that another task is still working on
    // stays busy.
    main_.markBusy(false);
    if (second_) second_.markBusy(false);
}

pPCATask::pPCATask(const mPCAOption& options, TaskDocument* main, TaskDocument* second)
    : PcaTaskBase(main, second), options_(options) {}

void pPCATask::work() {
    finishWith([this](mApp* main, mApp* second) { return pcaWithSteps(options_, *main, second); });
}

pPCAKombinacja::pPCAKombinacja(std::string vectorsFile, TaskDocument* main, TaskDocument* second)
    : PcaTaskBase(main, second), vectorsFile_(std::move(vectorsFile)) {}

void pPCAKombinacja::work() {
    finishWith(
        [this](mApp* main, mApp* second) { return combinationWithSteps(*main, second, vectorsFile_); });
}
