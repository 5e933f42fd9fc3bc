#pragma once
// Numbers typed into the dialogs, the dialogs' "Uwaga" box, their keyboard order and their look.
#include <QString>
#include <initializer_list>

class QWidget;

// The integer typed (blanks around it allowed); ok tells whether the text was one.
int readInteger(const QString& text, bool* ok);
// The real number typed with the user's decimal separator; a decimal comma (as the dialogs' defaults show)
// or a decimal point is taken under any locale. ok tells whether the text was one.
double readReal(const QString& text, bool* ok);

// The box for wrong input in a dialog: titled "Uwaga", one OK button; a beep first when asked.
void showAttention(QWidget* parent, const QString& text, bool beep = true);

// The look of the dialogs: the caption as title and accessible name, and a bold font, of pixelSize pixels
// when given (the small windows of a document: cell edit, marking, options use 11).
void setDialogLook(QWidget* window, const QString& title, int pixelSize = 0);

// Tab moves through the widgets in this order.
void setTabChain(std::initializer_list<QWidget*> widgets);
