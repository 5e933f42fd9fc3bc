#pragma once
// The user's settings, kept per user in the settings store "Morvel danych" under the names LoadPath,
// SavePath, Typ1, Typ1Start, Typ2, FastSlow, Unseen and PageIndex. The modes are stored as their numbers.
#include <QSettings>
#include <QString>
#include <cstddef>

#include "dataset/PairTransform.h"

struct MorvelSettings {
    QString LoadPath;  // folder of the last opened file, with its trailing separator
    QString SavePath;  // folder of the last Save As, with its trailing separator
    Type1Mode Typ1 = Type1Mode::Random;
    int Typ1Start = 0;  // the first-letter mode's number for "a"
    Type2Procedure Typ2 = Type2Procedure::Vectors;
    bool FastSlow = true;  // the first way, P(class | value)
    // What a value of a pair's test document (or of a document an encoding is applied to) becomes when the
    // training data never held it.
    UnseenPolicy Unseen = UnseenPolicy::AsTransformed;
    int PageIndex = 4;  // 1-based file-type filter of the Open and Save As dialogs; 4 = all files
    // Ctrl+Z ("Zapisz") asks once per run before it writes over a file, until "Nie pytaj więcej"
    // (CtrlZQuestion).
    bool CtrlZQuestion = true;
    // Memory for the steps that can be undone, in MiB (UndoBudgetMB); 0: a quarter of the machine's memory.
    int UndoBudgetMB = 0;

    std::size_t undoBudgetBytes() const;
    // The settings of the type-1 and the type-2 transformation.
    TransformSettings type1() const { return TransformSettings::type1(Typ1, Typ1Start); }
    TransformSettings type2() const { return TransformSettings::type2(Typ2, FastSlow); }

    // Reads the stored values; a value not stored takes its default (folders: the home folder).
    static MorvelSettings read();
    void write() const;
};

// The per-user settings store "Morvel danych"; the desktop keeps its window place and recent files there too.
QSettings settingsStore();
