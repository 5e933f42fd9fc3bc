#pragma once
// The texts of the main window's status bar: those the tasks and windows send by their numbers
// (Msg::StatusText), and the layout a document's next save writes.
#include <QString>
#include <optional>

class mApp;

// The text of a status-text message; none for a number that has none.
std::optional<QString> statusText(long number, long param);
// "Plik iris.d zostanie zapisany w formacie KNN", as the document's "Format Pliku" menu marks it (the
// dataset holds a table).
QString saveFormatText(const mApp& data);
