/*
 * Keeps the recent-file list in memory, mirrors it to the settings store and rebuilds its menu
 * items after each change. The constructor reads and trims the stored list. add and remove edit
 * the list; store then writes it, and rebuild replaces the old actions with new ones inserted
 * before the anchor action.
 */
#include "ui/RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "ui/MorvelSettings.h"

namespace {
const char* const kKey = "RecentFiles";
}

RecentFiles::RecentFiles(QMenu* menu, QAction* before, std::function<void(const QString&)> open,
                         QObject* parent)
    : QObject(parent), menu_(menu), before_(before), open_(std::move(open)) {
    files_ = settingsStore().value(kKey).toStringList();
    while (files_.size() > kMaxFiles) files_.removeLast();
    rebuild();
}

void RecentFiles::add(const QString& path) {
    // Removing first keeps each path once, so adding a listed path moves it to the top instead of
    // duplicating it.
    files_.removeAll(path);
    files_.prepend(path);
    while (files_.size() > kMaxFiles) files_.removeLast();
    store();
    rebuild();
}

void RecentFiles::remove(const QString& path) {
    files_.removeAll(path);
    store();
    rebuild();
}

void RecentFiles::store() const {
    QSettings values = settingsStore();
    values.setValue(kKey, files_);
    values.sync();
}

void RecentFiles::rebuild() {
    for (QAction* item : items_) {
        menu_->removeAction(item);
        // deleteLater lets an item whose triggered signal is still being handled outlive this
        // call.
        item->deleteLater();
    }
    items_.clear();
    for (qsizetype i = 0; i < files_.size(); ++i) {
        const QString path = files_[i];
        // Captions read like "&3 data.txt": the digit is the item's mnemonic, and the full path
        // goes to the status and tool tips.
        const QString caption = QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName());
        auto* item = new QAction(caption, menu_);
        item->setObjectName(QStringLiteral("Recent%1").arg(i + 1));
        item->setStatusTip(QDir::toNativeSeparators(path));
        item->setToolTip(item->statusTip());
        // The path is captured by value, so each item opens its own file even after files_
        // changes.
        connect(item, &QAction::triggered, this, [this, path] { open_(path); });
        menu_->insertAction(before_, item);
        items_.push_back(item);
    }
    // The separator is kept in items_ so that the next rebuild removes it along with the file
    // items.
    if (!items_.empty()) items_.push_back(menu_->insertSeparator(before_));
}
