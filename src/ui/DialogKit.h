#pragma once
// The dialog kit: what the program's dialogs share, so that a new dialog is one form built of it. One call
// gives a dialog its title (also its accessible name), its look, its help page (what F1 opens), and its
// keys (Return or Enter acts as OK anywhere in it; Escape closes it unless the dialog says otherwise); the
// helpers make the controls with their accessible names and the number fields that read and check what is
// typed. A dialog hands back what the user chose; the command that opened it applies it.
//
//     TKlasa::TKlasa(...) : QDialog(parent, ...) {
//         DialogForm* form = DialogForm::build(this, {QStringLiteral("Klasa"), "Klasa",
//         "editing.html#class-column"}); QLineEdit* column = labelledEdit(grid, 0, QStringLiteral("Klasa
//         znajduje się w kolumnie"), "Edit1"); QPushButton* ok = okButton(this); form->onReturn([this] {
//         accept(); }); form->onEscape(nullptr);  // Escape does nothing here
//     }
#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

class QCheckBox;
class QDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

struct FormLook {
    QString title;           // the window's title and accessible name
    const char* objectName;  // the dialog's object name
    const char* helpPage;    // the help page F1 opens ("editing.html#search")
    int pixelSize = 0;       // a bold font of this size (the small windows of a document: 11); 0: the size as
                             // it is, bold; -1: the font as it is
};

class DialogForm : public QObject {
    Q_OBJECT
  public:
    // The form of dialog, owned by it.
    static DialogForm* build(QDialog* dialog, const FormLook& look);

    // Return or Enter pressed in the dialog, in a control that does not take the key itself.
    void onReturn(std::function<void()> run) { return_ = std::move(run); }
    // Escape: closes the dialog (reject) unless given another handling; an empty one ignores the key.
    void onEscape(std::function<void()> run) {
        escape_ = std::move(run);
        escapeSet_ = true;
    }
    // A new title (and accessible name).
    void setTitle(const QString& title);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit DialogForm(QDialog* dialog);

    QDialog* dialog_;
    std::function<void()> return_;
    std::function<void()> escape_;
    bool escapeSet_ = false;
};

// The controls, each named for tests and scripts and with its caption as its accessible name.
QRadioButton* radioButton(const QString& caption, const char* name, QWidget* parent);
QCheckBox* checkBox(const QString& caption, const char* name, QWidget* parent);
// The dialog's default button ("OK" unless told otherwise).
QPushButton* okButton(QWidget* parent, const char* name = "OK",
                      const QString& caption = QStringLiteral("OK"));
// An edit with the label beside it in a grid row: the label is its buddy and its text the edit's
// accessible name.
QLineEdit* labelledEdit(QGridLayout* grid, int row, const QString& caption, const char* name,
                        const QString& text = {}, QWidget* parent = nullptr);
// The same for an edit whose label stands elsewhere.
QLineEdit* labelledEdit(QLabel* label, const char* name, const QString& text, QWidget* parent);

// Tab moves through the widgets in this order.
void setTabChain(std::initializer_list<QWidget*> widgets);

// A number typed into an edit: an integer (blanks around it allowed), or a real number with the user's
// decimal separator, where a decimal comma (as the dialogs' defaults show) or a decimal point is taken under
// any locale. reset() puts the field's default text back.
class NumberField {
  public:
    NumberField(QLineEdit* edit, QString fallback) : edit_(edit), fallback_(std::move(fallback)) {}

    std::optional<int> integer() const;
    std::optional<double> real() const;
    void reset() const;
    QLineEdit* edit() const { return edit_; }

  private:
    QLineEdit* edit_;
    QString fallback_;
};

// The same reading of a text.
std::optional<int> readInteger(const QString& text);
std::optional<double> readReal(const QString& text);
