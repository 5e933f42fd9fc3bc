#include "ui/pDCtask.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "dataset/ContinuousMarking.h"
#include "dataset/SettingsSteps.h"
#include "ui/DialogInput.h"
#include "ui/mDokument.h"

namespace {

QPushButton* button(const QString& caption, const char* name, int left, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    b->setGeometry(left, 13, 120, 20);
    return b;
}

}  // namespace

pDCtask::pDCtask(TDokument* document)
    : QDialog(document,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      doc_(document) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("pDCtask"));
    setProperty("helpPage", QStringLiteral("editing.html#continuous"));
    const mApp& data = *document->dataset();
    cols_ = std::max(data.getOption().cols, 0);
    classNumber_ = data.classColumnNumber();
    build();
    document->markBusy(true);
    connect(this, &QDialog::finished, this, [this] {
        if (doc_) doc_->markBusy(false);
    });
}

void pDCtask::build() {
    const QString title = QStringLiteral("Zaznaczanie atrybutów o charakterze ciągłym");
    setDialogLook(this, title, 11);
    // The group box scrolls when the rows of boxes pass the window's height.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // the boxes take the focus; the area follows it
    scroll->setWidgetResizable(true);
    auto* group = new QGroupBox(scroll);
    scroll->setWidget(group);
    layout->addWidget(scroll);
    QPushButton* on = button(QStringLiteral("Włącz wszystkie"), "wlacz", 50, group);
    QPushButton* ok = button(QStringLiteral("Ok"), "okp", 200, group);
    QPushButton* off = button(QStringLiteral("Wyłącz wszystkie"), "wylacz", 350, group);
    ok->setDefault(true);
    connect(on, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(off, &QPushButton::clicked, this, [this] { checkAll(false); });
    connect(ok, &QPushButton::clicked, this, &pDCtask::accept);
    const Flags* flags = doc_->dataset()->getContinuous();
    boxes_.assign(std::size_t(cols_), nullptr);
    int bottom = 0;
    QWidget* previous = off;
    for (const MarkingBox& b : markingBoxes(cols_, classNumber_)) {
        const QString number = QString::number(b.column + 1);
        auto* box = new QCheckBox(number, group);
        box->setObjectName(QLatin1Char('c') + number);
        box->setAccessibleName(QStringLiteral("Kolumna ") + number);
        box->setGeometry(b.left, b.top, 60, 17);
        box->setChecked(flags && std::size_t(b.column) < flags->size() &&
                        (*flags)[std::size_t(b.column)] == 1);
        setTabOrder(previous, box);
        previous = box;
        boxes_[std::size_t(b.column)] = box;
        bottom = std::max(bottom, b.top + 17);
    }
    group->setMinimumSize(530, bottom + 10);
    move(400, 150);
    const int height = markingWindowHeight(cols_);
    const QScreen* screen = this->screen();
    resize(540, screen ? std::min(height, screen->availableGeometry().height() - 60) : height);
    // Enter applies at once: the focus starts on the first box (on "Ok" without boxes).
    QWidget* first = ok;
    for (QCheckBox* box : boxes_)
        if (box && first == ok) first = box;
    first->setFocus();
}

QCheckBox* pDCtask::box(int number) const {
    return number >= 1 && number <= cols_ ? boxes_[std::size_t(number - 1)] : nullptr;
}

void pDCtask::checkAll(bool on) {
    for (QCheckBox* box : boxes_)
        if (box) box->setChecked(on);
}

namespace {

// The flags of the boxes on one document (the class column's as 1); none when they stay.
std::unique_ptr<ChangeStep> markingStep(TDokument& document, std::vector<bool> checked) {
    mApp& data = *document.dataset();
    const int cols = std::max(data.getOption().cols, 0);
    checked.resize(std::size_t(cols), false);
    return continuousStep(data, markedFlags(cols, data.classColumnNumber(), checked));
}

QString shownName(const TDokument& document) {
    return QFile::decodeName(
        QByteArray::fromStdString(std::string(fileNamePart(document.dataset()->fileName()))));
}

}  // namespace

// On a document of a pair the partner is marked alike, so that the pair's transformations encode the same
// columns in both files; the two steps are one change of the pair.
void pDCtask::accept() {
    if (!doc_ || !doc_->dataset()) return QDialog::accept();
    TDokument* partner = doc_->partner();
    if (partner && partner->isBusy()) {
        // The window stays open: the marking waits until the partner is free.
        showAttention(this, QStringLiteral("Drugi plik pary (%1) jest teraz zajęty: trwa na nim inna praca.\n"
                                           "Zatwierdź zaznaczenie, gdy ta praca się skończy.")
                                .arg(shownName(*partner)));
        return;
    }
    hide();
    std::vector<bool> checked(std::size_t(cols_), false);
    for (std::size_t i = 0; i < boxes_.size(); ++i) checked[i] = boxes_[i] && boxes_[i]->isChecked();
    std::unique_ptr<ChangeStep> mine = markingStep(*doc_, checked);
    std::unique_ptr<ChangeStep> theirs = partner ? markingStep(*partner, checked) : nullptr;
    if (mine && theirs) {
        const std::uint64_t link = newChangeLink();
        mine->setLink(link);
        theirs->setLink(link);
    }
    doc_->recordChange(std::move(mine));
    if (partner) {
        partner->recordChange(std::move(theirs));
        emit doc_->commandNote(QStringLiteral("Cechy ciągłe zaznaczone w obu plikach pary: %1 i %2")
                                   .arg(shownName(*doc_), shownName(*partner)));
    }
    QDialog::accept();
}
