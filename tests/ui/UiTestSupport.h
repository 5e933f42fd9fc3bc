#pragma once
// Helpers of the window tests: a main window with its own settings store and working folder, files
// opened through the Open command, waiting for the tasks, and answering message boxes as a user would.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "dataset/mApp.h"
#include "ui/DocumentArea.h"
#include "ui/DocumentCommands.h"
#include "ui/DocumentGrid.h"
#include "ui/DocumentProgress.h"
#include "ui/EditCommands.h"
#include "ui/FileCommands.h"
#include "ui/GridModel.h"
#include "ui/GridCommands.h"
#include "ui/HistoryCommands.h"
#include "ui/MainDesktop.h"
#include "ui/PolishTranslations.h"
#include "ui/mDokument.h"
#include "ui/mainMorvel.h"

// Qt's own texts in Polish, as the program loads them at start-up.
inline void installTestTranslations() {
    installPolishTranslations(*QCoreApplication::instance());
}
Q_COREAPP_STARTUP_FUNCTION(installTestTranslations)

inline QString sample(const char* name) {
    return QStringLiteral(MORVEL_DATA_DIR "/") + QString::fromLatin1(name);
}

// A temporary settings store and working folder for the whole test program.
class UiEnvironment {
  public:
    UiEnvironment() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath("settings"));
        QDir().mkpath(dir_.filePath("work"));
        QDir::setCurrent(dir_.filePath("work"));
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString work(const QString& name = {}) const { return dir_.filePath("work/" + name); }
    void clearSettings() { QSettings(QSettings::IniFormat, QSettings::UserScope, "Morvel danych").clear(); }

  private:
    QTemporaryDir dir_;
};

// Answers the message boxes that appear, as a user pressing OK, and keeps their titles and texts.
class BoxWatcher {
  public:
    BoxWatcher() {
        timer_.setInterval(30);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            titles.append(box->windowTitle());
            texts.append(box->text());
            box->accept();
        });
        timer_.start();
    }
    QStringList titles;
    QStringList texts;

  private:
    QTimer timer_;
};

// Opens a file through the Open command, the chooser standing in for the dialog.
inline TDokument* openThroughCommand(TmMorvel& window, const QString& path, int filterIndex = 4) {
    window.setFileChooser([path, filterIndex](const FileRequest&) {
        return FileChoice{true, path, filterIndex};
    });
    const std::size_t before = window.documents().size();
    window.files()->open();
    return window.documents().size() > before ? window.documents().back() : nullptr;
}

// Waits until the document shows a snapshot other than `previous` and is idle.
inline bool waitShown(TDokument* document, const GridSnapshot* previous = nullptr, int timeoutMs = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(10);
        const GridSnapshot* now = document->model()->snapshot();
        if (now && now != previous && !document->isBusy()) return true;
    }
    return false;
}

// The command of a format preset in the document's menu.
inline QAction* presetAction(TDokument* document, FormatType type) {
    return document->findChild<DocumentCommands*>()->presetAction(type);
}

inline QString cell(TDokument* document, int row, int col) {
    return document->model()->cellText(row, col);
}

inline QStringList rowTexts(TDokument* document, int row) {
    QStringList out;
    for (int c = 0; c < document->model()->columnCount(); ++c) out << cell(document, row, c);
    return out;
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens the training and test files of a sample and waits until both are shown.
inline std::pair<TDokument*, TDokument*> openPair(TmMorvel& w, const char* training, const char* test) {
    TDokument* a = openThroughCommand(w, sample(training));
    TDokument* b = openThroughCommand(w, sample(test));
    if (!waitShown(a) || !waitShown(b)) return {nullptr, nullptr};
    return {a, b};
}

// Opens a file and makes its document the active one, its grid focused, as after a click on it.
inline TDokument* openActive(TmMorvel& w, const QString& path) {
    TDokument* d = openThroughCommand(w, path);
    if (!waitShown(d)) return nullptr;
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) return nullptr;
    w.area()->setActiveSubWindow(d);
    d->grid()->setFocus();
    return d;
}

inline bool activate(TmMorvel& w, TDokument* d) {
    w.area()->setActiveSubWindow(d);
    QElapsedTimer clock;
    clock.start();
    while (w.activeDocument() != d && clock.elapsed() < 5000) QTest::qWait(10);
    return w.activeDocument() == d;
}

// Answers the next message box with the button of the given text, as a user would click it, and keeps its
// text.
class BoxAnswer {
  public:
    explicit BoxAnswer(QString button) : button_(std::move(button)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            text = box->text();
            ++asked;
            for (QAbstractButton* b : box->buttons())
                if (b->text() == button_) return b->click();
            box->reject();
        });
        timer_.start();
    }
    QString text;
    int asked = 0;

  private:
    QString button_;
    QTimer timer_;
};

// Acts on a modal dialog of the given class as soon as it is open (call before the command that opens it).
template <typename Dialog>
void whenModalOpens(const std::function<void(Dialog*)>& act) {
    QTimer::singleShot(0, [act] {
        Dialog* dialog = nullptr;
        if (QTest::qWaitFor(
                [&] { return (dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())); }))
            act(dialog);
    });
}

// The name a screen reader hears for a widget.
inline QString accessibleName(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

// What a screen reader announces a widget as (a window, a button, a filler ...).
inline QAccessible::Role accessibleRole(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->role() : QAccessible::NoRole;
}

// The window itself and every control in it that the Tab key reaches, when they have no accessible name.
inline QStringList unnamedControls(QWidget* window) {
    QStringList out;
    if (accessibleName(window).isEmpty()) out << QString::fromLatin1(window->metaObject()->className());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window)) continue;
        if (accessibleName(w).isEmpty())
            out << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('/') + w->objectName();
    }
    return out;
}
