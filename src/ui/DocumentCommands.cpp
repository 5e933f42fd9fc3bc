#include "ui/DocumentCommands.h"

#include <QMenu>

#include "core/TextMessage.h"
#include "dataset/EditSteps.h"
#include "dataset/SettingsSteps.h"
#include "dataset/mApp.h"
#include "tasks/ChangeTask.h"
#include "tasks/TextCodec.h"
#include "tasks/WindowMessages.h"
#include "ui/CommandTable.h"
#include "ui/DocumentGrid.h"
#include "ui/GridModel.h"
#include "ui/mAnaliza.h"
#include "ui/mDokument.h"
#include "ui/mFormat.h"
#include "ui/mOpcjaKlasa.h"
#include "ui/mStandaryzacja.h"
#include "ui/mSzukanieUnit.h"
#include "ui/pDCtask.h"
#include "ui/pDokumentOpcje.h"
#include "ui/pEdycja.h"

namespace {

void change(TDokument* document, ChangeTask::Change work) {
    (new ChangeTask(document, std::move(work)))->launch(document->priority());
}

}  // namespace

DocumentCommands::DocumentCommands(TDokument* document) : QObject(document), document_(document) {
    buildMenu();
    connect(document->grid(), &DocumentGrid::cellEditRequested, this, &DocumentCommands::editCell);
    connect(document, &TDokument::historyChanged, this, &DocumentCommands::syncPresetChecks);
    connect(document, &TDokument::shown, this, &DocumentCommands::syncPresetChecks);
}

// The document menu, in its order, with the submenu "Format Pliku" after the search commands. The data
// commands are off while the document is busy.
void DocumentCommands::buildMenu() {
    using Row = CommandRow<DocumentCommands>;
    using enum WhenEnabled;
    static const Row before[] = {
        {"Format0", "Dyskretne/Ciągłe", Qt::CTRL | Qt::Key_J, nullptr, DocumentIdle,
         [](DocumentCommands& c) { c.markContinuous(); }, Operation::Continuous},
        {"Standaryzacja1", "Standaryzacja", Qt::CTRL | Qt::Key_L, nullptr, DocumentIdle,
         [](DocumentCommands& c) { c.standardize(); }, Operation::Standardize},
        {"Wysz0", "Wyszukaj/Zamień", Qt::CTRL | Qt::Key_F, nullptr, Always,
         [](DocumentCommands& c) { c.searchOrReplace(); }, Operation::Replace},
        {"Wysz1", "Szukaj ponownie", Qt::Key_F3, nullptr, Always,
         [](DocumentCommands& c) { c.searchAgain(); }},
    };
    static const Row formats[] = {
        {"Format1", "Ustaw format", Qt::CTRL | Qt::Key_U, nullptr, DocumentIdle,
         [](DocumentCommands& c) { c.editFormat(); }, Operation::Format},
        {"Format2", "Format KNN", Qt::CTRL | Qt::Key_F1, nullptr, Always,
         [](DocumentCommands& c) { c.applyPreset(FormatType::Knn); }, Operation::PresetKnn},
        {"Format3", "Format FSM", Qt::CTRL | Qt::Key_F2, nullptr, Always,
         [](DocumentCommands& c) { c.applyPreset(FormatType::Fsm); }, Operation::PresetFsm},
        {"Format4", "Format C4.5", Qt::CTRL | Qt::Key_F3, nullptr, Always,
         [](DocumentCommands& c) { c.applyPreset(FormatType::C45); }, Operation::PresetC45},
    };
    static const Row after[] = {
        {"Klasa1", "Klasa ?", Qt::CTRL | Qt::Key_K, nullptr, DocumentIdle,
         [](DocumentCommands& c) { c.chooseClassColumn(); }, Operation::ClassColumn},
        {"Statystyka0", "Statystyka", Qt::CTRL | Qt::Key_I, nullptr, DocumentIdle,
         [](DocumentCommands& c) { c.showStatistics(); }, Operation::Statistics},
        {"Show1", "Odśwież okno", Qt::CTRL | Qt::Key_W, nullptr, DocumentIdle,
         [](DocumentCommands& c) { c.refresh(); }},
        {"Opcje", "Opcje dokumentu", Qt::CTRL | Qt::Key_H, nullptr, Always,
         [](DocumentCommands& c) { c.editOptions(); }},
    };
    QMenu* popup = document_->grid()->popupMenu();
    auto add = [this](QMenu* menu, std::span<const Row> rows) {
        for (const Row& row : rows) {
            QAction* action = makeCommand(this, row);
            menu->addAction(action);
            document_->addCommand(action, row.enabled == DocumentIdle);
            for (FormatType type : {FormatType::Knn, FormatType::Fsm, FormatType::C45}) {
                if (row.operation != presetOperation(type)) continue;
                action->setCheckable(true);
                presets_[int(type) - int(FormatType::Knn)] = action;
            }
        }
    };
    add(popup, before);
    QMenu* format = popup->addMenu(QStringLiteral("Format Pliku"));
    format->menuAction()->setObjectName(QStringLiteral("Format11"));
    add(format, formats);
    add(popup, after);
}

void DocumentCommands::syncPresetChecks() {
    const FormatType type =
        document_->dataset() ? document_->dataset()->getOption().formatType : FormatType::User;
    for (int t = int(FormatType::Knn); t <= int(FormatType::C45); ++t)
        presets_[t - int(FormatType::Knn)]->setChecked(t == int(type));
}

void DocumentCommands::markContinuous() {
    TDokument* d = document_;
    if (d->isBusy() || !d->dataset()) return;
    const mApp& data = *d->dataset();
    auto* window = new pDCtask(
        data.getOption().cols, data.classColumnNumber(), data.getContinuous(),
        [d](const Flags& flags) {
            if (d->dataset()) d->recordChange(continuousStep(*d->dataset(), flags));
        },
        d);
    d->markBusy(true);
    connect(window, &QDialog::finished, d, [d] { d->markBusy(false); });
    window->show();
}

void DocumentCommands::standardize() {
    if (document_->isBusy()) return;
    TStandaryzacjaForm form(document_);
    if (form.exec() != QDialog::Accepted) return;
    const StandardizeMethod method = form.method();
    const StandardizeScope scope = form.scope();
    const float k = form.k();
    const int column = form.columnNumber();
    change(document_, [=](mApp& data) { return standardizeStep(data, method, k, scope, column); });
}

void DocumentCommands::searchOrReplace() {
    const GridModel* model = document_->model();
    auto [col, row] = document_->grid()->currentCell();
    col = std::max(col, 1), row = std::max(row, 1);
    const bool inside = row <= model->rowCount() && col <= model->columnCount();
    const QString text = inside ? model->cellText(row - 1, col - 1) : QString();
    TWyszukajForm form(text, document_);
    const bool accepted = form.exec() == QDialog::Accepted;
    document_->setLastSearch(toCp1250(accepted ? form.searchText() : text));
    if (!accepted || form.mode() == 0) return findNext();
    if (!form.replaces()) return document_->showData();
    const mString what(toCp1250(form.searchText())), with(toCp1250(form.replacement()));
    const bool oneColumn = form.oneColumn();
    const int column = form.column();
    change(document_, [=](mApp& data) { return replaceStep(data, what, with, oneColumn, column); });
}

void DocumentCommands::searchAgain() {
    if (document_->lastSearch().empty())
        return showMessage(MessageTitle::Attention, QStringLiteral("Nie ma czego szukać!"), document_);
    findNext();
}

void DocumentCommands::findNext() {
    const std::string& wanted = document_->lastSearch();
    if (document_->grid()->findNext(wanted)) return;
    showMessage(
        MessageTitle::Attention,
        QStringLiteral("Poszukiwany string '%1' nie został znaleziony w dokumencie").arg(fromCp1250(wanted)),
        document_);
}

void DocumentCommands::editFormat() {
    TDokument* d = document_;
    if (d->isBusy() || d->dialogOpen() || !d->dataset()) return;
    TFormatPliku dialog(FileLayout::of(*d->dataset()), d);
    if (dialog.exec() == QDialog::Accepted) d->recordChange(formatStep(*d->dataset(), dialog.layout()));
}

void DocumentCommands::applyPreset(FormatType type) {
    document_->applyPreset(type);
    // The item the user picked checked itself: the marks follow the format that stays (also when a busy
    // document refused the preset).
    syncPresetChecks();
}

void DocumentCommands::chooseClassColumn() {
    TDokument* d = document_;
    if (d->isBusy() || !d->dataset()) return;
    const mOption option = d->dataset()->getOption();
    TKlasa dialog(option.missingMark, option.classCol, option.cols, d);
    dialog.exec();
    d->recordChange(classColumnStep(*d->dataset(), dialog.classColumn(), dialog.missingMark()));
}

void DocumentCommands::showStatistics() {
    TAnalizaForm::openFor(document_);
}

void DocumentCommands::refresh() {
    if (!document_->isBusy()) document_->showData();
}

void DocumentCommands::editOptions() {
    TDokument* d = document_;
    if (d->dialogOpen() || !d->dataset()) return;
    d->setDialogOpen(true);
    auto* window = new pDokumentOpcje(
        d->windowTitle(), d->priority(), d->dataset()->logToFiles == 1,
        [d](std::optional<TaskPriority> priority, bool logging) {
            if (priority) d->setPriority(*priority);
            if (d->dataset()) d->dataset()->logToFiles = logging ? 1 : 0;
            d->setDialogOpen(false);
        },
        d);
    window->show();
}

void DocumentCommands::editCell(int col, int row) {
    TDokument* d = document_;
    if (d->isBusy() || !d->dataset()) return;
    col = std::max(col, 1);
    row = std::max(row, 1);
    d->grid()->selection().press(col, row);
    try {
        d->dataset()->getTable()->checkCoords(row - 1, col - 1);
    } catch (const TextMessage& e) {
        reportError(e.text());  // the grid shows more than the table holds now
        return;
    }
    auto store = [d, row = row - 1, col = col - 1](const std::string& text) {
        try {
            d->recordChange(cellStep(*d->dataset(), row, col, text));
            d->grid()->showEditedCell(row, col, fromCp1250(text));
        } catch (const TextMessage& e) {
            reportError(e.text());
        }
    };
    (new pEdycja(d, row - 1, col - 1, store, d))->show();
}
