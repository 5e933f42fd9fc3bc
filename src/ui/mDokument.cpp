#include "ui/mDokument.h"

#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "dataset/mApp.h"
#include "tasks/mTasks.h"
#include "ui/GridModel.h"
#include "ui/ToolIcons.h"
#include "view/GridSnapshot.h"

namespace {

constexpr int kHeaderColumnWidth = 32;
constexpr int kClassColumnWidth = 32;
constexpr int kPixelsPerCharacter = 5;
const char* const kGridHint = "Naciśnij drugi przycisk myszy aby wyświetlić menu dokumentu";

constexpr long kIdle = 1;
constexpr long kStep = 0;

QString displayName(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(std::string(fileNamePart(path))));
}

}  // namespace

TDokument::TDokument(QObject* mainWindow, const std::string& fileName, QWidget* parent)
    : QMdiSubWindow(parent), main_(mainWindow), dataset_(std::make_shared<mApp>(fileName)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Dokument"));
    setWindowIcon(toolIcon(ToolIcon::New));
    resize(439, 396);

    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildGrid(body);
    progressBar_ = new QProgressBar(body);
    progressBar_->setFixedHeight(12);
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    layout->addWidget(grid_);
    layout->addWidget(progressBar_);
    setWidget(body);

    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] {
        progressBar_->setValue(0);
        progressRunning = false;
        timer_->stop();
    });
    buildPopup();
    setDataCommandsEnabled(true);
}

TDokument::~TDokument() = default;

void TDokument::buildGrid(QWidget* body) {
    grid_ = new QTableView(body);
    model_ = new GridModel(this);
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setShowGrid(true);
    grid_->setWordWrap(false);
    grid_->setCornerButtonEnabled(false);
    QHeaderView* columns = grid_->horizontalHeader();
    QHeaderView* rows = grid_->verticalHeader();
    columns->setSectionsMovable(true);
    rows->setSectionsMovable(true);
    columns->setMinimumSectionSize(8);
    rows->setMinimumSectionSize(8);
    columns->setHighlightSections(false);
    rows->setHighlightSections(false);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    rows->setFixedWidth(kHeaderColumnWidth);
    connect(columns, &QHeaderView::sectionMoved, this,
            [this](int, int from, int to) { columnMoved(from, to); });
    connect(rows, &QHeaderView::sectionMoved, this, [this](int, int from, int to) { rowMoved(from, to); });
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
}

void TDokument::buildPopup() {
    popup_ = new QMenu(this);
    QMenu* formats = popup_->addMenu(QStringLiteral("Format Pliku"));
    struct Preset {
        FormatType type;
        const char* caption;
        QKeySequence key;
    };
    const Preset presets[] = {{FormatType::Knn, "Format KNN", QKeySequence(Qt::CTRL | Qt::Key_F1)},
                              {FormatType::Fsm, "Format FSM", QKeySequence(Qt::CTRL | Qt::Key_F2)},
                              {FormatType::C45, "Format C4.5", QKeySequence(Qt::CTRL | Qt::Key_F3)}};
    for (const Preset& p : presets) {
        QAction* action = formats->addAction(QString::fromUtf8(p.caption));
        action->setShortcut(p.key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, type = p.type] { applyPreset(type); });
        presets_[int(p.type) - int(FormatType::Knn)] = action;
        addAction(action);
    }
    refresh_ = popup_->addAction(QStringLiteral("Odśwież okno"));
    refresh_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    refresh_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh_, &QAction::triggered, this, [this] {
        if (!busy) showData();
    });
    addAction(refresh_);
    widget()->setContextMenuPolicy(Qt::CustomContextMenu);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto open = [this](QWidget* source) {
        return [this, source](const QPoint& at) { popup_->popup(source->mapToGlobal(at)); };
    };
    connect(widget(), &QWidget::customContextMenuRequested, this, open(widget()));
    connect(grid_, &QWidget::customContextMenuRequested, this, open(grid_));
}

QAction* TDokument::presetAction(FormatType type) const {
    return presets_[int(type) - int(FormatType::Knn)];
}

void TDokument::showData() {
    auto* task = new pShow(this);
    task->launch(documentPriority);
    if (dataset_) setWindowTitle(displayName(dataset_->fileName()));
}

void TDokument::showSnapshot(std::shared_ptr<const GridSnapshot> snapshot) {
    QHeaderView* columns = grid_->horizontalHeader();
    columns->setDefaultSectionSize(kPixelsPerCharacter * snapshot->cellWidth());
    const int classColumn = snapshot->classColumn();
    const int cols = snapshot->cols();
    model_->setSnapshot(std::move(snapshot));
    // Sections dragged while the document was busy go back to the table's order.
    for (QHeaderView* header : {columns, grid_->verticalHeader()}) {
        if (!header->sectionsMoved()) continue;
        const QSignalBlocker blocker(header);
        for (int i = 0; i < header->count(); ++i)
            if (header->logicalIndex(i) != i) header->moveSection(header->visualIndex(i), i);
    }
    grid_->verticalHeader()->setFixedWidth(kHeaderColumnWidth);
    if (cols != 1 && classColumn >= 0 && classColumn < cols)
        columns->resizeSection(classColumn, kClassColumnWidth);
}

long TDokument::handleMessage(Msg msg, long wParam, long) {
    switch (msg) {
        case Msg::Progress:
            return onProgress(wParam);
        case Msg::Busy:
            return onBusy(wParam);
        default:
            return 0;
    }
}

long TDokument::onProgress(long wParam) {
    if (!progressRunning) {
        const mDane* table = dataset_ ? dataset_->getTable() : nullptr;
        if (table && table->option.rows >= 1) {
            dataset_->progressPos = 0;
            progressRunning = true;
            progressBar_->setValue(0);
            progressBar_->setMaximum(table->option.rows);
        }
    } else if (wParam == kStep && progressBar_->value() < progressBar_->maximum()) {
        progressBar_->setValue(progressBar_->value() + 1);
    } else {
        progressBar_->setValue(progressBar_->maximum());
        timer_->start();
    }
    return 1;
}

long TDokument::onBusy(long wParam) {
    busy = wParam == 0;
    setDataCommandsEnabled(!busy);
    sendMessage(main_, Msg::CommandState, busy ? 1 : 2, 0);
    return 1;
}

void TDokument::setDataCommandsEnabled(bool enabled) {
    refresh_->setEnabled(enabled);
    const QString hint = enabled ? QString::fromUtf8(kGridHint) : QString();
    grid_->setToolTip(hint);
    grid_->setStatusTip(hint);
}

void TDokument::activated() {
    sendMessage(main_, Msg::CommandState, busy ? 1 : 2, 0);
}

void TDokument::applyPreset(FormatType type) {
    if (busy || !dataset_) {
        // A running task reads the table's settings: they change only while the document is idle.
        dialogOpen = false;
        return;
    }
    const NamedFormat& preset = namedFormat(type);
    dataset_->setFormat(preset.format());
    dataset_->setOption(preset.apply(dataset_->getOption(), isTest));
    for (int t = int(FormatType::Knn); t <= int(FormatType::C45); ++t)
        presets_[t - int(FormatType::Knn)]->setChecked(t == int(type));
    renameSuffix(preset.suffix(isTest));
    if (paired && !dialogOpen) {
        sendMessage(main_, Msg::PartnerFormat, pairNumber, 2 * int(type) + (isTest ? 1 : 0));
    } else {
        dialogOpen = false;
    }
}

void TDokument::renameSuffix(const std::string& suffix) {
    if (!dataset_) return;
    dataset_->setFileName(replaceSuffix(dataset_->fileName(), suffix));
    setWindowTitle(displayName(dataset_->fileName()));
}

void TDokument::closeEvent(QCloseEvent* event) {
    if (busy) {
        event->ignore();
        showNormal();
        return;
    }
    sendMessage(main_, Msg::CommandState, 0, 0);
    dataset_.reset();
    QMdiSubWindow::closeEvent(event);
}

bool TDokument::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    } else if (watched == grid_->viewport() && !busy &&
               (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const QModelIndex at = grid_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        const int col = at.isValid() ? at.column() + 1 : 0;
        const int row = at.isValid() ? at.row() + 1 : 0;
        if (event->type() == QEvent::MouseButtonPress)
            downCol = col, downRow = row;
        else
            upCol = col, upRow = row;
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void TDokument::columnMoved(int from, int to) {
    if (busy || from == to || !dataset_) return;  // the grid keeps the moved order until the next show
    QHeaderView* header = grid_->horizontalHeader();
    {
        const QSignalBlocker blocker(header);
        header->moveSection(to, from);
    }
    dataset_->getTable()->moveColumn(from, to);
    if (const Flags* flags = dataset_->getContinuous();
        flags && from < int(flags->size()) && to < int(flags->size())) {
        Flags moved = *flags;
        const unsigned char flag = moved[std::size_t(from)];
        moved.erase(moved.begin() + from);
        moved.insert(moved.begin() + to, flag);
        dataset_->setContinuous(moved);
    }
    model_->moveShownColumn(from, to);
}

void TDokument::rowMoved(int from, int to) {
    if (busy || !dataset_) return;
    QHeaderView* header = grid_->verticalHeader();
    {
        const QSignalBlocker blocker(header);
        header->moveSection(to, from);
    }
    dataset_->getTable()->moveRow(from, to);
    model_->moveShownRow(from, to);
}
