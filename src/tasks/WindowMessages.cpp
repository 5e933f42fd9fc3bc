/*
 * Hands work and messages from task threads to the user-interface thread, and shows the program's
 * message boxes. runOnUi does the hand-over: it runs the work at once when already on that thread,
 * or else queues it there with a blocking connection so the caller waits. sendMessage and
 * showMessage both go through runOnUi, so a handler or a box has finished before the sender goes
 * on. A QPointer guard is checked on the user-interface thread just before the work runs, and the
 * work is skipped when the guarded object is gone.
 */
#include "tasks/WindowMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "tasks/TextCodec.h"

namespace {

// The application object's thread is the user-interface thread. runOnUi needs this test because a
// blocking queued call made from that same thread would deadlock.
bool onUiThread() {
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Windows that take messages implement MessageTarget beside QObject, and the cross-cast finds that
// handler; any other object gives 0.
long deliver(QObject* target, Msg msg, long wParam, long lParam) {
    auto* receiver = dynamic_cast<MessageTarget*>(target);
    return receiver ? receiver->handleMessage(msg, wParam, lParam) : 0;
}

}  // namespace

bool runOnUi(const QPointer<QObject>& guard, const std::function<void()>& work) {
    // A task still winding down while the program ends finds no user-interface thread to hand work to.
    if (!QCoreApplication::instance()) return false;
    if (onUiThread()) {
        if (!guard) return false;
        work();
        return true;
    }
    // ran is written on the user-interface thread and read here only after the blocking call has
    // returned, so capturing it by reference holds for the whole call.
    bool ran = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            // The guard is checked again here, on the thread that runs the work, right before it
            // runs.
            if (!guard) return;
            work();
            ran = true;
        },
        Qt::BlockingQueuedConnection);
    return ran;
}

long sendMessage(const QPointer<QObject>& target, Msg msg, long wParam, long lParam) {
    long result = 0;
    // result stays 0 when runOnUi skips the lambda because the target is gone.
    runOnUi(target, [&] { result = deliver(target.data(), msg, wParam, lParam); });
    return result;
}

long sendMessage(QObject* target, Msg msg, long wParam, long lParam) {
    return sendMessage(QPointer<QObject>(target), msg, wParam, lParam);
}

// High breaks out to the final return, and so would any value outside the three.
QThread::Priority threadPriority(TaskPriority priority) {
    switch (priority) {
        case TaskPriority::Low:
            return QThread::IdlePriority;
        case TaskPriority::Normal:
            return QThread::NormalPriority;
        case TaskPriority::High:
            break;
    }
    return QThread::HighestPriority;
}

void reportError(const std::string& cp1250Text) {
    reportError(fromCp1250(cp1250Text));
}

void showMessage(MessageTitle title, const QString& text, QWidget* parent, bool beep) {
    // Taken before the hop, so a parent deleted before the box opens reads as null and the box
    // falls back to the active window.
    const QPointer<QWidget> owner(parent);
    runOnUi(QPointer<QObject>(QCoreApplication::instance()), [&] {
        if (beep) QApplication::beep();
        const bool error = title == MessageTitle::Error;
        // Attention is the one title that gets neither the error nor the warning caption, so it
        // shows "Uwaga".
        const QString caption = error                            ? QStringLiteral("Błąd")
                                : title == MessageTitle::Warning ? QStringLiteral("Ostrzeżenie")
                                                                 : QStringLiteral("Uwaga");
        // Only Error gets the critical icon; Attention and Warning both show the warning icon.
        QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Warning, caption, text, QMessageBox::Ok,
                        owner ? owner.data() : QApplication::activeWindow());
        // exec runs a nested event loop, so the waiting task stays blocked until OK is pressed.
        box.exec();
    });
}

void reportError(const QString& text) {
    showMessage(MessageTitle::Error, text);
}
