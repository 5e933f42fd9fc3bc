#pragma once
// TSchowek: the clipboard window. It mirrors the system clipboard's plain text and lets the user look at it
// and edit it; Copy fills it, Paste reads it. Table texts are bytes in their document's encoding with CR LF
// line ends; the window and the system clipboard hold Unicode text. While the window is hidden its text is
// kept aside and goes into the editor when the window is shown, so a large copy costs the windows no layout
// work.
#include <QWidget>
#include <string>

#include "core/TextEncoding.h"

class QPlainTextEdit;

class TSchowek : public QWidget {
    Q_OBJECT
  public:
    // Created with the system clipboard's text.
    explicit TSchowek(QWidget* parent = nullptr);

    // The system clipboard's text in place of the window's.
    void reload();
    // The window's whole text to the system clipboard.
    void copyAll();
    // The window's whole text, lines ended by CR LF.
    QString windowText() const;
    // The same as bytes of the encoding (check windowText() with notHeldBy first: a letter the encoding
    // cannot hold would become '?').
    std::string takeText(TextEncoding encoding = TextEncoding::Cp1250) const;
    // Copy's text (bytes of the encoding, lines ended by CR LF) in place of the window's and on the system
    // clipboard.
    void setCopied(const std::string& text, TextEncoding encoding = TextEncoding::Cp1250);

    QPlainTextEdit* editor() const { return edit_; }

  protected:
    void showEvent(QShowEvent* event) override;
    // Edits made in the window go to the system clipboard.
    void closeEvent(QCloseEvent* event) override;

  private:
    void setText(const QString& text);

    QPlainTextEdit* edit_ = nullptr;
    QString hiddenText_;  // the window's text while it is hidden
};
