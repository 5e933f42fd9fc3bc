/*
 * Runs the popup's data commands. Standardizing and replacing turn the dialog's choices into an
 * edit step run by a change task at the document's priority. Searching compares the bytes each
 * grid cell shows with the document's last search text, which the search dialog and "Szukaj
 * ponownie" share.
 */
#include "ui/DocumentEditCommands.h"

#include <QApplication>
#include <QMenu>
#include <QTableView>

#include "dataset/EditSteps.h"
#include "tasks/ChangeTask.h"
#include "tasks/TextCodec.h"
#include "ui/DialogInput.h"
#include "ui/GridModel.h"
#include "ui/mDokument.h"
#include "ui/mStandaryzacja.h"
#include "ui/mSzukanieUnit.h"

namespace {

// The grid's current cell as grid numbers (column, row); 0 where there is none.
std::pair<int, int> currentCell(const QTableView* grid) {
    const QModelIndex at = grid->currentIndex();
    return at.isValid() ? std::pair(at.column() + 1, at.row() + 1) : std::pair(0, 0);
}

void change(TDokument* document, ChangeTask::Change work, ChangeTask::Done done = {}) {
    auto* task = new ChangeTask(document, std::move(work));
    if (done) task->afterwards(std::move(done));
    task->launch(document->priority());
}

// "Zamieniono 1 komórkę", "… 3 komórki", "… 5 komórek".
QString replacedCells(int n) {
    // Picks the Polish plural by the last digits: 1 gives "komórkę"; 3 or 22 give "komórki"; 5,
    // 12, 13 or 21 give "komórek".
    const int tens = n % 100, ones = n % 10;
    const char* word = n == 1                                               ? "komórkę"
                       : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? "komórki"
                                                                            : "komórek";
    return QStringLiteral("Zamieniono %1 %2").arg(n).arg(QString::fromUtf8(word));
}

}  // namespace

DocumentEditCommands::DocumentEditCommands(TDokument* document) : QObject(document), document_(document) {}

void DocumentEditCommands::standardize() {
    if (document_->isBusy()) return;
    TStandaryzacjaForm form(document_);
    if (form.exec() != QDialog::Accepted) return;
    // The choices are copied out because the form is a local that is destroyed at return, while
    // the step runs later on a worker.
    const StandardizeMethod method = form.method();
    const StandardizeScope scope = form.scope();
    const float k = form.k();
    const int column = form.columnNumber();
    change(document_, [=](mApp& data) { return standardizeStep(data, method, k, scope, column); });
}

void DocumentEditCommands::searchOrReplace() {
    const GridModel* model = document_->model();
    auto [col, row] = currentCell(document_->grid());
    // No current cell, (0, 0), becomes the first cell; its text seeds the dialog only when it lies
    // inside the table.
    col = std::max(col, 1), row = std::max(row, 1);
    const bool inside = row <= model->rowCount() && col <= model->columnCount();
    const QString text = inside ? model->cellText(row - 1, col - 1) : QString();
    TWyszukajForm form(text, document_);
    const bool accepted = form.exec() == QDialog::Accepted;
    // A cancelled dialog still stores the seeded cell text as the last search, and the search then
    // runs on it.
    document_->setLastSearch(toCp1250(accepted ? form.searchText() : text));
    if (!accepted || form.mode() == 0) return findNext();
    if (!form.replaces()) return document_->showData();
    const mString what(toCp1250(form.searchText())), with(toCp1250(form.replacement()));
    const bool oneColumn = form.oneColumn();
    const int column = form.column();
    // The count lives in a shared int, so the step can write it on the worker and the done
    // callback, holding its own reference, can read it for the note.
    auto replaced = std::make_shared<int>(0);
    change(
        document_,
        [=](mApp& data) { return replaceStep(data, what, with, oneColumn, column, replaced.get()); },
        [this, replaced](TaskDocument&) { emit document_->commandNote(replacedCells(*replaced)); });
}

void DocumentEditCommands::searchAgain() {
    if (document_->lastSearch().empty())
        return showAttention(document_, QStringLiteral("Nie ma czego szukać!"));
    findNext();
}

void DocumentEditCommands::findNext() {
    QTableView* grid = document_->grid();
    const GridModel* model = document_->model();
    const auto [col, row] = currentCell(grid);
    // Starts one row below the current cell and runs down the column, then down each later column
    // from row 1, with no wrap to the start. From column 2 row 5 it tries rows 6 onward of column
    // 2, then column 3 from row 1.
    const int startCol = std::max(col, 1), startRow = std::max(row + 1, 1);
    const std::string& wanted = document_->lastSearch();
    for (int c = startCol; c <= model->columnCount(); ++c)
        for (int r = c == startCol ? startRow : 1; r <= model->rowCount(); ++r) {
            if (model->shownBytes(r - 1, c - 1) != wanted) continue;
            const QModelIndex hit = model->index(r - 1, c - 1);
            grid->setCurrentIndex(hit);
            grid->scrollTo(hit);
            return;
        }
    showAttention(
        document_,
        QStringLiteral("Poszukiwany string '%1' nie został znaleziony w dokumencie").arg(fromCp1250(wanted)));
}
