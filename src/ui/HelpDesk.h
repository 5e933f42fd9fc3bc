#pragma once
// Context help. F1 in any window of the program opens the help page named by the "helpPage" property (a
// QString such as "editing.html#search") of that window, or of the window it belongs to; the main window's
// page is the contents, "index.html". One help window serves the program; over a modal dialog it opens as
// that dialog's child, so that it can be used while the dialog waits.
#include <QObject>
#include <QPointer>

class HelpWindow;
class QWidget;

class HelpDesk : public QObject {
    Q_OBJECT
  public:
    // Watches the keys of the whole application from now on; mainWindow owns the help window.
    explicit HelpDesk(QWidget* mainWindow);
    ~HelpDesk() override;

    // Opens (or raises) the help window at the page; a "Błąd" box when the pages cannot be found.
    void showPage(const QString& page);
    HelpWindow* window() const;

    // The folder of the help pages: beside the program as installed (../share/morvel/help) or as built
    // (share/morvel/help); empty when neither holds index.html.
    static QString folder();
    // The page of a window: its "helpPage" property, else that of the window it belongs to, else the
    // contents.
    static QString pageOf(const QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* main_;
    QPointer<HelpWindow> window_;
};
