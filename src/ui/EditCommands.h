#pragma once
// EditCommands: the main window's commands on the active document's data: Cut and Copy through their
// dialog, Paste, the clipboard window, the two transformations with their options and the PCA, a pair's two
// documents together where the command treats them so.
#include <QObject>
#include <QPointer>

#include "ui/FileChooser.h"

class DocumentArea;
class TMorvel1;
class TMorvel2;
class TSchowek;
struct MorvelSettings;
struct TransformSettings;

class EditCommands : public QObject {
    Q_OBJECT
  public:
    // chooser: the PCA's file dialog, read at each command. parent: the main window.
    // The options dialogs change settings in place.
    EditCommands(DocumentArea* area, MorvelSettings& settings, const FileChooser& chooser, QWidget* parent);

    void cut();
    void copy();
    void paste();
    void showClipboard();
    // The type-1 or type-2 transformation of the active document, of its pair when it has a partner open.
    void transform(const TransformSettings& settings);
    void pca();
    // "Opcje  transformacji 1" and "2": the options dialogs, shown without blocking.
    void showOptions1();
    void showOptions2();
    TMorvel1* options1() const;
    TMorvel2* options2() const;

    TSchowek* clipboardWindow() const;  // none until Copy, Paste or "Pokaż schowek" needs it

  signals:
    // What a command had to say of its result (where the PCA log went), for the status bar.
    void note(const QString& text);

  private:
    void startDeleteCopy(bool deleteMode);
    TSchowek*
    reloadedClipboard();  // the clipboard window with the system clipboard's text, made when missing

    DocumentArea* area_;
    MorvelSettings& settings_;
    const FileChooser& chooser_;
    QWidget* parent_;
    QPointer<TSchowek> clipboard_;
    QPointer<TMorvel1> options1_;
    QPointer<TMorvel2> options2_;
};
