#pragma once
// MainDesktop: what the main window has of the desktop around it: the help (F1 in any window), the about
// box, the recently opened files in "&Plik", the list of windows in "&Okno", files dropped on the window, and
// the window's place kept from one run to the next.
#include <QObject>

class FileCommands;
class HelpDesk;
class QMainWindow;
class QMdiArea;
class QMenu;
class RecentFiles;
class WindowList;

class MainDesktop : public QObject {
    Q_OBJECT
  public:
    // The recent files go before the last item of fileMenu ("&Koniec"); the window's place is restored.
    MainDesktop(QMainWindow* window, QMenu* fileMenu, QMenu* windowMenu, QMdiArea* area, FileCommands* files);

    void showHelp();
    void showAbout();
    void storePlace();

    HelpDesk* helpDesk() const { return help_; }
    RecentFiles* recentFiles() const { return recent_; }
    WindowList* windowList() const { return windows_; }

  private:
    QMainWindow* window_;
    HelpDesk* help_ = nullptr;
    RecentFiles* recent_ = nullptr;
    WindowList* windows_ = nullptr;
};
