#include "tasks/mTasks.h"

#include <QProgressBar>
#include <thread>

#include "dataset/mApp.h"
#include "view/GridSnapshot.h"

namespace {
constexpr long kBusy = 0;
constexpr long kIdle = 1;
constexpr long kStep = 0;
constexpr long kDone = 1;
}  // namespace

// ---- pRead ----

pRead::pRead(std::string fileName, TaskDocument* document) : fileName_(std::move(fileName)), doc_(document) {}

void pRead::work() {
    if (!doc_ || !doc_.send(Msg::Busy, kBusy)) return;
    pProgress progress(doc_, priority());
    runReported(&progress, [&] { doc_.data().load(fileName_); });
    doc_.send(Msg::Busy, kIdle);
    progress.stop();
}

// ---- pWrite ----

pWrite::pWrite(std::string fileName, TaskDocument* document)
    : fileName_(std::move(fileName)), doc_(document) {}

void pWrite::work() {
    if (!doc_ || !doc_.exists()) return;
    doc_.send(Msg::Progress, kStep);
    if (!doc_.send(Msg::Busy, kBusy)) return;
    pProgress progress(doc_, priority());
    runReported(&progress, [&] { doc_.data().save(fileName_); });
    doc_.send(Msg::Busy, kIdle);
    doc_.send(Msg::Progress, kDone);
    progress.stop();
}

// ---- pShow ----

pShow::pShow(TaskDocument* document) : doc_(document) {}

bool pShow::waitThenMarkBusy() const {
    for (;;) {
        // Looking at the flag and marking busy happen in one step, so no other task slips in between.
        bool marked = false;
        if (!doc_.withWindow([&](TaskDocument& d) {
                if (d.isBusy()) return;
                d.handleMessage(Msg::Busy, kBusy, 0);
                marked = true;
            }))
            return false;
        if (marked) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
}

void pShow::work() {
    if (!doc_ || !waitThenMarkBusy()) return;
    // The document is busy: nothing changes its table while the snapshot is taken.
    doc_.sendMain(Msg::StatusText, kShowing);
    doc_.send(Msg::Progress, kStep);
    int shown = 0;
    auto snapshot = GridSnapshot::build(doc_.data().getTable(), [&](double share) {
        const int percent = int(share * 100);
        if (percent < shown + 10) return;
        shown = percent;
        doc_.withWindow([&](TaskDocument& d) {
            QProgressBar* bar = d.progressBar();
            bar->setValue(std::max(bar->value(), int(bar->maximum() * share)));
        });
    });
    doc_.withWindow([&](TaskDocument& d) { d.showSnapshot(snapshot); });
    doc_.sendMain(Msg::StatusText, kShown);
    doc_.send(Msg::Progress, kDone);
    doc_.send(Msg::Busy, kIdle);
}
