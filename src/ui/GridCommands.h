#pragma once
// GridCommands: the main window's commands on the active document's grid as spreadsheets offer them:
// copying a block to the system clipboard, pasting a block over cells, clearing a block, sorting the rows;
// and the views that follow the active document, the "Atrybuty" panel and the status bar's figures.
#include <QObject>

#include "dataset/BlockSteps.h"

class AttributePanel;
class DocumentArea;
class QMainWindow;
class QMdiSubWindow;
class QMenu;
class TableStatus;

class GridCommands : public QObject {
    Q_OBJECT
  public:
    // The panel docks in window; its switch goes into windowMenu.
    GridCommands(DocumentArea* area, QMainWindow* window, QMenu* windowMenu);

    // "Kopiuj zaznaczenie": the selected block on the system clipboard as tab-separated text.
    void copyBlock();
    // "Wklej w zaznaczenie": the clipboard's tab-separated block over the cells from the selection's first.
    void pasteBlock();
    // "Wyczyść zaznaczenie": the missing mark in every selected cell.
    void clearBlock();
    // "Sortuj rosnąco", "Sortuj malejąco": the rows by the column of the current cell.
    void sortRows(SortOrder order);

    AttributePanel* attributePanel() const { return attributes_; }
    TableStatus* tableStatus() const { return tableStatus_; }

  signals:
    // A block went to the system clipboard.
    void copied();

  private:
    // The views follow the document last active: a dialog taking the focus leaves them as they are.
    void follow(QMdiSubWindow* window);

    DocumentArea* area_;
    QMainWindow* window_;
    AttributePanel* attributes_ = nullptr;
    TableStatus* tableStatus_ = nullptr;
};
