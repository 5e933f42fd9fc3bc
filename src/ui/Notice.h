#pragma once
// A message box of the program's own: a beep first, one OK button, the title "Uwaga" or "Ostrzeżenie"
// ("Błąd" boxes go through reportError).
#include <QString>

class QWidget;

void notice(const QString& title, const QString& text, QWidget* parent);
