/*
 * Builds and checks the class-column dialog. The constructor fills both edits from the values
 * passed in. accept() checks the typed column number, then the missing-value mark against the
 * document's encoding, and stores anything only after every check has passed. A refused entry
 * therefore leaves classColumn() and missingMark() as the caller gave them.
 */
#include "ui/mOpcjaKlasa.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "dataset/ClassColumn.h"
#include "tasks/TextCodec.h"
#include "tasks/WindowMessages.h"
#include "ui/DialogKit.h"

TKlasa::TKlasa(const mString& missingMark, int classCol, int columns, TextEncoding encoding, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      missingMark_(missingMark),
      classCol_(classCol),
      columns_(columns),
      encoding_(encoding) {
    DialogForm* form =
        DialogForm::build(this, {QStringLiteral("Klasa"), "Klasa", "editing.html#class-column", -1});
    form->onReturn([this] { accept(); });
    form->onEscape(nullptr);
    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The edit shows the column 1-based: a classCol_ of 2 appears as 3, and a classCol_ of -1
    // appears as 0.
    edit1_ = labelledEdit(layout, 0, QStringLiteral("Klasa znajduje się w kolumnie"), "Edit1",
                          QString::number(classCol_ + 1));
    edit2_ = labelledEdit(layout, 1, QStringLiteral("Jako wartość brakującą traktuj"), "Edit2",
                          fromDocument(missingMark_.view(), encoding_));
    QPushButton* ok = okButton(this);
    layout->addWidget(ok, 2, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &TKlasa::accept);
}

void TKlasa::accept() {
    const std::optional<int> number = readInteger(edit1_->text());
    if (!number) {
        showMessage(MessageTitle::Attention, QStringLiteral("Kolumna klasy musi być cyfrą!"), this);
        return;
    }
    if (beyondLastColumn(*number, columns_)) {
        showMessage(MessageTitle::Attention,
                    QStringLiteral("Kolumna klasy musi mieć numer od 1 do %1!").arg(columns_), this);
        edit1_->setFocus();
        edit1_->selectAll();
        return;
    }
    // notHeldBy gives the letters of the mark that the encoding cannot hold. Any such letter
    // refuses the mark and puts the focus back in its edit.
    if (const QString lost = notHeldBy(edit2_->text(), encoding_); !lost.isEmpty()) {
        showMessage(MessageTitle::Attention,
                    notHeldMessage(lost, encoding_, QStringLiteral("Popraw znak braku danych.")), this);
        edit2_->setFocus();
        return;
    }
    // Both values are stored only here, after the number check, the range check and the encoding
    // check, so a failed check never leaves one value taken and the other not.
    classCol_ = chosenClassColumn(classCol_, *number);
    missingMark_ = mString(toDocument(edit2_->text(), encoding_));
    // Calling the base accept is what closes the dialog with Accepted; returning before it keeps
    // the dialog open.
    QDialog::accept();
}
