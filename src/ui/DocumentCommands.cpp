/*
 * Builds a document window's context menu and carries out its commands. Each command row holds an
 * action, its shortcut, whether it is disabled while the document is busy, and the member to run.
 * The format presets are checkable, and their marks follow the dataset's format type. Data changes
 * are change steps recorded in the document's history, either directly or through a ChangeTask.
 * Commands on one document of a training/test pair also act on its partner and link the two steps
 * into one change. Cell editing in the grid always goes through cellEditRefusal and storeCell.
 */
#include "ui/DocumentCommands.h"

#include <QMenu>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "dataset/ContinuousMarking.h"
#include "dataset/EditSteps.h"
#include "dataset/EncodingSteps.h"
#include "dataset/SettingsSteps.h"
#include "dataset/mApp.h"
#include "tasks/ChangeTask.h"
#include "tasks/TextCodec.h"
#include "tasks/WindowMessages.h"
#include "ui/CellEditDelegate.h"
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

// Runs work on the document as a task at the document's priority; done, when given, runs after it.
void change(TDokument* document, ChangeTask::Change work, ChangeTask::Done done = {}) {
    auto* task = new ChangeTask(document, std::move(work));
    if (done) task->afterwards(std::move(done));
    task->launch(document->priority());
}

// "Zamieniono 1 komórkę", "… 3 komórki", "… 5 komórek".
QString replacedCells(int n) {
    // Only the last two digits matter. 3 and 22 give komórki. 12 to 14 and 112 give komórek
    // through the tens check, and so do 5, 21 and 0. Only 1 itself gives komórkę.
    const int tens = n % 100, ones = n % 10;
    const char* word = n == 1                                               ? "komórkę"
                       : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? "komórki"
                                                                            : "komórek";
    return QStringLiteral("Zamieniono %1 %2").arg(n).arg(QString::fromUtf8(word));
}

}  // namespace

DocumentCommands::DocumentCommands(TDokument* document) : QObject(document), document_(document) {
    buildMenu();
    // Typing on a cell or F2 edits it in place; a double click and Enter open the cell edit window.
    document->grid()->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // The delegate gets three callbacks: whether in-place editing may start (idle and with data),
    // the refusal text checked on commit, and the store that records the change.
    CellEditDelegate::Cells cells{[document] { return !document->isBusy() && document->dataset(); },
                                  [this](const QString& text) { return cellEditRefusal(text); },
                                  [this](int row, int col, const QString& text, QWidget* over) {
                                      return storeCell(row, col, text, over);
                                  }};
    document->grid()->setItemDelegate(new CellEditDelegate(std::move(cells), this));
    connect(document->grid(), &DocumentGrid::cellEditRequested, this, &DocumentCommands::editCell);
    // History changes and showing the window can change the format type, so the preset marks are
    // synced again at those points.
    connect(document, &TDokument::historyChanged, this, &DocumentCommands::syncPresetChecks);
    connect(document, &TDokument::shown, this, &DocumentCommands::syncPresetChecks);
}

// The document menu, in its order, with the submenu "Format Pliku" after the search commands. The data
// commands are off while the document is busy.
void DocumentCommands::buildMenu() {
    using Row = CommandRow<DocumentCommands>;
    using enum WhenEnabled;
    // The tables are static and built once for all documents; each row's function receives the
    // command object it acts on.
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
        {"Format5", "Format CSV", Qt::Key_unknown,
         "Zapis jako CSV: wiersz nazw atrybutów, przecinki, cudzysłowy", Always,
         [](DocumentCommands& c) { c.applyPreset(FormatType::Csv); }, Operation::PresetCsv},
        {"Format6", "Format ARFF", Qt::Key_unknown, "Zapis jako ARFF (format programu Weka)", Always,
         [](DocumentCommands& c) { c.applyPreset(FormatType::Arff); }, Operation::PresetArff},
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
            // DocumentIdle rows are registered to be disabled while the document is busy, while
            // Always rows stay enabled.
            document_->addCommand(action, row.enabled == DocumentIdle);
            for (FormatType type :
                 {FormatType::Knn, FormatType::Fsm, FormatType::C45, FormatType::Csv, FormatType::Arff}) {
                // A row becomes a preset item when its operation belongs to a format type.
                // presets_ is indexed from Knn, so Knn is 0 and Arff is last.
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
    // Only the preset equal to the format type is checked and the rest are cleared. The loop
    // covers Knn through Arff as consecutive values, the same range that buildMenu fills.
    for (int t = int(FormatType::Knn); t <= int(FormatType::Arff); ++t)
        presets_[t - int(FormatType::Knn)]->setChecked(t == int(type));
}

void DocumentCommands::markContinuous() {
    TDokument* d = document_;
    if (d->isBusy() || !d->dataset()) return;
    const mApp& data = *d->dataset();
    // The window is not modal. It starts from the column count, the class column and the current
    // flags, and hands the confirmed checks to markAlike.
    auto* window = new pDCtask(
        data.getOption().cols, data.classColumnNumber(), data.getContinuous(),
        [this](const std::vector<bool>& checked) { return markAlike(checked); }, d);
    // The document stays busy from opening until the window finishes, so the other data commands
    // stay off while it is open.
    d->markBusy(true);
    connect(window, &QDialog::finished, d, [d] { d->markBusy(false); });
    window->show();
}

namespace {

// The flags of the checked boxes on one document (the class column's as 1); none when they stay.
std::unique_ptr<ChangeStep> markingStep(TDokument& document, std::vector<bool> checked) {
    mApp& data = *document.dataset();
    // A negative column count is taken as zero. The checks are padded with false or cut to the
    // column count, so a partner of a different width still gets a vector of its own size.
    const int cols = std::max(data.getOption().cols, 0);
    checked.resize(std::size_t(cols), false);
    return continuousStep(data, markedFlags(cols, data.classColumnNumber(), checked));
}

}  // namespace

// On a document of a pair the partner is marked alike, so that the pair's transformations encode the same
// columns in both files; the two steps are one change of the pair. While the partner is busy nothing is
// marked and the window stays open.
bool DocumentCommands::markAlike(const std::vector<bool>& checked) {
    TDokument* d = document_;
    // With no data nothing is marked, and true is returned as for success.
    if (!d->dataset()) return true;
    TDokument* partner = d->partner();
    if (partner && partner->isBusy()) {
        showMessage(MessageTitle::Attention,
                    QStringLiteral("Drugi plik pary (%1) jest teraz zajęty: trwa na nim inna "
                                   "praca.\nZatwierdź zaznaczenie, gdy ta praca się skończy.")
                        .arg(partner->shownName()));
        return false;
    }
    std::unique_ptr<ChangeStep> mine = markingStep(*d, checked);
    std::unique_ptr<ChangeStep> theirs = partner ? markingStep(*partner, checked) : nullptr;
    // The link is set only when both documents changed; a single changed side is recorded as an
    // ordinary change.
    if (mine && theirs) {
        const std::uint64_t link = newChangeLink();
        mine->setLink(link);
        theirs->setLink(link);
    }
    d->recordChange(std::move(mine));
    // Only a pair gets the note naming both files.
    if (!partner) return true;
    partner->recordChange(std::move(theirs));
    emit d->commandNote(QStringLiteral("Cechy ciągłe zaznaczone w obu plikach pary: %1 i %2")
                            .arg(d->shownName(), partner->shownName()));
    return true;
}

// "Na parze": the training document by its own figures, then the test document divided by them, one change
// of the pair (whichever of the two is active). While the partner is busy nothing is standardized.
void DocumentCommands::standardize() {
    TDokument* d = document_;
    if (d->isBusy()) return;
    TDokument* partner = d->partner();
    // The form is told whether a partner exists, so it can offer the pair choice.
    TStandaryzacjaForm form(d, partner != nullptr);
    if (form.exec() != QDialog::Accepted) return;
    const StandardizeSettings s = form.settings();
    // The document is standardized alone when the form declined the pair or the document has no
    // partner.
    if (!form.onPair() || !partner)
        return change(
            d, [s](mApp& data) { return standardizeStep(data, s.method, s.k, s.scope, s.columnNumber); });
    if (partner->isBusy())
        return showMessage(MessageTitle::Attention,
                           QStringLiteral("Drugi plik pary (%1) jest teraz zajęty: trwa na nim inna praca.\n"
                                          "Standaryzacja nie została wykonana.")
                               .arg(partner->shownName()),
                           d);
    // Whichever document is active, the training one runs first, because the test one is divided
    // by its figures.
    TDokument* training = d->isTest() ? partner : d;
    TDokument* test = d->isTest() ? d : partner;
    // Both steps share this object: trainingStep fills what testStep then uses, and the callback
    // reads encoding() to learn whether the training step produced anything.
    auto pair = std::make_shared<PairStandardize>(s);
    (new ChangeTask(training, [pair](mApp& data) { return pair->trainingStep(data); }))
        ->then(test, [pair](mApp& data) { return pair->testStep(data); })
        ->afterwards([training, pair](TaskDocument&) {
            if (!pair->encoding()) return;  // the training document's step failed or found no column
            emit training->commandNote(
                QStringLiteral("Oba pliki pary podzielone przez wartości z pliku uczącego %1")
                    .arg(training->shownName()));
        })
        ->launch(d->priority());
}

void DocumentCommands::searchOrReplace() {
    const GridModel* model = document_->model();
    auto [col, row] = document_->grid()->currentCell();
    // Grid cells are 1-based. A cursor outside the data, such as (0, 0), is raised to (1, 1), and
    // only a cell inside the model prefills the search text.
    col = std::max(col, 1), row = std::max(row, 1);
    const bool inside = row <= model->rowCount() && col <= model->columnCount();
    const QString text = inside ? model->cellText(row - 1, col - 1) : QString();
    TWyszukajForm form(text, document_);
    const bool accepted = form.exec() == QDialog::Accepted;
    // Cancelling keeps the current cell's text as the last search, and the next line still
    // searches for it.
    document_->setLastSearch(accepted ? form.searchText() : text);
    // Mode 0 and cancelling both search. Otherwise, a form that does not replace only shows the
    // data again.
    if (!accepted || form.mode() == 0) return findNext();
    if (!form.replaces()) return document_->showData();
    const TextEncoding encoding = document_->encoding();
    // A replacement that the encoding cannot hold is refused before any step is made.
    if (const QString lost = notHeldBy(form.replacement(), encoding); !lost.isEmpty())
        return showMessage(MessageTitle::Attention,
                           notHeldMessage(lost, encoding, QStringLiteral("Nic nie zostało zamienione.")),
                           document_);
    const mString what(toDocument(form.searchText(), encoding)),
        with(toDocument(form.replacement(), encoding));
    const bool oneColumn = form.oneColumn();
    const int column = form.column();
    // replaceStep counts into this shared counter, and the done callback reads it later for the
    // note. A count of 3 gives "Zamieniono 3 komórki".
    auto replaced = std::make_shared<int>(0);
    change(
        document_,
        [=](mApp& data) { return replaceStep(data, what, with, oneColumn, column, replaced.get()); },
        [this, replaced](TaskDocument&) { emit document_->commandNote(replacedCells(*replaced)); });
}

void DocumentCommands::searchAgain() {
    // Pressing F3 before any search leaves nothing to look for.
    if (document_->lastSearch().isEmpty())
        return showMessage(MessageTitle::Attention, QStringLiteral("Nie ma czego szukać!"), document_);
    findNext();
}

void DocumentCommands::findNext() {
    const QString& wanted = document_->lastSearch();
    // A text the document's encoding cannot hold is in none of its cells.
    const TextEncoding encoding = document_->model()->encoding();
    // A text that fails the encoding check is reported as not found without scanning the grid.
    if (notHeldBy(wanted, encoding).isEmpty() && document_->grid()->findNext(toDocument(wanted, encoding)))
        return;
    showMessage(MessageTitle::Attention,
                QStringLiteral("Poszukiwany string '%1' nie został znaleziony w dokumencie").arg(wanted),
                document_);
}

void DocumentCommands::editFormat() {
    TDokument* d = document_;
    // The command is also refused while another document dialog is open, a flag that editOptions
    // sets.
    if (d->isBusy() || d->dialogOpen() || !d->dataset()) return;
    TFormatPliku dialog(FileLayout::of(*d->dataset()), d->encoding(), d);
    // The new layout is recorded as a step only when the dialog is accepted.
    if (dialog.exec() == QDialog::Accepted) d->recordChange(formatStep(*d->dataset(), dialog.layout()));
}

// The partner of a pair takes the same preset through the main window, and the two steps are one change of
// the pair when both changed. While either document of the pair is busy the preset is refused on both, with
// a message.
void DocumentCommands::applyPreset(FormatType type) {
    TDokument* d = document_;
    if (!d->dataset()) return;
    TDokument* other = d->partner();
    // The document itself is named first when it is busy, otherwise the partner if that is busy.
    // Null lets the preset proceed.
    if (const TDokument* busy = d->isBusy() ? d : other && other->isBusy() ? other : nullptr) {
        const QString which = busy == d ? QStringLiteral("Ten dokument")
                                        : QStringLiteral("Drugi plik pary (%1)").arg(busy->shownName());
        showMessage(
            MessageTitle::Attention,
            QStringLiteral("%1 jest teraz zajęty: trwa na nim inna praca.\n%2 nie został ustawiony%3.")
                .arg(which, QString::fromUtf8(changeName(presetOperation(type))),
                     d->isPaired() ? QStringLiteral(" w żadnym z plików pary") : QString()),
            d);
    } else {
        const bool changed = d->applyPreset(type);
        const bool theirs =
            d->isPaired() && sendMessage(d->mainWindow(), Msg::PartnerFormat, long(d->pairNumber()),
                                         2 * int(type) + (d->isTest() ? 1 : 0)) == 1;
        // The partner is fetched again after the message, and the newest history entries of both
        // are linked only when both changed.
        if (changed && theirs && (other = d->partner())) {
            const std::uint64_t link = newChangeLink();
            d->history().linkNewest(link);
            other->history().linkNewest(link);
        }
    }
    // The item the user picked checked itself: the marks follow the format that stays.
    syncPresetChecks();
}

void DocumentCommands::chooseClassColumn() {
    TDokument* d = document_;
    if (d->isBusy() || !d->dataset()) return;
    // This copy of the options, taken before the dialog, supplies its starting values.
    const mOption option = d->dataset()->getOption();
    TKlasa dialog(option.missingMark, option.classCol, option.cols, d->encoding(), d);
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
    // The flag is set before the non-modal window opens and cleared in its callback, so editFormat
    // and a second editOptions are refused in the meantime.
    d->setDialogOpen(true);
    auto* window = new pDokumentOpcje(
        d->windowTitle(), d->priority(), d->dataset()->logToFiles == 1,
        [d](std::optional<TaskPriority> priority, bool logging) {
            if (priority) d->setPriority(*priority);
            // The callback runs later, so the dataset is checked again; the priority is applied
            // either way.
            if (d->dataset()) d->dataset()->logToFiles = logging ? 1 : 0;
            d->setDialogOpen(false);
        },
        d);
    window->show();
}

void DocumentCommands::editCell(int col, int row) {
    TDokument* d = document_;
    if (d->isBusy() || !d->dataset()) return;
    // Grid coordinates are 1-based and raised to at least 1; the table below works 0-based.
    col = std::max(col, 1);
    row = std::max(row, 1);
    d->grid()->selection().press(col, row);
    try {
        // The table may hold fewer cells than the grid shows. A cell outside it is reported, and
        // no edit window opens.
        d->dataset()->getTable()->checkCoords(row - 1, col - 1);
    } catch (const TextMessage& e) {
        reportError(e.text());  // the grid shows more than the table holds now
        return;
    }
    // The lambda captures 0-based coordinates, matching what pEdycja is given.
    auto store = [this, row = row - 1, col = col - 1](const QString& text, QWidget* over) {
        return storeCell(row, col, text, over);
    };
    (new pEdycja(d, row - 1, col - 1, store, d))->show();
}

QString DocumentCommands::cellEditRefusal(const QString& text) const {
    // The busy check comes first, and an empty result means the text may be stored.
    if (document_->isBusy())
        return QStringLiteral(
            "Na dokumencie trwa teraz inna praca.\nZatwierdź edycję komórki, gdy ta praca się skończy.");
    const TextEncoding encoding = document_->encoding();
    if (const QString lost = notHeldBy(text, encoding); !lost.isEmpty())
        return notHeldMessage(lost, encoding, QStringLiteral("Popraw tekst komórki."));
    return {};
}

bool DocumentCommands::storeCell(int row, int col, const QString& text, QWidget* over) {
    // The same check runs again at storing time, because the document may have turned busy after
    // editing started.
    if (const QString refusal = cellEditRefusal(text); !refusal.isEmpty()) {
        // The message is shown over the editor, and false tells the caller the text was refused.
        showMessage(MessageTitle::Attention, refusal, over);
        return false;
    }
    TDokument* d = document_;
    if (!d->dataset()) return true;
    const TextEncoding encoding = d->encoding();
    // An emptied cell is stored as the no-value marker, converted into the document's encoding
    // like any other text.
    const std::string bytes = toDocument(text.isEmpty() ? fromCp1250(txt::kNoValue) : text, encoding);
    try {
        // The text the cell holds already is no change: no step, and the document stays as its file holds it.
        const mDane& table = *d->dataset()->getTable();
        table.checkCoords(row, col);
        // Bytes are compared in the document's encoding, so retyping the same text records no
        // step.
        if (table.textCopy(row, col) == bytes) return true;
        d->recordChange(cellStep(*d->dataset(), row, col, bytes));
        // The grid shows the stored bytes decoded again, so it displays what the cell now holds.
        d->grid()->showEditedCell(row, col, fromDocument(bytes, encoding));
    } catch (const TextMessage& e) {
        // A failed coordinate check or step is reported, and true is returned all the same.
        reportError(e.text());
    }
    return true;
}
