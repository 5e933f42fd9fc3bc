// The document window's own commands: the items of its menu and the cell edit of its grid.
#include <QFile>

#include "core/TextMessage.h"
#include "dataset/ChangeStep.h"
#include "dataset/ClassColumn.h"
#include "dataset/mApp.h"
#include "ui/GridModel.h"
#include "ui/GridWidths.h"
#include "ui/mDokument.h"
#include "ui/mFormat.h"
#include "ui/mOpcjaKlasa.h"
#include "ui/pDCtask.h"
#include "ui/pDokumentOpcje.h"
#include "ui/pEdycja.h"

namespace {

bool sameSettings(const DocumentSettings& a, const DocumentSettings& b) {
    const mOption &x = a.option, &y = b.option;
    return a.format == b.format && a.flags == b.flags && x.classCol == y.classCol &&
           x.labelPos == y.labelPos && x.formatType == y.formatType && x.writeHeader == y.writeHeader &&
           x.missingMark.view() == y.missingMark.view() && x.labelPrefix.view() == y.labelPrefix.view();
}

}  // namespace

void TDokument::markContinuous() {
    if (busy_ || !dataset_) return;
    auto* window = new pDCtask(this);
    window->show();
}

void TDokument::editFormat() {
    if (busy_ || dialogOpen_ || !dataset_) return;
    ChangeRecorder before = ChangeRecorder::settings(*dataset_);
    const DocumentSettings was = DocumentSettings::of(*dataset_);
    TFormatPliku dialog(*dataset_, this);
    if (dialog.exec() == QDialog::Accepted && !sameSettings(was, DocumentSettings::of(*dataset_)))
        recordChange(before.finish("Ustaw format"));
}

void TDokument::chooseClassColumn() {
    if (busy_ || !dataset_) return;
    mOption option = dataset_->getOption();
    const int classCol = option.classCol;
    const std::string mark(option.missingMark.view());
    TKlasa dialog(option.missingMark, option.classCol, option.cols, this);
    dialog.exec();
    option.classCol = clampedClassColumn(option.classCol, option.cols);
    if (option.classCol == classCol && option.missingMark.view() == mark) return;
    ChangeRecorder before = ChangeRecorder::settings(*dataset_);
    dataset_->setOption(option);
    recordChange(before.finish("Klasa ?"));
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
