// The document window's own commands: the items of its menu and the cell edit of its grid.
#include <QFile>

#include "core/TextMessage.h"
#include "dataset/SettingsSteps.h"
#include "dataset/mApp.h"
#include "ui/GridModel.h"
#include "ui/GridWidths.h"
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
