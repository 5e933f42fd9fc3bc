// The document window's own commands: the items of its menu and the cell edit of its grid.
#include <QFile>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "dataset/EditSteps.h"
#include "dataset/SettingsSteps.h"
#include "dataset/mApp.h"
#include "tasks/TextCodec.h"
#include "ui/GridModel.h"
#include "ui/GridWidths.h"
#include "ui/Notice.h"
#include "ui/mDokument.h"
#include "ui/mFormat.h"
#include "ui/mOpcjaKlasa.h"
#include "ui/pDCtask.h"
#include "ui/pDokumentOpcje.h"
#include "ui/pEdycja.h"

void TDokument::markContinuous() {
    if (busy_ || !dataset_) return;
    auto* window = new pDCtask(this);
    window->show();
}

void TDokument::editFormat() {
    if (busy_ || dialogOpen_ || !dataset_) return;
    TFormatPliku dialog(*dataset_, this);
    if (dialog.exec() == QDialog::Accepted) recordChange(formatStep(*dataset_, dialog.layout()));
}

void TDokument::chooseClassColumn() {
    if (busy_ || !dataset_) return;
    mOption option = dataset_->getOption();
    TKlasa dialog(option.missingMark, option.classCol, option.cols, this);
    dialog.exec();
    recordChange(classColumnStep(*dataset_, option.classCol, option.missingMark));
}

void TDokument::editOptions() {
    if (dialogOpen_ || !dataset_) return;
    dialogOpen_ = true;
    auto* window = new pDokumentOpcje(this);
    window->show();
}

void TDokument::refresh() {
    if (!busy_) showData();
}

void TDokument::editCell(int col, int row) {
    if (busy_ || !dataset_) return;
    col = std::max(col, 1);
    row = std::max(row, 1);
    selection_.press(col, row);
    try {
        dataset_->getTable()->checkCoords(row - 1, col - 1);
    } catch (const TextMessage& e) {
        reportError(e.text());  // the grid shows more than the table holds now
        return;
    }
    auto* edit = new pEdycja(col, row, this);
    edit->show();
}

void TDokument::showEditedCell(int row, int col, const QString& text) {
    model_->setShownText(row, col, text);
    widths_->widenFor(col, text);
}

QString TDokument::cellEditRefusal(const QString& text) const {
    if (busy_)
        return QStringLiteral(
            "Na dokumencie trwa teraz inna praca.\nZatwierdź edycję komórki, gdy ta praca się skończy.");
    const QString lost = notInCp1250(text);
    if (!lost.isEmpty())
        return QStringLiteral(
                   "Znaków „%1” nie można zapisać w kodowaniu pliku (Windows-1250).\n"
                   "Popraw tekst komórki.")
            .arg(lost);
    return {};
}

bool TDokument::storeCellText(int row, int col, const QString& text, QWidget* over) {
    if (const QString refusal = cellEditRefusal(text); !refusal.isEmpty()) {
        notice(QStringLiteral("Uwaga"), refusal, over);
        return false;
    }
    if (!dataset_) return true;
    const std::string bytes = text.isEmpty() ? txt::kNoValue : toCp1250(text);
    try {
        // The text the cell holds already is no change: no step, and the document stays as its file holds it.
        const mDane& table = *dataset_->getTable();
        table.checkCoords(row, col);
        if (table.assigned(row, col) && table.text(row, col) == bytes) return true;
        recordChange(cellStep(*dataset_, row, col, bytes));
        showEditedCell(row, col, fromCp1250(bytes));
    } catch (const TextMessage& e) {
        reportError(e.text());
    }
    return true;
}
