#pragma once
// The toolbar's pictures, drawn at run time.
#include <QIcon>

enum class ToolIcon {
    New,
    Open,
    Save,
    Type1,
    Type2,
    OneUnderAnother,
    SideBySide,
    Cascade,
    Pca,
    Cut,
    Copy,
    Paste,
    Undo,
    Redo
};

QIcon toolIcon(ToolIcon kind);
