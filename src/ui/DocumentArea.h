#pragma once
// DocumentArea: the frame's area of document windows. It makes each document window with the commands of
// its menu, lists the open documents, knows which of them form training/test pairs, and arranges them.
#include <QMdiArea>
#include <string>
#include <vector>

class TDokument;

class DocumentArea : public QMdiArea {
    Q_OBJECT
  public:
    // mainWindow receives the documents' messages to the main window.
    DocumentArea(QObject* mainWindow, QWidget* parent);

    // A new document window for the file name, shown, with the next pair number.
    TDokument* addDocument(const std::string& fileName);
    std::vector<TDokument*> documents() const;  // in the frame's child order
    TDokument* activeDocument() const;

    // The index of the last paired document with this pair number and the opposite test flag; -1 when
    // none or when fewer than two documents are open.
    int findPartner(int pairNumber, bool isTest) const;
    TDokument* partnerOf(const TDokument* document) const;
    // The document just opened pairs with every other document not yet paired whose name agrees with its
    // name up to the first point.
    void pairNewDocument(TDokument* document);

    // The visible windows one under another (side by side when vertical), dividing the area evenly.
    void arrange(bool vertical);

  signals:
    void documentAdded(TDokument* document);

  private:
    QObject* main_;
};

// True when one of the documents given is busy.
bool anyBusy(const TDokument* document, const TDokument* partner);
