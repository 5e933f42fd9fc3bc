#pragma once
// The list of recently opened files in the "&Plik" menu, newest first, kept in the settings store under
// "RecentFiles". Choosing an item opens the file again.
#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QMenu;

class RecentFiles : public QObject {
    Q_OBJECT
  public:
    static constexpr int kMaxFiles = 8;

    // The items go into menu just before `before`, followed by a separator of their own; open is called with
    // the full path of a chosen item.
    RecentFiles(QMenu* menu, QAction* before, std::function<void(const QString&)> open, QObject* parent);

    // Puts the file at the top of the list (once) and stores the list.
    void add(const QString& path);
    void remove(const QString& path);
    const QStringList& files() const { return files_; }
    const std::vector<QAction*>& items() const { return items_; }

  private:
    void store() const;
    void rebuild();

    QMenu* menu_;
    QAction* before_;
    std::function<void(const QString&)> open_;
    QStringList files_;
    std::vector<QAction*> items_;  // the file items and their separator, owned by the menu
};
