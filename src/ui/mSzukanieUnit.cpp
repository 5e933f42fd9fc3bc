/*
 * Builds the search-and-replace dialog. The search/replace radio pair turns the second group on or
 * off through setReplaceMode(), which also retitles the window. Inside that group, the
 * all-columns/one-column pair enables the column edit. okClicked() turns the choice into mode,
 * scope and a 0-based column, and accepts. The dialog stays open only when the column number does
 * not parse.
 */
#include "ui/mSzukanieUnit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "tasks/WindowMessages.h"
#include "ui/DialogKit.h"

TWyszukajForm::TWyszukajForm(const QString& searchText, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    form_ = DialogForm::build(this, {QStringLiteral("Wyszukaj"), "WyszukajForm", "editing.html#search", -1});
    form_->onReturn([this] { okClicked(); });
    auto* outer = new QVBoxLayout(this);
    auto* group1 = new QGroupBox(this);
    group1->setObjectName("GroupBox1");
    outer->addWidget(group1);
    auto* grid = new QGridLayout(group1);
    auto* label1 = new QLabel(QStringLiteral("Wyszukaj"), group1);
    label1->setObjectName("Label1");
    // The search edit starts with the text the caller passed in.
    edit1_ = labelledEdit(label1, "Edit1", searchText, group1);
    search_ = new QRadioButton(QStringLiteral("Szukanie"), group1);
    search_->setObjectName("RadioButton1");
    search_->setChecked(true);
    replace_ = new QRadioButton(QStringLiteral("Zamiana"), group1);
    replace_->setObjectName("RadioButton2");
    // One of the two modes is always chosen: clicking the chosen one keeps it.
    auto* modes = new QButtonGroup(this);
    modes->setExclusive(true);
    modes->addButton(search_);
    modes->addButton(replace_);
    ok_ = ::okButton(group1);
    group2_ = new QGroupBox(group1);
    group2_->setObjectName("GroupBox2");
    auto* inner = new QGridLayout(group2_);
    label2_ = new QLabel(QStringLiteral("zamień na"), group2_);
    label2_->setObjectName("Label2");
    edit2_ = labelledEdit(label2_, "Edit2", QStringLiteral("coś"), group2_);
    all_ = new QRadioButton(QStringLiteral("We wszystkich kolumnach"), group2_);
    all_->setObjectName("RadioButton3");
    all_->setChecked(true);
    one_ = new QRadioButton(QStringLiteral("W kolumnie:"), group2_);
    one_->setObjectName("RadioButton4");
    edit3_ = new QLineEdit(QStringLiteral("1"), group2_);
    edit3_->setObjectName("Edit3");
    edit3_->setAccessibleName(one_->text());
    edit3_->setMaximumWidth(60);
    inner->addWidget(label2_, 0, 0);
    inner->addWidget(edit2_, 0, 1);
    inner->addWidget(all_, 1, 0, 1, 2);
    inner->addWidget(one_, 2, 0);
    inner->addWidget(edit3_, 2, 1);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(edit1_, 0, 1);
    grid->addWidget(search_, 1, 0);
    grid->addWidget(replace_, 1, 1);
    grid->addWidget(group2_, 2, 0, 1, 2);
    grid->addWidget(ok_, 3, 0, 1, 2);
    setTabChain({edit1_, search_, edit2_, all_, edit3_, ok_});
    connect(search_, &QRadioButton::clicked, this, [this] { setReplaceMode(false); });
    connect(replace_, &QRadioButton::clicked, this, [this] { setReplaceMode(true); });
    connect(all_, &QRadioButton::clicked, this, [this] { edit3_->setEnabled(false); });
    connect(one_, &QRadioButton::clicked, this, [this] { edit3_->setEnabled(true); });
    connect(ok_, &QPushButton::clicked, this, &TWyszukajForm::okClicked);
    // This is called once here so the replace widgets start disabled and the title matches search
    // mode.
    setReplaceMode(false);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TWyszukajForm::setReplaceMode(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{edit2_, all_, one_, group2_, label2_})
        w->setEnabled(on);
    // The column edit follows both switches: it is on only in replace mode with "W kolumnie:"
    // chosen.
    edit3_->setEnabled(on && one_->isChecked());
    form_->setTitle(on ? QStringLiteral("Wyszukaj i zamień") : QStringLiteral("Wyszukaj"));
}

QString TWyszukajForm::searchText() const {
    return edit1_->text();
}

QString TWyszukajForm::replacement() const {
    return edit2_->text();
}

void TWyszukajForm::okClicked() {
    int column = 0;
    // The column edit is read whenever one column is chosen, whichever mode is on.
    if (!all_->isChecked()) {
        const std::optional<int> n = readInteger(edit3_->text());
        if (!n) {
            reportError(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą").arg(edit3_->text()));
            return;
        }
        // Typed 1-based, stored 0-based: 3 gives 2, and 0 gives -1.
        column = *n - 1;
    }
    oneColumn_ = !all_->isChecked();
    column_ = column;
    // Nothing is replaced unless replacing was chosen.
    mode_ = replace_->isChecked() ? 1 : 0;
    // With both edits empty, replace mode still gives mode 1, but replaces() is false.
    replaces_ = mode_ == 1 && (!edit1_->text().isEmpty() || !edit2_->text().isEmpty());
    // In replace mode OK is disabled before the dialog closes, and nothing in this dialog enables
    // it again.
    if (mode_ == 1) ok_->setEnabled(false);
    accept();
}
