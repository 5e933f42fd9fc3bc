#pragma once
// The document popup's commands on its data: "Standaryzacja", "Wyszukaj/Zamień" and "Szukaj ponownie".
// Searching walks the texts the grid shows and moves the grid's current cell; replacing and standardizing
// change the table on a worker thread and show it again.
#include <QObject>

class QAction;
class QMenu;
class TDokument;

class DocumentEditCommands : public QObject {
    Q_OBJECT
  public:
    explicit DocumentEditCommands(TDokument* document);

    void standardize();
    void searchOrReplace();
    void searchAgain();
    // From the cell below the grid's current one, column by column to the end of the table, for the last
    // search text; the first cell showing exactly that text becomes the current cell.
    void findNext();

  private:
    TDokument* document_;
};
