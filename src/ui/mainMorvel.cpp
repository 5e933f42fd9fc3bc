/*
 * Builds the main window: a document area, a bold status bar with three notes, and the helper
 * objects that carry out the file, edit, encoding, history and grid commands. One static table
 * becomes the actions, and MainMenus switches them on and off. Messages from the tasks come in
 * through handleMessage and go to the on* handlers, which switch the commands, set status texts,
 * apply a partner document's preset or mark every document busy. The constructor's order matters:
 * the settings come before the helpers that are given them, and the actions and menus come before
 * the history and grid helpers that look them up.
 */
#include "ui/mainMorvel.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QShortcutEvent>
#include <QStatusBar>
#include <utility>

#include "dataset/mApp.h"
#include "tasks/mTasks.h"
#include "ui/CommandTable.h"
#include "ui/DocumentArea.h"
#include "ui/DocumentGrid.h"
#include "ui/EditCommands.h"
#include "ui/EncodingCommands.h"
#include "ui/FileCommands.h"
#include "ui/GridCommands.h"
#include "ui/HistoryCommands.h"
#include "ui/MainDesktop.h"
#include "ui/MainMenus.h"
#include "ui/NoteLabel.h"
#include "ui/ProgramIcon.h"
#include "ui/StatusTexts.h"
#include "ui/mDokument.h"
#include "ui/mSchowek.h"

TmMorvel::TmMorvel(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Morvel"));
    setWindowIcon(programIcon());
    resize(749, 427);
    area_ = new DocumentArea(this, this);
    setCentralWidget(area_);
    // Only document windows count here. A null window, sent when no sub-window is active, and any
    // other kind of sub-window are ignored. The file note is the activated document's own, so a
    // warning it raised while inactive appears now.
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (auto* document = qobject_cast<TDokument*>(window)) {
            document->activated();
            fileNote_->setNote(document->fileNote());
            // The save format's text needs a table, so a document without one leaves the status
            // text as it was.
            if (document->dataset() && document->dataset()->getTable())
                setStatus(saveFormatText(*document->dataset()));
        }
    });
    connect(area_, &DocumentArea::documentAdded, this, &TmMorvel::documentAdded);
    QFont bold = statusBar()->font();
    bold.setBold(true);
    statusBar()->setFont(bold);
    statusBar()->setSizeGripEnabled(true);
    // Permanent widgets sit at the right of the status bar in the order they are added, and
    // showMessage does not hide them.
    commandNote_ = new NoteLabel("CommandNote", QStringLiteral("Wynik polecenia"), this);
    statusBar()->addPermanentWidget(commandNote_);
    historyNote_ = new NoteLabel("HistoryNote", QStringLiteral("Uwaga o cofaniu zmian"), this);
    statusBar()->addPermanentWidget(historyNote_);
    fileNote_ = new NoteLabel("FileNote", QStringLiteral("Uwaga o pliku"), this);
    statusBar()->addPermanentWidget(fileNote_);

    // Read before the three helpers below, which are handed the settings and the file chooser.
    settings_ = MorvelSettings::read();
    files_ = new FileCommands(settings_, chooser_, area_, this);
    edits_ = new EditCommands(area_, settings_, chooser_, this);
    connect(files_, &FileCommands::note, this, &TmMorvel::setCommandNote);
    connect(edits_, &EditCommands::note, this, &TmMorvel::setCommandNote);
    encodings_ = new EncodingCommands(area_, settings_, chooser_, this);
    connect(encodings_, &EncodingCommands::note, this, &TmMorvel::setCommandNote);
    // This must come before HistoryCommands, which looks up Undo1 and Redo1 with action() (null
    // before this), and before GridCommands, whose windowMenu() reads menus_, which is set only
    // here.
    buildActions();
    history_ = new HistoryCommands(
        area_, action("Undo1"), action("Redo1"), historyNote_, settings_.undoBudgetBytes(),
        [this](TDokument* d) { files_->saveToFolder(d); }, this);
    // When the last document closes there is no active one left to supply the file note, so it is
    // cleared.
    connect(history_, &HistoryCommands::documentClosed, this, [this] {
        if (!activeDocument()) fileNote_->setNote(QString());
    });
    // Closing every document closes the main window too, which runs closeEvent.
    connect(history_, &HistoryCommands::everyDocumentClosed, this, &QWidget::close);
    grid_ = new GridCommands(area_, this, windowMenu());
    // A grid copy refreshes the clipboard window only when that window exists and is shown.
    connect(grid_, &GridCommands::copied, this, [this] {
        if (TSchowek* clipboard = edits_->clipboardWindow(); clipboard && clipboard->isVisible())
            clipboard->reload();
    });
    // No document is open yet, so the document commands start off. history_ exists by now, so its
    // buttons are updated as well.
    disableCommands();
    // The desktop helper is given the File menu, found by its object name "File1" among the
    // window's children.
    desktop_ = new MainDesktop(this, findChild<QMenu*>(QStringLiteral("File1")), windowMenu(), area_, files_);
}

TmMorvel::~TmMorvel() = default;

// The commands of the menus and the toolbar. A hint's part before "|" is the tool tip, the part after it the
// status bar's text.
void TmMorvel::buildActions() {
    using Row = CommandRow<TmMorvel>;
    using enum WhenEnabled;
    // Each row holds the name, the caption, the shortcut, the hint, when the command is enabled,
    // the handler, and in some rows an Operation. The handlers take the window as an argument, so
    // this static table can be shared.
    static const Row rows[] = {
        {"New1", "&Nowy", Qt::CTRL | Qt::Key_N, "Generowanie losowych danych", Always,
         [](TmMorvel& w) { w.files_->newData(); }, Operation::Random},
        {"Open1", "&Otwórz...", Qt::CTRL | Qt::Key_O, "Otwarcie pliku", Always,
         [](TmMorvel& w) { w.files_->open(); }},
        {"Save1", "&Zapisz", Qt::CTRL | Qt::Key_Z, nullptr, DocumentIdle,
         [](TmMorvel& w) {
             // std::exchange reads the flag and clears it in one step, so a keyed save never
             // carries over to the next menu click. A save by Ctrl+Z goes to saveByKey with a
             // callback that undoes the last change; a menu click saves plainly.
             if (std::exchange(w.saveByKey_, false))
                 w.files_->saveByKey([&w] { w.history_->undo(); });
             else
                 w.files_->save();
         }},
        {"SaveAs1", "Zapisz &Jako...", Qt::CTRL | Qt::Key_S, "Zapisanie pliku", DocumentIdle,
         [](TmMorvel& w) { w.files_->saveAs(); }},
        {"SaveScript1", "Zapisz &historię jako skrypt…", Qt::Key_unknown,
         "Zapisanie historii jako skryptu|Zapisuje zmiany aktywnego dokumentu od odczytu pliku jako skrypt "
         "poleceń morvel-batch",
         DocumentIdle, [](TmMorvel& w) { w.encodings_->saveHistoryScript(); }},
        {"Exit1", "&Koniec", Qt::CTRL | Qt::Key_Q, nullptr, Always, [](TmMorvel& w) { w.close(); }},
        {"Undo1", "Cofnij", Qt::ALT | Qt::Key_Backspace,
         "Cofnięcie ostatniej zmiany|Cofa ostatnią zmianę danych aktywnego dokumentu", History,
         [](TmMorvel& w) { w.history_->undo(); }},
        {"Redo1", "Ponów", Qt::CTRL | Qt::Key_Y,
         "Ponowienie cofniętej zmiany|Ponawia ostatnio cofniętą zmianę danych aktywnego dokumentu", History,
         [](TmMorvel& w) { w.history_->redo(); }},
        {"Cut1", "&Wytnij", Qt::CTRL | Qt::Key_X,
         "Usuwanie danych|Usuwanie w otwartym dokumencie wierszy i kolumn", DocumentIdle,
         [](TmMorvel& w) { w.edits_->cut(); }, Operation::Cut},
        {"Copy1", "&Kopiuj", Qt::CTRL | Qt::Key_C,
         "Kopiuj do schowka|Kopiowanie zaznaczonego fragmentu do schowka", DocumentIdle,
         [](TmMorvel& w) { w.edits_->copy(); }, Operation::Copy},
        {"Paste1", "Wkjej", Qt::CTRL | Qt::Key_V, "Wklej ze schowka|Wklejenie ze schowka", DocumentIdle,
         [](TmMorvel& w) { w.edits_->paste(); }, Operation::Paste},
        {"Schowek1", "Pokaż schowek", Qt::CTRL | Qt::Key_D, nullptr, DocumentIdle,
         [](TmMorvel& w) { w.edits_->showClipboard(); }},
        {"Trans1", "Transformacja typ1", Qt::Key_F4,
         "Wykonanie transformacji pierwszego typu|Wykonuje transformację danych pierwszego typu zgodnie z "
         "ustawionymi opcjami",
         DocumentIdle, [](TmMorvel& w) { w.edits_->transform(w.settings_.type1()); }, Operation::Type1},
        {"Trans2", "Transformacja typ2", Qt::Key_F5,
         "Wykonanie transformacji drugiego typu|Wykonuje transformację danych drugiego typu zgodnie z "
         "ustawionymi "
         "opcjami",
         DocumentIdle, [](TmMorvel& w) { w.edits_->transform(w.settings_.type2()); }, Operation::Type2},
        {"Trans3", "PCA", Qt::Key_F6, "Wykonanie transformacji PCA", DocumentIdle,
         [](TmMorvel& w) { w.edits_->pca(); }, Operation::Pca},
        {"SaveEncoding1", "Zapisz kodowanie…", Qt::Key_unknown,
         "Zapisanie kodowania|Zapisuje kodowanie ostatniej transformacji aktywnego dokumentu, by kodować nim "
         "inne pliki",
         DocumentIdle, [](TmMorvel& w) { w.encodings_->saveEncoding(); }},
        {"ApplyEncoding1", "Zastosuj kodowanie…", Qt::Key_unknown,
         "Zastosowanie kodowania|Koduje aktywny dokument zapisanym kodowaniem, tak jak plik testowy pary",
         DocumentIdle, [](TmMorvel& w) { w.encodings_->applyEncoding(); }, Operation::ApplyEncoding},
        {"CopyBlock1", "Kopiuj zaznaczenie", Qt::CTRL | Qt::SHIFT | Qt::Key_C,
         "Kopiuj zaznaczenie|Kopiuje zaznaczone komórki do schowka jako tekst rozdzielany tabulatorami",
         DocumentIdle, [](TmMorvel& w) { w.grid_->copyBlock(); }},
        {"PasteBlock1", "Wklej w zaznaczenie", Qt::CTRL | Qt::SHIFT | Qt::Key_V,
         "Wklej w zaznaczenie|Wpisuje blok komórek ze schowka w tabelę od pierwszej zaznaczonej komórki",
         DocumentIdle, [](TmMorvel& w) { w.grid_->pasteBlock(); }, Operation::PasteBlock},
        {"ClearBlock1", "Wyczyść zaznaczenie", Qt::Key_Delete,
         "Wyczyść zaznaczenie|Wpisuje znak brakującej wartości w zaznaczone komórki", DocumentIdle,
         [](TmMorvel& w) { w.grid_->clearBlock(); }, Operation::ClearCells},
        {"SortUp1", "Sortuj rosnąco", Qt::Key_unknown,
         "Sortuj rosnąco|Porządkuje wiersze rosnąco według kolumny bieżącej komórki", DocumentIdle,
         [](TmMorvel& w) { w.grid_->sortRows(SortOrder::Ascending); }, Operation::SortRows},
        {"SortDown1", "Sortuj malejąco", Qt::Key_unknown,
         "Sortuj malejąco|Porządkuje wiersze malejąco według kolumny bieżącej komórki", DocumentIdle,
         [](TmMorvel& w) { w.grid_->sortRows(SortOrder::Descending); }, Operation::SortRows},
        {"OptionTrans1", "Opcje  transformacji 1", Qt::SHIFT | Qt::Key_F1, nullptr, Always,
         [](TmMorvel& w) { w.edits_->showOptions1(); }},
        {"OptionTrans2", "Opcje  transformacji 2", Qt::SHIFT | Qt::Key_F2, nullptr, Always,
         [](TmMorvel& w) { w.edits_->showOptions2(); }},
        {"Tile1", "&Jedno pod drugim", Qt::Key_F9, "Ustawianie pozycji okienek -> poziomo", DocumentOpen,
         [](TmMorvel& w) { w.area_->arrange(false); }},
        {"Cascade1", "&Kaskada", Qt::Key_F10, "Ustawianie pozycji okienek -> kaskada", DocumentOpen,
         [](TmMorvel& w) { w.area_->cascadeSubWindows(); }},
        {"ArrangeAll1", "&Obok siebie", Qt::Key_F11, "Ustawianie pozycji okienek -> pionowo", DocumentOpen,
         [](TmMorvel& w) { w.area_->arrange(true); }},
        {"CloseAll1", "&Pozamykaj wszystkie...", Qt::SHIFT | Qt::Key_Delete, nullptr, DocumentOpen,
         [](TmMorvel& w) { w.closeAll(); }},
        {"Contents1", "&Pomoc", Qt::Key_F1, nullptr, Always, [](TmMorvel& w) { w.desktop_->showHelp(); }},
        {"About1", "&O programie", Qt::CTRL | Qt::Key_A, nullptr, Always,
         [](TmMorvel& w) { w.desktop_->showAbout(); }},
        // The window buttons of the toolbar: off while the active document is busy (the menu stays on). Their
        // captions are the menu items' and name them to a screen reader.
        {"Up0", "Jedno pod drugim", Qt::Key_unknown, "Ustawianie pozycji okienek -> poziomo", DocumentIdle,
         [](TmMorvel& w) { w.area_->arrange(false); }},
        {"Down0", "Obok siebie", Qt::Key_unknown, "Ustawianie pozycji okienek -> pionowo", DocumentIdle,
         [](TmMorvel& w) { w.area_->arrange(true); }},
        {"Cas0", "Kaskada", Qt::Key_unknown, "Ustawianie pozycji okienek -> kaskada", DocumentIdle,
         [](TmMorvel& w) { w.area_->cascadeSubWindows(); }},
    };
    // Each command is kept with its enabling rule and handed to MainMenus in the table's order.
    std::vector<std::pair<QAction*, WhenEnabled>> commands;
    for (const Row& row : rows) commands.emplace_back(makeCommand(this, row), row.enabled);
    menus_ = new MainMenus(this, commands);
    action("Save1")->installEventFilter(this);  // tells the key Ctrl+Z from the menu item
}

QAction* TmMorvel::action(const char* name) const {
    // Only actions whose parent is the window itself are found. An unknown name gives null.
    return findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

QMenu* TmMorvel::windowMenu() const {
    return menus_->windowMenu();
}

// ---- messages ----

long TmMorvel::handleMessage(Msg msg, long wParam, long lParam) {
    // Each handler returns 1 when it handled the message and 0 otherwise. A message not listed
    // here returns 0.
    switch (msg) {
        case Msg::CommandState:
            return onCommandState(wParam);
        case Msg::StatusText:
            return onStatusText(wParam, lParam);
        case Msg::PartnerFormat:
            return onPartnerFormat(wParam, lParam);
        case Msg::MainState:
            // wParam 0 shows the window normally, 1 minimizes it, and any other value maximizes
            // it.
            if (wParam == 0)
                showNormal();
            else if (wParam == 1)
                showMinimized();
            else
                showMaximized();
            return 1;
        case Msg::BusyAll:
            return onBusyAll(wParam);
        default:
            return 0;
    }
}

long TmMorvel::onCommandState(long wParam) {
    // On closing, the commands go off only when at most one sub-window is listed, so closing one
    // of several keeps them on.
    if (wParam == long(CommandStateParam::Closing)) {
        if (area_->subWindowList().size() <= 1) disableCommands();
    } else if (wParam == long(CommandStateParam::Busy)) {
        menus_->activeBusy();
        history_->update();
    } else {
        // Any value other than Closing or Busy turns the document commands on.
        enableCommands();
    }
    return 1;
}

void TmMorvel::disableCommands() {
    menus_->documentsOff();
    if (history_) history_->update();
}

void TmMorvel::enableCommands() {
    menus_->documentsOn();
    if (history_) history_->update();
}

void TmMorvel::setStatus(const QString& text) {
    statusBar()->showMessage(text);
}

QString TmMorvel::historyNote() const {
    return historyNote_->note();
}

QString TmMorvel::commandNote() const {
    return commandNote_->note();
}

void TmMorvel::setCommandNote(const QString& note) {
    commandNote_->setNote(note);
}

bool TmMorvel::eventFilter(QObject* watched, QEvent* event) {
    // A Shortcut event on the Save action marks the next trigger as keyed, unless the key is
    // ambiguous. The event then goes on to the base class, so the action still triggers, and its
    // handler reads and clears the flag.
    if (event->type() == QEvent::Shortcut && watched == action("Save1"))
        saveByKey_ = !static_cast<QShortcutEvent*>(event)->isAmbiguous();
    return QMainWindow::eventFilter(watched, event);
}

QString TmMorvel::fileNote() const {
    return fileNote_->note();
}

QString TmMorvel::statusText() const {
    return statusBar()->currentMessage();
}

long TmMorvel::onStatusText(long wParam, long lParam) {
    // The global statusText is named with :: because this class has a member of the same name. No
    // text for these parameters means the message is not handled.
    const std::optional<QString> text = ::statusText(wParam, lParam);
    if (!text) return 0;
    setStatus(*text);
    return 1;
}

long TmMorvel::onPartnerFormat(long pairNumber, long formatAndTest) {
    // Bit 0 of formatAndTest picks the test partner, and the higher bits hold the format. For
    // example, 7 gives test true and format 3. A negative index means no partner was found.
    const int index = area_->findPartner(int(pairNumber), (formatAndTest & 1) != 0);
    if (index < 0) return 0;
    const int format = int(formatAndTest / 2);
    // A format outside Knn..Arff is refused with 0, before any document is touched.
    if (format < int(FormatType::Knn) || format > int(FormatType::Arff)) return 0;
    // 1 when the partner's settings changed (the sender links the two steps), else 0.
    return documents()[std::size_t(index)]->applyPreset(FormatType(format)) ? 1 : 0;
}

long TmMorvel::onBusyAll(long wParam) {
    for (TDokument* d : documents()) {
        // seize is true for every value except Release. Only documents whose busy state differs
        // are changed, so markBusy is never called to repeat a state.
        const bool seize = wParam != long(BusyAllParam::Release);
        if (d->isBusy() != seize) d->markBusy(seize);
    }
    return 1;
}

// ---- windows ----

void TmMorvel::documentAdded(TDokument* document) {
    // The history watches each new document from the moment it joins the area.
    history_->watch(document);
    connect(document, &TDokument::commandNote, this, &TmMorvel::setCommandNote);
    // The grid's own commands: in the document menu, and in the menu of a column's number.
    document->grid()->addCommands(
        {action("CopyBlock1"), action("PasteBlock1"), action("ClearBlock1"), nullptr, action("SortUp1"),
         action("SortDown1")},
        {action("SortUp1"), action("SortDown1"), nullptr, action("CopyBlock1"), action("ClearBlock1")});
    // The note shown is the active document's.
    connect(document, &TDokument::fileWarning, this, [this, document](const QString& note) {
        // A warning from an inactive document is not shown here; it appears when that document is
        // activated.
        if (activeDocument() == document) fileNote_->setNote(note);
    });
}

std::vector<TDokument*> TmMorvel::documents() const {
    return area_->documents();
}

TDokument* TmMorvel::activeDocument() const {
    return area_->activeDocument();
}

bool TmMorvel::closeAll() {
    // The settings are written even when a busy document refused to close.
    const bool allClosed = history_->closeEvery();
    settings_.write();
    return allClosed;
}

void TmMorvel::closeEvent(QCloseEvent* event) {
    // A busy document stays open, and so does the program; documents saved before closing end it later.
    history_->setQuitting(true);
    if (closeAll()) {
        // The window's place is stored only when every document has closed.
        desktop_->storePlace();
        event->accept();
        return;
    }
    event->ignore();
    // Quitting stays set only while some document is still saving, so a refusal for any other
    // reason cancels the quit.
    history_->setQuitting(history_->savingAny());
}
