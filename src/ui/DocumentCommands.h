#pragma once
// DocumentCommands: the commands of a document window's menu and of its grid's cell edit, one table row
// each. Each opens its dialog and applies what the user chose through the change recipe: a change of the
// whole table in a change task, a change of one cell or of the settings at once. The main window gives
// every document window its commands.
#include <QObject>
#include <QString>
#include <vector>

#include "core/mStruct.h"

class QAction;
class QWidget;
class TDokument;

class DocumentCommands : public QObject {
    Q_OBJECT
  public:
    // Fills the document's menu; the commands live as long as the window.
    explicit DocumentCommands(TDokument* document);

    // "Dyskretne/Ciągłe": the continuous-attribute marking window; the document is busy while it is open.
    void markContinuous();
    // "Standaryzacja": the standardization dialog, then the standardization on a worker.
    void standardize();
    // "Wyszukaj/Zamień": the search dialog from the grid's current cell; the next cell showing the text,
    // or the replacement on a worker.
    void searchOrReplace();
    // "Szukaj ponownie": the next cell showing the last search text.
    void searchAgain();
    // "Ustaw format": the file format dialog; nothing while a dialog of the document is open.
    void editFormat();
    // "Format KNN", "Format FSM", "Format C4.5", "Format CSV", "Format ARFF".
    void applyPreset(FormatType type);
    // "Klasa ?": the class column and the missing-value mark.
    void chooseClassColumn();
    // "Statystyka": the statistics window.
    void showStatistics();
    // "Odśwież okno": shows the data again, unless busy.
    void refresh();
    // "Opcje dokumentu": the priority and logging window; nothing while a dialog of the document is open.
    void editOptions();
    // The cell edit of a grid cell (1-based grid numbers, 0 taken as 1), unless busy. A cell outside the
    // table (the grid not yet shown again) is refused with the table's message.
    void editCell(int col, int row);
    // Why a cell cannot take text now (a task works on the document, or the text holds characters that the
    // document's encoding cannot hold); empty when it can.
    QString cellEditRefusal(const QString& text) const;
    // The cell at row, col (0-based) takes text, as the cell edit window and the edit in place store it:
    // an empty text is "Brak danej"; one step, shown at once; the text the cell holds already is no change.
    // A refusal (cellEditRefusal) is told in a notice over `over` and gives false: the edit goes on. A cell
    // outside the table is reported.
    bool storeCell(int row, int col, const QString& text, QWidget* over);

    // The preset command of a format (Knn, Fsm, C45, Csv or Arff).
    QAction* presetAction(FormatType type) const { return presets_[int(type) - int(FormatType::Knn)]; }

  private:
    void buildMenu();
    void findNext();
    bool markAlike(const std::vector<bool>& checked);
    // The preset of the document's format is checked; none for a user-defined format.
    void syncPresetChecks();

    TDokument* document_;
    QAction* presets_[5] = {};
};
