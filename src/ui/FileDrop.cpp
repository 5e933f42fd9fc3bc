/*
 * Turns drags onto a window into calls of the open function. The filter accepts a drag or a drop
 * only when its data carries at least one local file URL. On a drop it hands all such paths to the
 * function by a queued call, after the event has returned. Drags with no local file, and every
 * other event, go on to the window untouched.
 */
#include "ui/FileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

// Keeps only the URLs that name local files, in the drag's order. Null data, data without URLs, or
// only remote URLs give an empty list, which the filter reads as a drag to refuse.
QStringList localFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

}  // namespace

FileDrop::FileDrop(QWidget* window, std::function<void(const QStringList&)> open)
    : QObject(window), open_(std::move(open)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (localFiles(drag->mimeData()).isEmpty()) return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList files = localFiles(drop->mimeData());
            if (files.isEmpty()) return false;
            drop->acceptProposedAction();
            // Opened after the drop has ended, so that a message about a file does not hold the drag source.
            QMetaObject::invokeMethod(
                this, [this, files] { open_(files); }, Qt::QueuedConnection);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}
