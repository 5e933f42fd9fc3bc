#include "ui/mainMorvel.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <utility>

#include "dataset/mApp.h"
#include "tasks/mTasks.h"
#include "ui/CommandTable.h"
#include "ui/NoteLabel.h"
#include "ui/ProgramIcon.h"
#include "ui/ToolIcons.h"
#include "ui/mDokument.h"
#include "ui/mMorvel1.h"
#include "ui/mMorvel2.h"

namespace {

// Hint texts: the part before "|" is the tooltip, the part after it the status bar's text.
const char* const kHintNew = "Generowanie losowych danych";
const char* const kHintOpen = "Otwarcie pliku";
const char* const kHintSaveAs = "Zapisanie pliku";
const char* const kHintType1 =
    "Wykonanie transformacji pierwszego typu|Wykonuje transformację danych pierwszego typu zgodnie z "
    "ustawionymi opcjami";
const char* const kHintType2 =
    "Wykonanie transformacji drugiego typu|Wykonuje transformację danych drugiego typu zgodnie z ustawionymi "
    "opcjami";
const char* const kHintUndo = "Cofnięcie ostatniej zmiany|Cofa ostatnią zmianę danych aktywnego dokumentu";
const char* const kHintRedo =
    "Ponowienie cofniętej zmiany|Ponawia ostatnio cofniętą zmianę danych aktywnego dokumentu";
const char* const kHintPca = "Wykonanie transformacji PCA";
const char* const kHintCut = "Usuwanie danych|Usuwanie w otwartym dokumencie wierszy i kolumn";
const char* const kHintCopy = "Kopiuj do schowka|Kopiowanie zaznaczonego fragmentu do schowka";
const char* const kHintPaste = "Wklej ze schowka|Wklejenie ze schowka";
const char* const kHintCopyBlock =
    "Kopiuj zaznaczenie|Kopiuje zaznaczone komórki do schowka jako tekst rozdzielany tabulatorami";
const char* const kHintPasteBlock =
    "Wklej w zaznaczenie|Wpisuje blok komórek ze schowka w tabelę od pierwszej zaznaczonej komórki";
const char* const kHintClearBlock =
    "Wyczyść zaznaczenie|Wpisuje znak brakującej wartości w zaznaczone komórki";
const char* const kHintSortUp = "Sortuj rosnąco|Porządkuje wiersze rosnąco według kolumny bieżącej komórki";
const char* const kHintSortDown =
    "Sortuj malejąco|Porządkuje wiersze malejąco według kolumny bieżącej komórki";
const char* const kHintOneUnderAnother = "Ustawianie pozycji okienek -> poziomo";
const char* const kHintCascade = "Ustawianie pozycji okienek -> kaskada";
const char* const kHintSideBySide = "Ustawianie pozycji okienek -> pionowo";

const char* const kStatusTexts[] = {
    "Wyświetlam dane ",
    "Dane wyświetlone ",
    "Usuwanie wierszy i kolumn",
    nullptr,  // 3 depends on the row or column
    "Wykonuję proste zastępowanie danych",
    "Wykonuję transformację PCA",
    "Tworzę kombinację liniową danych",
    "Kopiowanie wierszy i kolumn",
    nullptr,  // 8 depends on the transformation and its documents
};

// A transformation that changed nothing: it says so, and that nothing is there to take back.
QString unchangedText(long param) {
    const long type = param % 10;
    const char* where = "";
    switch (UnchangedScope(param / 10)) {
        case UnchangedScope::Training:
            where = " pliku treningowego";
            break;
        case UnchangedScope::Test:
            where = " pliku testowego";
            break;
        case UnchangedScope::Pair:
            where = " w plikach pary";
            break;
        case UnchangedScope::Document:
            break;
    }
    return QStringLiteral("Transformacja typ%1 nie zmieniła żadnej kolumny%2; nie ma czego cofać")
        .arg(type)
        .arg(QString::fromUtf8(where));
}

}  // namespace

TmMorvel::TmMorvel(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Morvel"));
    setWindowIcon(programIcon());
    resize(749, 427);
    area_ = new QMdiArea(this);
    area_->setBackground(palette().brush(QPalette::Dark));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(area_);
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (auto* document = qobject_cast<TDokument*>(window)) {
            document->activated();
            fileNote_->setNote(document->fileNote());
            showSaveFormat(*document);
        }
        followActiveDocument(window);
    });
    QFont bold = statusBar()->font();
    bold.setBold(true);
    statusBar()->setFont(bold);
    statusBar()->setSizeGripEnabled(true);
    commandNote_ = new NoteLabel("CommandNote", QStringLiteral("Wynik polecenia"), this);
    statusBar()->addPermanentWidget(commandNote_);
    historyNote_ = new NoteLabel("HistoryNote", QStringLiteral("Uwaga o cofaniu zmian"), this);
    statusBar()->addPermanentWidget(historyNote_);
    fileNote_ = new NoteLabel("FileNote", QStringLiteral("Uwaga o pliku"), this);
    statusBar()->addPermanentWidget(fileNote_);

    settings_ = MorvelSettings::read();
    buildActions();
    buildMenus();
    buildToolBar();
    buildGridViews();
    disableCommands();
    buildDesktop();
}

TmMorvel::~TmMorvel() = default;

// The commands of the menus and the toolbar.
void TmMorvel::buildActions() {
    using Row = CommandRow<TmMorvel>;
    using enum WhenEnabled;
    static const Row rows[] = {
        {"New1", "&Nowy", Qt::CTRL | Qt::Key_N, kHintNew, Always, [](TmMorvel& w) { w.newData(); },
         Operation::Random},
        {"Open1", "&Otwórz...", Qt::CTRL | Qt::Key_O, kHintOpen, Always, [](TmMorvel& w) { w.open(); }},
        {"Save1", "&Zapisz", Qt::CTRL | Qt::Key_Z, nullptr, DocumentIdle,
         [](TmMorvel& w) { std::exchange(w.saveByKey_, false) ? w.saveByKey() : w.save(); }},
        {"SaveAs1", "Zapisz &Jako...", Qt::CTRL | Qt::Key_S, kHintSaveAs, DocumentIdle,
         [](TmMorvel& w) { w.saveAs(); }},
        {"Exit1", "&Koniec", Qt::CTRL | Qt::Key_Q, nullptr, Always, [](TmMorvel& w) { w.close(); }},
        {"Undo1", "Cofnij", Qt::ALT | Qt::Key_Backspace, kHintUndo, History, [](TmMorvel& w) { w.undo(); }},
        {"Redo1", "Ponów", Qt::CTRL | Qt::Key_Y, kHintRedo, History, [](TmMorvel& w) { w.redo(); }},
        {"Cut1", "&Wytnij", Qt::CTRL | Qt::Key_X, kHintCut, DocumentIdle, [](TmMorvel& w) { w.cut(); },
         Operation::Cut},
        {"Copy1", "&Kopiuj", Qt::CTRL | Qt::Key_C, kHintCopy, DocumentIdle, [](TmMorvel& w) { w.copy(); },
         Operation::Copy},
        {"Paste1", "Wkjej", Qt::CTRL | Qt::Key_V, kHintPaste, DocumentIdle, [](TmMorvel& w) { w.paste(); },
         Operation::Paste},
        {"Schowek1", "Pokaż schowek", Qt::CTRL | Qt::Key_D, nullptr, DocumentIdle,
         [](TmMorvel& w) { w.showClipboard(); }},
        {"Trans1", "Transformacja typ1", Qt::Key_F4, kHintType1, DocumentIdle,
         [](TmMorvel& w) { w.transform(w.settings_.type1()); }, Operation::Type1},
        {"Trans2", "Transformacja typ2", Qt::Key_F5, kHintType2, DocumentIdle,
         [](TmMorvel& w) { w.transform(w.settings_.type2()); }, Operation::Type2},
        {"Trans3", "PCA", Qt::Key_F6, kHintPca, DocumentIdle, [](TmMorvel& w) { w.pca(); }, Operation::Pca},
        {"CopyBlock1", "Kopiuj zaznaczenie", Qt::CTRL | Qt::SHIFT | Qt::Key_C, kHintCopyBlock, DocumentIdle,
         [](TmMorvel& w) { w.copyBlock(); }},
        {"PasteBlock1", "Wklej w zaznaczenie", Qt::CTRL | Qt::SHIFT | Qt::Key_V, kHintPasteBlock,
         DocumentIdle, [](TmMorvel& w) { w.pasteBlock(); }, Operation::PasteBlock},
        {"ClearBlock1", "Wyczyść zaznaczenie", Qt::Key_Delete, kHintClearBlock, DocumentIdle,
         [](TmMorvel& w) { w.clearBlock(); }, Operation::ClearCells},
        {"SortUp1", "Sortuj rosnąco", Qt::Key_unknown, kHintSortUp, DocumentIdle,
         [](TmMorvel& w) { w.sortRows(SortOrder::Ascending); }, Operation::SortRows},
        {"SortDown1", "Sortuj malejąco", Qt::Key_unknown, kHintSortDown, DocumentIdle,
         [](TmMorvel& w) { w.sortRows(SortOrder::Descending); }, Operation::SortRows},
        {"OptionTrans1", "Opcje  transformacji 1", Qt::SHIFT | Qt::Key_F1, nullptr, Always,
         [](TmMorvel& w) { w.showOptions1(); }},
        {"OptionTrans2", "Opcje  transformacji 2", Qt::SHIFT | Qt::Key_F2, nullptr, Always,
         [](TmMorvel& w) { w.showOptions2(); }},
        {"Tile1", "&Jedno pod drugim", Qt::Key_F9, kHintOneUnderAnother, DocumentOpen,
         [](TmMorvel& w) { w.tileOneUnderAnother(); }},
        {"Cascade1", "&Kaskada", Qt::Key_F10, kHintCascade, DocumentOpen, [](TmMorvel& w) { w.cascade(); }},
        {"ArrangeAll1", "&Obok siebie", Qt::Key_F11, kHintSideBySide, DocumentOpen,
         [](TmMorvel& w) { w.tileSideBySide(); }},
        {"CloseAll1", "&Pozamykaj wszystkie...", Qt::SHIFT | Qt::Key_Delete, nullptr, DocumentOpen,
         [](TmMorvel& w) { w.closeAll(); }},
        {"Contents1", "&Pomoc", Qt::Key_F1, nullptr, Always, [](TmMorvel& w) { w.showHelp(); }},
        {"About1", "&O programie", Qt::CTRL | Qt::Key_A, nullptr, Always, [](TmMorvel& w) { w.showAbout(); }},
        // The window buttons of the toolbar: off while the active document is busy (the menu stays on). Their
        // captions are the menu items' and name them to a screen reader.
        {"Up0", "Jedno pod drugim", Qt::Key_unknown, kHintOneUnderAnother, DocumentIdle,
         [](TmMorvel& w) { w.tileOneUnderAnother(); }},
        {"Down0", "Obok siebie", Qt::Key_unknown, kHintSideBySide, DocumentIdle,
         [](TmMorvel& w) { w.tileSideBySide(); }},
        {"Cas0", "Kaskada", Qt::Key_unknown, kHintCascade, DocumentIdle, [](TmMorvel& w) { w.cascade(); }},
    };
    for (const Row& row : rows) {
        QAction* a = makeCommand(this, row);
        if (row.enabled == DocumentIdle || row.enabled == DocumentOpen) documentCommands_.push_back(a);
        if (row.enabled == DocumentOpen) arrangeCommands_.push_back(a);
    }
    action("Save1")->installEventFilter(this);  // tells the key Ctrl+Z from the menu item
}

QAction* TmMorvel::action(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// The menus, by their commands' names; nullptr stands for a separator.
void TmMorvel::buildMenus() {
    const struct {
        const char* name;
        const char* caption;
        std::vector<const char*> items;
    } menus[] = {
        {"File1", "&Plik", {"New1", "Open1", "Save1", "SaveAs1", nullptr, "Exit1"}},
        {"Edit1", "&Edycja", {"Undo1",       "Redo1",        nullptr,        "Cut1",    "Copy1",
                              "Paste1",      "Schowek1",     nullptr,        "Trans1",  "Trans2",
                              "Trans3",      "OptionTrans1", "OptionTrans2", nullptr,   "CopyBlock1",
                              "PasteBlock1", "ClearBlock1",  nullptr,        "SortUp1", "SortDown1"}},
        {"Window1", "&Okno", {"Tile1", "Cascade1", "ArrangeAll1", "CloseAll1"}},
        // "&Plik" answers Alt+P: the help menu has an access key of its own.
        {"Help1", "Po&moc", {"Contents1", "About1"}},
    };
    for (const auto& m : menus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.caption));
        menu->setObjectName(QString::fromLatin1(m.name));
        for (const char* item : m.items) {
            if (item)
                menu->addAction(action(item));
            else
                menu->addSeparator();
        }
    }
    windowMenu_ = findChild<QMenu*>(QStringLiteral("Window1"));
}

// The toolbar, left to right: each button with its command and its name; nullptr stands for a separator.
void TmMorvel::buildToolBar() {
    toolBar_ = addToolBar(QStringLiteral("Narzędzia"));
    toolBar_->setObjectName("ToolBar1");
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(32, 32));
    toolBar_->setFixedHeight(41);
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    const struct {
        const char* action;
        const char* button;
        ToolIcon icon;
    } buttons[] = {{"New1", "Nowy0", ToolIcon::New},          {"Open1", "Odczyt0", ToolIcon::Open},
                   {"SaveAs1", "Zapis0", ToolIcon::Save},     {nullptr, nullptr, ToolIcon::New},
                   {"Trans1", "Morvel0", ToolIcon::Type1},    {"Trans2", "Morvel1", ToolIcon::Type2},
                   {"Trans3", "Morvel2", ToolIcon::Pca},      {nullptr, nullptr, ToolIcon::New},
                   {"Cut1", "Usun0", ToolIcon::Cut},          {"Copy1", "Kopiuj0", ToolIcon::Copy},
                   {"Paste1", "Wklej0", ToolIcon::Paste},     {"Undo1", "Cofnij0", ToolIcon::Undo},
                   {"Redo1", "Ponow0", ToolIcon::Redo},       {nullptr, nullptr, ToolIcon::New},
                   {"Up0", "Up0", ToolIcon::OneUnderAnother}, {"Down0", "Down0", ToolIcon::SideBySide},
                   {"Cas0", "Cas0", ToolIcon::Cascade}};
    for (const auto& b : buttons) {
        if (!b.action) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* a = action(b.action);
        a->setIcon(toolIcon(b.icon));
        toolBar_->addAction(a);
        QWidget* button = toolBar_->widgetForAction(a);
        button->setObjectName(QString::fromLatin1(b.button));
        button->installEventFilter(this);
    }
}

bool TmMorvel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Shortcut && watched == action("Save1"))
        saveByKey_ = !static_cast<QShortcutEvent*>(event)->isAmbiguous();
    // While the document commands are off, their buttons show no tooltips.
    if (event->type() == QEvent::ToolTip && !toolTipsOn_) {
        auto* button = qobject_cast<QToolButton*>(watched);
        QAction* a = button ? button->defaultAction() : nullptr;
        const bool documentButton =
            std::find(documentCommands_.begin(), documentCommands_.end(), a) != documentCommands_.end();
        if (documentButton) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TmMorvel::setDocumentCommandsEnabled(bool enabled) {
    for (QAction* a : documentCommands_) a->setEnabled(enabled);
    windowMenu_->menuAction()->setEnabled(enabled);
    toolTipsOn_ = enabled;
}

void TmMorvel::disableCommands() {
    setDocumentCommandsEnabled(false);
    action("New1")->setEnabled(true);
    updateHistoryCommands();
}

void TmMorvel::enableCommands() {
    setDocumentCommandsEnabled(true);
    action("New1")->setEnabled(true);
    updateHistoryCommands();
}

// ---- messages ----

long TmMorvel::handleMessage(Msg msg, long wParam, long lParam) {
    switch (msg) {
        case Msg::CommandState:
            return onCommandState(wParam);
        case Msg::StatusText:
            return onStatusText(wParam, lParam);
        case Msg::PartnerFormat:
            return onPartnerFormat(wParam, lParam);
        case Msg::MainState:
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
    if (wParam == 0) {
        if (area_->subWindowList().size() <= 1) disableCommands();
    } else if (wParam == 1) {
        disableCommands();
        action("New1")->setEnabled(true);
        action("Open1")->setEnabled(true);
        windowMenu_->menuAction()->setEnabled(true);
        for (QAction* a : arrangeCommands_) a->setEnabled(true);
    } else {
        enableCommands();
    }
    return 1;
}

void TmMorvel::setStatus(const QString& text) {
    statusBar()->showMessage(text);
}

// The layout the document's next save writes, as its "Format Pliku" menu marks it.
void TmMorvel::showSaveFormat(const TDokument& document) {
    if (!document.dataset() || !document.dataset()->getTable()) return;
    const FormatType type = document.dataset()->getOption().formatType;
    const QString name =
        type == FormatType::User ? QStringLiteral("własnym") : QString::fromLatin1(namedFormat(type).name);
    const std::string file(fileNamePart(document.dataset()->fileName()));
    setStatus(QStringLiteral("Plik %1 zostanie zapisany w formacie %2")
                  .arg(QFile::decodeName(QByteArray::fromStdString(file)), name));
}

QString TmMorvel::fileNote() const {
    return fileNote_->note();
}

QString TmMorvel::commandNote() const {
    return commandNote_->note();
}

void TmMorvel::setCommandNote(const QString& note) {
    commandNote_->setNote(note);
}

QString TmMorvel::statusText() const {
    return statusBar()->currentMessage();
}

long TmMorvel::onStatusText(long wParam, long lParam) {
    if (wParam < 0 || wParam > long(StatusText::Unchanged)) return 0;
    if (wParam == long(StatusText::Deleted))
        setStatus(lParam ? QStringLiteral("Wiersz usunięty") : QStringLiteral("Kolumna usunięta"));
    else if (wParam == long(StatusText::Unchanged))
        setStatus(unchangedText(lParam));
    else
        setStatus(QString::fromUtf8(kStatusTexts[wParam]));
    return 1;
}

long TmMorvel::onPartnerFormat(long pairNumber, long formatAndTest) {
    const int index = findPartner(int(pairNumber), (formatAndTest & 1) != 0);
    if (index < 0) return 0;
    const int format = int(formatAndTest / 2);
    if (format < int(FormatType::Knn) || format > int(FormatType::C45)) return 0;
    // 1 when the partner's settings changed (the sender links the two steps), else 0.
    return documents()[std::size_t(index)]->applyPreset(FormatType(format), true) ? 1 : 0;
}

long TmMorvel::onBusyAll(long wParam) {
    for (TDokument* d : documents()) {
        const bool seize = wParam != long(BusyAllParam::Release);
        if (d->isBusy() != seize) d->markBusy(seize);
    }
    return 1;
}

// ---- windows ----

std::vector<TDokument*> TmMorvel::documents() const {
    std::vector<TDokument*> list;
    for (QMdiSubWindow* w : area_->subWindowList(QMdiArea::CreationOrder))
        if (auto* d = qobject_cast<TDokument*>(w); d && d->dataset()) list.push_back(d);
    return list;
}

TDokument* TmMorvel::activeDocument() const {
    auto* d = qobject_cast<TDokument*>(area_->activeSubWindow());
    return d && d->dataset() ? d : nullptr;
}

void TmMorvel::arrange(bool vertical) {
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area_->subWindowList(QMdiArea::CreationOrder))
        if (!w->isMinimized() && w->isVisible()) windows.push_back(w);
    if (windows.empty()) return;
    const QRect space = area_->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = windows[std::size_t(i)];
        if (w->isMaximized()) w->showNormal();
        if (vertical) {
            const int left = space.width() * i / n, right = space.width() * (i + 1) / n;
            w->setGeometry(left, 0, right - left, space.height());
        } else {
            const int top = space.height() * i / n, bottom = space.height() * (i + 1) / n;
            w->setGeometry(0, top, space.width(), bottom - top);
        }
    }
}

void TmMorvel::tileOneUnderAnother() {
    arrange(false);
}

void TmMorvel::tileSideBySide() {
    arrange(true);
}

void TmMorvel::cascade() {
    area_->cascadeSubWindows();
}

bool TmMorvel::closeAll() {
    bool allClosed = true;
    closingAll_ = true;
    for (TDokument* d : documents()) {
        allClosed = d->close() && allClosed;
        if (!closingAll_) break;  // "Anuluj": everything else stays open as well
    }
    closingAll_ = false;
    for (TDokument* d : documents()) d->keepChanges();
    settings_.write();
    return allClosed && documents().empty();
}

void TmMorvel::closeEvent(QCloseEvent* event) {
    // A busy document stays open, and so does the program; documents saved before closing end it later.
    quitting_ = true;
    if (closeAll()) {
        storeWindowPlace();
        event->accept();
        return;
    }
    event->ignore();
    bool saving = false;
    for (const TDokument* d : documents()) saving = saving || d->savingBeforeClose();
    quitting_ = saving;
}

void TmMorvel::showOptions1() {
    if (!options1_) options1_ = new TMorvel1(settings_.Typ1, settings_.Typ1Start, this);
    options1_->show();
    options1_->raise();
    options1_->activateWindow();
}

void TmMorvel::showOptions2() {
    if (!options2_) options2_ = new TMorvel2(settings_.Typ2, settings_.FastSlow, this);
    options2_->show();
    options2_->raise();
    options2_->activateWindow();
}

TMorvel1* TmMorvel::options1() const {
    return options1_;
}

TMorvel2* TmMorvel::options2() const {
    return options2_;
}
