#include "ui/pDokumentOpcje.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dataset/mApp.h"
#include "ui/DialogInput.h"
#include "ui/mDokument.h"

pDokumentOpcje::pDokumentOpcje(TDokument* document)
    : QDialog(document,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      doc_(document) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("pDokumentOpcje"));
    setProperty("helpPage", QStringLiteral("editing.html#document-options"));
    const QString title = QStringLiteral("Opcje dokumentu ") + document->windowTitle();
    setDialogLook(this, title, 11);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* group = new QGroupBox(QStringLiteral("Opcje"), this);
    layout->addWidget(group);
    auto* column = new QVBoxLayout(group);
    const char* const captions[] = {"Niski priorytet pracy", "Normaly priorytet pracy",
                                    "Wysoki priorytet pracy"};
    for (int p = 0; p < 3; ++p) {
        const QString caption = QString::fromUtf8(captions[p]);
        auto* button = new QRadioButton(caption, group);
        button->setAccessibleName(caption);
        button->setChecked(TaskPriority(p) == document->priority());
        connect(button, &QRadioButton::clicked, this, [this, p] { choose(TaskPriority(p)); });
        column->addWidget(button);
        buttons_[p] = button;
    }
    const QString logCaption = QStringLiteral("Loguj wszystkie wykonywane operacje do plików");
    logging_ = new QCheckBox(logCaption, group);
    logging_->setAccessibleName(logCaption);
    logging_->setChecked(document->dataset()->logToFiles == 1);
    column->addWidget(logging_);
    buttons_[int(document->priority())]->setFocus();
    move(390, 177);
    // The chosen priority applies when the window has closed, the logging switch however it closed; the
    // dialog flag goes with them.
    connect(this, &QDialog::finished, this, [this] {
        if (!doc_) return;
        if (chosen_) doc_->setPriority(priority_);
        if (doc_->dataset()) doc_->dataset()->logToFiles = logging_->isChecked() ? 1 : 0;
        doc_->setDialogOpen(false);
    });
}

void pDokumentOpcje::choose(TaskPriority priority) {
    if (!doc_ || !doc_->dataset()) return;
    chosen_ = true;
    priority_ = priority;
    accept();
}
