/*
 * Asks for a document's task priority, with one radio button per value of 0..2, and for its
 * logging switch. A click on a priority stores it and accepts. Any close emits finished, which
 * hands chosen the stored priority (empty unless one was clicked) and the check box's state.
 */
#include "ui/pDokumentOpcje.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/DialogKit.h"

pDokumentOpcje::pDokumentOpcje(const QString& title, TaskPriority priority, bool logging, Chosen chosen,
                               QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    DialogForm::build(this, {QStringLiteral("Opcje dokumentu ") + title, "pDokumentOpcje",
                             "editing.html#document-options", 11});
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* group = new QGroupBox(QStringLiteral("Opcje"), this);
    layout->addWidget(group);
    auto* column = new QVBoxLayout(group);
    const char* const captions[] = {"Niski priorytet pracy", "Normaly priorytet pracy",
                                    "Wysoki priorytet pracy"};
    for (int p = 0; p < 3; ++p) {
        QRadioButton* button = radioButton(QString::fromUtf8(captions[p]), "", group);
        // The loop index is the priority's value, the same value that buttons_ is indexed by.
        button->setChecked(TaskPriority(p) == priority);
        connect(button, &QRadioButton::clicked, this, [this, p] { choose(TaskPriority(p)); });
        column->addWidget(button);
        buttons_[p] = button;
    }
    logging_ = checkBox(QStringLiteral("Loguj wszystkie wykonywane operacje do plików"), "", group);
    logging_->setChecked(logging);
    column->addWidget(logging_);
    // The focus starts on the button of the current priority.
    buttons_[int(priority)]->setFocus();
    move(390, 177);
    connect(this, &QDialog::finished, this,
            [this, chosen = std::move(chosen)] { chosen(priority_, logging_->isChecked()); });
}

void pDokumentOpcje::choose(TaskPriority priority) {
    priority_ = priority;
    accept();
}
