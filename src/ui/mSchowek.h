#pragma once
// TSchowek: the clipboard window. It mirrors the system clipboard's plain text and lets the user look at it
// and edit it; Copy fills it, Paste reads it. Table texts are Windows-1250 bytes with CR LF line ends; the
// window and the system clipboard hold Unicode text. While the window is hidden its text is kept aside and
// goes into the editor when the window is shown, so a large copy costs the windows no layout work.
#include <QWidget>
#include <string>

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
    // The window's whole text as Windows-1250 bytes, lines ended by CR LF.
    std::string takeText() const;
    // Copy's text (Windows-1250, lines ended by CR LF) in place of the window's and on the system clipboard.
    void setCopied(const std::string& text);

    QPlainTextEdit* editor() const { return edit_; }

  protected:
    void showEvent(QShowEvent* event) override;
    // Edits made in the window go to the system clipboard.
    void closeEvent(QCloseEvent* event) override;

  private:
    void setText(const QString& text);
    QString windowText() const;  // lines ended by CR LF

    QPlainTextEdit* edit_ = nullptr;
    QString hiddenText_;  // the window's text while it is hidden
};
