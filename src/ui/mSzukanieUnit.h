#pragma once
// TWyszukajForm: the search and replace dialog. In search mode it gives the text to look for; in replace
// mode also the replacement and its scope (every column, or one).
#include <QDialog>

class DialogForm;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TWyszukajForm : public QDialog {
    Q_OBJECT
  public:
    TWyszukajForm(const QString& searchText, QWidget* parent = nullptr);

    // After OK: 0 search, 1 replace.
    int mode() const { return mode_; }
    QString searchText() const;
    QString replacement() const;
    // The replacement runs (replace mode with a search text or a replacement given).
    bool replaces() const { return replaces_; }
    // One column (else every column), and its 0-based index as typed.
    bool oneColumn() const { return oneColumn_; }
    int column() const { return column_; }

    QLineEdit* searchEdit() const { return edit1_; }
    QLineEdit* replaceEdit() const { return edit2_; }
    QLineEdit* columnEdit() const { return edit3_; }
    QRadioButton* searchButton() const { return search_; }
    QRadioButton* replaceButton() const { return replace_; }
    QRadioButton* allColumnsButton() const { return all_; }
    QRadioButton* oneColumnButton() const { return one_; }
    QPushButton* okButton() const { return ok_; }

  private:
    void setReplaceMode(bool on);
    void okClicked();

    DialogForm* form_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QLineEdit* edit3_ = nullptr;
    QRadioButton* search_ = nullptr;
    QRadioButton* replace_ = nullptr;
    QRadioButton* all_ = nullptr;
    QRadioButton* one_ = nullptr;
    QGroupBox* group2_ = nullptr;
    QLabel* label2_ = nullptr;
    QPushButton* ok_ = nullptr;
    int mode_ = 0;
    bool replaces_ = false;
    bool oneColumn_ = false;
    int column_ = 0;
};
