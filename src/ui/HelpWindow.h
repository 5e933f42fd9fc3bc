#pragma once
// The help window: the program's Polish help pages in a browser with back, forward and contents. The pages
// are local HTML files; links lead only between them.
#include <QMainWindow>

class QTextBrowser;

class HelpWindow : public QMainWindow {
    Q_OBJECT
  public:
    // folder holds index.html and the other pages.
    explicit HelpWindow(const QString& folder, QWidget* parent = nullptr);

    // Shows a page given relative to the help folder, with an optional anchor ("editing.html#search").
    void showPage(const QString& page);
    QTextBrowser* browser() const { return browser_; }
    // The <title> of the page shown.
    QString pageTitle() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildToolBar();
    void titleChanged();

    QString folder_;
    QTextBrowser* browser_ = nullptr;
};
