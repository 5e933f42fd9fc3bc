#pragma once
// The question that Ctrl+Z asks once per run before it writes over a file: in this program the key saves
// ("Zapisz"), while undo is Alt+Backspace. The user saves, takes the last change back instead, or cancels;
// "Nie pytaj więcej" turns the question off for good.
#include <QStringList>

class QWidget;

enum class SaveKeyAnswer { Save, Undo, Cancel };

struct SaveKeyQuestion {
    QStringList files;  // the names written over, without folder
    QString folder;     // where they are written
    bool canUndo = false;
};

// Shows the question; dontAskAgain tells whether "Nie pytaj więcej" was checked.
SaveKeyAnswer askAboutSaveKey(QWidget* parent, const SaveKeyQuestion& question, bool* dontAskAgain);
