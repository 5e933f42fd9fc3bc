#pragma once
// HistoryCommands: the main window's undo and redo of the active document's changes (a change of a pair on
// both documents), the memory budget that all histories share, and the question before a changed document
// closes (once for a pair when every document closes), with the save it may start.
#include <QObject>
#include <cstddef>
#include <functional>
#include <vector>

class DocumentArea;
class NoteLabel;
class QAction;
class TDokument;

class HistoryCommands : public QObject {
    Q_OBJECT
  public:
    // undo, redo: the commands whose captions name the next step; note: the status bar's note; saveToFolder
    // writes a document into the save folder. parent: the main window.
    HistoryCommands(DocumentArea* area, QAction* undo, QAction* redo, NoteLabel* note, std::size_t budget,
                    std::function<void(TDokument*)> saveToFolder, QWidget* parent);

    // Follows a new document's history and asks before it closes.
    void watch(TDokument* document);
    // Takes the newest change back, or does the last one taken back again.
    void undo();
    void redo();
    // The undo and redo commands for the active document.
    void update();

    // Asks every document to close (a busy one refuses; "Anuluj" stops); true when all closed.
    bool closeEvery();
    // The program is closing: it ends once the documents being saved before closing have closed.
    void setQuitting(bool quitting) { quitting_ = quitting; }
    bool savingAny() const;

  signals:
    // A document window has closed.
    void documentClosed();
    // The program was closing and every document has now closed.
    void everyDocumentClosed();

  private:
    void historyChanged();
    void step(bool forward);
    // Whether a changed document may close now: asks to save it (and its partner, when every document
    // closes).
    bool mayClose(TDokument* document);
    void closed();

    DocumentArea* area_;
    QAction* undo_;
    QAction* redo_;
    NoteLabel* note_;
    std::size_t budget_;
    std::function<void(TDokument*)> saveToFolder_;
    QWidget* parent_;
    bool closingAll_ = false;  // closing every document: a pair is asked about once
    bool quitting_ = false;
};
