/*
 * The dialog works on a copy of the document's file layout. The constructor builds the controls
 * inside one group box, and load() then fills them from that copy. Clicks on the header box write
 * writeHeader into the copy at once. Clicks on the label switch and on the two places go to the
 * LabelChoice, which keeps the chosen place. accept() first checks the header line count and that
 * every mark fits the encoding, and only then writes the edits back into the copy; a refusal keeps
 * the dialog open.
 */
#include "ui/mFormat.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dataset/mApp.h"
#include "tasks/TextCodec.h"
#include "tasks/WindowMessages.h"
#include "ui/DialogKit.h"

// labels_ is built from layout_.labelPos, which works because layout_ is declared before labels_
// and so is already copied when labels_ is made.
TFormatPliku::TFormatPliku(const FileLayout& chosen, TextEncoding encoding, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      layout_(chosen),
      encoding_(encoding),
      labels_(layout_.labelPos) {
    DialogForm* form =
        DialogForm::build(this, {QStringLiteral("FormatPliku"), "FormatPliku", "layouts.html#format-dialog"});
    // Return goes through the checks of the overriding accept(), not straight to closing.
    form->onReturn([this] { accept(); });
    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size its controls need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* group = new QGroupBox(QStringLiteral("Format plików"), this);
    // group_ must be set before buildControls(), because edit(), check() and radio() give their
    // controls to it.
    group_ = group;
    layout->addWidget(group);
    buildControls();
    load();
}

QLineEdit* TFormatPliku::edit(const char* name, QLabel* caption) {
    QLineEdit* e = caption ? labelledEdit(caption, name, {}, group_) : new QLineEdit(group_);
    // Without a caption the name is set here, so control() can still find every edit by name.
    if (!caption) e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(65);
    return e;
}

QCheckBox* TFormatPliku::check(const char* name, const char* caption) {
    return checkBox(QString::fromUtf8(caption), name, group_);
}

QRadioButton* TFormatPliku::radio(const char* name, const char* caption) {
    return radioButton(QString::fromUtf8(caption), name, group_);
}

// The marks in two columns (the vector's own marks on the right), then the switches, then OK.
void TFormatPliku::buildControls() {
    auto label = [this](const char* caption) { return new QLabel(QString::fromUtf8(caption), group_); };
    auto* marks = new QGridLayout;
    QLabel* separatorLabel = label("Znaki rozdzielające składowe wektorów");
    separatorLabel->setWordWrap(true);
    separatorLabel->setFixedWidth(150);
    // Each edit with its caption and grid cell: captions in column 0 with their edits in column 1,
    // and captions in column 3 with their edits in column 4.
    const struct {
        QLineEdit** edit;
        const char* name;
        QLabel* caption;
        int row, col;
    } edits[] = {{&comment_, "EditComment", label("Komentarz"), 0, 0},
                 {&separator_, "EditSpace", separatorLabel, 1, 0},
                 {&endFile_, "EditEndFile", label("Koniec pliku"), 2, 0},
                 {&headerLines_, "EditHeaderLines", label("Linie nagłówka"), 3, 0},
                 {&start_, "EditStart", label("Początek"), 2, 3},
                 {&stop_, "EditEnd", label("Koniec"), 3, 3}};
    for (const auto& e : edits) {
        *e.edit = edit(e.name, e.caption);
        marks->addWidget(e.caption, e.row, e.col);
        marks->addWidget(*e.edit, e.row, e.col + 1);
    }
    // The heading of the vector's own marks spans columns 3 and 4 in row 1, above Początek and
    // Koniec.
    marks->addWidget(label("Początek/koniec wektora"), 1, 3, 1, 2);
    // Column 2 stays empty as a gap of at least 16 pixels between the two halves.
    marks->setColumnMinimumWidth(2, 16);
    endLine_ = check("CheckBoxEndLine", "Dodawaj koniec lini na końcu wektora (\"\\n\")");
    header_ = check("Header", "Dodawaj nagłówek na początku pliku");
    labelsOn_ = check("Etykieta", "Dodawaj etykiety wektorów");
    // The prefix edit has no caption label, so it gets an accessible name instead.
    prefix_ = edit("Etykiety_name", nullptr);
    prefix_->setAccessibleName(QStringLiteral("Nazwa etykiet"));
    prefix_->setFixedWidth(100);
    before_ = radio("Na1", "Na początku wektorów");
    after_ = radio("Na2", "Na końcu wektorów");
    unix_ = check("UNIX", "Zapis w formacie UNIX-owym");
    QPushButton* ok = okButton(group_);
    auto* column = new QVBoxLayout(group_);
    column->addLayout(marks);
    column->addSpacing(6);
    column->addWidget(endLine_);
    column->addWidget(header_);
    auto* labelRow = new QHBoxLayout;
    labelRow->addWidget(labelsOn_);
    labelRow->addWidget(prefix_);
    labelRow->addStretch();
    column->addLayout(labelRow);
    auto* placeRow = new QHBoxLayout;
    placeRow->addWidget(before_);
    placeRow->addWidget(after_);
    placeRow->addStretch();
    column->addLayout(placeRow);
    column->addWidget(unix_);
    column->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &TFormatPliku::accept);
    // The label switch enables or disables both places and the prefix.
    connect(labelsOn_, &QCheckBox::clicked, this, &TFormatPliku::labelsSwitched);
    connect(before_, &QRadioButton::clicked, this, [this] { labels_.choose(LabelPosition::Before); });
    connect(after_, &QRadioButton::clicked, this, [this] { labels_.choose(LabelPosition::After); });
    // The header setting goes into the copy on the click itself, so it stays changed even when
    // accept() later refuses.
    connect(header_, &QCheckBox::clicked, this, [this](bool on) { layout_.writeHeader = on ? 1 : 0; });
    setTabChain({comment_, separator_, endFile_, headerLines_, start_, stop_, endLine_, header_, labelsOn_,
                 prefix_, before_, after_, unix_, ok});
}

// The document's settings in the controls.
void TFormatPliku::load() {
    // The first six texts come in the order comment, start, stop, separator, end of file, header
    // lines, so the edits are listed in that order rather than the grid's. Text 6 is the end-line
    // flag and text 7 the UNIX flag, each "1" when on; accept() builds the mFormat in the same
    // order.
    const std::array<mString, 8> texts = layout_.format.toTexts();
    QLineEdit* edits[] = {comment_, start_, stop_, separator_, endFile_, headerLines_};
    for (std::size_t i = 0; i < std::size(edits); ++i)
        edits[i]->setText(fromDocument(texts[i].view(), encoding_));
    endLine_->setChecked(texts[6].view() == "1");
    unix_->setChecked(texts[7].view() == "1");
    header_->setChecked(layout_.writeHeader == 1);
    labelsOn_->setChecked(labels_.on());
    // setChecked does not emit clicked, so the enabling and the place buttons are set here by
    // hand.
    labelsSwitched(labels_.on());
    prefix_->setText(fromDocument(layout_.labelPrefix.view(), encoding_));
}

void TFormatPliku::labelsSwitched(bool on) {
    labels_.switchOn(on);
    for (QWidget* w :
         {static_cast<QWidget*>(before_), static_cast<QWidget*>(after_), static_cast<QWidget*>(prefix_)})
        w->setEnabled(on);
    // With nothing remembered neither place is checked.
    for (QRadioButton* r : {before_, after_}) r->setAutoExclusive(false);
    // With labels off, both places end up unchecked even when a place is remembered, because on is
    // false.
    before_->setChecked(on && labels_.position() == LabelPosition::Before);
    after_->setChecked(on && labels_.position() == LabelPosition::After);
    // Exclusivity comes back on, so a user's click checks one place and unchecks the other.
    for (QRadioButton* r : {before_, after_}) r->setAutoExclusive(true);
}

void TFormatPliku::accept() {
    // The header line count is checked first; when it is not read as an integer, nothing is
    // written and the dialog stays open.
    const std::optional<int> headerLines = readInteger(headerLines_->text());
    if (!headerLines) {
        reportError(QStringLiteral("„%1” nie jest prawidłową liczbą całkowitą.").arg(headerLines_->text()));
        return;
    }
    QString lost;
    // The prefix is checked with the marks, and the letters lost from all six edits are gathered,
    // so one message names every one of them.
    for (const QLineEdit* e : {comment_, start_, stop_, separator_, endFile_, prefix_})
        lost += notHeldBy(e->text(), encoding_);
    if (!lost.isEmpty()) {
        showMessage(MessageTitle::Attention,
                    notHeldMessage(lost, encoding_, QStringLiteral("Popraw znaczniki formatu.")), this);
        return;
    }
    // The edits are converted with the document's encoding, which the check above has found able
    // to hold each of their letters.
    auto bytes = [this](const QLineEdit* e) { return mString(toDocument(e->text(), encoding_)); };
    layout_.format = mFormat(bytes(comment_), bytes(start_), bytes(stop_), bytes(separator_), bytes(endFile_),
                             *headerLines, endLine_->isChecked() ? 1 : 0, unix_->isChecked() ? 1 : 0);
    layout_.labelPrefix = bytes(prefix_);
    // The place comes from the LabelChoice, which both the place clicks and the label switch have
    // kept up to date.
    layout_.labelPos = labels_.position();
    // The dialog closes as accepted only after every field is written, so layout() then holds the
    // whole result.
    QDialog::accept();
}
