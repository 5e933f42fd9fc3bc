#include "ui/pDokumentOpcje.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "dataset/mApp.h"
#include "ui/mDokument.h"

pDokumentOpcje::pDokumentOpcje(TDokument* document)
    : QDialog(document,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      doc_(document) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("pDokumentOpcje"));
    setProperty("helpPage", QStringLiteral("editing.html#document-options"));
    const QString title = QStringLiteral("Opcje dokumentu ") + document->windowTitle();
    setWindowTitle(title);
    setAccessibleName(title);
    QFont bold = font();
    bold.setPixelSize(11);
    bold.setBold(true);
    setFont(bold);
    setFixedSize(336, 146);
    auto* group = new QGroupBox(QStringLiteral("Opcje"), this);
    group->setGeometry(8, 8, 321, 129);
    const struct {
        const char* caption;
        int top, width;
    } radios[] = {{"Niski priorytet pracy", 21, 201},
                  {"Normaly priorytet pracy", 48, 225},
                  {"Wysoki priorytet pracy", 76, 209}};
    for (int p = 0; p < 3; ++p) {
        const QString caption = QString::fromUtf8(radios[p].caption);
        auto* button = new QRadioButton(caption, group);
        button->setAccessibleName(caption);
        button->setGeometry(15, radios[p].top, radios[p].width, 17);
        button->setChecked(TaskPriority(p) == document->priority());
        connect(button, &QRadioButton::clicked, this, [this, p] { choose(TaskPriority(p)); });
        buttons_[p] = button;
    }
    const QString logCaption = QStringLiteral("Loguj wszystkie wykonywane operacje do plików");
    logging_ = new QCheckBox(logCaption, group);
    logging_->setAccessibleName(logCaption);
    logging_->setGeometry(15, 100, 298, 21);
    logging_->setChecked(document->dataset()->logToFiles == 1);
    buttons_[int(document->priority())]->setFocus();
    move(390, 177);
    // The chosen priority applies when the window has closed; the dialog flag goes with it.
    connect(this, &QDialog::finished, this, [this] {
        if (!doc_) return;
        if (chosen_) doc_->setPriority(priority_);
        doc_->setDialogOpen(false);
    });
}

void pDokumentOpcje::choose(TaskPriority priority) {
    if (!doc_ || !doc_->dataset()) return;
    chosen_ = true;
    priority_ = priority;
    doc_->dataset()->logToFiles = logging_->isChecked() ? 1 : 0;
    accept();
}
