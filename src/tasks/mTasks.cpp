#include "tasks/mTasks.h"

#include <thread>

#include "dataset/mApp.h"
#include "view/GridSnapshot.h"

// ---- pRead ----

pRead::pRead(std::string fileName, TaskDocument* document) : fileName_(std::move(fileName)), doc_(document) {}

void pRead::work() {
    if (!doc_ || !doc_.markBusy(true)) return;
    pProgress progress(doc_, priority());
    if (runReported(&progress, [&] { doc_.data().load(fileName_); }))
        doc_.withWindow([](TaskDocument& d) { d.markSaved(); });
    doc_.markBusy(false);
    progress.stop();
}

// ---- pWrite ----

pWrite::pWrite(std::string fileName, TaskDocument* document)
    : fileName_(std::move(fileName)), doc_(document) {}

void pWrite::work() {
    if (!doc_ || !doc_.exists()) return;
    doc_.progress(ProgressParam::Step);
    if (!doc_.markBusy(true)) return;
    pProgress progress(doc_, priority());
    if (runReported(&progress, [&] { doc_.data().save(fileName_); }))
        doc_.withWindow([](TaskDocument& d) { d.markSaved(); });
    doc_.markBusy(false);
    doc_.progress(ProgressParam::Done);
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
                d.handleMessage(Msg::Busy, long(BusyParam::Busy), 0);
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
    doc_.sendMain(Msg::StatusText, long(StatusText::Showing));
    doc_.progress(ProgressParam::Step);
    CharWidths widths{};
    doc_.withWindow([&](TaskDocument& d) { widths = d.charWidths(); });
    int shown = 0;
    auto progress = [&](double share) {
        const int percent = int(share * 100);
        if (percent < shown + 10) return;
        shown = percent;
        doc_.withWindow([&](TaskDocument& d) { d.showProgressShare(share); });
    };
    auto snapshot = GridSnapshot::build(doc_.data().getTable(), progress, &widths);
    doc_.withWindow([&](TaskDocument& d) { d.showSnapshot(snapshot); });
    doc_.sendMain(Msg::StatusText, long(StatusText::Shown));
    doc_.progress(ProgressParam::Done);
    doc_.markBusy(false);
}
