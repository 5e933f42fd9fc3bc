#pragma once
// MainMenus: the main window's menu bar and toolbar, laid out from the commands of its table, and the
// states of those commands: the document commands are on with an idle active document, the window
// arrangement also with a busy one; while off, their toolbar buttons show no tool tips.
#include <QObject>
#include <utility>
#include <vector>

#include "ui/CommandTable.h"

class QMainWindow;
class QMenu;

class MainMenus : public QObject {
    Q_OBJECT
  public:
    // commands: the window's actions, each with when it is enabled.
    MainMenus(QMainWindow* window, const std::vector<std::pair<QAction*, WhenEnabled>>& commands);

    QMenu* windowMenu() const { return windowMenu_; }
    // No active document (or the last one closing): the document commands go off.
    void documentsOff() { setDocumentCommands(false); }
    // An idle active document: everything is on.
    void documentsOn() { setDocumentCommands(true); }
    // A busy active document: the document commands go off, but for the window arrangement.
    void activeBusy();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus();
    void buildToolBar();
    QAction* action(const char* name) const;
    void setDocumentCommands(bool on);

    QMainWindow* window_;
    QMenu* windowMenu_ = nullptr;
    std::vector<QAction*> documentCommands_;  // off without an idle active document
    std::vector<QAction*> arrangeCommands_;   // of those, on again while the active document is busy
    bool toolTipsOn_ = true;
};
