#include "ui/mOpcjaKlasa.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dataset/ClassColumn.h"
#include "tasks/TextCodec.h"
#include "ui/Notice.h"

namespace {

QLineEdit* labelledEdit(QGridLayout* layout, int row, const QString& caption, const char* name) {
    auto* label = new QLabel(caption);
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(caption);
    label->setBuddy(edit);
    layout->addWidget(label, row, 0);
    layout->addWidget(edit, row, 1);
    return edit;
}

}  // namespace

TKlasa::TKlasa(mString& missingMark, int& classCol, int columns, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      missingMark_(missingMark),
      classCol_(classCol),
      columns_(columns) {
    setWindowTitle(QStringLiteral("Klasa"));
    setAccessibleName(QStringLiteral("Klasa"));
    setObjectName(QStringLiteral("Klasa"));
    setProperty("helpPage", QStringLiteral("editing.html#class-column"));
    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edit1_ = labelledEdit(layout, 0, QStringLiteral("Klasa znajduje się w kolumnie"), "Edit1");
    edit2_ = labelledEdit(layout, 1, QStringLiteral("Jako wartość brakującą traktuj"), "Edit2");
    edit1_->setText(QString::number(classCol_ + 1));
    edit2_->setText(fromCp1250(missingMark_.view()));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OK"));
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setDefault(true);
    layout->addWidget(ok, 2, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &TKlasa::accept);
}

void TKlasa::keyPressEvent(QKeyEvent* event) {
    // Escape has no meaning here: the dialog closes by its close box.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void TKlasa::accept() {
    bool ok = false;
    const int number = edit1_->text().trimmed().toInt(&ok);
    if (!ok) {
        notice(QStringLiteral("Uwaga"), QStringLiteral("Kolumna klasy musi być cyfrą!"), this);
        return;
    }
    if (beyondLastColumn(number, columns_)) {
        notice(QStringLiteral("Uwaga"),
               QStringLiteral("Kolumna klasy musi mieć numer od 1 do %1!").arg(columns_), this);
        edit1_->setFocus();
        edit1_->selectAll();
        return;
    }
    classCol_ = chosenClassColumn(classCol_, number);
    missingMark_ = mString(toCp1250(edit2_->text()));
    QDialog::accept();
}
