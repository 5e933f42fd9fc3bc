#pragma once
// The list of open document windows at the end of the "&Okno" menu, as desktop programs show it: one item per
// window, numbered, the active one checked; choosing one activates that window.
#include <QObject>
#include <QPointer>
#include <vector>

class QAction;
class QActionGroup;
class QMdiArea;
class QMenu;

class WindowList : public QObject {
    Q_OBJECT
  public:
    // The list is rebuilt each time the menu opens.
    WindowList(QMenu* menu, QMdiArea* area, QObject* parent);

    void rebuild();
    const std::vector<QAction*>& items() const { return items_; }

  private:
    QMenu* menu_;
    QMdiArea* area_;
    std::vector<QAction*> items_;   // the separator and the window items
    QPointer<QActionGroup> group_;  // owns the window items
    QPointer<QAction> separator_;
};
