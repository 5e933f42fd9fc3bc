// Runs one editing command of the desktop program on an open dataset as a user would (the command, its
// dialog, OK) and reports how long it takes from OK until the grid shows the result (for Copy: until the
// text is on the clipboard), in wall time and in processor time of the whole program, and how long the
// user-interface thread was kept from its events meanwhile: the longest gap between two ticks of a 10 ms
// timer (wall time, which on a busy machine includes waiting for a processor) and the most processor time
// the thread spent between two ticks (its own work). Usage: gui_edit FILE cut|copy|replace|standardize|pca
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <functional>

#include "GuiBench.h"
#include "ui/DeleteCopyDialog.h"
#include "ui/DocumentCommands.h"
#include "ui/PCAUnit.h"
#include "ui/mStandaryzacja.h"
#include "ui/mSzukanieUnit.h"

namespace {

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The user-interface thread's longest pause between two ticks of a 10 ms timer, in wall and thread time.
class PauseMeter {
  public:
    PauseMeter() {
        ticker_.setInterval(10);
        QObject::connect(&ticker_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            const double cpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            longest_ = std::max(longest_, now - last_);
            longestCpu_ = std::max(longestCpu_, cpu - lastCpu_);
            last_ = now;
            lastCpu_ = cpu;
        });
    }
    void start() {
        clock_.start();
        last_ = 0;
        longest_ = 0;
        lastCpu_ = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        longestCpu_ = 0;
        processCpu_ = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        ticker_.start();
    }
    qint64 elapsed() const { return clock_.elapsed(); }
    double processCpu() const { return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processCpu_; }
    qint64 longest() const { return longest_; }
    double longestCpu() const { return longestCpu_; }

  private:
    QTimer ticker_;
    QElapsedTimer clock_;
    qint64 last_ = 0, longest_ = 0;
    double lastCpu_ = 0, longestCpu_ = 0, processCpu_ = 0;
};

// Calls act with the modal dialog of type T once it is open.
template <typename T>
void whenModal(std::function<void(T*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start();
}

// Runs the event loop (without spinning) until done.
void waitUntil(const std::function<bool()>& done) {
    if (!done()) runUntil(done, 5);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gui_edit FILE cut|copy|replace|standardize|pca\n");
        return 2;
    }
    GuiBench bench(argc, argv);
    TmMorvel& window = bench.window;
    const QByteArray operation = argv[2];
    TDokument* d = bench.open(QFile::decodeName(argv[1]));
    const GridSnapshot* shown = d->model()->snapshot();
    auto redisplayed = [&] { return d->model()->snapshot() != shown && !d->isBusy(); };
    PauseMeter meter;

    if (operation == "cut" || operation == "copy") {
        QGuiApplication::clipboard()->clear();
        window.action(operation == "cut" ? "Cut1" : "Copy1")->trigger();
        DeleteCopyDialog* dialog = nullptr;
        waitUntil([&] { return (dialog = window.findChild<DeleteCopyDialog*>()) != nullptr; });
        if (operation == "copy") dialog->rowsButton()->click();
        dialog->fromEdit()->setText("1");
        dialog->toEdit()->setText(operation == "cut" ? "1" : "10000");
        meter.start();
        dialog->okButton()->click();
        if (operation == "cut")
            waitUntil(redisplayed);
        else
            waitUntil([&] { return !QGuiApplication::clipboard()->text().isEmpty() && !d->isBusy(); });
    } else if (operation == "replace") {
        whenModal<TWyszukajForm>([&](TWyszukajForm* form) {
            form->replaceButton()->click();
            form->searchEdit()->setText("v1_3");
            form->replaceEdit()->setText("X");
            meter.start();
            form->okButton()->click();
        });
        d->findChild<DocumentCommands*>()->searchOrReplace();
        waitUntil(redisplayed);
    } else if (operation == "standardize") {
        whenModal<TStandaryzacjaForm>([&](TStandaryzacjaForm* form) {
            meter.start();
            form->findChild<QPushButton*>("OK")->click();
        });
        d->findChild<DocumentCommands*>()->standardize();
        waitUntil(redisplayed);
    } else if (operation == "pca") {
        whenModal<TPCAForm>([&](TPCAForm* form) {
            meter.start();
            form->okButton()->click();
        });
        window.edits()->pca();
        waitUntil(redisplayed);
    } else {
        std::fprintf(stderr, "unknown operation %s\n", operation.constData());
        return 2;
    }
    const qint64 ms = meter.elapsed();
    std::printf(
        "%s: %.2f s wall, %.2f s CPU; user-interface thread: longest gap %lld ms, longest work %.0f ms; "
        "grid %d x %d\n",
        operation.constData(), ms / 1000.0, meter.processCpu(), static_cast<long long>(meter.longest()),
        meter.longestCpu() * 1000, d->model()->rowCount(), d->model()->columnCount());
    return 0;
}
