#pragma once
// TmMorvel: the main window. The frame of the document windows; it keeps the user's settings, offers the
// commands of the menus and the toolbar, shows hints and status texts, and knows the training/test pairs.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <vector>

#include "tasks/WindowMessages.h"
#include "ui/FileChooser.h"
#include "ui/MorvelSettings.h"

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;
class TDokument;
class TMorvel1;
class TMorvel2;
class TSchowek;

class TmMorvel : public QMainWindow, public MessageTarget {
    Q_OBJECT
  public:
    explicit TmMorvel(QWidget* parent = nullptr);
    ~TmMorvel() override;

    long handleMessage(Msg msg, long wParam, long lParam) override;

    // ---- commands ----
    void newData();
    void open();
    void save();
    void saveAs();
    void transform1();
    void transform2();
    // ---- editing commands (MainEditCommands.cpp) ----
    void cut();
    void copy();
    void paste();
    void showClipboard();
    void pca();
    void showOptions1();
    void showOptions2();
    void tileOneUnderAnother();
    void tileSideBySide();
    void cascade();
    // Asks every document to close (a busy one refuses) and writes the settings; true when all closed.
    bool closeAll();

    void enableCommands();
    void disableCommands();

    // ---- documents and pairs ----
    std::vector<TDokument*> documents() const;  // in the frame's child order
    TDokument* activeDocument() const;
    // The index of the last paired document with this pair number and the opposite test flag; -1 when
    // none or when fewer than two documents are open.
    int findPartner(int pairNumber, bool isTest) const;
    TDokument* partnerOf(const TDokument* document) const;
    void pairNewDocument(TDokument* document);

    MorvelSettings& settings() { return settings_; }
    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    QMdiArea* area() const { return area_; }
    QString statusText() const;
    QAction* action(const char* name) const;  // by the command's name, e.g. "Save1", "Trans1"
    QMenu* windowMenu() const { return windowMenu_; }
    TMorvel1* options1() const;
    TMorvel2* options2() const;
    TSchowek* clipboardWindow() const;  // none until Copy, Paste or "Pokaż schowek" needs it

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildActions();
    void buildMenus();
    void buildToolBar();
    QAction* makeAction(const char* name, const QString& caption, const QKeySequence& key,
                        const QString& hint, const std::function<void()>& slot);
    void setDocumentCommandsEnabled(bool enabled);
    void setStatus(const QString& text);
    long onCommandState(long wParam);
    long onStatusText(long wParam, long lParam);
    long onPartnerFormat(long pairNumber, long formatAndTest);
    long onBusyAll(long wParam);
    TDokument* addDocument(const std::string& fileName);
    void arrange(bool vertical);
    template <typename Single, typename Pair>
    void startTransform(Single single, Pair pair);
    bool refusedBusy(const TDokument* document, const TDokument* partner) const;
    void startDeleteCopy(bool deleteMode);
    TSchowek*
    reloadedClipboard();  // the clipboard window with the system clipboard's text, made when missing

    MorvelSettings settings_;
    FileChooser chooser_ = chooseWithDialog;
    QMdiArea* area_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    std::vector<QAction*> documentCommands_;
    std::vector<QAction*> windowButtons_;
    bool toolTipsOn_ = true;
    QPointer<TMorvel1> options1_;
    QPointer<TMorvel2> options2_;
    QPointer<TSchowek> clipboard_;
};
