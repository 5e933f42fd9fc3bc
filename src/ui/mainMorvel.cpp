#include "ui/mainMorvel.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "tasks/mTasks.h"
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
};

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
        }
    });
    QFont bold = statusBar()->font();
    bold.setBold(true);
    statusBar()->setFont(bold);
    statusBar()->setSizeGripEnabled(true);
    historyNote_ = new NoteLabel("HistoryNote", QStringLiteral("Uwaga o cofaniu zmian"), this);
    statusBar()->addPermanentWidget(historyNote_);
    fileNote_ = new NoteLabel("FileNote", QStringLiteral("Uwaga o pliku"), this);
    statusBar()->addPermanentWidget(fileNote_);

    settings_ = MorvelSettings::read();
    buildActions();
    buildMenus();
    buildToolBar();
    disableCommands();
    buildDesktop();
}

TmMorvel::~TmMorvel() = default;

QAction* TmMorvel::makeAction(const char* name, const QString& caption, const QKeySequence& key,
                              const QString& hint, const std::function<void()>& slot) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    if (!hint.isEmpty()) {
        const qsizetype bar = hint.indexOf(QLatin1Char('|'));
        a->setToolTip(bar < 0 ? hint : hint.left(bar));
        a->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
    }
    connect(a, &QAction::triggered, this, slot);
    return a;
}

void TmMorvel::buildActions() {
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    makeAction("New1", u("&Nowy"), QKeySequence(Qt::CTRL | Qt::Key_N), u(kHintNew), [this] { newData(); });
    makeAction("Open1", u("&Otwórz..."), QKeySequence(Qt::CTRL | Qt::Key_O), u(kHintOpen),
               [this] { open(); });
    makeAction("Save1", u("&Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_Z), {}, [this] { save(); });
    makeAction("SaveAs1", u("Zapisz &Jako..."), QKeySequence(Qt::CTRL | Qt::Key_S), u(kHintSaveAs),
               [this] { saveAs(); });
    makeAction("Exit1", u("&Koniec"), QKeySequence(Qt::CTRL | Qt::Key_Q), {}, [this] { close(); });
    makeAction("Cut1", u("&Wytnij"), QKeySequence(Qt::CTRL | Qt::Key_X), u(kHintCut), [this] { cut(); });
    makeAction("Copy1", u("&Kopiuj"), QKeySequence(Qt::CTRL | Qt::Key_C), u(kHintCopy), [this] { copy(); });
    makeAction("Paste1", u("Wkjej"), QKeySequence(Qt::CTRL | Qt::Key_V), u(kHintPaste), [this] { paste(); });
    makeAction("Schowek1", u("Pokaż schowek"), QKeySequence(Qt::CTRL | Qt::Key_D), {},
               [this] { showClipboard(); });
    makeAction("Trans3", u("PCA"), QKeySequence(Qt::Key_F6), u(kHintPca), [this] { pca(); });
    makeAction("Trans1", u("Transformacja typ1"), QKeySequence(Qt::Key_F4), u(kHintType1),
               [this] { transform1(); });
    makeAction("Trans2", u("Transformacja typ2"), QKeySequence(Qt::Key_F5), u(kHintType2),
               [this] { transform2(); });
    makeAction("Undo1", u("Cofnij"), QKeySequence(Qt::ALT | Qt::Key_Backspace), u(kHintUndo),
               [this] { undo(); });
    makeAction("Redo1", u("Ponów"), QKeySequence(Qt::CTRL | Qt::Key_Y), u(kHintRedo), [this] { redo(); });
    makeAction("OptionTrans1", u("Opcje  transformacji 1"), QKeySequence(Qt::SHIFT | Qt::Key_F1), {},
               [this] { showOptions1(); });
    makeAction("OptionTrans2", u("Opcje  transformacji 2"), QKeySequence(Qt::SHIFT | Qt::Key_F2), {},
               [this] { showOptions2(); });
    makeAction("Tile1", u("&Jedno pod drugim"), QKeySequence(Qt::Key_F9), u(kHintOneUnderAnother),
               [this] { tileOneUnderAnother(); });
    makeAction("Cascade1", u("&Kaskada"), QKeySequence(Qt::Key_F10), u(kHintCascade), [this] { cascade(); });
    makeAction("ArrangeAll1", u("&Obok siebie"), QKeySequence(Qt::Key_F11), u(kHintSideBySide),
               [this] { tileSideBySide(); });
    makeAction("CloseAll1", u("&Pozamykaj wszystkie..."), QKeySequence(Qt::SHIFT | Qt::Key_Delete), {},
               [this] { closeAll(); });
    makeAction("Contents1", u("&Pomoc"), QKeySequence(Qt::Key_F1), {}, [this] { showHelp(); });
    makeAction("About1", u("&O programie"), QKeySequence(Qt::CTRL | Qt::Key_A), {}, [this] { showAbout(); });
    // The window buttons of the toolbar have their own states (a busy document leaves the Window menu on).
    makeAction("Up0", {}, {}, u(kHintOneUnderAnother), [this] { tileOneUnderAnother(); });
    makeAction("Down0", {}, {}, u(kHintSideBySide), [this] { tileSideBySide(); });
    makeAction("Cas0", {}, {}, u(kHintCascade), [this] { cascade(); });
    for (const char* name : {"Save1", "SaveAs1", "Cut1", "Copy1", "Paste1", "Schowek1", "Trans1", "Trans2",
                             "Trans3", "Tile1", "Cascade1", "ArrangeAll1", "CloseAll1"})
        documentCommands_.push_back(action(name));
    for (const char* name : {"Up0", "Down0", "Cas0"}) windowButtons_.push_back(action(name));
}

QAction* TmMorvel::action(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void TmMorvel::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Plik"));
    file->setObjectName("File1");
    file->addActions({action("New1"), action("Open1"), action("Save1"), action("SaveAs1")});
    file->addSeparator();
    file->addAction(action("Exit1"));
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edycja"));
    edit->setObjectName("Edit1");
    edit->addActions({action("Undo1"), action("Redo1")});
    edit->addSeparator();
    edit->addActions({action("Cut1"), action("Copy1"), action("Paste1"), action("Schowek1")});
    edit->addSeparator();
    edit->addActions({action("Trans1"), action("Trans2"), action("Trans3"), action("OptionTrans1"),
                      action("OptionTrans2")});
    windowMenu_ = menuBar()->addMenu(QStringLiteral("&Okno"));
    windowMenu_->setObjectName("Window1");
    windowMenu_->addActions(
        {action("Tile1"), action("Cascade1"), action("ArrangeAll1"), action("CloseAll1")});
    // "&Plik" answers Alt+P: the help menu has an access key of its own.
    QMenu* help = menuBar()->addMenu(QStringLiteral("Po&moc"));
    help->setObjectName("Help1");
    help->addActions({action("Contents1"), action("About1")});
}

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
    // While the document commands are off, their buttons show no tooltips.
    if (event->type() == QEvent::ToolTip && !toolTipsOn_) {
        auto* button = qobject_cast<QToolButton*>(watched);
        QAction* a = button ? button->defaultAction() : nullptr;
        const bool documentButton =
            std::find(documentCommands_.begin(), documentCommands_.end(), a) != documentCommands_.end() ||
            std::find(windowButtons_.begin(), windowButtons_.end(), a) != windowButtons_.end();
        if (documentButton) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TmMorvel::setDocumentCommandsEnabled(bool enabled) {
    for (QAction* a : documentCommands_) a->setEnabled(enabled);
    for (QAction* a : windowButtons_) a->setEnabled(enabled);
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
        for (const char* name : {"Tile1", "Cascade1", "ArrangeAll1", "CloseAll1"})
            action(name)->setEnabled(true);
    } else {
        enableCommands();
    }
    return 1;
}

void TmMorvel::setStatus(const QString& text) {
    statusBar()->showMessage(text);
}

QString TmMorvel::fileNote() const {
    return fileNote_->note();
}

QString TmMorvel::statusText() const {
    return statusBar()->currentMessage();
}

long TmMorvel::onStatusText(long wParam, long lParam) {
    if (wParam < 0 || wParam > long(StatusText::Combination)) return 0;
    if (wParam == long(StatusText::Deleted))
        setStatus(lParam ? QStringLiteral("Wiersz usunięty") : QStringLiteral("Kolumna usunięta"));
    else
        setStatus(QString::fromUtf8(kStatusTexts[wParam]));
    return 1;
}

long TmMorvel::onPartnerFormat(long pairNumber, long formatAndTest) {
    const int index = findPartner(int(pairNumber), (formatAndTest & 1) != 0);
    if (index < 0) return 0;
    const int format = int(formatAndTest / 2);
    if (format < int(FormatType::Knn) || format > int(FormatType::C45)) return 0;
    TDokument* partner = documents()[std::size_t(index)];
    partner->applyPreset(FormatType(format), true);
    // The preset of the pair is one change of both documents.
    if (TDokument* sender = partnerOf(partner)) {
        const std::uint64_t link = newChangeLink();
        sender->history().linkNewest(link);
        partner->history().linkNewest(link);
    }
    return 1;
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
